#pragma once
#include <string>

#include "debug/StandInTrace.h"
#include "events/festival/TGEventsManagerController.h"

// The character offer's popup, as far as the front screen's popup chain reads it: a bought offer was just
// celebrated, so the chain keeps quiet for that one arrival.
struct CharactersAdPopup {
    static inline bool isFromCharactersAdPopupToCelebration = false;
    // Read when "EventsPopup2" opens: the menu's events button asked for it.
    static inline bool shouldCallShow = false;
};

// The limited character offer as far as the profile reads it.
class CharactersAdManager {
  public:
    static inline TGEventType activeType = TGEventType::None;
    static inline std::string unlockedElementName;
    // The returning character the offer shows now; empty while none is chosen.
    static inline std::string lastRandomCharacterName;
    static TGEventType ActiveEventType() { return activeType; }
    static std::string UnlockedElementNameForCurrentEvent() { return unlockedElementName; }
    // Moves the offer to the next returning character (recorded until the offer lands).
    static void RefreshReturnCharacterName() {
        StandInTrace::Record("CharactersAdManager.RefreshReturnCharacterName");
    }
};
