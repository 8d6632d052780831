#pragma once
// Which one of the server-scheduled events runs. The server switches an event on through a group of
// online settings (type, a date window on the UTC+8 event clock, an id, a value naming its element);
// the controller keeps at most one manager for the current type and id, runs a start and a finish timer
// and raises three notifications (started, finished, changed). Every other feature asks the controller,
// never the settings: whether an event runs and of which type, its element, the time left, the texts of
// the events popup and of the events button. It also keeps the profile's records of the board lent for
// an event (taken back after it) and of the tried event.
//
// The timers count real frame time (RealTimeTracker, at most one second a frame), so time in the
// background does not count; they are restarted after every settings download attempt and every
// resume. Nothing is cached: every query reads the settings again.
//
// Singleton for the process; main thread only. The timers run on the kept object "EventTimers".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "events/festival/IEventManager.h"
#include "framework/text/DateTime.h"

namespace eng {
class Node;
}

class TGEventsManagerController {
  public:
    static constexpr std::string_view ONLINE_SETTING_EVENT_TYPE = "event_type";
    static constexpr std::string_view ONLINE_SETTING_EVENT_START = "event_start";
    static constexpr std::string_view ONLINE_SETTING_EVENT_END = "event_end";
    static constexpr std::string_view ONLINE_SETTING_EVENT_ID = "event_id";
    static constexpr std::string_view ONLINE_SETTING_EVENT_VALUE = "event_value";
    static constexpr std::string_view ONLINE_SETTING_TITLE_FIRST = "event_popup_title_first";
    static constexpr std::string_view ONLINE_SETTING_TITLE_SECOND = "event_popup_title_second";
    static constexpr std::string_view ONLINE_SETTING_DESCRIPTION_FIRST = "event_popup_description_first";
    static constexpr std::string_view ONLINE_SETTING_DESCRIPTION_SECOND = "event_popup_description_second";
    static constexpr std::string_view ONLINE_SETTING_EVENT_RIBBON_TEXT = "event_ribbon_text";
    static constexpr std::string_view ONLINE_SETTING_EVENT_MEGA_JACKPOT_MB_VALUE =
        "event_jackpot_mysterybox_value";
    static constexpr std::string_view ONLINE_SETTING_EVENT_MEGA_JACKPOT_SMB_VALUE =
        "event_jackpot_supermysterybox_value";

    // The singleton, created and initialised on first use.
    static TGEventsManagerController& instance();
    ~TGEventsManagerController();

    // Subscribes the timer start to the end of every settings download attempt and to the resume, and
    // starts the timers; only the first call acts.
    void Initialize();

    // ---- the running event ----
    static TGEventType ActiveEventType();
    // The current manager when it exists, is active and (unless None is asked) has the desired type.
    IEventManager* GetActiveEventManager(TGEventType desiredEventType) const;
    // The current active manager viewed as T; null (and an error logged) when it is not a T.
    template <typename T>
    T* GetTypeOfActiveEventManager() const {
        IEventManager* m = GetActiveEventManager(TGEventType::None);
        if (!m) return nullptr;
        T* t = dynamic_cast<T*>(m);
        if (!t) LogWrongManagerType(typeid(T));
        return t;
    }
    // The active manager viewed as T while the running event is of `type`; null without a log line
    // while no event or an event of another type runs (callers that ask every frame, such as the
    // spawn-point choice, while any event may run). The error of the lookup above stays for a manager
    // of that type that is not a T.
    template <typename T>
    T* GetActiveEventManagerOfType(TGEventType type) const {
        return GetActiveEventManager(type) ? GetTypeOfActiveEventManager<T>() : nullptr;
    }
    bool IsAnyEventEnabled() const;
    bool IsAnyEventActive() const { return IsAnyEventEnabled(); }
    bool CallIsAnyEventActive() const { return IsAnyEventActive(); }
    TGEventType GetEnabledEventType() const;
    std::int64_t TimeLeftInSeconds() const;
    std::int64_t EndTimestampForCurrentEventType() const;
    static std::int64_t StartTimestampForCurrentEventType();
    std::int64_t GetCurrentEventID() const;

    // ---- timers and manager ----
    void StartEventTimer();
    void SetCurrentEventManager();

    // ---- the event's element and texts ----
    // "event_value" (the version's unique character while a character day runs); "" when missing.
    static std::string UnlockedElementNameForCurrentEvent();
    // The settings text of a key of the event group; nothing when missing.
    static std::optional<std::string> GetStringFromOnlineSettingsWithKey(std::string_view key);
    // The event value parsed as a character or board type, letter case ignored.
    template <typename T>
    static T GetEventElementType(bool& found);
    // The character an active character-day or returning-character event features, when it names one.
    static std::optional<Characters::CharacterType> GetEventCharacter();
    static bool CurrentlySelectedItemMatchesEventItem();
    static void GetCurentEventPopupDescription(std::string& firstTitle, std::string& secondTitle);
    static void GetCurrentEventPopupTitle(std::string& firstLine, std::string& secondLine);
    static std::string GetCurrentEventButtonName();
    static bool isEventCharacter(Characters::CharacterType c);
    static bool ShouldEventBeAvailable(TGEventType type);

    // ---- the event clock ----
    static double GetUnixCurrentTimestamp();
    // Seconds from 1970-01-01 00:00 to a calendar time taken as a plain value without a zone.
    static double GetUnixTimestamp(Tovrik::DateTime t);
    // The date of a settings key (yyyyMMdd) in event-clock seconds; 0 when missing or not a number.
    static std::int64_t ChangeToTimeStamp(std::string_view key);
    // The same for the number itself; 0 (and a warning) when it is no date of the calendar.
    static std::int64_t ChangeToTimeStamp(std::int64_t datetime);

    // ---- the lent board and the tried record ----
    static void RestoreBoardAfterEventIfNeeded();
    void CurrentEventHasBeenTriedNow();
    bool HasTheCurrentEventBeenTried() const;
    // The lending side: the board button records the lent board with this event's end.
    void LendEventBoard();

    // ---- notifications (handlers run synchronously inside the controller's call) ----
    static eng::Event<>& OnTGEventStartedHandler();
    static eng::Event<>& OnTGEventFinishedHandler();
    static eng::Event<>& OnTGEventChangedHandler();

    // The timer host steps these once a frame.
    void StepTimers(double realDelta);
    // Tests: drops the manager, the timers and the subscriptions; the next instance() initialises again.
    static void ResetForTests();

  private:
    TGEventsManagerController();
    struct Timer {
        double total = 0;
        double timeLeft = 0;
        bool running = false;
    };
    // The two timer routines, stepped by the host: each waits timeLeft seconds of real frame time and
    // then fires; a start timer of no time fires at once, inside the call.
    void TimerToEventStart(std::int64_t timeLeft);
    void TimerToEventFinish(std::int64_t timeLeft);
    void OnStartTimerDone();
    void OnFinishTimerDone();
    static void LogWrongManagerType(const std::type_info& wanted);

    std::unique_ptr<IEventManager> _currentEventManager;
    bool _isInitialized = false;
    Timer startTimer_, finishTimer_;
    eng::Ref<eng::Node> timerHost_;
    eng::Connection downloadHook_{};
    eng::ScopedConnection resumed_;
};
