#pragma once
// Stand-in for the server-scheduled event controller until it lands: the profile and the housekeeper
// read its active event; Initialize is recorded.
#include <string>

#include "debug/StandInTrace.h"

enum class TGEventType {
    None = 0,
    SpecialPowerBoard = 1,
    SuperMysteryBox = 2,
    ExpiredLimitedCharacter = 3,
    BiggerJackpot = 4,
    MysteryPowerup = 5,
    WechatHongbao = 6,
    ExpiredLimitedBoard = 7,
    CharacterDay = 8,
    CharacterName = 9,
    RouteEvent = 10
};

class TGEventsManagerController {
  public:
    static TGEventsManagerController& instance() {
        static TGEventsManagerController c;
        return c;
    }
    void Initialize() { StandInTrace::Record("TGEventsManagerController.Initialize"); }
    bool CallIsAnyEventActive() const { return activeType != TGEventType::None; }
    bool HasTheCurrentEventBeenTried() const { return currentEventTried; }

    static inline TGEventType activeType = TGEventType::None;
    static inline std::string unlockedElementName;
    static inline bool currentEventTried = false;
    static TGEventType ActiveEventType() { return activeType; }
    static std::string UnlockedElementNameForCurrentEvent() { return unlockedElementName; }
};
