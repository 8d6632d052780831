#pragma once
// The mystery boxes, as far as the online settings need them. Stand-in until progression lands.
#include <vector>

#include "debug/StandInTrace.h"
#include "meta/catalogue/Characters.h"

class MysteryBox {
  public:
    // Character types offered by the super mystery box.
    static inline std::vector<Characters::CharacterType> listSuperMysteryBoxCharacters;
    // Rotates the super box's recyclable character to the next one whose collection is not complete.
    static void RefreshRecyclableCharacter() {
        StandInTrace::Record("MysteryBox.RefreshRecyclableCharacter");
    }
};
