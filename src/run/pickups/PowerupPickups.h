#pragma once
// The components that turn a collected track pickup into its effect: a power-up modifier, a jetpack
// or pogo-stick ride, a queued mystery box, a key. Each sits next to a Pickup notifier and arms
// itself when its object is placed; it grants its reward once per arming. Each also offers a static
// DoReward() that grants the same reward without an object.
//
// Ownership: components of the pickup's node; the run controller is looked up, never owned.
#include "engine/core/Event.h"
#include "engine/core/Script.h"

class CharacterPickupParticles;
class Game;

// Wiring shared by the family: the sibling notifier's OnPickup and the arming callback.
struct PickupArming {
    eng::ScopedConnection pickup, arm;
};

#define VELMOR_TRACK_PICKUP(Name)                           \
    class Name : public eng::Script {                       \
      public:                                               \
        Name() = default;                                   \
        Name(const Name& o) : eng::Script(o) {}             \
        void awake() override;                              \
        void OnActivate();                                  \
        void OnPickup(CharacterPickupParticles* particles); \
        static void DoReward();                             \
        bool CanPickup() const { return canPickup; }        \
                                                            \
      private:                                              \
        bool canPickup = false;                             \
        Game* game = nullptr;                               \
        PickupArming _wiring;                               \
    }

VELMOR_TRACK_PICKUP(CoinMagnetPickup);
VELMOR_TRACK_PICKUP(JetpackPickup);
VELMOR_TRACK_PICKUP(SuperSneakersPickup);
VELMOR_TRACK_PICKUP(DoubleScoreMultiplierPickup);
VELMOR_TRACK_PICKUP(PogoStickPickup);
VELMOR_TRACK_PICKUP(MysteryBoxPickup);
VELMOR_TRACK_PICKUP(MysteryPowerupPickup);
VELMOR_TRACK_PICKUP(SuperMysteryBoxPickup);
VELMOR_TRACK_PICKUP(SaveMeTokenPickup);

#undef VELMOR_TRACK_PICKUP
