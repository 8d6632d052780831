/*
 * Lends coin nodes from a list of idle ones and takes them back, cloning the template when the
 * list runs dry. Waking fills the list; GetCoin and Put then work on its back end, so the coin
 * returned last is lent first. The handles are weak, so a listed coin may already be gone and is
 * checked before use.
 */
#include "run/pickups/coins/CoinPool.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/analytics/SDebug.h"
#include "run/control/SceneInstance.h"
#include "run/pickups/PickupRotate.h"
#include "run/pickups/coins/Coin.h"
#include "run/pickups/coins/CoinLayouts.h"
#include "run/routes/RoutePrefabs.h"

using NORVAK::Velmor::Coins::Coin;

CoinPool* CoinPool::Instance() {
    return FindSceneInstance(_instance);
}

void CoinPool::awake() {
    _instance = this;
    if (!coinPrefab.empty()) _prefab = NORVAK::Velmor::Routes::RoutePrefabs::Load(coinPrefab);
    // A negative numPrepool is clamped first, since cast to size_t it would ask for an enormous
    // reserve.
    _coinsInPool.reserve(static_cast<std::size_t>(std::max(numPrepool, 0)));
    // The layouts' coin lists, made with their room before play lends a coin.
    NORVAK::Velmor::Coins::CoinSingleManager::Instance();
    NORVAK::Velmor::Coins::CoinJumpCurveManager::Instance();
    for (int i = 0; i < numPrepool && _prefab; ++i) MakeNewCoinInPool(i);
}

void CoinPool::onDestroy() {
    // Clears the handle only if it still names this pool, so a pool that woke later stays
    // registered.
    if (_instance.get() == this) _instance = nullptr;
}

eng::Node* CoinPool::MakeNewCoin(int coinIndex) {
    if (_prefab == nullptr) {
        SDebug::LogError("CoinPool: no coin template", &node());
        // A bare node keeps the "never fails" contract: the layout gets an object it can place.
        return &world().create("Coin", &node());
    }
    // Index 3 gives x = 3 * -20 = -60 at y = -1000, so prepooled coins wait side by side.
    const eng::Vec3 pos = _spawnPoint + _spawnSpacing * static_cast<float>(coinIndex);
    eng::Node& c = world().clone(*_prefab, pos, eng::Quat::identity(), &node());
    c.activate(true);
    return &c;
}

eng::Node* CoinPool::MakeNewCoinInPool(int coinIndex) {
    eng::Node* c = MakeNewCoin(coinIndex);
    _coinsInPool.emplace_back(c);
    return c;
}

eng::Node* CoinPool::GetCoin() {
    eng::Node* c = nullptr;
    // Handles whose node is gone are dropped until a live coin turns up or the list is empty.
    while (!_coinsInPool.empty() && c == nullptr) {
        c = _coinsInPool.back().get();
        _coinsInPool.pop_back();
    }
    if (c == nullptr) c = MakeNewCoin(0);
    if (!c->isActiveInTree()) c->activate(true);
    ++_numberOfActiveCoins;
    _numberOfActiveCoins_high = std::max(_numberOfActiveCoins_high, _numberOfActiveCoins);
    return c;
}

// Expects a lent coin, once per loan: neither the list nor the count is checked for repeats.
void CoinPool::Put(eng::Node& coin) {
    coin.setParent(&node(), true);
    eng::Vec3 p = coin.xform().position();
    coin.xform().setPosition({p.x, -1000.0f, p.z});
    _coinsInPool.emplace_back(&coin);
    --_numberOfActiveCoins;
}

void CoinPool::Put(const std::vector<eng::Node*>& coins) {
    for (eng::Node* c : coins)
        if (c && !c->isDestroyed()) Put(*c);
}

void CoinPool::update() {
    const float t = eng::Time::time();
    for (PickupRotate* r : _activeRotatePickups)
        if (r && r->enabled()) r->PhasedRotate(t);
}

eng::Routine CoinPool::CleanUpCoins() {
    while (enabled()) {
        // Dead handles use up the quota too: with 4 per pass, 10 entries go as 4, 4, 2.
        const int n = std::min(numDeletedPerCleanup, static_cast<int>(_coinsInPool.size()));
        for (int i = 0; i < n; ++i) {
            if (eng::Node* c = _coinsInPool.back().get()) world().destroy(*c);
            _coinsInPool.pop_back();
        }
        co_yield eng::ScaledSeconds{cleanupIntervalInSeconds};
    }
}

void CoinPool::DebugReleaseCoins() {
    for (auto it = _coinsInPool.rbegin(); it != _coinsInPool.rend(); ++it)
        if (eng::Node* c = it->get())
            if (Coin* coin = c->findInTree<Coin>(true)) coin->Deactivate();
}
