#pragma once
// The collect rankings' items on the track. Each arms when its controller reports it placed and
// counts at most once per arming.
//
// PickupGreatWall: one point for the Great Wall ranking, with the count in the HUD's tip line.
// PickupGoldBox: one gold box while fewer than four are held; the HUD's box row shows the boxes held,
// and the spawn stops once four are.
//
// Ownership: components of the pickup's node, next to its PickupEvent notifier and PickupController.
#include "engine/core/Event.h"
#include "engine/core/Script.h"

class CharacterPickupParticles;

class PickupGreatWall : public eng::Script {
  public:
    PickupGreatWall() = default;
    PickupGreatWall(const PickupGreatWall& o) : eng::Script(o) {}
    void awake() override;
    void OnActivate() { canPickup = true; }
    void OnPickup(CharacterPickupParticles* particles);

  private:
    bool canPickup = false;
    eng::ScopedConnection _pickup, _arm;
};

class PickupGoldBox : public eng::Script {
  public:
    PickupGoldBox() = default;
    PickupGoldBox(const PickupGoldBox& o) : eng::Script(o) {}
    void awake() override;
    void OnActivate() { canPickup = true; }
    void OnPickup(CharacterPickupParticles* particles);

  private:
    bool canPickup = false;
    eng::ScopedConnection _pickup, _arm;
};
