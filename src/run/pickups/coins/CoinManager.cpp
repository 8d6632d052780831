#include "run/pickups/coins/CoinManager.h"

#include <algorithm>

#include "data/device/DeviceInfo.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "events/activities/CollectGreatWallManager.h"
#include "framework/analytics/SDebug.h"
#include "framework/pools/PoolManager.h"
#include "framework/scene/HierarchyUtility.h"
#include "run/character/Character.h"
#include "run/control/GameStats.h"
#include "run/pickups/coins/Coin.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/level/GamePositionRoot.h"
#include "run/routes/placeholders/Placeholder.h"
#include "run/routes/placeholders/PlaceholderLifecycle.h"

namespace NORVAK::Velmor::Coins {

using NORVAK::Common::Utilities::HierarchyPathType;
using NORVAK::Common::Utilities::HierarchyUtility;
using NORVAK::Components::Utilities::PoolManager;

namespace {
// Room for a dense stretch of track; the lists grow beyond it only on a content outlier.
constexpr std::size_t kInitialCapacity = 1024;
}  // namespace

CoinManager::CoinManager() {
    _activeCoins.reserve(kInitialCapacity);
    _toRemove.reserve(kInitialCapacity);
}

CoinManager::CoinManager(const CoinManager& o)
    : SingletonMonobehavior<CoinManager>(o),
      QA_SpawnNewDynamicCoins(o.QA_SpawnNewDynamicCoins),
      QA_SpawnOldDynamicCoins(o.QA_SpawnOldDynamicCoins),
      _coinPrefab(o._coinPrefab) {
    _activeCoins.reserve(kInitialCapacity);
    _toRemove.reserve(kInitialCapacity);
}

namespace {
// The laid route's coins with none collected and none passed (a track laid at the top speed shows up
// to some 130 at once), with room to spare.
constexpr int kCoinsHeldAside = 160;
}  // namespace

void CoinManager::start() {
    HierarchyUtility::ReparentByHierarchyPathType(node(), HierarchyPathType::DynamicManagers, false);
    if (!_coinPrefab.empty() && _prefab == nullptr)
        _prefab = NORVAK::Velmor::Routes::RoutePrefabs::Load(_coinPrefab);
    // The coins spawned in play (a jetpack's coin line, a coin a frame) are held aside from the scene's
    // start: left to the first spawn, the line's first hundred coins were each cloned inside a frame
    // before the pool's balancing had stocked any.
    if (_prefab != nullptr) PoolManager::GetPrefabPool(*_prefab).StockAside(kCoinsHeldAside);
}

void CoinManager::Coin_OnCoinPickedUp() {
    RewardCoin();
    OnCoinCollected.invoke();
}

int CoinManager::RewardCoin() {
    const int value = Coin::RewardPickedUpCoin();
    CollectGreatWallManager::RewardCoin(value);
    return value;
}

void CoinManager::Game_OnStageMenuSequence() {
    const std::vector<Coin*> coins = _activeCoins;
    for (Coin* c : coins) c->Deactivate();
}

void CoinManager::onDestroy() {
    for (Coin* c : _activeCoins) c->managerSlot = -1;
    _activeCoins.clear();
    _toRemove.clear();
    SingletonMonobehavior<CoinManager>::onDestroy();
}

Coin* CoinManager::SpawnCoin(eng::Vec3 position, eng::Node* parent) {
    if (_prefab == nullptr && !_coinPrefab.empty())
        _prefab = NORVAK::Velmor::Routes::RoutePrefabs::Load(_coinPrefab);
    if (_prefab == nullptr) {
        SDebug::LogError("CoinManager: no coin template", &node());
        return nullptr;
    }
    eng::Node* instance = PoolManager::Spawn(*_prefab);
    if (instance == nullptr) return nullptr;
    // The pools' balancing holds this many coins aside (made outside the world, entered where a clone
    // would be): the busiest stretches of track show nearly that many at once, and a coin cloned in
    // play allocates its whole tree in that frame.
    NORVAK::Components::Utilities::PrefabPool& pool = PoolManager::GetPrefabPool(*_prefab);
    pool.reserveAmount = std::max(pool.reserveAmount, kCoinsHeldAside);
    // A template that places its model through a lifecycle makes it once per pooled instance.
    if (auto* lifecycle = instance->get<NORVAK::Velmor::Placeholders::PlaceholderLifecycle>())
        if (auto* placeholder = lifecycle->GetPlaceholder();
            placeholder != nullptr && !placeholder->HasSpawnedInstances())
            lifecycle->Spawn();
    GameStats::Instance()->CoinsSpawnedIncrement();
    Coin* coin = instance->findInTree<Coin>(true);
    if (coin == nullptr) {
        SDebug::LogError("CoinManager: the coin template carries no Coin", instance);
        PoolManager::Despawn(*instance);
        return nullptr;
    }
    instance->xform().setPosition(position);
    if (parent) instance->setParent(parent, true);
    coin->Initialize();
    coin->spawnedByManager = true;
    coin->Activate(false);
    return coin;
}

bool CoinManager::IsSpawned(const Coin& coin) const {
    return coin.managerSlot >= 0;
}

void CoinManager::NotifyCoinActivated(Coin& coin) {
    if (coin.managerSlot >= 0) return;
    coin.managerSlot = static_cast<int>(_activeCoins.size());
    _activeCoins.push_back(&coin);
}

void CoinManager::RemoveNow(Coin& coin) {
    const int i = coin.managerSlot;
    if (i < 0 || i >= static_cast<int>(_activeCoins.size()) ||
        _activeCoins[static_cast<std::size_t>(i)] != &coin)
        return;
    Coin* last = _activeCoins.back();
    _activeCoins[static_cast<std::size_t>(i)] = last;
    last->managerSlot = i;
    _activeCoins.pop_back();
    coin.managerSlot = -1;
}

void CoinManager::NotifyCoinDeactivated(Coin& coin) {
    if (coin.managerSlot >= 0) {
        _toRemove.push_back(&coin);
        ++_pendingRemovals;
        if (!_updating) {
            // Outside the update nothing walks the list: take the coin out at once.
            RemoveNow(coin);
            _toRemove.pop_back();
            --_pendingRemovals;
        }
    }
    // A coin of the manager goes back to the pool manager as its whole pooled instance.
    if (coin.spawnedByManager && coin.node().parent() != nullptr) {
        coin.spawnedByManager = false;
        PoolManager::Despawn(*coin.node().parent());
    }
}

void CoinManager::NotifyCoinDestroyed(Coin& coin) {
    RemoveNow(coin);
    std::erase(_toRemove, &coin);
}

void CoinManager::UpdateCoins(float time, float characterWorldZ, float characterGameZ, bool lowPerformance) {
    _updating = true;
    // Coins taken out during the walk are only marked; entries appended meanwhile wait for next frame.
    const std::size_t n = _activeCoins.size();
    for (std::size_t i = 0; i < n && i < _activeCoins.size(); ++i)
        _activeCoins[i]->UpdateCoin(time, characterWorldZ, characterGameZ, lowPerformance);
    _updating = false;
    for (Coin* c : _toRemove)
        if (!c->InPlay()) RemoveNow(*c);
    _toRemove.clear();
    _pendingRemovals = 0;
}

void CoinManager::update() {
    Character* runner = Character::Instance();
    if (runner == nullptr) return;
    const eng::Vec3 world = runner->node().xform().position();
    const float offset = NORVAK::Velmor::Level::GamePositionRoot::Get().CurrentGameOffsetZ();
    UpdateCoins(eng::Time::time(), world.z, world.z + offset,
                DeviceInfo::Instance().performanceLevel == DeviceInfo::PerformanceLevel::Low);
}

}  // namespace NORVAK::Velmor::Coins
