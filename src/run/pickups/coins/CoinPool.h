#pragma once
// The older coin pool: idle coin objects made from its own template, lent to the simpler coin layouts
// (placeholders, lines, jump arcs, pogo-stick rows, air lines) and given back by them. Idle coins wait
// 1000 units below the track.
//
// Ownership: a scene component; lent and idle coins are nodes of the world. Idle coins hang under the
// pool; a lent coin hangs under its layout until it is put back. The pool keeps weak handles.
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "run/control/SceneInstance.h"

class PickupRotate;

class CoinPool : public eng::Script, private SceneInstanceCount<CoinPool> {
  public:
    CoinPool() = default;
    CoinPool(const CoinPool& o)
        : eng::Script(o),
          SceneInstanceCount<CoinPool>(o),
          coinPrefab(o.coinPrefab),
          numPrepool(o.numPrepool),
          numDeletedPerCleanup(o.numDeletedPerCleanup),
          cleanupIntervalInSeconds(o.cleanupIntervalInSeconds) {}

    static CoinPool* Instance();
    static bool IsInstantiated() { return static_cast<bool>(_instance); }

    // Never fails: an empty pool makes a new coin (not listed as idle).
    eng::Node* GetCoin();
    void Put(eng::Node& coin);
    void Put(const std::vector<eng::Node*>& coins);
    eng::Node* MakeNewCoin(int coinIndex);
    eng::Node* MakeNewCoinInPool(int coinIndex);
    eng::Routine CleanUpCoins();
    void DebugReleaseCoins();
    std::vector<PickupRotate*>& ActiveRotatingPickups() { return _activeRotatePickups; }
    int IdleCount() const { return static_cast<int>(_coinsInPool.size()); }
    int NumberOfActiveCoins() const { return _numberOfActiveCoins; }
    int NumberOfActiveCoinsHigh() const { return _numberOfActiveCoins_high; }

    void awake() override;
    void update() override;
    void onDestroy() override;

    // Resource path of the coin template.
    std::string coinPrefab;
    int numPrepool = 200;
    int numDeletedPerCleanup = 4;
    float cleanupIntervalInSeconds = 5.0f;

  private:
    eng::Vec3 _spawnPoint{0, -1000, 0};
    eng::Vec3 _spawnSpacing{-20, 0, 0};
    std::vector<eng::Ref<eng::Node>> _coinsInPool;
    int _numberOfActiveCoins = 0;
    int _numberOfActiveCoins_high = 0;
    std::vector<PickupRotate*> _activeRotatePickups;
    eng::Node* _prefab = nullptr;
    inline static eng::Ref<CoinPool> _instance;
};
