#pragma once
// The notifier and presenter components of every older-system collectible (coins included). A
// notifier (Pickup for power-ups, coins and letters; PickupEvent for live-feature collectibles) is
// what the runner's trigger finds and notifies; a presenter (PickupDefault for power-ups and coins;
// PickupController for live-feature collectibles) shows, hides, arms and disarms the object. The
// concrete behaviour subscribes to both.
//
// Ownership: components of the pickup's node; subscriptions are held by the subscriber as
// ScopedConnections, so a destroyed subscriber unsubscribes itself.
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "run/character/modifiers/MagnetTargets.h"
#include "run/pickups/PickupTypes.h"

class CharacterPickupParticles;
class Glow;
class TrackObject;
namespace eng {
class Collider;
class MeshRenderer;
}  // namespace eng

class Pickup : public eng::Script, public MagnetCollectable {
  public:
    Pickup() = default;
    Pickup(const Pickup& o) : eng::Script(o), MagnetCollectable(o), CanBeSpawned(o.CanBeSpawned) {}
    // The long magnet collects older-system pickups at once, as the runner's touch would.
    void CollectByMagnet() override;

    // Raises OnPickup with the runner's feedback (which may be null when no runner holds one).
    void NotifyPickup(CharacterPickupParticles* pickupParticles) { OnPickup.invoke(pickupParticles); }

    eng::Event<CharacterPickupParticles*> OnPickup{1};  // subscribed to as its siblings wake
    bool CanBeSpawned = true;
};

class PickupEvent : public eng::Script, public MagnetCollectable {
  public:
    PickupEvent() = default;
    PickupEvent(const PickupEvent& o) : eng::Script(o), MagnetCollectable(o), CanBeSpawned(o.CanBeSpawned) {}
    void CollectByMagnet() override;
    void NotifyPickup(CharacterPickupParticles* pickupParticles) { OnPickup.invoke(pickupParticles); }

    eng::Event<CharacterPickupParticles*> OnPickup{1};  // subscribed to as its siblings wake
    bool CanBeSpawned = true;
};

// Shared by both presenters: the first collider from `current` upward; null past the root.
eng::Collider* FindParentCollider(eng::Node* current);

class PickupDefault : public eng::Script {
  public:
    PickupDefault() = default;
    PickupDefault(const PickupDefault& o)
        : eng::Script(o),
          meshRenderer(o.meshRenderer),
          glow(o.glow),
          rings(o.rings),
          ShouldSpawnParticles(o.ShouldSpawnParticles) {}
    void remapReferences(const eng::CloneMap& m) override;

    // The main renderer's state; false without one.
    bool IsVisible() const;
    bool IsActive() const { return _isActive; }
    void SetVisible(bool isVisible);
    // Placement by the flight states: active node, armed, collidable, shown.
    void Activate();
    void Deactivate();
    // By the node's name: "jetpackPickup", "jumpBooster", "doubleScoreMultiplier", "magnetBooster"
    // (tested in this order); any other name logs an error and answers JetPack.
    static NORVAK::Velmor::Pickups::PickupType ConvertSubclassInstanceToPickupType(const PickupDefault& p);

    void awake() override;

    eng::MeshRenderer* meshRenderer = nullptr;
    Glow* glow = nullptr;
    std::vector<eng::MeshRenderer*> rings;
    bool ShouldSpawnParticles = false;
    eng::Collider* parentCollider = nullptr;
    // Raised when the pickup is armed (placed or its track object activated).
    eng::Event<> ActivatePickup{1};  // subscribed to as its siblings wake

  private:
    void OnTrackActivate();
    void OnPickup(CharacterPickupParticles* particles);
    void SetColliderEnabled(bool on);

    bool _isActive = false;
    eng::ScopedConnection _pickup, _activate, _deactivate;
};

class PickupController : public eng::Script {
  public:
    PickupController() = default;
    PickupController(const PickupController& o)
        : eng::Script(o),
          meshRenderer(o.meshRenderer),
          meshRenderer2(o.meshRenderer2),
          glow(o.glow),
          ShouldSpawnParticles(o.ShouldSpawnParticles) {}
    void remapReferences(const eng::CloneMap& m) override;

    void SetVisible(bool visible);
    // Placed by a spawn setup: collidable, shown, OnActivate raised.
    void Activate();
    // Taken back by its setup: hidden.
    void Deactivate() { SetVisible(false); }
    bool IsVisible() const { return _visible; }

    void awake() override;

    eng::Event<> OnActivate;
    eng::Event<> OnDeactivate;  // declared for listeners; nothing raises it
    eng::MeshRenderer* meshRenderer = nullptr;
    eng::MeshRenderer* meshRenderer2 = nullptr;
    Glow* glow = nullptr;
    bool ShouldSpawnParticles = false;
    eng::Collider* parentCollider = nullptr;

  private:
    void OnPickup(CharacterPickupParticles* particles);
    bool _visible = false;
    eng::ScopedConnection _pickup;
};
