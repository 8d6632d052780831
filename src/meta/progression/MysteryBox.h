#pragma once
// The mystery box as far as the profile and the online settings call it; until it lands the profile's
// calls are counted and the settings' calls recorded.
#include <vector>

#include "debug/StandInTrace.h"
#include "meta/catalogue/Characters.h"

class MysteryBox {
  public:
    static inline int boardTokenRefreshes = 0;
    static inline int weightUpdates = 0;
    static inline int superWeightUpdates = 0;
    static void SetBoardTokenActive() { ++boardTokenRefreshes; }
    static void UpdateMysteryboxWeightIfNecessary() { ++weightUpdates; }
    static void UpdateSuperMysteryboxWeightIfNecessary() { ++superWeightUpdates; }

    // Character types offered by the super mystery box.
    static inline std::vector<Characters::CharacterType> listSuperMysteryBoxCharacters;
    // Rotates the super box's recyclable character to the next one whose collection is not complete.
    static void RefreshRecyclableCharacter() {
        StandInTrace::Record("MysteryBox.RefreshRecyclableCharacter");
    }
};
