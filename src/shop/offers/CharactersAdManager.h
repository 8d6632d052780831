#pragma once
#include <string>

#include "events/festival/TGEventsManagerController.h"

// The limited character offer as far as the profile reads it.
class CharactersAdManager {
  public:
    static inline TGEventType activeType = TGEventType::None;
    static inline std::string unlockedElementName;
    static TGEventType ActiveEventType() { return activeType; }
    static std::string UnlockedElementNameForCurrentEvent() { return unlockedElementName; }
};
