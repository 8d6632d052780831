#pragma once
// A gold ingot of the spring festival on the track, as far as the run needs it until the festival
// feature lands: it arms when its controller reports it placed, counts today's gold ingots once per
// arming, and tells the pickup manager through checkCanSpawnYuanBao when the day's allowance is
// reached, so that no more ingots are placed today. The coin reward and the tip come with the feature.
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
