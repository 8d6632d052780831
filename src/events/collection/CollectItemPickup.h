#pragma once
// A collect-set item on the track. Armed when its controller activates it; the pickup counts once per
// arming for the current set (CollectManager), queues the progress banner (not in trophy duels), asks
// the pickup manager whether more items may spawn and plays the runner's power-up effect.
//
// Ownership: a component of the pickup's node, next to its PickupEvent notifier and PickupController.
#include "engine/core/Event.h"
#include "engine/core/Script.h"

class CharacterPickupParticles;

class CollectItemPickup : public eng::Script {
  public:
    CollectItemPickup() = default;
    CollectItemPickup(const CollectItemPickup& o) : eng::Script(o), ItemId(o.ItemId) {}
    void awake() override;
    void OnActivate() { canPickup = true; }
    void OnPickup(CharacterPickupParticles* particles);
    bool CanPickup() const { return canPickup; }

    // The index of the set the template was prepared for.
    int ItemId = 0;

  private:
    bool canPickup = false;
    eng::ScopedConnection _pickup, _arm;
};
