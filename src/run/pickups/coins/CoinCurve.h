#pragma once
// Lays coins along a designer's curve when its chunk becomes active: a fixed spacing along z, so the
// count follows from the curve's length. A curve may stretch along z with the run's speed (so an arc
// over a jump matches the longer jumps of a faster run), may leave out one coin, spawns one coin per
// frame, and a curve on the train roofs hides, shows or drops its coins as the runner climbs, rides
// the pogo stick or takes off with a jetpack. MovingCoinPlacer hangs a curve on a spawned train.
//
// The curve is a CurveParent (its control points are CurvePoints below it) forced to run linearly in
// z, so a coin's place along z gives its curve time directly and x and y follow the drawn shape.
//
// Ownership: components of chunk content. Placed coins are the coin manager's pooled instances,
// parented under the curve while in play; the curve lists them by weak handle.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "run/environment/geometry/CurveParent.h"

class Game;
class TrackObject;
namespace NORVAK::Velmor::Placeholders {
class Placeholder;
}

namespace NORVAK::Velmor::Coins {

class Coin;
class CoinManager;

class CoinCurve : public eng::Script {
  public:
    enum class ScaleMode : int { NoScale = 0, PreserveSpacing = 1, ScaleSpacing = 2 };
    enum class CoinSpaceMode : int { NonStraight = 0, Straight = 1 };
    static constexpr float TOP_LEVEL_HEIGHT_THRESHOLD = 70.0f;
    static constexpr float StraightSpacing = 30.0f;
    static constexpr float NonStraightSpacing = 15.0f;
    static constexpr float ReferenceSpeed = 110.0f;

    CoinCurve() = default;
    // A copy (a pooled clone, made ahead) takes its coin list's room at once, for the coins the copied
    // curve's points can hold at the run's top speed: its first wake and activation, inside a frame,
    // then allocate nothing. The room is a capacity only; the list grows past it if it must.
    CoinCurve(const CoinCurve& o);
    // The coins are parented under the curve's node: its child list takes the same room beside its
    // own children (the curve's points), so the first activation's coins arrive without regrowing it.
    void remapReferences(const eng::CloneMap& m) override;

    float SpeedForCurve() const;
    float UnscaledCoinSpacing() const {
        return _spacingMode == CoinSpaceMode::Straight ? StraightSpacing : NonStraightSpacing;
    }
    bool IsOnTopLevel() const;
    int NumberOfCoins(float speed) const;
    int NumberOfCoinsIgnoringSkip(float speed) const;
    float CoinSpacing(float speed) const;
    float LengthOfCurve(float speed) const;
    float ScaleZ(float speed, float z) const { return z * SpeedFactor(speed); }
    eng::Vec3 EvaluateCurve(float t) const { return EvaluateCurve(t, SpeedForCurve()); }
    eng::Vec3 EvaluateCurve(float t, float speed) const;
    eng::Vec3 GetCoinPosition(int index) const { return GetCoinPosition(index, SpeedForCurve(), false); }
    eng::Vec3 GetCoinPosition(int index, float speed, bool speedChanged) const;
    std::vector<eng::Vec3> GetCoinPositions() const;
    bool IsSkippingCoin(float speed) const;
    float JumpLength(float speed) const;

    Coin* SpawnCoin(eng::Vec3 position);
    void DeactivateCoin(Coin& coin);
    void ToggleRenderers(bool doRender);
    void RepositionCoins(float speed);
    void ResizeIfNeeded(float speed);
    void SpeedChanged(float newSpeed);
    // The same without the active and scaling checks; no run registers it.
    void Game_OnSpeedChanged(float newSpeed);
    void PogostickStart() { PogoStick_OnStart(); }
    void JetpackStart(bool isHeadStart) { Jetpack_OnStart(isHeadStart); }
    void PogoStick_OnStart();
    void Jetpack_OnStart(bool isHeadStart);

    int CoinsAtSpawn() const { return _coinsAtSpawn; }
    int PlacedCoinCount() const { return static_cast<int>(_placedCoins.size()); }
    Coin* PlacedCoin(int i) const;
    bool Activating() const { return _activating; }
    bool AllCoinsActive() const { return _allCoinsActive; }

    void awake() override;
    void update() override;

    // Authored.
    CurveParent* _curveParent = nullptr;
    ScaleMode _scaleMode = ScaleMode::NoScale;
    CoinSpaceMode _spacingMode = CoinSpaceMode::Straight;
    float _curveOffset = 0.0f;
    int _coinIndexToSkip = -1;
    bool _redistributeAlongCurveOnSpeedChange = true;
    bool _debugIsMovingTrain = false;  // a designer's note on curves that ride a train; nothing reads it

  private:
    float SpeedFactor(float speed) const {
        return _scaleMode == ScaleMode::NoScale ? 1.0f : speed / ReferenceSpeed;
    }
    // A live curve parent with at least two points.
    bool HasCurve() const;
    bool CurveZAvailable() const;
    void OnActivate();
    void OnDeactivate();
    void SpawnStep();

    // Weak: the manager may go (a scene unloaded) while a pooled chunk keeps its curve.
    eng::Ref<CoinManager> _coinManager;
    TrackObject* _trackObject = nullptr;
    Game* _game = nullptr;
    std::vector<eng::Ref<Coin>> _placedCoins;
    int _coinsAtSpawn = 0;
    int lastSpawnedCoinIndex = -1;
    bool _activating = false;
    bool _allCoinsActive = false;
    mutable bool _curveReady = false;
    eng::ScopedConnection _activate, _deactivate;
};

// Re-parents a coin curve under the train its placeholder spawns, once, so the coins ride on it.
class MovingCoinPlacer : public eng::Script {
  public:
    MovingCoinPlacer() = default;
    MovingCoinPlacer(const MovingCoinPlacer& o)
        : eng::Script(o), _coinCurve(o._coinCurve), _placeholder(o._placeholder) {}
    // The curve moves under the placeholder beside the train it spawns: the placeholder's child list
    // takes room for both at the copy, not at the move inside a frame.
    void remapReferences(const eng::CloneMap& m) override;
    void update() override;

    CoinCurve* _coinCurve = nullptr;
    NORVAK::Velmor::Placeholders::Placeholder* _placeholder = nullptr;
};

}  // namespace NORVAK::Velmor::Coins
