#pragma once
// The coin on the track: collected by touch or by a magnet flight, worth 1, 2, 4 or 8 to the run's
// coin count, counted into the run statistics, and out of play once it is 10 units behind the
// runner. Coins come from the coin manager (pooled through the pool manager) or from the coin pool
// (borrowed by the simpler layouts); both put the coin in play through Activate.
//
// Ownership: a component on a child of the pooled coin instance; its renderer, collider, rotation and
// notifier are components of the same template. The curve that placed it is held by a weak handle.
#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "run/character/modifiers/CoinMagnetMovement.h"
#include "run/character/modifiers/MagnetTargets.h"

class CharacterPickupParticles;
class Glow;
class Pickup;
class PickupDefault;
class PickupRotate;
class TrackObject;
class GameStats;
namespace eng {
class Collider;
class MeshRenderer;
}  // namespace eng
namespace NORVAK::Velmor::Characters {
class Character;
}

namespace NORVAK::Velmor::Coins {

class CoinCurve;

// Draws the coin: switched off at once, switched on in the next update (on a low-performance device
// only once the coin is within 750 units ahead of the runner), turned every frame while drawn.
class CoinRenderer : public eng::Script {
  public:
    CoinRenderer() = default;
    CoinRenderer(const CoinRenderer& o) : eng::Script(o), _renderer(o._renderer), _glow(o._glow) {}
    void remapReferences(const eng::CloneMap& m) override;

    void ToggleRenderers(bool enabled);
    void UpdateCoinRenderer(float time, float characterZ, bool lowPerformanceLevel);
    bool RenderersEnabled() const { return _renderersEnabled; }
    bool ActualRendering() const { return _actualRendering; }

    void awake() override;

    eng::MeshRenderer* _renderer = nullptr;
    Glow* _glow = nullptr;

  private:
    PickupRotate* _pickupRotate = nullptr;
    bool _renderersEnabled = false;
    bool _actualRendering = false;
};

class Coin : public eng::Script, public MagnetCoin {
  public:
    static constexpr float DEACTIVATION_Z_DISTANCE = 10.0f;
    static constexpr float QA_X_OFFSET = 5.0f;

    Coin() = default;
    Coin(const Coin& o)
        : eng::Script(o),
          _trackObject(o._trackObject),
          _coinRenderer(o._coinRenderer),
          _collider(o._collider),
          _pickupRotate(o._pickupRotate),
          glow(o.glow) {}
    void remapReferences(const eng::CloneMap& m) override;

    // Once: caches the runner and statistics, the pivot and glow rest positions, and wires the
    // notifier and the track object.
    void Initialize();
    // Puts the coin in play (idempotent). trackObjectActivated: the caller already activated the
    // coin's track object.
    void Activate(bool trackObjectActivated);
    // Takes the coin out of play (idempotent): flights stopped, curve told, manager told.
    void Deactivate();
    // Collider off and the flight to the magnet (or the sneakers) started.
    void MoveToMagnet(float pullSpeed) override;
    void MoveToSuperSneakers(float pullSpeed) override;
    void UpdateCoin(float time, float characterZ, float characterGamePositionZ, bool lowPerformanceLevel);
    void ToggleRenderer(bool enabled);
    void SetCurve(CoinCurve* curve);
    CoinCurve* Curve() const { return _curve.get(); }

    bool CanPickup() const { return __canPickup; }
    void CanPickup(bool v) { __canPickup = v; }
    // Armed by its track object and not yet picked up (the flag CanPickup reads).
    bool IsActive() const { return __canPickup; }
    // In play: between Activate and Deactivate.
    bool InPlay() const { return _active; }
    eng::Node* PivotTransform() const { return pivot; }
    bool IsFlying() const {
        return (_coinMagnetMovement && _coinMagnetMovement->IsActive()) ||
               (_superSneakerMagnetMovement && _superSneakerMagnetMovement->IsActive());
    }
    // Set by the coin manager for the coins it spawned: they go back to the pool manager.
    bool spawnedByManager = false;
    // Index in the manager's active list (-1: not listed).
    int managerSlot = -1;

    // The coin's world z as node().xform().position().z gives it, worked out again only after the
    // coin or a parent moved (the coin watches its pose while enabled).
    float WorldZ();

    void awake() override { Initialize(); }
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
    void onPoseChanged() override;
    // The coin's spin turns its own node, which moves neither its origin nor its z.
    void onPoseTurned() override {}

    // One picked-up coin's value (1, doubled by each coin doubler in force) added to the run's coins,
    // with the pickup counters (in the air, with a jetpack or pogo stick, per lane); answers the value.
    static int RewardPickedUpCoin();

    TrackObject* _trackObject = nullptr;
    CoinRenderer* _coinRenderer = nullptr;
    eng::Collider* _collider = nullptr;
    PickupRotate* _pickupRotate = nullptr;
    eng::Node* glow = nullptr;

  private:
    // The two flights and their arrival handlers, once per coin (with the copy, or at the first wake).
    void MakeFlights();
    void OnTrackObjectActivate();
    void OnPickup(CharacterPickupParticles* particles);
    void OnFlightArrived(bool magnet);

    bool _isInitialized = false;
    bool __canPickup = false;
    bool _active = false;
    Pickup* _pickup = nullptr;
    PickupDefault* _pickupDefault = nullptr;
    eng::Node* pivot = nullptr;
    eng::Vec3 initialPivotPosition, initialGlowPosition;
    // Made once at initialisation (coins are pooled) and reused for every pull.
    std::unique_ptr<CoinMagnetMovement> _coinMagnetMovement, _superSneakerMagnetMovement;
    eng::ScopedConnection _magnetArrived, _sneakersArrived;
    eng::Ref<CoinCurve> _curve;
    eng::ScopedConnection _pickupConnection, _activate, _deactivate;
    // The kept world z. Stale until read after a change; a change told at the current settle reading
    // keeps it stale, as later changes before the settle are not told again.
    float _worldZ = 0.0f;
    bool _worldZStale = true;
    bool _watchingPose = false;
    std::uint64_t _worldZToldAt = 0;
};

}  // namespace NORVAK::Velmor::Coins
