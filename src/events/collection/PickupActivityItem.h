#pragma once
// An item of the current activity on the track, as far as the run needs it until the activity feature
// lands: it arms when its controller reports it placed and counts the player's activity items once per
// arming up to the activity's total (the models number of its last prize step). Picked up once the
// total is reached, it raises checkCanSpawnActivityItem so that no more items are placed. The tip,
// the prize-step messages and the character change come with the feature.
//
// Ownership: a component of the pickup's node, next to its PickupEvent notifier and PickupController.
#include "engine/core/Event.h"
#include "engine/core/Script.h"

class CharacterPickupParticles;

class PickupActivityItem : public eng::Script {
  public:
    PickupActivityItem() = default;
    PickupActivityItem(const PickupActivityItem& o) : eng::Script(o) {}
    void awake() override;
    void OnActivate() { canPickup = true; }
    void OnPickup(CharacterPickupParticles* particles);
    bool CanPickup() const { return canPickup; }

    static eng::Event<>& checkCanSpawnActivityItem() {
        static eng::Event<> e;
        return e;
    }

  private:
    bool canPickup = false;
    eng::ScopedConnection _pickup, _arm;
};
