#pragma once
// Stand-ins for the run-start hooks of the scheduled events until they land.
#include <algorithm>
#include <vector>

#include "debug/StandInTrace.h"
#include "events/festival/LuckyHolidayManager.h"
#include "events/festival/ScoreChallangeManager.h"
#include "meta/catalogue/Characters.h"

class FreeCharacterManager {
  public:
    static void CheckRestore() { StandInTrace::Record("FreeCharacterManager.CheckRestore"); }
    // Whether its popup is due after a run (stand-in state until the feature lands).
    static inline bool popupDue = false;
    static bool CheckPopup() { return popupDue; }
    // Characters in their free trial now (stand-in state until the feature lands).
    static inline std::vector<Characters::CharacterType> freeCharacters;
    static bool IsFreeState(Characters::CharacterType t) {
        return std::find(freeCharacters.begin(), freeCharacters.end(), t) != freeCharacters.end();
    }
};
