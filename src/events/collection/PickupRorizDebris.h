#pragma once
// A piece of co-branded debris on the track: it arms when its controller reports it placed and
// collects once per arming: the tip PICKUP_RORIZ_DEBRIS with the player's total including this piece
// (the server's total plus the run's pieces) and one piece to the run's count, uploaded at game over.
// Debris has no cap, so picking a piece up does not raise checkCanSpawnRorizDebris: the event is
// offered for switching debris off (the pickup manager listens to it).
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
