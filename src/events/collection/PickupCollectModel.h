#pragma once
// A fragment of the fragment collection on the track, one template per kind. Placed, it arms, takes
// its kind's name for the tip and announces itself with a banner; picked up once per arming, it adds
// one to its kind's run count, shows the tip with the new total, a banner when it completes a set and
// one for each award step whose threshold the new total meets exactly (the step is paid at game over).
//
// Ownership: a component of the pickup's node, next to its PickupEvent notifier and PickupController.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "events/collection/CollectActivityManager.h"

class CharacterPickupParticles;

class PickupCollectModel : public eng::Script {
  public:
    PickupCollectModel() = default;
    PickupCollectModel(const PickupCollectModel& o) : eng::Script(o), collectModelType(o.collectModelType) {}
    void awake() override;
    void OnActivate();
    void OnPickup(CharacterPickupParticles* particles);
    bool CanPickup() const { return canPickup; }
    const std::string& Tip() const { return tip; }

    CollectActivityType collectModelType = CollectActivityType::None;

  private:
    bool canPickup = false;
    std::string tip;
    eng::ScopedConnection _pickup, _arm;
};
