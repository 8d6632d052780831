#pragma once
// The returning-character offer: a sale of the characters that come back in this version, one at a time.
// It runs while the sales-popup schedule holds a character entry and the version's returning characters
// are not all bought; the offered character follows the order of that list, one step on at each showing
// of the offer popup and past a bought character after a purchase. Only the offered character, the
// first-pick flag and the preference "LastTimeShownReturnCharacter" are kept; every other answer is worked
// out afresh from the schedule and the list. Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "events/festival/TGEventsManagerController.h"
#include "shop/offers/CharactersAdPopup.h"

class CharactersAdManager {
  public:
    static constexpr std::string_view ONLINE_SETTING_EVENT_VALUE = "event_value2";
    static constexpr std::string_view ONLINE_SETTING_TITLE_FIRST = "event_popup_title_first2";
    static constexpr std::string_view ONLINE_SETTING_TITLE_SECOND = "event_popup_title_second2";
    static constexpr std::string_view ONLINE_SETTING_DESCRIPTION_FIRST = "event_popup_description_first2";
    static constexpr std::string_view ONLINE_SETTING_DESCRIPTION_SECOND = "event_popup_description_second2";
    static constexpr std::string_view ONLINE_SETTING_EVENT_START = "event_start2";
    static constexpr std::string_view ONLINE_SETTING_EVENT_END = "event_end2";
    static constexpr std::string_view ONLINE_SETTING_EVENT_TYPE = "event_type2";
    static constexpr std::string_view ONLINE_SETTING_EVENT_RIBBON_TEXT = "event_ribbon_text2";
    static constexpr std::string_view ONLINE_SETTING_EVENT_MEGA_JACKPOT_MB_VALUE =
        "event_jackpot_mysterybox_value2";
    static constexpr std::string_view ONLINE_SETTING_EVENT_MEGA_JACKPOT_SMB_VALUE =
        "event_jackpot_supermysterybox_value2";
    static constexpr int DEFAULT_EVENT_LENGTH = 24;
    static constexpr const char* LAST_SHOWN_KEY = "LastTimeShownReturnCharacter";

    // Where the offered element's name comes from; nothing changes it.
    static inline TGEventType currentEventType = TGEventType::ExpiredLimitedCharacter;
    // The first pick since the application started may take the list's first character.
    static inline bool FTCharacter = true;
    // The returning character offered now (a member name), empty until the first read picks one.
    static inline std::string _lastRandomCharacterName;
    // Raised by the wardrobe action button once a returning character it sold was delivered; kept for
    // the process, never lowered, and read by nothing.
    static inline bool isBuyReturnCharacterSuccessful = false;

    // The schedule holds the offer and returning characters are left, within the offer's window when
    // the settings "event_start2" and "event_end2" give one (days written as yyyyMMdd on the event clock).
    static bool IsAnyEventActive();
    static bool CallIsAnyEventActive() { return IsAnyEventActive(); }
    static TGEventType ActiveEventType();
    static std::int64_t StartTimestampForCurrentEventType();
    static std::int64_t EndTimestampForCurrentEventType();
    static std::int64_t TimeLeftInSeconds();
    static int GetEventLengthInHours();
    // A number whose decimal digits read as "yyyyMMdd", as seconds from 1970; 0 when it does not read.
    static std::int64_t ChangeToTimeStamp(std::int64_t datetime);

    static std::string UnlockedElementNameForCurrentEvent();
    // The offered element as a character or board type, letter case ignored; the default (found false)
    // when there is none or it does not read.
    template <typename T>
    static T GetEventElementType(bool& found);

    // The offered character; a read picks one when none is stored. A write stores only a change.
    static const std::string& lastRandomCharacterName();
    static void lastRandomCharacterName(const std::string& name);
    static std::string LastTimeShownReturnCharacter();
    static void LastTimeShownReturnCharacter(const std::string& name);

    static void ChangeToNextReturnCharacter();
    static void getPreCharacterName();
    // After a returning character was bought: drops it from the list (and the schedule) and offers the
    // one that took its place.
    static void RefreshReturnCharacterName();

    static void GetCurrentEventPopupTitle(std::string& firstLine, std::string& secondLine);
    static void GetCurentEventPopupDescription(std::string& firstTitle, std::string& secondTitle);
    static std::string GetStringFromOnlineSettingsWithKey(std::string_view key);

    static eng::Event<>& OnEventStarted();
    static eng::Event<>& OnEventFinished();
    // A listener of the offer's start or end; it hears the offer until the returned object goes.
    [[nodiscard]] static eng::ScopedConnection AddOnEventStartedHandler(std::function<void()> handler);
    [[nodiscard]] static eng::ScopedConnection AddOnEventFinishedHandler(std::function<void()> handler);
    // (Re)starts the two timers on the kept object "EventTimers": the start timer raises OnEventStarted
    // when the window opens later, the finish timer OnEventFinished (OnEndedEvent) at its end. They count
    // real time, as the scheduled events' timers do.
    static void StartEventTimer();
    static void StepTimers(double realDelta);
    static void OnEndedEvent();
    static void CurrentEventHasBeenTriedNow();
    static bool HasTheCurrentEventBeenTried();
    static bool ShouldEventBeAvailable(TGEventType eventType);
    static bool CurrentlySelectedItemMatchesEventItem();
    // Locks a board lent for an event again once that event is over, and selects the player's previous
    // board; a board bought meanwhile stays the player's.
    static void RestoreBoardAfterEventIfNeeded();

    static void ResetForTests();

  private:
    static std::string getFTCharacter();
};
