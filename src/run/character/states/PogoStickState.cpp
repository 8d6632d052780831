/*
 * Carries the runner through a bounce along a height curve, moving forward at the take-off speed
 * with collisions off and the modifiers paused. Begin locks the floating origin, lays coin rows
 * along the arc, places a weighted random pickup just past its end and then steps runner and
 * camera once per tick. EndPogo is the ordinary way out, at the end z or on a downward swipe, and
 * hands over to running; AbandonBounce restores the runner when a revive or the stage menu finds a
 * bounce still open. The origin lock, coins and pickup outlast the bounce: a separate CleanUp
 * routine releases them once the runner is well past the end.
 */
#include "run/character/states/PogoStickState.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rng.h"
#include "engine/physics/CapsuleMover.h"
#include "framework/scene/HierarchyUtility.h"
#include "framework/values/SmoothDamp.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/progression/Upgrades.h"
#include "run/character/Character.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/character/states/RunningState.h"
#include "run/control/CharacterCamera.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "run/pickups/Pickup.h"
#include "run/pickups/PickupTypes.h"
#include "run/pickups/coins/Coin.h"
#include "run/pickups/coins/CoinLayouts.h"
#include "run/pickups/coins/CoinManager.h"
#include "run/pickups/coins/CoinStats.h"
#include "run/routes/Route.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/level/GamePositionRoot.h"

using NORVAK::Common::Utilities::HierarchyPathType;
using NORVAK::Common::Utilities::HierarchyUtility;
using NORVAK::Velmor::Cameras::CharacterCamera;
using NORVAK::Velmor::Coins::CoinManager;
using NORVAK::Velmor::Coins::CoinStats;
using NORVAK::Velmor::Level::GamePositionRoot;
using NORVAK::Velmor::Pickups::PickupsMigration;
using NORVAK::Velmor::Routes::Route;

PogoStickState::PogoStickState() {
    _cameraData._cameraDataMode =
        NORVAK::Velmor::Cameras::CameraDataMode::CameraUpdateEnabled_DoNotUseMyCameraData;
    // The runner rises along the arc and is let go high above the track (above 155 with the default
    // height), falling on from there; the camera follows the rise and eases back to the runner's aim.
    jumpCurve.curve = eng::Curve();
    jumpCurve.curve.addKey(0.0f, 0.0f, 0.0f, 3.0f);
    jumpCurve.curve.addKey(1.0f, 1.8f, 0.6f, 0.0f);
    cameraCurve.curve = eng::Curve::easeInOut(0.0f, 0.0f, 1.0f, 1.0f);
    cameraAimFollowCurve.curve = eng::Curve::easeInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // Room for the handlers of the coin curves a laid track keeps awake: each registers at its first
    // wake, so a fresh run's first frames would otherwise grow the list a block at a time.
    _startHandlers.reserve(kStartHandlerRoom);
}

PogoStickState::~PogoStickState() {
    // Only the registered instance clears the link, so destroying a second component does not
    // unhook the first.
    if (instance_ == this) instance_ = nullptr;
}

void PogoStickState::awake() {
    CharacterState::awake();
    if (instance_ == nullptr) instance_ = this;
    FindServices();
    _revived = Game::OnGameRevived().subscribeScoped([this] { AbandonBounce(); });
    // If no template is known yet this does nothing, and Begin tries again at take-off.
    PrepareEndOfFlightPickup();
}

// The controller may wake after its states (they are made first), and the scene's row placer may come
// later: whichever step finds them first keeps them.
void PogoStickState::FindServices() {
    // The flag keeps repeated calls, one per bounce, from subscribing to the menu event again.
    if (!_stageMenuSubscribed)
        if (Game* g = Game::Instance()) {
            _stageMenu = g->OnStageMenuSequence.subscribeScoped([this] { HandleOnStageMenu(); });
            _stageMenuSubscribed = true;
        }
    if (!_pogostickCoinsManager) _pogostickCoinsManager = world().findFirst<PogostickCoinsManager>(true);
}

void PogoStickState::onDestroy() {
    PvpBehaviour::onDestroy();
    if (instance_ == this) instance_ = nullptr;
}

bool PogoStickState::IsAPogoStickPickup(const eng::Node& object) {
    std::string lower = object.name();
    // The cast to unsigned char is required: std::tolower is undefined for negative values, which
    // a plain char may hold. A name such as "BigPogo" matches, as the word may stand anywhere.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::tolower(ch)); });
    return lower.find("pogo") != std::string::npos;
}

// ---- start handlers -------------------------------------------------------------------------------

void PogoStickState::RegisterStartHandler(std::function<void()> handler, const eng::Object* owner) {
    // An empty std::function would throw when NotifyOnStart calls it, so it is never stored.
    if (!handler) return;
    StartHandler h;
    h.handler = std::move(handler);
    // A handler without an owner and one whose owner has been destroyed both read as a null link;
    // this flag tells them apart, so that only the second kind is dropped.
    h.owned = owner != nullptr;
    if (owner != nullptr) h.owner = eng::Ref<const eng::Object>(owner);
    _startHandlers.push_back(std::move(h));
}

void PogoStickState::NotifyOnStart() {
    OnStart.invoke();
    std::erase_if(_startHandlers, [](const StartHandler& h) { return h.owned && h.owner.get() == nullptr; });
    // The count is taken up front, so a handler registered during this pass first runs at the next
    // bounce. The second bound in the loop covers a list that shrinks meanwhile.
    const std::size_t n = _startHandlers.size();
    for (std::size_t i = 0; i < n && i < _startHandlers.size(); ++i) {
        // An earlier handler in this same pass may have destroyed this one's owner after the erase
        // above.
        if (_startHandlers[i].owned && _startHandlers[i].owner.get() == nullptr) continue;
        // Called through a copy, because a handler that registers another can make the vector
        // reallocate and destroy the function while it is running.
        std::function<void()> h = _startHandlers[i].handler;
        h();
    }
}

// ---- end-of-flight pickup -------------------------------------------------------------------------

void PogoStickState::PrepareEndOfFlightPickup() {
    if (_pickupPrepared) return;
    if (!_endOfFlightPickupPrefab && !_endOfFlightPickupPrefabPath.empty())
        _endOfFlightPickupPrefab = NORVAK::Velmor::Routes::RoutePrefabs::Load(_endOfFlightPickupPrefabPath);
    eng::Node* prefab = _endOfFlightPickupPrefab.get();
    if (prefab == nullptr) return;
    // Set only once a template is in hand, so that a call that came too early can be repeated.
    _pickupPrepared = true;
    eng::Node& group = world().clone(*prefab, nullptr, true);
    HierarchyUtility::ReparentByHierarchyPathType(group, HierarchyPathType::Dynamic,
                                                  eng::Vec3{0.0f, -200.0f, 0.0f});
    std::vector<PickupDefault*> found;
    group.findAllInTree<PickupDefault>(found, true);
    _pickupDefaultList.assign(found.begin(), found.end());
    // One share per unit of spawn weight over all entries, each entry's pickup filling its share. An
    // entry that names no pickup leaves its share empty (a draw there shows none); one that names
    // several would overrun the list, so what does not fit is left out. The shares are kept as runs,
    // not one slot per unit: a weight may be very large.
    auto weightOf = [](PowerupType t) -> long long {
        // Types without an upgrade row and negative weights count as 0: they add nothing to the
        // total and get no run.
        auto row = Upgrades::upgrades.find(t);
        return row != Upgrades::upgrades.end() ? std::max(row->second.spawnProbability, 0) : 0;
    };
    _weightedListLength = 0;
    // The total takes in every entry, matched or not; the part that no pickup fills is what lets a
    // draw come up empty.
    for (const pickupWeight& w : weightList) _weightedListLength += weightOf(w.type);
    _pickupDefaultWeightedList.clear();
    long long filled = 0;
    for (const pickupWeight& w : weightList)
        for (PickupDefault* p : found)
            if (p->node().name() == w.pickupName) {
                // The share is cut to what is left of the total. With two entries of weight 10,
                // the first naming two pickups, those two fill all 20 and the second entry gets
                // nothing.
                const long long share = std::min(weightOf(w.type), _weightedListLength - filled);
                if (share <= 0) continue;
                _pickupDefaultWeightedList.push_back({p, share});
                filled += share;
            }
    group.activate(false);
    _endOfFlightPickupPrefabInstance = &group;
}

// Walks the runs, taking each weight off the draw until it falls inside one. With weights 50, 30
// and 20, where the second entry names no pickup, the runs are 50 and 20 of 100: a draw of 60
// leaves 10 after the first run and gives the last pickup, while 70 to 99 give null. A pickup
// destroyed since also gives null.
PickupDefault* PogoStickState::DrawEndOfFlightPickup() const {
    if (_weightedListLength <= 0) return nullptr;
    // The random range takes int bounds, so a larger total is capped instead of wrapping round.
    const int n = static_cast<int>(std::min<long long>(_weightedListLength, std::numeric_limits<int>::max()));
    long long index = eng::Rng::global().range(0, n);
    for (const WeightedPickup& w : _pickupDefaultWeightedList) {
        if (index < w.weight) return w.pickup.get();
        index -= w.weight;
    }
    return nullptr;
}

void PogoStickState::SetActiveForPickupSpawnPoint(bool active) {
    if (eng::Node* n = _pickupSpawnPointPrefabInstance.get()) n->activate(active);
}

void PogoStickState::SetActiveForEndOfFlightPickup(bool active) {
    if (eng::Node* g = _endOfFlightPickupPrefabInstance.get()) g->activate(active);
}

// Undoes the switching off that Begin applies to the pickups not drawn, so the group is whole
// again for the next bounce.
void PogoStickState::ResetPickup() {
    for (auto& r : _pickupDefaultList)
        if (PickupDefault* p = r.get()) p->Activate();
}

void PogoStickState::HandleOnStageMenu() {
    SetActiveForEndOfFlightPickup(false);
    // The runner goes back to the start: bounces still waiting to clean up would wait for a z the
    // next run reaches only much later, holding the floating origin until then.
    stopRoutines("CleanUp");
    // Does at once what the stopped routine would have done later.
    FinishCleanUp();
    SetActiveForEndOfFlightPickup(false);
    AbandonBounce();
}

// Unlike EndPogo this neither changes the character state nor gives the runner an upward speed.
// The flag is cleared before OnStop is raised, so a second call does nothing. The origin lock is
// left to the clean-up.
void PogoStickState::AbandonBounce() {
    if (!isActive) return;
    // A bounce cut short (the duel's clock ran out, then a revive or the menu) must not leave the
    // runner without collisions or the modifiers suspended.
    isActive = false;
    if (Character* c = Character::Instance())
        if (eng::CapsuleMover* cc = c->CharacterController()) cc->setEnabled(true);
    if (Game* g = Game::Instance())
        if (CharacterModifierCollection* m = g->Modifiers()) m->Resume();
    OnStop.invoke();
    _reachedHangtime = false;
}

// ---- coins ----------------------------------------------------------------------------------------

void PogoStickState::SpawnCoinRow(float z, float height) {
    CoinManager& manager = CoinManager::Instance();
    const bool both = manager.QA_SpawnNewDynamicCoins && manager.QA_SpawnOldDynamicCoins;
    for (int i = 0; i < 3; ++i) {
        eng::Vec3 position{static_cast<float>(Route::GetTrackX(i - 1)), height, z};
        // With both coin systems laying rows, this one moves 5 units sideways so that its coins do
        // not sit on the other's.
        if (both) position.x += 5.0f;
        if (manager.SpawnCoin(position, nullptr) == nullptr) continue;
        CoinStats::New.NotifyDynamicCoinSpawned();
        // Only coins really spawned are counted; FinishCleanUp reports this same number as
        // despawned.
        ++_dynamicCoinsSpawned;
    }
}

// Runs beside Begin, so ending the bounce early does not take the coins and pickup away at once.
// With an end z of 1600 it waits until the runner reaches 1700, past the pickup that stands at
// 1620. If the runner is gone it cleans up without waiting.
eng::Routine PogoStickState::CleanUp(float endZ) {
    for (;;) {
        const Character* c = Character::Instance();
        if (c == nullptr || c->GamePosition().z >= endZ + 100.0f) break;
        co_yield nullptr;
    }
    FinishCleanUp();
}

void PogoStickState::FinishCleanUp() {
    GamePositionRoot::Get().RemoveLock(*this);
    if (PogostickCoinsManager* old = _pogostickCoinsManager.get()) old->ReleaseCoins();
    CoinStats::New.NotifyDynamicCoinsDespawned(_dynamicCoinsSpawned);
    // Reset after the report, so that another call does not report the same coins twice.
    _dynamicCoinsSpawned = 0;
    // The group is hidden before its pickups are switched on again, so they do not show.
    SetActiveForEndOfFlightPickup(false);
    ResetPickup();
}

// ---- the bounce -----------------------------------------------------------------------------------

eng::Routine PogoStickState::Begin() {
    Game* game = Game::Instance();
    Character* c = Character::Instance();
    if (game == nullptr || c == nullptr) co_return;
    const eng::Vec3 up = eng::Vec3::up();

    FindServices();
    isActive = true;
    // A bounce cut off by a flight never reached its own end: its hang time is not this bounce's.
    _reachedHangtime = false;
    // Coins, pickup and camera are placed in world coordinates, which a shift of the origin would
    // put out of place. FinishCleanUp gives the lock back, not EndPogo.
    GamePositionRoot::Get().AddLock(*this);
    CoinLineManager::Instance().ToggleLines(true);
    game->ResetEnemy();
    c->inAirJump = false;
    c->IsGrounded.Value(false);

    GameStats* stats = GameStats::Instance();
    stats->set_pickedUpPowerups(stats->pickedUpPowerups() + 1);
    _powerup = stats->TriggerPowerup(powerType);

    NotifyOnStart();

    if (CharacterModifierCollection* m = game->Modifiers()) m->PauseInJetpackMode();
    c->StopStumble();
    // Collisions stay off for the whole arc; each way out through EndPogo or AbandonBounce turns
    // them on again.
    if (eng::CapsuleMover* cc = c->CharacterController()) cc->setEnabled(false);

    const eng::Vec3 start = c->GamePosition();
    const float endZ = start.z + jumpDistance;
    _endZ = endZ;
    if (node().isActiveInTree()) startRoutine(CleanUp(endZ), "CleanUp");
    // Read once: the loop uses this speed throughout, so later changes of the runner's speed do
    // not alter the bounce.
    const float speed = c->CurrentSpeed();

    CharacterCamera* cam = CharacterCamera::Instance();
    const eng::Vec3 runnerWorld = c->TransformPosition();
    const eng::Vec3 startCameraPosition = cam != nullptr ? cam->Position() : runnerWorld;
    // The camera's offset from its aim at take-off. Subtracting it in the first steps keeps the
    // view direction from jumping.
    const eng::Vec3 targetStartOffset = cam != nullptr ? cam->Position() - cam->Target() : eng::Vec3{};
    const eng::Vec3 cameraOffset{0.0f, 33.0f, 0.0f};
    eng::Vec3 startCameraOffset = startCameraPosition - runnerWorld;
    // The offset blended towards also has z = 0, so the camera's z equals the runner's during the
    // whole bounce.
    startCameraOffset.z = 0.0f;
    SmoothDampFloat camX(startCameraPosition.x, smoothCameraXDuration);

    // Coin rows along the arc.
    if (rows > 0) {
        const float spacing = jumpDistance / static_cast<float>(rows);
        CoinManager& manager = CoinManager::Instance();
        for (int i = 0; i < endRowPosition; ++i) {
            // Both bounds are left out: with 10 rows, a start of 2 and an end of 8, rows 3 to 7
            // are laid. Over a distance of 600 row 3 lies 180 units ahead, at the curve's height
            // for 0.3, which is the arc the runner follows.
            if (i <= startRowPosition) continue;
            const float height =
                jumpCurve.evaluate(static_cast<float>(i) / static_cast<float>(rows)) * jumpHeight;
            const float z = runnerWorld.z + static_cast<float>(i) * spacing;
            if (manager.QA_SpawnOldDynamicCoins)
                if (PogostickCoinsManager* old = _pogostickCoinsManager.get()) old->placeRow(z, height);
            if (manager.QA_SpawnNewDynamicCoins) SpawnCoinRow(z, height);
        }
    }

    // The landing lane of the end-of-flight pickup, drawn at take-off.
    const int laneDraw = eng::Rng::global().range(0, 3);
    const float pickupX = laneDraw == 0 ? -20.0f : (laneDraw == 1 ? 0.0f : 20.0f);
    PrepareEndOfFlightPickup();
    eng::Node* group = _endOfFlightPickupPrefabInstance.get();
    // Until the tutorial is completed the group is not shown at all.
    if (group != nullptr && PlayerInfo::Instance().Get<PlayerInfo::Key::TutorialCompleted>()) {
        group->activate(true);
        PickupDefault* drawn = DrawEndOfFlightPickup();
        // Set at the height where the arc lets the runner go, 1.8 times jumpHeight with the
        // default curve, and 20 units beyond the end.
        group->xform().setPosition({pickupX, jumpCurve.evaluate(1.0f) * jumpHeight,
                                    GamePositionRoot::Get().GetWorldPositionZ(endZ + 20.0f)});
        if (PickupsMigration::Migration_IsActivePickupSystemVersion2014()) {
            for (auto& r : _pickupDefaultList) {
                PickupDefault* p = r.get();
                if (p == nullptr) continue;
                // When the draw gave null no pickup matches, so all of them are switched off.
                if (p == drawn)
                    p->Activate();
                else
                    p->Deactivate();
            }
        }
    }

    // The bounce, one step per logic tick.
    for (;;) {
        // Fetched anew each tick, since any of them may be gone after a yield. A missing camera
        // only skips the camera work; a missing game or runner ends the routine.
        game = Game::Instance();
        c = Character::Instance();
        cam = CharacterCamera::Instance();
        if (game == nullptr || c == nullptr) co_return;
        // Tested before moving, so the step that passes the end is still shown and the bounce ends
        // a tick later.
        if (c->GamePosition().z >= endZ) {
            EndPogo();
            co_return;
        }
        const float dt = PvpBehaviour::Time::deltaTime();
        eng::Vec3 position = c->GamePosition() + eng::Vec3::forward() * (speed * dt);
        c->SetGamePosition(position);
        // The covered fraction of the arc, which drives height and camera alike: from z 1000 over
        // 600 units, z 1150 gives 0.25.
        const float p = jumpDistance > 0.0f ? (position.z - start.z) / jumpDistance : 1.0f;
        // The sideways place is read from the runner each tick, so a lane change begun in
        // HandleSwipe shows during the arc.
        eng::Vec3 pivot = Route::GetPosition(c->x, position.z) + up * (jumpCurve.evaluate(p) * jumpHeight);
        // The curve starts at height 0, so a runner who takes off above the track would drop at
        // once. The blend avoids that: with fadeInPosition 0.1, p = 0.05 lies halfway between the
        // take-off height and the arc.
        if (p <= fadeInPosition && fadeInPosition > 0.0f)
            pivot.y = eng::mathf::lerp(start.y, pivot.y, p / fadeInPosition);
        // One step can leap over the exact position, hence the comparison; the flag makes the
        // event fire once per bounce.
        if (p > hangtimePosition && !_reachedHangtime) {
            OnHangtime.invoke();
            _reachedHangtime = true;
        }
        c->SetGamePosition(pivot);
        if (cam != nullptr) {
            cam->Target(pivot);
            cam->Position(pivot + cameraOffset);
        }
        const eng::Vec3 wp = c->TransformPosition();
        camX.Update(dt);
        // The camera aims for three quarters of the runner's sideways place, 15 for a runner at
        // 20, so it swings less than the runner does.
        camX.Target(0.75f * wp.x);
        const float w = cameraCurve.evaluate(p);
        const eng::Vec3 currentOffset =
            eng::Vec3::lerp(startCameraOffset, cameraOffset, eng::mathf::smoothStep(0.0f, 1.0f, p));
        const eng::Vec3 endCameraPosition = eng::Vec3{camX.Value(), pivot.y, wp.z} + currentOffset;
        // Only the height is blended by the camera curve: at p = 0 it is still the take-off
        // height, and at p = 1 it is fully the one above the runner.
        eng::Vec3 newPosition{endCameraPosition.x,
                              eng::mathf::lerp(startCameraPosition.y, endCameraPosition.y, w),
                              endCameraPosition.z};
        newPosition.x = camX.Value();
        eng::Vec3 newTarget = eng::Vec3::lerp(newPosition - targetStartOffset, wp + up * cameraAimOffset,
                                              cameraAimFollowCurve.evaluate(p));
        // Aim and camera share one x, so the camera looks straight down the track even during a
        // lane change.
        newTarget.x = camX.Value();
        if (cam != nullptr) {
            cam->Position(newPosition);
            cam->Target(newTarget);
        }
        game->UpdateMeters();
        co_yield nullptr;
    }
}

void PogoStickState::EndPogo() {
    // Cleared first, so that a revive or menu coming later finds nothing to abandon and OnStop is
    // not raised again for this bounce.
    isActive = false;
    Character* c = Character::Instance();
    if (c != nullptr)
        if (eng::CapsuleMover* cc = c->CharacterController()) cc->setEnabled(true);
    Game* game = Game::Instance();
    RunningState* running = RunningState::Instance();
    // Has to be set before the state changes, so that running can already see it when it takes
    // over.
    if (running != nullptr) running->transitionFromPogostick = true;
    if (game != nullptr) game->SetCharacterState(running);
    // Written after the change of state, so this launch speed is not overwritten by anything the
    // change sets.
    if (c != nullptr) c->verticalSpeed = c->CalculateJumpVerticalSpeed(finalJumpSpeed);
    if (game != nullptr)
        if (CharacterModifierCollection* m = game->Modifiers()) m->Resume();
    OnStop.invoke();
    _reachedHangtime = false;
}

void PogoStickState::HandleSwipe(SwipeDir swipeDir) {
    swipeDir = RaceSwipe(swipeDir);
    Character* c = Character::Instance();
    if (c == nullptr || c->isStopRunning()) return;
    const Game* g = Game::Instance();
    const bool race = g != nullptr && g->type_ == GameType::RealPVP;
    switch (swipeDir) {
        case SwipeDir::Down:
            // The bounce ends before the roll, so the roll starts with running as the state and
            // collisions back on.
            EndPogo();
            c->Roll();
            break;
        case SwipeDir::Left:
            c->ChangeTrackBy(-1, LaneChangeDuration(characterChangeTrackLength, c->CurrentSpeed(), race));
            break;
        case SwipeDir::Right:
            c->ChangeTrackBy(1, LaneChangeDuration(characterChangeTrackLength, c->CurrentSpeed(), race));
            break;
        // Already in the air, the runner has no use for an upward swipe, so it is ignored.
        case SwipeDir::Up:
        case SwipeDir::None:
            break;
    }
}
