#pragma once
// The simpler coin layouts that borrow coins from the coin pool and give them back: one coin at a
// marked spot, straight lines (those on train roofs listed by the line manager), arcs that follow the
// runner's jump, rows of three for a pogo-stick jump, weaving lines in the air, and coins that come
// towards the runner as if carried by an oncoming train. Every layout puts its coins in play
// (Coin::Activate) when it places them and takes them out when it releases them, so they count,
// fly to magnets and leave play behind the runner like the coin manager's coins.
//
// Ownership: components of chunk content (or scene singletons for the managers). Borrowed coins are
// the pool's nodes, parented under the layout while lent; the layouts keep weak handles.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Curve.h"
#include "engine/math/Vec3.h"
#include "framework/core/SingletonMonobehavior.h"
#include "run/pickups/coins/Coin.h"

class CoinPool;
class Game;
class JetpackState;
class TrackObject;

namespace NORVAK::Velmor::Coins {

class Coin;

// Keeps the coins of one layout family (single coins, jump arcs) for counting and release.
class CoinListKeeper {
  public:
    // Coins one family can have lent at once, with room to spare: the list is made with its room
    // (the coin pool makes the keepers as it wakes) instead of growing as a busier stretch is laid.
    static constexpr std::size_t kCoinsRoom = 64;
    CoinListKeeper() { _coins.reserve(kCoinsRoom); }
    void AddCoin(Coin& c) { _coins.emplace_back(&c); }
    void RemoveCoin(Coin& c);
    int GetCoinCount() const { return static_cast<int>(_coins.size()); }
    int GetActiveCoinCount() const;
    void ReleaseAllCoins();
    void DebugReleaseCoins();

  private:
    std::vector<eng::Ref<Coin>> _coins;
};

// Singleton components on objects of their own (the coin pool makes them as it wakes), standing
// under the scene's DynamicManagers root: the single-coin keeper moves there as it wakes, the jump-arc
// keeper on its first access.
class CoinSingleManager
    : public CoinListKeeper,
      public NORVAK::Common::Components::Singleton::SingletonMonobehavior<CoinSingleManager> {
  public:
    void awake() override;
};
class CoinJumpCurveManager
    : public CoinListKeeper,
      public NORVAK::Common::Components::Singleton::SingletonMonobehavior<CoinJumpCurveManager> {
  protected:
    void Initialize() override;
};

// Helpers shared by the layouts: lend one coin (in play) and give one back (out of play).
Coin* PlaceBorrowedCoin(CoinPool& pool, eng::Node& parent, eng::Vec3 worldPosition, eng::Node*& outCoin);
void ReleaseBorrowedCoin(CoinPool* pool, eng::Node& coin);

}  // namespace NORVAK::Velmor::Coins

class CoinPlaceholder : public eng::Script {
  public:
    CoinPlaceholder() = default;
    CoinPlaceholder(const CoinPlaceholder& o) : eng::Script(o) {}
    // A copy keeps room among its node's children for the coin it borrows in a frame of play.
    void remapReferences(const eng::CloneMap& map) override;
    void awake() override;
    eng::Node* BorrowedCoin() const { return coin.get(); }

  private:
    void OnActivate();
    void OnDeactivate();
    eng::Ref<eng::Node> coin;
    eng::ScopedConnection _activate, _deactivate;
};

class CoinLine;

class CoinLineManager {
  public:
    static CoinLineManager& Instance() {
        static CoinLineManager m;
        return m;
    }
    void AddLine(CoinLine& line);
    void RemoveLine(CoinLine& line);
    void ToggleLines(bool active);
    void ClearTopLevelLines();
    void Reset() { topLevelPlaced.clear(); }
    int GetCoinCount() const;
    int GetActiveCoinCount() const;
    void DebugReleaseCoins();
    int LineCount() const { return static_cast<int>(topLevelPlaced.size()); }

  private:
    std::vector<eng::Ref<CoinLine>> topLevelPlaced;
};

class CoinLine : public eng::Script {
  public:
    static constexpr float _TOP_LEVEL_HEIGHT = 70.0f;
    CoinLine() = default;
    CoinLine(const CoinLine& o) : eng::Script(o), length(o.length), coinSpacing(o.coinSpacing) {}
    void remapReferences(const eng::CloneMap& map) override;
    void awake() override;

    int GetCoinCount() const { return static_cast<int>(_coins.size()); }
    int GetActiveCoinCount() const;
    void ToggleCoinVisibility(bool visible);
    void RemoveCoins();
    const std::vector<eng::Ref<eng::Node>>& Coins() const { return _coins; }

    float length = 100.0f;
    float coinSpacing = 15.0f;

  private:
    void OnActivate();
    void OnDeactivate();
    std::vector<eng::Ref<eng::Node>> _coins;
    eng::ScopedConnection _activate, _deactivate;
};

class CoinJumpCurve : public eng::Script {
  public:
    CoinJumpCurve() = default;
    CoinJumpCurve(const CoinJumpCurve& o)
        : eng::Script(o),
          speed(o.speed),
          curveOffset(o.curveOffset),
          coinSpacing(o.coinSpacing),
          beginRatio(o.beginRatio),
          endRatio(o.endRatio),
          superSneakers(o.superSneakers) {}
    void remapReferences(const eng::CloneMap& map) override;
    void awake() override;

    float JumpHeight() const;
    eng::Vec3 CalcJumpCurve(float ratio) const;
    eng::Vec3 CalcJumpCurve(float ratio, float speed) const;
    int CoinCount() const { return static_cast<int>(coins.size()); }

    float speed = 100.0f;
    float curveOffset = 0.0f;
    float coinSpacing = 15.0f;
    float beginRatio = 0.0f;
    float endRatio = 1.0f;
    bool superSneakers = false;
    int previewSteps = 10;

  private:
    void OnActivate();
    void OnDeactivate();
    std::vector<eng::Ref<eng::Node>> coins;
    int activation = 0;
    eng::ScopedConnection _activate, _deactivate;
};

class PogostickCoinsManager : public eng::Script {
  public:
    PogostickCoinsManager() = default;
    PogostickCoinsManager(const PogostickCoinsManager& o) : eng::Script(o) {}
    // Three coins, one per lane (world x -20, 0, 20), at z, height above the route.
    void placeRow(float z, float height);
    void MoveCoin(eng::Vec3 position);
    void ReleaseCoins();
    int CoinCount() const { return static_cast<int>(coins.size()); }

  private:
    std::vector<eng::Ref<eng::Node>> coins;
};

class InAirCoinsManager : public eng::Script {
  public:
    InAirCoinsManager() = default;
    InAirCoinsManager(const InAirCoinsManager& o)
        : eng::Script(o),
          stayInTrackDistance(o.stayInTrackDistance),
          coinDistance(o.coinDistance),
          jetpack(o.jetpack) {}
    void awake() override;
    // Builds the weaving lane curve and starts placing one coin per frame.
    void Spawn(float startZ, float length, float height);
    eng::Routine MoveCoins(float startZ, float length, float height);
    void ReleaseCoins();
    const eng::Curve& Curve() const { return curve; }
    int CoinCount() const { return static_cast<int>(coins.size()); }

    int numberOfCoins = 200;
    float stayInTrackDistance = 60.0f;
    float coinDistance = 30.0f;
    // The jetpack state whose lane-change length the weave uses (found at wake-up when unset).
    eng::Ref<JetpackState> jetpack;

  private:
    std::vector<eng::Ref<eng::Node>> coins;
    eng::Curve curve;
};

class MovingCoin : public eng::Script {
  public:
    static constexpr float autoPilotActivationDistance = 200.0f;
    MovingCoin() = default;
    MovingCoin(const MovingCoin& o) : eng::Script(o), speed(o.speed) {}
    void awake() override;
    void update() override;
    void onDestroy() override;
    // At the runner's death: coins less than 200 ahead keep moving on their own.
    static void ActivateAutoPilot();
    bool AutoPilot() const { return autoPilot; }
    eng::Node* CoinNode() const { return coin; }

    float speed = 1.0f;
    static inline std::vector<MovingCoin*> activecoins;

  private:
    void OnActivate();
    void OnDeactivate();
    eng::Node* coin = nullptr;
    Game* game = nullptr;
    bool autoPilot = false;
    bool updating = false;
    eng::ScopedConnection _activate, _deactivate;
};
