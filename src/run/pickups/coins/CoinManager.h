#pragma once
// Spawns coins of one template through the pool manager, keeps the coins in play and updates them
// once per frame (magnet flights, leaving play behind the runner, drawing). Removals during the
// update are deferred to its end, so the list is never changed while it is walked.
//
// Ownership: a scene component. The active list holds raw pointers to coins in play; a coin leaves
// it (deferred) when it leaves play or is destroyed, so no listed coin outlives its entry. The coin
// template is a live template node loaded by path (RoutePrefabs) that outlives the manager.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "run/control/SceneInstance.h"

namespace NORVAK::Velmor::Coins {

class Coin;

class CoinManager : public eng::Script, private SceneInstanceCount<CoinManager> {
  public:
    CoinManager();
    CoinManager(const CoinManager& o);

    // The scene's manager (found once and cached); null when the scene has none.
    static CoinManager* Instance();
    // The cached manager only, never a search (coins call it on every state change).
    static CoinManager* Existing() { return _instance.get(); }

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

    void awake() override;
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
    eng::ScopedConnection _stageMenu;
    inline static eng::Ref<CoinManager> _instance;
};

}  // namespace NORVAK::Velmor::Coins
