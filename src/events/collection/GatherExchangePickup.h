#pragma once
// A gather-and-exchange item on the track. Armed when its controller activates it; a pickup is counted
// as a run pickup (GatherExchangeManager::AddCollectNum, within the day's limit) and, when counted,
// shows the run's gathered count as a tip with the item's icon (not in trophy duels); it always plays
// the runner's power-up effect.
//
// Ownership: a component of the pickup's node, next to its PickupEvent notifier and PickupController.
#include "engine/core/Event.h"
#include "engine/core/Script.h"

class CharacterPickupParticles;

class GatherExchangePickup : public eng::Script {
  public:
    GatherExchangePickup() = default;
    GatherExchangePickup(const GatherExchangePickup& o) : eng::Script(o) {}
    void awake() override;
    void OnActivate() { canPickup = true; }
    void OnPickup(CharacterPickupParticles* particles);
    bool CanPickup() const { return canPickup; }

  private:
    bool canPickup = false;
    eng::ScopedConnection _pickup, _arm;
};
