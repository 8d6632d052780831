#pragma once
// A piece of co-branded debris on the track, as far as the run needs it until the debris activity
// lands: it arms when its controller reports it placed and adds one piece to the run's count once per
// arming. Debris has no cap, so picking a piece up does not raise checkCanSpawnRorizDebris: the event
// is offered for the activity to switch debris off (the pickup manager listens to it). The tip comes
// with the activity.
//
// Ownership: a component of the pickup's node, next to its PickupEvent notifier and PickupController.
#include "engine/core/Event.h"
#include "engine/core/Script.h"

class CharacterPickupParticles;

class PickupRorizDebris : public eng::Script {
  public:
    PickupRorizDebris() = default;
    PickupRorizDebris(const PickupRorizDebris& o) : eng::Script(o) {}
    void awake() override;
    void OnActivate() { canPickup = true; }
    void OnPickup(CharacterPickupParticles* particles);
    bool CanPickup() const { return canPickup; }

    static eng::Event<>& checkCanSpawnRorizDebris() {
        static eng::Event<> e;
        return e;
    }

  private:
    bool canPickup = false;
    eng::ScopedConnection _pickup, _arm;
};
