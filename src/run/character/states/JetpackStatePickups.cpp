// What a flight lays out on its way: the weaving line of coins in the air of a jetpack flight, and the
// three pickups, one per lane and each of a different kind, that wait at the end of a headstart.
#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/Rng.h"
#include "framework/scene/HierarchyUtility.h"
#include "meta/progression/Upgrades.h"
#include "run/character/states/JetpackState.h"
#include "run/control/Game.h"
#include "run/pickups/Pickup.h"
#include "run/pickups/PickupTypes.h"
#include "run/pickups/coins/Coin.h"
#include "run/pickups/coins/CoinManager.h"
#include "run/pickups/coins/CoinStats.h"
#include "run/routes/Route.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/level/GamePositionRoot.h"

using NORVAK::Common::Utilities::HierarchyPathType;
using NORVAK::Common::Utilities::HierarchyUtility;
using NORVAK::Velmor::Coins::Coin;
using NORVAK::Velmor::Coins::CoinManager;
using NORVAK::Velmor::Coins::CoinStats;
using NORVAK::Velmor::Level::GamePositionRoot;
using NORVAK::Velmor::Pickups::PickupsMigration;
using NORVAK::Velmor::Routes::Route;

// Runs to the end once only. While no template can be found it returns with the flag still unset,
// so the next call, such as the one PlacePickups makes at the start of each placement, tries
// again.
void JetpackState::PrepareEndOfFlightPickups() {
    if (_pickupsPrepared) return;
    if (!_endOfFlightPickupPrefab && !_endOfFlightPickupPrefabPath.empty())
        _endOfFlightPickupPrefab = NORVAK::Velmor::Routes::RoutePrefabs::Load(_endOfFlightPickupPrefabPath);
    eng::Node* prefab = _endOfFlightPickupPrefab.get();
    if (prefab == nullptr) return;
    _pickupsPrepared = true;
    _pickupLists.clear();
    for (std::size_t i = 0; i < _endOfFlightPickups.size(); ++i) {
        eng::Node& copy = world().clone(*prefab, nullptr, true);
        // Each copy stays hidden from here until PlacePickups shows it for a headstart.
        copy.activate(false);
        HierarchyUtility::ReparentByHierarchyPathType(copy, HierarchyPathType::Dynamic, true);
        std::vector<PickupDefault*> found;
        copy.findAllInTree<PickupDefault>(found, true);
        std::vector<eng::Ref<PickupDefault>> list(found.begin(), found.end());
        // One list is pushed per copy in the same pass, so list i always belongs to copy i;
        // PlacePickups indexes both with the same number.
        _pickupLists.push_back(std::move(list));
        _endOfFlightPickups[i] = &copy;
    }
}

eng::Node* JetpackState::EndOfFlightPickup(int i) const {
    if (i < 0 || i >= static_cast<int>(_endOfFlightPickups.size())) return nullptr;
    return _endOfFlightPickups[static_cast<std::size_t>(i)].get();
}

// Destroyed pickups stay in the result as null rather than being dropped, because a pickup's
// position in the list is what PlacePickups takes as its kind.
std::vector<PickupDefault*> JetpackState::EndOfFlightPickupList(int i) const {
    std::vector<PickupDefault*> out;
    if (i < 0 || i >= static_cast<int>(_pickupLists.size())) return out;
    for (const auto& r : _pickupLists[static_cast<std::size_t>(i)]) out.push_back(r.get());
    return out;
}

void JetpackState::SetActiveEndOfFlightPickups(int i, bool active) {
    if (eng::Node* n = EndOfFlightPickup(i)) n->activate(active);
}

void JetpackState::ResetPickups() {
    for (int i = 0; i < static_cast<int>(_endOfFlightPickups.size()); ++i)
        SetActiveEndOfFlightPickups(i, false);
}

// Hiding comes before the headstart check, so a jetpack flight also clears away copies that an
// earlier headstart left showing.
void JetpackState::PlacePickups(float gamePositionZ) {
    PrepareEndOfFlightPickups();
    ResetPickups();
    if (!IsHeadStart) return;
    const float worldZ = GamePositionRoot::Get().GetWorldPositionZ(gamePositionZ);
    // The pickups hang 5 units below the flight height of the current turbo level: a height of 95
    // puts them at 90.
    const float y = FlyHeightForLevel(TurboHeadstart) - 5.0f;
    const bool olderSystem = PickupsMigration::Migration_IsActivePickupSystemVersion2014();
    int chosen[3] = {-1, -1, -1};
    for (int i = 0; i < 3; ++i) {
        eng::Node* copy = EndOfFlightPickup(i);
        if (copy == nullptr) continue;
        copy->activate(true);
        // Copies 0, 1 and 2 land at x = -20, 0 and 20.
        const float x = 20.0f * static_cast<float>(i) - 20.0f;
        if (olderSystem) copy->xform().setPosition({x, y, worldZ});
        // Three copies, three different kinds, in random order.
        int kind = 0;
        // Redraws until the kind differs from those of the earlier copies. At most two of the
        // three are taken by then, so a free one remains; a skipped copy leaves -1, which blocks
        // no kind.
        do {
            kind = eng::Rng::global().range(0, 3);
        } while (std::find(chosen, chosen + i, kind) != chosen + i);
        chosen[i] = kind;
        const auto& list = _pickupLists[static_cast<std::size_t>(i)];
        // Only the first three pickups of a copy count as kinds; further ones keep the state they
        // had. The kinds not drawn are switched off under either pickup system.
        for (int j = 0; j < 3 && j < static_cast<int>(list.size()); ++j) {
            PickupDefault* p = list[static_cast<std::size_t>(j)].get();
            if (p == nullptr) continue;
            if (j == kind) {
                if (olderSystem) p->Activate();
            } else {
                p->Deactivate();
            }
        }
    }
}

// Builds the whole line before a coin is placed, since SpawnCoinCurve reads it frame by frame.
// Each pass holds a lane, then crosses to the next: with the default lengths of 60 and 60 and
// startZ 0, the keys lie at 0, 60 and 120, then 120, 180 and 240. Neighbouring passes meet in the
// same lane, so the line has no jump.
void JetpackState::SpawnCoins(float startZ, float length, float height) {
    // Cleared, not made anew: the line keeps the room its run's start took.
    _coinLineCurve.clear();
    auto laneX = [](int lane) { return static_cast<float>(Route::GetTrackX(lane)); };
    int lane = 1;
    for (float t = startZ; t < startZ + length; t += characterChangeTrackLength + _coinStayInTrackDistance) {
        _coinLineCurve.addKey(t, laneX(lane), 0.0f, 0.0f);
        _coinLineCurve.addKey(t + _coinStayInTrackDistance, laneX(lane), 0.0f, 0.0f);
        // The clamp turns a step off the outer lanes into staying put: lane 0 with a draw of -1
        // remains 0.
        lane = std::clamp(lane + eng::Rng::global().range(-1, 2), 0, 2);
        _coinLineCurve.addKey(t + _coinStayInTrackDistance + characterChangeTrackLength, laneX(lane), 0.0f,
                              0.0f);
        // A lane length of 0 would never move on.
        if (!(characterChangeTrackLength + _coinStayInTrackDistance > 0.0f)) break;
    }
    if (length > 0.0f && node().isActiveInTree())
        startRoutine(SpawnCoinCurve(startZ, length, height), "SpawnCoinCurve");
}

// A length of 300 gives ten coins, at offsets 0 to 270, over ten frames. The world z values stay
// right throughout because the floating origin is held during a flight.
eng::Routine JetpackState::SpawnCoinCurve(float startZ, float length, float height) {
    for (float z = startZ; z < startZ + length; z += _coinSpacingInZ) {
        const eng::Vec3 position =
            Route::GetPosition(_coinLineCurve.evaluate(z), z) + eng::Vec3::up() * height;
        // A failed spawn is neither listed nor counted, so the list size that DespawnCoins reports
        // matches the number of spawn notices.
        if (Coin* coin = CoinManager::Instance().SpawnCoin(position, nullptr)) {
            _dynamicSpawnedCoins.emplace_back(coin);
            CoinStats::New.NotifyDynamicCoinSpawned();
        }
        co_yield nullptr;
    }
}

void JetpackState::ReadyFlightCoins() {
    const Game* game = Game::Instance();
    const float fastest = game != nullptr ? game->FastestLevelSpeed() : 0.0f;
    float longest = 0.0f;
    // Any power-up's longest tier: a flight's time is its power-up's.
    for (const auto& [type, upgrade] : Upgrades::upgrades)
        for (float d : upgrade.durations) longest = std::max(longest, d);
    // The landing lies on a chunk boundary past the planned end, with its section's length.
    const float length = (longest + flyAheadDuration) * fastest * speedup + 4.0f * ChunkLength;
    if (!(length > 0.0f)) return;
    const int coins = static_cast<int>(std::ceil(length / _coinSpacingInZ)) + 1;
    _dynamicSpawnedCoins.reserve(static_cast<std::size_t>(coins));
    const float lane = characterChangeTrackLength + _coinStayInTrackDistance;
    if (lane > 0.0f) _coinLineCurve.reserve(3 * (static_cast<int>(std::ceil(length / lane)) + 1));
}

void JetpackState::DespawnCoins() {
    // The spawner has to stop first, or it would go on adding coins after the list is cleared.
    stopRoutines("SpawnCoinCurve");
    CoinStats::New.NotifyDynamicCoinsDespawned(static_cast<int>(_dynamicSpawnedCoins.size()));
    CoinManager* manager = CoinManager::Existing();
    // Coins the manager no longer has spawned are left alone, as are destroyed ones, although both
    // were counted in the notice above.
    for (auto& r : _dynamicSpawnedCoins)
        if (Coin* coin = r.get(); coin != nullptr && manager != nullptr && manager->IsSpawned(*coin))
            coin->Deactivate();
    // Clearing keeps the vector's capacity, so the room taken by ReadyFlightCoins serves later
    // flights too.
    _dynamicSpawnedCoins.clear();
}
