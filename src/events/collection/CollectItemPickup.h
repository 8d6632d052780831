#pragma once
// A collect item on the track, as far as the run needs it until the collect feature lands: the item
// of the current collect set it stands for, and, when the runner picks it up, a fresh decision of the
// pickup manager whether more collect items may spawn.
//
// Ownership: a component of the pickup's node, next to its PickupEvent notifier.
#include "engine/core/Event.h"
#include "engine/core/Script.h"

class CollectItemPickup : public eng::Script {
  public:
    CollectItemPickup() = default;
    CollectItemPickup(const CollectItemPickup& o) : eng::Script(o), ItemId(o.ItemId) {}
    void awake() override;
    void OnPickup();

    int ItemId = 0;

  private:
    eng::ScopedConnection _pickup;
};
