#pragma once
// A moon cake of an in-run collect activity on the track, whose steps are the heart ladder's
// (ActivityData): it arms when its controller reports it placed and collects once per arming: the tip
// PICKUPS_MOONCAKE and one more moon cake up to the last filled step. Each step the count reaches is
// marked for the game-over payout and its message waits on the pickup; while the first listed
// activity has sort id 3 the message shows at once as a mission banner. Once the last step is reached
// it raises checkCanSpawnMoonCake and keeps the count at that step.
//
// Ownership: a component of the pickup's node, next to its PickupEvent notifier and PickupController.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"

class CharacterPickupParticles;

class PickupMoonCake : public eng::Script {
  public:
    PickupMoonCake() = default;
    PickupMoonCake(const PickupMoonCake& o) : eng::Script(o) {}
    void awake() override;
    void OnActivate() { canPickup = true; }
    void OnPickup(CharacterPickupParticles* particles);
    bool CanPickup() const { return canPickup; }

    static eng::Event<>& checkCanSpawnMoonCake() {
        static eng::Event<> e;
        return e;
    }

    bool needToShowSpecificActivityMessage = false;
    std::string specificActivityMessage;

  private:
    bool canPickup = false;
    eng::ScopedConnection _pickup, _arm;
};
