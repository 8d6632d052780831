#pragma once
// A red packet of the spring festival on the track, as far as the run needs it until the festival
// feature lands: it arms when its controller reports it placed, counts today's red packets once per
// arming, and tells the pickup manager through checkCanSpawnHongBao when the day's allowance is
// reached. Unlike the gold ingot it listens to its notifier and controller only while enabled. The
// coin reward and the tip come with the feature.
//
// Ownership: a component of the pickup's node, next to its PickupEvent notifier and PickupController;
// the cached pointers are to components of the same node, which outlive this one's hooks.
#include "engine/core/Event.h"
#include "engine/core/Script.h"

class CharacterPickupParticles;
class PickupController;
class PickupEvent;

class PickupHongBao : public eng::Script {
  public:
    PickupHongBao() = default;
    PickupHongBao(const PickupHongBao& o) : eng::Script(o) {}
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void OnActivate() { canPickup = true; }
    void OnPickup(CharacterPickupParticles* particles);
    bool CanPickup() const { return canPickup; }

    // Raised after the count is stored, when it has reached the day's allowance.
    static eng::Event<>& checkCanSpawnHongBao() {
        static eng::Event<> e;
        return e;
    }

  private:
    bool canPickup = false;
    PickupController* _controller = nullptr;
    PickupEvent* _event = nullptr;
    eng::ScopedConnection _pickup, _arm;
};
