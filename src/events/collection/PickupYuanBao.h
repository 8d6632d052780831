#pragma once
// A gold ingot of the spring festival on the track: as the red packet, with 10 coins (20 with double
// coins, twice that inside the festival window), the tips PICKUPS_GOLD_COINS_TEN and
// PICKUPS_GOLD_COINS_TWENTY and its own count and allowance; checkCanSpawnYuanBao tells the pickup
// manager that today's allowance is reached.
//
// Ownership: a component of the pickup's node, next to its PickupEvent notifier and PickupController.
#include "engine/core/Event.h"
#include "engine/core/Script.h"

class CharacterPickupParticles;

class PickupYuanBao : public eng::Script {
  public:
    PickupYuanBao() = default;
    PickupYuanBao(const PickupYuanBao& o) : eng::Script(o) {}
    void awake() override;
    void OnActivate() { canPickup = true; }
    void OnPickup(CharacterPickupParticles* particles);
    bool CanPickup() const { return canPickup; }

    // Raised after the count is stored, when it has reached the day's allowance.
    static eng::Event<>& checkCanSpawnYuanBao() {
        static eng::Event<> e;
        return e;
    }

  private:
    bool canPickup = false;
    eng::ScopedConnection _pickup, _arm;
};
