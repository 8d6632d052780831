#pragma once
// The collectibles of live features that the activity spawn setups place: super and video mystery
// boxes, weekly-hunt tokens and heart models. Each sits next to a PickupEvent notifier and a
// PickupController presenter, arms when the presenter reports the object placed, and grants its
// reward once per arming. No pickup-system test: the activity setups run under either system.
//
// Ownership: components of the pickup's node.
#include "engine/core/Event.h"
#include "engine/core/Script.h"

class CharacterPickupParticles;
class Glow;
namespace eng {
class Collider;
class MeshRenderer;
}  // namespace eng

#define VELMOR_EVENT_PICKUP_COMMON(Name)                \
  public:                                               \
    Name() = default;                                   \
    Name(const Name& o) : eng::Script(o) {}             \
    void awake() override;                              \
    void OnActivate();                                  \
    void OnPickup(CharacterPickupParticles* particles); \
    bool CanPickup() const {                            \
        return canPickup;                               \
    }                                                   \
                                                        \
  private:                                              \
    bool canPickup = false;                             \
    eng::ScopedConnection _pickup, _arm;

class PickupSuperMysteryBox : public eng::Script {
    VELMOR_EVENT_PICKUP_COMMON(PickupSuperMysteryBox)
};

class PickupVideoMysteryBox : public eng::Script {
    VELMOR_EVENT_PICKUP_COMMON(PickupVideoMysteryBox)
};

class PickupHeartModel : public eng::Script {
    VELMOR_EVENT_PICKUP_COMMON(PickupHeartModel)

  public:
    // Declared for the heart-model activity; nothing raises it.
    static eng::Event<>& checkCanSpawnHeartModel() {
        static eng::Event<> e;
        return e;
    }
};

// A hunt token also hides itself when the hunt stops accepting tokens while it lies on the track.
class PickupHuntToken : public eng::Script {
  public:
    PickupHuntToken() = default;
    PickupHuntToken(const PickupHuntToken& o)
        : eng::Script(o), _collider(o._collider), _meshRenderer(o._meshRenderer), _glow(o._glow) {}
    void remapReferences(const eng::CloneMap& m) override;
    void awake() override;
    void onDestroy() override { CleanUp(); }
    void OnActivate();
    void OnPickup(CharacterPickupParticles* particles);
    void SetVisible(bool visible);
    static void DoReward();
    bool CanPickup() const { return canPickup; }

    eng::Collider* _collider = nullptr;
    eng::MeshRenderer* _meshRenderer = nullptr;
    Glow* _glow = nullptr;

  private:
    void OnItemCountUpdated();
    void CleanUp();
    bool canPickup = false;
    eng::ScopedConnection _pickup, _arm, _itemCount;
};

#undef VELMOR_EVENT_PICKUP_COMMON
