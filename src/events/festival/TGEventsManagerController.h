#pragma once
// Stand-in for the server-scheduled event controller until it lands: the profile and the housekeeper
// read its active event; Initialize is recorded.
#include <optional>
#include <string>

#include "debug/StandInTrace.h"
#include "engine/core/Event.h"
#include "events/festival/CharacterNameEventManager.h"
#include "meta/catalogue/Characters.h"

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
    // Seconds left of the running event (0 without one).
    static inline double timeLeftInSeconds = 0;
    double TimeLeftInSeconds() const { return activeType == TGEventType::None ? 0 : timeLeftInSeconds; }
    // Gives back the player's own board when the ended event lent one.
    static void RestoreBoardAfterEventIfNeeded() {
        StandInTrace::Record("TGEventsManagerController.RestoreBoardAfterEventIfNeeded");
    }
    // True when an event of that type is active (any active event for None).
    bool IsEventManagerActive(TGEventType type) const {
        return activeType != TGEventType::None && (type == TGEventType::None || type == activeType);
    }
    // The character-name event's manager while that event is active, else null.
    CharacterNameEventManager* GetCharacterNameEventManager() const {
        return activeType == TGEventType::CharacterName ? &CharacterNameEventManager::Instance() : nullptr;
    }
    // Raised when the running event changes.
    static eng::Event<>& OnTGEventChangedHandler() {
        static eng::Event<> e;
        return e;
    }
    // Raised when an event starts, and when it finishes.
    static eng::Event<>& OnTGEventStartedHandler() {
        static eng::Event<> e;
        return e;
    }
    static eng::Event<>& OnTGEventFinishedHandler() {
        static eng::Event<> e;
        return e;
    }
    static std::string UnlockedElementNameForCurrentEvent() { return unlockedElementName; }
    // The character an active character-day or expired-limited-character event names (its event
    // value), when it names one.
    static inline std::optional<Characters::CharacterType> eventCharacter;
    static std::optional<Characters::CharacterType> GetEventCharacter() {
        if (activeType != TGEventType::CharacterDay && activeType != TGEventType::ExpiredLimitedCharacter)
            return std::nullopt;
        return eventCharacter;
    }
};
