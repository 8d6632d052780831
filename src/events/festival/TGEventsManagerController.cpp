/*
 * Turns the event group of online settings into one current event manager and answers the other
 * features' questions about it. StartEventTimer is the hub: initialisation, each settings download
 * attempt and each resume lead to it, and it arms the two timers and ends in
 * SetCurrentEventManager, which keeps or replaces the manager. EventTimerHost feeds frame time to
 * the timers, and an expiring timer goes through SetCurrentEventManager again before its own
 * notification is raised. Questions about the running event go through GetActiveEventManager,
 * while element names and texts are read from the settings at the time of the call. Profile
 * records identify an event by its end timestamp, not by its id.
 */
#include "events/festival/TGEventsManagerController.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#if defined(__GNUG__)
#include <cxxabi.h>
#endif

#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Script.h"
#include "engine/core/World.h"
#include "events/festival/CharacterNameEventManager.h"
#include "events/festival/EventClock.h"
#include "events/festival/EventKinds.h"
#include "events/festival/RealTimeTracker.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/progression/awards/AwardsData.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/UIModelController.h"

using Characters::CharacterType;
using Rovurirediz::BoardType;
using C = TGEventsManagerController;

namespace {
// Steps the controller's two timers once a frame; destroying the object stops them.
class EventTimerHost : public eng::Script {
  public:
    void update() override { TGEventsManagerController::instance().StepTimers(RealTimeTracker::deltaTime()); }
};

// Works byte by byte. The cast to unsigned char is needed because std::toupper is undefined for
// negative char values, which the bytes of accented letters can be. In the default C locale only a
// to z change, so such letters keep their form.
std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

std::string Text(std::string_view id, const std::vector<std::string>& args = {}) {
    return args.empty() ? Strings::Get(id) : Strings::Get(id, args);
}

// A character without a table row is shown by its enum name, so the popup texts still get a word
// to insert.
std::string CharacterNameText(CharacterType c) {
    const auto row = Characters::Find(c);
    return row ? Strings::Get(row->name) : std::string(NameOf(c));
}

std::string BoardNameText(BoardType b) {
    const auto row = Rovurirediz::Find(b);
    return row ? Strings::Get(row->name) : std::string(NameOf(b));
}

// Merges a missing key and an empty value into "", which the popup texts below read as "not
// overridden by the server".
std::string Setting(std::string_view key) {
    return C::GetStringFromOnlineSettingsWithKey(key).value_or(std::string());
}

}  // namespace

// Initialize runs here and not in the constructor, because its notifications may call instance()
// again, and re-entering the initialisation of a function-local static is undefined. The separate
// flag also lets the same object be initialised anew after ResetForTests.
TGEventsManagerController& TGEventsManagerController::instance() {
    static TGEventsManagerController c;
    if (!c._isInitialized) c.Initialize();
    return c;
}

TGEventsManagerController::TGEventsManagerController() = default;
TGEventsManagerController::~TGEventsManagerController() = default;

void TGEventsManagerController::Initialize() {
    if (_isInitialized) return;
    // Marked first: the notifications of the first timer start may ask the controller again.
    _isInitialized = true;
    // The returned connection is kept because ResetForTests needs it to remove the handler. The
    // direct StartEventTimer call further down evaluates the settings already at hand, without
    // waiting for a download or a resume.
    downloadHook_ = OnlineSettings::instance().AddOnFinishedDownloadingOnlineSettingsHandler(
        [this] { StartEventTimer(); });
    resumed_ = UIScreenController::OnApplicationResumed().subscribeScoped([this] { StartEventTimer(); });
    StartEventTimer();
}

// The singleton object itself survives; only its state is dropped. If the controller was not
// initialised yet, instance() does that first and the result is torn down here. The three
// notification events are left alone, so handlers subscribed to them stay subscribed.
void TGEventsManagerController::ResetForTests() {
    TGEventsManagerController& c = instance();
    if (c.timerHost_ && eng::Engine::hasCurrent()) eng::World::current().destroyNow(*c.timerHost_.get());
    c.timerHost_ = {};
    OnlineSettings::instance().RemoveOnFinishedDownloadingOnlineSettingsHandler(c.downloadHook_);
    c.resumed_.reset();
    c._currentEventManager.reset();
    c.startTimer_ = {};
    c.finishTimer_ = {};
    c._isInitialized = false;
}

// ---- the window, the type, the id ----

double TGEventsManagerController::GetUnixCurrentTimestamp() {
    return eventclock::NowSeconds();
}

// The subtraction is done on ticks, before the conversion to double, so no precision is lost on
// the large absolute values. The division keeps fractions: a time 1.5 seconds after the epoch
// gives 1.5.
double TGEventsManagerController::GetUnixTimestamp(Tovrik::DateTime t) {
    return static_cast<double>(t.Ticks() - Tovrik::DateTime::UnixEpochTicks) /
           static_cast<double>(Tovrik::TimeSpan::TicksPerSecond);
}

// Returns 0 for "no date", which the window check reads differently for its two ends: a start of 0
// means no lower limit, an end of 0 means no event.
std::int64_t TGEventsManagerController::ChangeToTimeStamp(std::string_view key) {
    std::string text;
    if (!OnlineSettings::instance().TryGetValue(key, text)) return 0;
    std::int64_t number = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The number must fill the whole text. from_chars stops at the first character that does not
    // fit, so "20240115x" parses as a number but leaves end short of the text's end and gives 0.
    // Leading spaces are rejected as well.
    if (ec != std::errc{} || end != text.data() + text.size() || text.empty()) return 0;
    return ChangeToTimeStamp(number);
}

std::int64_t TGEventsManagerController::ChangeToTimeStamp(std::int64_t datetime) {
    const auto seconds = eventclock::EventDateSeconds(datetime);
    if (!seconds) {
        eng::Log::warning("ChangeToTimeStamp error:" + std::to_string(datetime));
        return 0;
    }
    return *seconds;
}

std::int64_t TGEventsManagerController::StartTimestampForCurrentEventType() {
    return ChangeToTimeStamp(ONLINE_SETTING_EVENT_START);
}

std::int64_t TGEventsManagerController::EndTimestampForCurrentEventType() const {
    return ChangeToTimeStamp(ONLINE_SETTING_EVENT_END);
}

// A missing or malformed id gives 0 without a log line. SetCurrentEventManager then tells two such
// events apart by their type alone.
std::int64_t TGEventsManagerController::GetCurrentEventID() const {
    std::string text;
    if (!OnlineSettings::instance().TryGetValue(ONLINE_SETTING_EVENT_ID, text)) return 0;
    std::int64_t id = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
    return ec == std::errc{} && end == text.data() + text.size() ? id : 0;
}

bool TGEventsManagerController::IsAnyEventEnabled() const {
    const std::int64_t end = EndTimestampForCurrentEventType();
    const std::int64_t start = StartTimestampForCurrentEventType();
    const double now = eventclock::NowSeconds();
    return end > 0 && now < static_cast<double>(end) && (start <= 0 || now > static_cast<double>(start));
}

// Describes what the settings ask for now, not which manager exists. A closed window and a missing
// type give None silently; only a name that matches no event type is logged.
TGEventType TGEventsManagerController::GetEnabledEventType() const {
    if (!IsAnyEventEnabled()) return TGEventType::None;
    std::string text;
    if (!OnlineSettings::instance().TryGetValue(ONLINE_SETTING_EVENT_TYPE, text)) return TGEventType::None;
    if (auto t = EnumFromName<TGEventType>(text, true)) return *t;
    eng::Log::warning("Wrong online setting: event_type \"" + text + "\" names no event type");
    return TGEventType::None;
}

// ---- the manager ----

IEventManager* TGEventsManagerController::GetActiveEventManager(TGEventType desiredEventType) const {
    // Activity is the manager's own answer. A type newly set by the server shows up here only
    // after SetCurrentEventManager has replaced the manager, even if GetEnabledEventType reports
    // it already.
    IEventManager* m = _currentEventManager.get();
    if (!m || !m->IsEventActive()) return nullptr;
    if (desiredEventType != TGEventType::None && m->GetEventType() != desiredEventType) return nullptr;
    return m;
}

TGEventType TGEventsManagerController::ActiveEventType() {
    IEventManager* m = instance().GetActiveEventManager(TGEventType::None);
    return m ? m->GetEventType() : TGEventType::None;
}

void TGEventsManagerController::LogWrongManagerType(const std::type_info& wanted) {
    std::string name = wanted.name();
#if defined(__GNUG__)
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, hence std::free as the deleter. If it fails,
    // the raw type name set above is logged instead.
    const std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(wanted.name(), nullptr, nullptr, &status), std::free);
    if (status == 0 && readable) name = readable.get();
#endif
    eng::Log::error("The type of specified manager could not be found: " + name +
                    ", stack trace: GetTypeOfActiveEventManager");
}

void TGEventsManagerController::SetCurrentEventManager() {
    if (_currentEventManager) _currentEventManager->UnHookFromGameEvents();
    const TGEventType type = GetEnabledEventType();
    const std::int64_t id = GetCurrentEventID();
    // The manager is kept, with whatever state it holds, while both id and type are unchanged; a
    // change of either replaces it. A closed window counts as type None, so the end of an event
    // also leads to a replacement.
    if (!_currentEventManager || _currentEventManager->GetEventID() != id ||
        _currentEventManager->GetEventType() != type) {
        // The letter event rounds the weekend statistic itself, and only for a new id.
        if (type != TGEventType::CharacterName)
            com::tovrik::awards::AwardsData::ResetWordyWeekendChallengeOneWeekend();
        // The new manager is built while the old one still exists; the old one is destroyed by the
        // assignment.
        _currentEventManager = MakeEventManager(type, id);
    }
    // Raised on every call, also when the manager was kept, so handlers must cope with repeated
    // notifications that bring no change.
    OnTGEventChangedHandler().invoke();
}

// The result is not clamped: if the manager still calls itself active after the end, the value is
// zero or negative. Callers should test for more than 0, as RestoreBoardAfterEventIfNeeded does.
std::int64_t TGEventsManagerController::TimeLeftInSeconds() const {
    if (!GetActiveEventManager(TGEventType::None)) return 0;
    const std::int64_t end = EndTimestampForCurrentEventType();
    if (end <= 0) {
        eng::Log::warning("Online setting had a wrong format for an end event");
        return 0;
    }
    return end - eventclock::NowWholeSeconds();
}

// ---- timers ----

void TGEventsManagerController::StartEventTimer() {
    // All three values are read once at the top, so both timers are measured against the same
    // moment.
    const std::int64_t end = EndTimestampForCurrentEventType();
    const std::int64_t start = StartTimestampForCurrentEventType();
    const std::int64_t now = eventclock::NowWholeSeconds();
    // A new host stops whatever the old one ran.
    if (eng::Engine::hasCurrent()) {
        eng::World& world = eng::World::current();
        if (timerHost_) world.destroyNow(*timerHost_.get());
        eng::Node& node = world.create("EventTimers");
        // Without this the host would go away with its scene, and the timers would stop until the
        // next download or resume.
        world.keepAcrossScenes(node);
        node.add<EventTimerHost>();
        timerHost_ = eng::Ref<eng::Node>(node);
    }
    // Drops timers armed by an earlier call. The conditions below may arm neither, and an old
    // countdown must not go on with outdated dates.
    startTimer_ = {};
    finishTimer_ = {};
    // Limits the start notification to once per start date. With start 1000, now 1500 and a stored
    // time of 400, the timer has no time left and fires at once, storing 1500; the next call finds
    // 1500 not below 1000 and arms nothing. With now 900 it would wait 100 seconds. A missing
    // start date is 0, so a stored time of 0 or more raises no start for it.
    if (PlayerInfo::Instance().Events().lastTimeAnEventWasStarted() < start)
        TimerToEventStart(now < start ? start - now : 0);
    // An end already past arms nothing, so an event that ran out while the timers were not
    // counting raises no finished notification here; listeners learn of it through the changed
    // one.
    if (end > 0 && end - now > 0) TimerToEventFinish(end - now);
    // Needed even when no timer fires, since the type or id may have changed. If the start timer
    // has just fired inside this call, the manager is evaluated a second time and the changed
    // notification goes out twice.
    SetCurrentEventManager();
}

void TGEventsManagerController::TimerToEventStart(std::int64_t timeLeft) {
    // A timer of no time completes at once, before the finish timer and the re-evaluation.
    if (timeLeft <= 0) {
        OnStartTimerDone();
        return;
    }
    startTimer_ = {0, static_cast<double>(timeLeft), true};
}

void TGEventsManagerController::TimerToEventFinish(std::int64_t timeLeft) {
    if (timeLeft <= 0) {
        OnFinishTimerDone();
        return;
    }
    finishTimer_ = {0, static_cast<double>(timeLeft), true};
}

void TGEventsManagerController::StepTimers(double realDelta) {
    // Each timer fires once; a handler that restarts the timers replaces them, which the checks see.
    if (startTimer_.running) {
        // Time is added up frame by frame and compared with >=, so a timer fires on the first
        // frame that reaches its limit: a wait of 2 seconds with steps of 0.9 fires at 2.7.
        startTimer_.total += realDelta;
        if (startTimer_.total >= startTimer_.timeLeft) {
            // Cleared before the handler runs. Clearing it afterwards would stop a timer that the
            // handler had just armed again.
            startTimer_.running = false;
            OnStartTimerDone();
        }
    }
    // Checked after the start timer, so if both run out in one frame, started comes before
    // finished. A finish timer armed by the start handler is already counted here with this
    // frame's delta.
    if (finishTimer_.running) {
        finishTimer_.total += realDelta;
        if (finishTimer_.total >= finishTimer_.timeLeft) {
            finishTimer_.running = false;
            OnFinishTimerDone();
        }
    }
}

void TGEventsManagerController::OnStartTimerDone() {
    // Stored before anything is notified. A handler that leads back to StartEventTimer then finds
    // the start already recorded; with the old value it would fire the start again from inside
    // itself.
    PlayerInfo::Instance().Events().lastTimeAnEventWasStarted(eventclock::NowWholeSeconds());
    SetCurrentEventManager();
    OnTGEventStartedHandler().invoke();
}

void TGEventsManagerController::OnFinishTimerDone() {
    // Evaluated before the notification, so finished handlers that query the controller meet the
    // updated manager, not the one from before the timer ran out.
    SetCurrentEventManager();
    OnTGEventFinishedHandler().invoke();
}

// The three events are function-local statics, so a feature can subscribe before the controller
// exists and without initialising it.
eng::Event<>& TGEventsManagerController::OnTGEventStartedHandler() {
    static eng::Event<> e;
    return e;
}

eng::Event<>& TGEventsManagerController::OnTGEventFinishedHandler() {
    static eng::Event<> e;
    return e;
}

eng::Event<>& TGEventsManagerController::OnTGEventChangedHandler() {
    static eng::Event<> e;
    return e;
}

// ---- element and texts ----

std::optional<std::string> TGEventsManagerController::GetStringFromOnlineSettingsWithKey(
    std::string_view key) {
    // Element lookups in this class come through here, so they agree on the character of the day
    // whatever the setting says. This depends on the active event: while a character day is not
    // yet active, the raw setting is returned. The key is compared first, so other keys do not ask
    // for the active type.
    if (key == ONLINE_SETTING_EVENT_VALUE && ActiveEventType() == TGEventType::CharacterDay)
        return std::string(NameOf(Characters::GetUniqueCharacterInCurrentVersion()));
    std::string text;
    if (!OnlineSettings::instance().TryGetValue(key, text)) return std::nullopt;
    return text;
}

std::string TGEventsManagerController::UnlockedElementNameForCurrentEvent() {
    return Setting(ONLINE_SETTING_EVENT_VALUE);
}

// `found` is what separates a real result from the default T{}, which may itself be a valid enum
// value. An empty event value fails silently; a name that does not fit T is logged as an error.
template <typename T>
T TGEventsManagerController::GetEventElementType(bool& found) {
    found = false;
    const std::string s = UnlockedElementNameForCurrentEvent();
    if (s.empty()) return T{};
    if (auto v = EnumFromName<T>(s, true)) {
        found = true;
        return *v;
    }
    eng::Log::error(
        std::string("The current event does not contain a value of the specified type: ") +
        (std::is_same_v<T, CharacterType> ? "Characters.CharacterType" : "Rovurirediz.BoardType") +
        ", stack trace: event_value \"" + s + "\"");
    return T{};
}
// The template's body is only visible in this source, so each type used elsewhere must be
// instantiated here; a further type without such a line would fail to link.
template CharacterType TGEventsManagerController::GetEventElementType<CharacterType>(bool&);
template BoardType TGEventsManagerController::GetEventElementType<BoardType>(bool&);

std::optional<CharacterType> TGEventsManagerController::GetEventCharacter() {
    // The type is checked before the value is parsed, so that a board event's value is not tried
    // as a character name and logged as an error.
    const TGEventType t = ActiveEventType();
    if (t != TGEventType::CharacterDay && t != TGEventType::ExpiredLimitedCharacter) return std::nullopt;
    bool found = false;
    const CharacterType c = GetEventElementType<CharacterType>(found);
    return found ? std::optional<CharacterType>(c) : std::nullopt;
}

bool TGEventsManagerController::CurrentlySelectedItemMatchesEventItem() {
    if (ActiveEventType() != TGEventType::SpecialPowerBoard) return false;
    const std::string value = UnlockedElementNameForCurrentEvent();
    if (value.empty()) return false;
    const auto b = EnumFromName<BoardType>(value);
    return b && *b == PlayerInfo::Instance().Boards().currentHoverboard();
}

bool TGEventsManagerController::isEventCharacter(CharacterType c) {
    const TGEventType t = ActiveEventType();
    if (t != TGEventType::ExpiredLimitedCharacter && t != TGEventType::CharacterDay) return false;
    const std::string value = UnlockedElementNameForCurrentEvent();
    const auto v = EnumFromName<CharacterType>(value);
    if (!v) {
        eng::Log::error("isCharacterActive: event_value \"" + value + "\" names no character");
        return false;
    }
    return *v == c;
}

// Falls into three groups: events without an element are available outright, events with one
// depend on the event value and the profile, and the remaining types, None and CharacterName among
// them, are refused. The date window is not checked here.
bool TGEventsManagerController::ShouldEventBeAvailable(TGEventType type) {
    switch (type) {
        case TGEventType::SuperMysteryBox:
        case TGEventType::BiggerJackpot:
        case TGEventType::MysteryPowerup:
        case TGEventType::WechatHongbao:
            return true;
        case TGEventType::SpecialPowerBoard:
        case TGEventType::ExpiredLimitedBoard:
        case TGEventType::ExpiredLimitedCharacter:
        case TGEventType::CharacterDay:
            break;
        default:
            return false;
    }
    const std::string value = UnlockedElementNameForCurrentEvent();
    if (value.empty()) return false;
    if (type == TGEventType::SpecialPowerBoard || type == TGEventType::ExpiredLimitedBoard) {
        // Board events are offered only while the player does not own the board.
        if (auto b = EnumFromName<BoardType>(value, true))
            return !PlayerInfo::Instance().Boards().isHoverboardUnlocked(*b);
    } else if (auto c = EnumFromName<CharacterType>(value, true)) {
        // A character day is offered even to a player whose collection is complete; a returning
        // character only while something is left to collect.
        return type == TGEventType::CharacterDay ||
               !PlayerInfo::Instance().Collection().IsCollectionComplete(*c);
    }
    // Reached from both branches when the value does not parse, since a parsed value has already
    // returned.
    eng::Log::warning("Wrong Online setting: " + value + " exception: names no element of the event's kind");
    return false;
}

void TGEventsManagerController::GetCurrentEventPopupTitle(std::string& firstLine, std::string& secondLine) {
    const std::string o1 = Setting(ONLINE_SETTING_TITLE_FIRST);
    const std::string o2 = Setting(ONLINE_SETTING_TITLE_SECOND);
    const TGEventType type = ActiveEventType();
    // The two lines are resolved independently, so a server text for one can stand beside the
    // built-in text of the other.
    if (!o1.empty()) {
        firstLine = o1;
    } else {
        switch (type) {
            case TGEventType::SuperMysteryBox:
                firstLine = Text("MYSTERY_SUPER_FIRSTTILE");
                break;
            case TGEventType::ExpiredLimitedCharacter:
                firstLine = Text("CHARACTER_RETURN_FIRSTTILE");
                break;
            case TGEventType::BiggerJackpot:
                firstLine = Text("BIGGERJACKPOT_FIRSTTILE");
                break;
            case TGEventType::MysteryPowerup:
                firstLine = Text("MYSTERY_POWERUP_FIRSTTITLE");
                break;
            case TGEventType::WechatHongbao:
                firstLine = Text("WECHAT_HONGBAO_FIRSTTILE");
                break;
            case TGEventType::CharacterDay:
                firstLine =
                    Text("EVENTS_POPUP_THURSDAY_EVENT_TITLE_LINE_1",
                         {Upper(CharacterNameText(Characters::GetUniqueCharacterInCurrentVersion()))});
                break;
            // Board events, the letter event and no event at all share this generic line.
            default:
                firstLine = Text("EVENTS_POPUP_HOURS_DURATION");
                break;
        }
    }
    if (!o2.empty()) {
        secondLine = o2;
    } else {
        switch (type) {
            case TGEventType::SuperMysteryBox:
                secondLine = Text("MYSTERY_SUPER_SECONDTITLE");
                break;
            case TGEventType::ExpiredLimitedCharacter:
                secondLine = Text("CHARACTER_RETURN_SECONDTITLE");
                break;
            case TGEventType::BiggerJackpot:
                secondLine = Text("BIGGERJACKPOT_SECONDTITLE");
                break;
            case TGEventType::MysteryPowerup:
                secondLine = Text("MYSTERY_POWERUP_SECONDTITLE");
                break;
            // Also covers WechatHongbao and CharacterDay, which have a first line of their own but
            // no second one.
            default:
                secondLine = Text("EVENTS_POPUP_TITLE");
                break;
        }
    }
}

void TGEventsManagerController::GetCurentEventPopupDescription(std::string& firstTitle,
                                                               std::string& secondTitle) {
    const TGEventType type = ActiveEventType();
    const std::string value = UnlockedElementNameForCurrentEvent();
    std::string c1, c2;
    // Writes its results into c1 and c2 by reference. If the value names no board, both stay
    // empty, and only the server's description texts can then fill the popup. `returning` selects
    // the board's own return text from its table row instead of the shared sentence.
    const auto board = [&](const char* title, bool returning, const char* warning) {
        const auto b = EnumFromName<BoardType>(value);
        if (!b) {
            eng::Log::warning(std::string(warning) + ": event_value \"" + value + "\"");
            return;
        }
        const std::string name = BoardNameText(*b);
        c1 = Text(title, {name});
        if (returning) {
            const auto row = Rovurirediz::Find(*b);
            c2 = row ? Strings::Get(row->returnBoardPopupDescription) : std::string();
        } else {
            c2 = Text("EVENTS_POPUP_DESCRIPTION_SECOND_TITLE_POWER_BOARD", {name});
        }
    };
    switch (type) {
        case TGEventType::SpecialPowerBoard:
            board("EVENTS_POPUP_DESCRIPTION_TITLE_POWER_BOARD", false,
                  "Wrong Online Setting for Special Power Board");
            break;
        case TGEventType::ExpiredLimitedBoard:
            board("EVENTS_POPUP_DESCRIPTION_TITLE_LIMITED_BOARD", true,
                  "Wrong Online Setting for Expired Limited Board");
            break;
        case TGEventType::SuperMysteryBox:
            c1 = Text("EVENTS_POPUP_DESCRIPTION_TITLE_SMB");
            c2 = Text("EVENTS_POPUP_DESCRIPTION_SECOND_TITLE_SMB");
            break;
        case TGEventType::ExpiredLimitedCharacter:
            if (const auto c = EnumFromName<CharacterType>(value)) {
                c1 = Text("EVENTS_POPUP_DESCRIPTION_TITLE_LIMITED_CHAR", {CharacterNameText(*c)});
                const auto row = Characters::Find(*c);
                c2 = row ? Strings::Get(row->returnCharacterPopupDescription) : std::string();
            } else {
                eng::Log::warning("event_value \"" + value + "\" names no character");
            }
            break;
        case TGEventType::BiggerJackpot:
            c1 = Text("EVENTS_POPUP_DESCRIPTION_TITLE_JACKPOT");
            break;
        case TGEventType::MysteryPowerup:
            c1 = Text("MYSTERY_POWERUP_POPUP_DESCRIPTION_TITLE");
            c2 = Text("MYSTERY_POWERUP_POPUP_DESCRIPTION_SECOND_TITLE");
            break;
        case TGEventType::WechatHongbao:
            c1 = Text("EVENTS_POPUP_DESCRIPTION_TITLE_HONGBAO");
            c2 = Text("EVENTS_POPUP_DESCRIPTION_SECOND_TITLE_HONGBAO");
            break;
        case TGEventType::CharacterDay:
            c1 = Text("EVENTS_POPUP_DESCRIPTION_TITLE_CHARACTER_DAY");
            c2 = Text("EVENTS_POPUP_DESCRIPTION_SECOND_TITLE_CHARACTER_DAY",
                      {CharacterNameText(Characters::GetUniqueCharacterInCurrentVersion())});
            break;
        default:
            break;
    }
    const std::string d1 = Setting(ONLINE_SETTING_DESCRIPTION_FIRST);
    const std::string d2 = Setting(ONLINE_SETTING_DESCRIPTION_SECOND);
    firstTitle = d1.empty() ? c1 : d1;
    // For returning elements the second text comes from the element's table row and a server text
    // does not replace it, even when c2 is empty. The first text can be replaced for every type.
    const bool returning =
        type == TGEventType::ExpiredLimitedCharacter || type == TGEventType::ExpiredLimitedBoard;
    secondTitle = !d2.empty() && !returning ? d2 : c2;
}

std::string TGEventsManagerController::GetCurrentEventButtonName() {
    switch (ActiveEventType()) {
        case TGEventType::SpecialPowerBoard:
            return Text("TGEVENT_SPECIAL_POWER_BOARD");
        case TGEventType::SuperMysteryBox:
            return Text("TGEVENT_SUPER_MYSTERY_BOX");
        case TGEventType::BiggerJackpot:
            return Text("TGEVENT_BIGGER_JACKPOT");
        case TGEventType::MysteryPowerup:
            return Text("TGEVENT_MYSTERY_POWERUP");
        case TGEventType::CharacterDay:
            return Text("TGEVENT_CHARACTER_DAY");
        case TGEventType::CharacterName:
            return Text("TGEVENT_CHARACTER_NAME");
        // Returning characters, returning boards, WechatHongbao and no event have no button name
        // and give an empty string.
        default:
            return {};
    }
}

// ---- the lent board and the tried record ----

void TGEventsManagerController::LendEventBoard() {
    PlayerInfo& player = PlayerInfo::Instance();
    PlayerInfoBoards& boards = player.Boards();
    // Must run while the player's own board is still the current one: this value is what the
    // restore goes back to. The method only records the loan and does not select the lent board
    // itself.
    boards.previousHoverboard(boards.currentHoverboard());
    player.Events().shouldRestoreAfterEvent(true);
    // The lending event is known by its end, which is what the restore compares.
    player.Events().lastEventID(EndTimestampForCurrentEventType());
    player.Events().lastEventItemID(UnlockedElementNameForCurrentEvent());
}

void TGEventsManagerController::RestoreBoardAfterEventIfNeeded() {
    PlayerInfo& player = PlayerInfo::Instance();
    PlayerInfoEvents& events = player.Events();
    if (!events.shouldRestoreAfterEvent()) return;
    C& c = instance();
    // The loan goes on only while time is left and the running event has the same end as the
    // lending one. For a loan with end 2000, the board stays at 1990, but is taken back once no
    // event is active or another with end 5000 runs. Moving the end date of the same event has
    // that effect too. On this return the flag stays set, so a later call checks again.
    if (c.TimeLeftInSeconds() > 0 && events.lastEventID() == c.EndTimestampForCurrentEventType()) return;
    PlayerInfoBoards& boards = player.Boards();
    const std::string& item = events.lastEventItemID();
    if (!item.empty()) {
        const auto lent = EnumFromName<BoardType>(item);
        // A board the player bought meanwhile is theirs: it is neither locked nor taken away.
        if (lent && *lent == boards.currentHoverboard() && !boards.isHoverboardUnlocked(*lent)) {
            boards.LockHoverboard(*lent);
            if (UIModelController* models = UIModelController::Instance())
                models->SelectCurrentlyShownBoard(boards.previousHoverboard());
            else
                boards.currentHoverboard(boards.previousHoverboard());
        }
    }
    // Cleared whether or not a board was taken back, so each loan is settled once. A leftover flag
    // could otherwise undo a later choice of board.
    events.shouldRestoreAfterEvent(false);
}

void TGEventsManagerController::CurrentEventHasBeenTriedNow() {
    if (!_currentEventManager) return;
    // The event is recorded by its end, as with a loan, so moving the end date makes the event
    // count as untried again.
    PlayerInfo::Instance().Events().lastTimeAnEventHasBeenTried(EndTimestampForCurrentEventType());
}

bool TGEventsManagerController::HasTheCurrentEventBeenTried() const {
    return _currentEventManager &&
           PlayerInfo::Instance().Events().lastTimeAnEventHasBeenTried() == EndTimestampForCurrentEventType();
}
