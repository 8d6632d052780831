#pragma once
// Spawns coins of one template through the pool manager, keeps the coins in play and updates them
// once per frame (magnet flights, leaving play behind the runner, drawing). Removals during the
// update are deferred to its end, so the list is never changed while it is walked.
//
// The scene's manager is the instance (the run scene places one); a world without one (a track or
// race put together in code) gets one from the manager template on first access, which holds the
// coin template and is kept across scene loads.
//
// Ownership: a scene component. The active list holds raw pointers to coins in play; a coin leaves
// it (deferred) when it leaves play or is destroyed, so no listed coin outlives its entry. The coin
// template is a live template node loaded by path (RoutePrefabs) that outlives the manager.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "framework/core/PrefabPathAttribute.h"
#include "framework/core/SingletonMonobehavior.h"

namespace NORVAK::Velmor::Coins {

class Coin;

class CoinManager : public NORVAK::Common::Components::Singleton::SingletonMonobehavior<CoinManager> {
  public:
    static NORVAK::Common::Components::Singleton::PrefabPathAttribute PrefabPath() {
        return {"Prefabs/Pickups/CoinManager"};
    }

    CoinManager();
    CoinManager(const CoinManager& o);

    // The instance when there is one, never a search nor a new manager (coins call it on every state
    // change, also while their world is torn down).
    static CoinManager* Existing() { return IsInstantiated() ? &Instance() : nullptr; }

    // A coin in play at position (under parent when given); null, logged, without a coin template.
    Coin* SpawnCoin(eng::Vec3 position, eng::Node* parent);
    bool IsSpawned(const Coin& coin) const;
    void NotifyCoinActivated(Coin& coin);
    void NotifyCoinDeactivated(Coin& coin);
    void NotifyCoinDestroyed(Coin& coin);
    // The per-frame update with explicit inputs (the frame hook reads them from the engine and runner).
    void UpdateCoins(float time, float characterWorldZ, float characterGameZ, bool lowPerformance);
    int ActiveCoinCount() const { return static_cast<int>(_activeCoins.size()) - _pendingRemovals; }

    eng::ScopedConnection SubscribeCoinCollected(std::function<void()> h) {
        return OnCoinCollected.subscribeScoped(std::move(h));
    }

    // The reward handler: RewardCoin, then OnCoinCollected. Nothing subscribes it.
    void Coin_OnCoinPickedUp();
    // A coin pickup's value and counters; while the long-march collect activity runs, the value also
    // joins that activity's collected count. Answers the value.
    int RewardCoin();
    // The stage-menu handler: every coin in play (a copy of the list) is deactivated. Nothing
    // subscribes it.
    void Game_OnStageMenuSequence();

    void start() override;
    void update() override;
    void onDestroy() override;

    // Which coin system the flight states use for the coins they place.
    bool QA_SpawnNewDynamicCoins = true;
    bool QA_SpawnOldDynamicCoins = false;
    // Resource path of the coin template.
    std::string _coinPrefab;

  private:
    void RemoveNow(Coin& coin);

    eng::Event<> OnCoinCollected;
    std::vector<Coin*> _activeCoins;
    std::vector<Coin*> _toRemove;
    int _pendingRemovals = 0;
    bool _updating = false;
    eng::Node* _prefab = nullptr;
};

}  // namespace NORVAK::Velmor::Coins
