#pragma once
// A red packet of the spring festival on the track: it arms when its controller reports it placed and
// collects once per arming: the tip ("金币×5", or "金币×10" with double coins), 5 coins to the run (10
// with double coins, twice that inside the festival window) while today's count is below the day's
// allowance, and today's count one up. Once the count reaches the allowance it tells the pickup
// manager through checkCanSpawnHongBao, so that no more are placed today; a packet placed before that
// and picked up after pays nothing. Unlike the gold ingot it listens to its notifier and controller
// only while enabled.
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
