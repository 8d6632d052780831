#pragma once
// Character outfits, as far as the online settings need them. Stand-in until the catalogue lands.
#include "debug/StandInTrace.h"

namespace CharacterThemes {
// Changes the unlock price of the designated character's first outfit.
inline void ChangeCharacterThemeUnlockPrice() {
    StandInTrace::Record("CharacterThemes.ChangeCharacterThemeUnlockPrice");
}
}  // namespace CharacterThemes
