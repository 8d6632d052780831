#pragma once
// The festival item on the track while the lucky-holiday draw runs: it arms when its controller reports
// it placed and counts once per arming, adding one item to the run count and showing the run's total as
// a tip (not in trophy duels).
//
// Ownership: a component of the pickup's node, next to its PickupEvent notifier and PickupController.
#include "engine/core/Event.h"
#include "engine/core/Script.h"

class CharacterPickupParticles;

class LuckyHolidayPickup : public eng::Script {
  public:
    LuckyHolidayPickup() = default;
    LuckyHolidayPickup(const LuckyHolidayPickup& o) : eng::Script(o) {}
    void awake() override;
    void OnActivate() { canPickup = true; }
    void OnPickup(CharacterPickupParticles* particles);
    bool CanPickup() const { return canPickup; }

  private:
    bool canPickup = false;
    eng::ScopedConnection _pickup, _arm;
};
