#pragma once
// An item of the heart ladder (activity list sort id 2) on the track. It arms when its controller
// reports it placed and collects once per arming: the tip with the count it makes, one more item up to
// the ladder's total (its last filled step), a key banner for each step the count reaches (paid at
// game over) and, 0.3 s later, a random other character for the runner. Picked up once the total is
// reached it raises checkCanSpawnActivityItem, so that no more items are placed. The run's own
// character comes back at game over (RestoreRunCharacter).
//
// Ownership: a component of the pickup's node, next to its PickupEvent notifier and PickupController.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Script.h"

class CharacterPickupParticles;

class PickupActivityItem : public eng::Script {
  public:
    PickupActivityItem() = default;
    PickupActivityItem(const PickupActivityItem& o) : eng::Script(o) {}
    void awake() override;
    void OnActivate() { canPickup = true; }
    void OnPickup(CharacterPickupParticles* particles);
    bool CanPickup() const { return canPickup; }

    static eng::Event<>& checkCanSpawnActivityItem() {
        static eng::Event<> e;
        return e;
    }
    // A character index in [0, AmountOfCharacter) other than current; after 30 redraws that all gave
    // the current one, 0. `draw` gives a uniform index.
    template <class Draw>
    static int DrawOtherCharacter(int current, Draw&& draw);
    // Switches the runner to a random other character now (the routine's last step).
    static void SwitchCharacter();
    // Puts back the character the run started with, when an item switched it.
    static void RestoreRunCharacter();

    bool needToShowSpecificActivityMessage = false;
    std::string specificActivityMessage;

  private:
    bool canPickup = false;
    eng::ScopedConnection _pickup, _arm;
};

template <class Draw>
int PickupActivityItem::DrawOtherCharacter(int current, Draw&& draw) {
    int index = draw();
    for (int redraw = 1; index == current; ++redraw) {
        index = draw();
        if (redraw == 31) return 0;
    }
    return index;
}
