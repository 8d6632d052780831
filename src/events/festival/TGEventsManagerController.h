#pragma once
#include <string>

enum class TGEventType { None = 0, ExpiredLimitedCharacter = 3, ExpiredLimitedBoard = 7, CharacterDay = 8 };

// The server-scheduled event manager as far as the profile reads it.
class TGEventsManagerController {
  public:
    static inline TGEventType activeType = TGEventType::None;
    static inline std::string unlockedElementName;
    static TGEventType ActiveEventType() { return activeType; }
    static std::string UnlockedElementNameForCurrentEvent() { return unlockedElementName; }
};
