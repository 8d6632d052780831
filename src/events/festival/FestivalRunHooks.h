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
    // The free trial's state: none chosen yet, its offer popup due, the trial running, its purchase
    // offer running.
    enum class FreeState { None = -1, Popup = 0, Play = 1, Purchase = 2 };
    static void CheckRestore() { StandInTrace::Record("FreeCharacterManager.CheckRestore"); }
    // Stand-in state until the feature lands; tests set it.
    static inline FreeState currentState = FreeState::Popup;
    static FreeState GetCurrentState() { return currentState; }
    // Whether its popup is due after a run (stand-in state until the feature lands).
    static inline bool popupDue = false;
    static bool CheckPopup() { return popupDue; }
    // Characters in their free trial now (stand-in state until the feature lands).
    static inline std::vector<Characters::CharacterType> freeCharacters;
    static bool IsFreeState(Characters::CharacterType t) {
        return std::find(freeCharacters.begin(), freeCharacters.end(), t) != freeCharacters.end();
    }
};
