/*
 * Chooses which returning character is on offer and runs the timers that announce the offer's
 * start and end. The current name is cached; when the cache is empty it is worked out from the
 * stored last shown name and the schedule's list, and the next and previous steps walk that list
 * as a ring. After a purchase the character leaves the list and both names move on together.
 * StartEventTimer creates a node whose script calls StepTimers each frame, and that raises the two
 * events. The timers exist once for the whole program, so a new start replaces the running pair.
 */
#include "shop/offers/CharactersAdManager.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "events/festival/EventClock.h"
#include "events/festival/RealTimeTracker.h"
#include "framework/text/DateTime.h"
#include "framework/util/EnumNames.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "shop/store/PopupManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/wardrobe/UIModelController.h"

using C = CharactersAdManager;
using CT = Characters::CharacterType;

namespace {
// This is the live list and not a copy: a purchase shortens it, so its size and positions must not
// be kept across a refresh.
std::vector<CT>& List() {
    return Characters::listCurrentVersionReturnCharacters();
}
std::optional<CT> Parse(std::string_view name) {
    if (name.empty()) return std::nullopt;
    return EnumFromName<CT>(name, true);
}
// The first position of the named character in the list; nothing when absent or unreadable.
std::optional<std::size_t> PositionOf(std::string_view name) {
    const auto c = Parse(name);
    if (!c) return std::nullopt;
    const auto& list = List();
    const auto it = std::find(list.begin(), list.end(), *c);
    if (it == list.end()) return std::nullopt;
    return static_cast<std::size_t>(it - list.begin());
}
// The position must lie inside the list; callers test for an empty list first.
std::string NameAt(std::size_t i) {
    return std::string(NameOf(List()[i]));
}
std::string Text(std::string_view id, const std::vector<std::string>& args = {}) {
    return args.empty() ? Strings::Get(id) : Strings::Get(id, args);
}
// The offer's two timers and the kept object that steps them each frame.
struct Timer {
    // timeLeft is the whole wait in seconds and is not lowered; total counts up until it reaches
    // it.
    double total = 0, timeLeft = 0;
    bool running = false;
};
Timer startTimer_, finishTimer_;
eng::Ref<eng::Node> timerHost_;
class CharactersAdTimerHost : public eng::Script {
  public:
    // Real time is used, so the scaling of game time does not affect the offer.
    void update() override { C::StepTimers(RealTimeTracker::deltaTime()); }
};
bool ScheduleHoldsOffer() {
    return std::any_of(PopupManager::PopupList.begin(), PopupManager::PopupList.end(),
                       [](const PopupListEntry& e) { return e.popType == PopupPopType::Characters; });
}
}  // namespace

// Both tests are needed: after the last character is bought the schedule can still hold its entry
// while the list is empty.
bool C::IsAnyEventActive() {
    return ScheduleHoldsOffer() && !List().empty();
}

TGEventType C::ActiveEventType() {
    return IsAnyEventActive() ? TGEventType::ExpiredLimitedCharacter : TGEventType::None;
}

// The offer's time window is the schedule's: fixed answers while it holds the offer (start 1, end and
// time left 10), never counting down.
std::int64_t C::StartTimestampForCurrentEventType() {
    return PopupManager::AnyCharacterAd() ? 1 : 0;
}
std::int64_t C::EndTimestampForCurrentEventType() {
    return PopupManager::AnyCharacterAd() ? 10 : 0;
}
std::int64_t C::TimeLeftInSeconds() {
    return PopupManager::AnyCharacterAd() ? 10 : 0;
}

// Gives whole hours with the rest cut off, so a span of 7199 seconds counts as 1. Without an offer
// both times are 0 and the default length is returned.
int C::GetEventLengthInHours() {
    const std::int64_t end = EndTimestampForCurrentEventType();
    const std::int64_t start = StartTimestampForCurrentEventType();
    if (end <= 0 || start <= 0) return DEFAULT_EVENT_LENGTH;
    return static_cast<int>((end - start) / 3600);
}

// Reads a date written as the digits yyyymmdd and returns its midnight in Unix seconds: 19700102
// becomes 1970, 1, 2 and gives 86400. Failure gives 0, which is also the value of 19700101.
std::int64_t C::ChangeToTimeStamp(std::int64_t datetime) {
    const std::string digits = std::to_string(datetime);
    // The sign needs its own test, because -1234567 is also eight characters long.
    if (digits.size() != 8 || datetime < 0) {
        eng::Log::warning("ChangeToTimeStamp error:" + digits);
        return 0;
    }
    const int y = std::stoi(digits.substr(0, 4)), m = std::stoi(digits.substr(4, 2)),
              d = std::stoi(digits.substr(6, 2));
    // Eight digits need not form a date: 20230230 passes the length test and is refused here.
    const auto date = Tovrik::DateTime::TryFromParts(y, m, d);
    if (!date) {
        eng::Log::warning("ChangeToTimeStamp error:" + digits);
        return 0;
    }
    const double seconds = static_cast<double>(date->Ticks() - Tovrik::DateTime::UnixEpochTicks) /
                           static_cast<double>(Tovrik::TimeSpan::TicksPerSecond);
    return static_cast<std::int64_t>(std::llround(seconds));
}

// Other event types take their name from the online settings. For the returning character the
// cache is cleared once the list is empty, so a name from a list that has run out is not handed
// on.
std::string C::UnlockedElementNameForCurrentEvent() {
    if (currentEventType != TGEventType::ExpiredLimitedCharacter)
        return GetStringFromOnlineSettingsWithKey(ONLINE_SETTING_EVENT_VALUE);
    if (List().empty()) _lastRandomCharacterName.clear();
    return lastRandomCharacterName();
}

namespace {
// These names serve only the error message below.
template <typename T>
constexpr std::string_view kTypeName = "";
template <>
constexpr std::string_view kTypeName<CT> = "Characters.CharacterType";
template <>
constexpr std::string_view kTypeName<Rovurirediz::BoardType> = "Rovurirediz.BoardType";
}  // namespace

// The caller must look at found, since T{} can be a real value of the enum. An empty name means no
// event and is not logged; a name that T does not know is.
template <typename T>
T C::GetEventElementType(bool& found) {
    found = false;
    const std::string s = UnlockedElementNameForCurrentEvent();
    if (s.empty()) return T{};
    if (const auto v = EnumFromName<T>(s, true)) {
        found = true;
        return *v;
    }
    eng::Log::error("The current event does not contain a value of the specified type: " +
                    std::string(kTypeName<T>) + ", stack trace: \"" + s + "\"");
    return T{};
}
// The template's body is in this source file, so each type that other files use has to be
// instantiated here.
template CT C::GetEventElementType<CT>(bool&);
template Rovurirediz::BoardType C::GetEventElementType<Rovurirediz::BoardType>(bool&);

// The very first offer, with nothing stored, is the head of the list. Otherwise it is the entry
// after the stored one, wrapping at the end: in A, B, C a stored B gives C and a stored C gives A.
std::string C::getFTCharacter() {
    const auto& list = List();
    if (list.empty()) return {};
    const std::string stored = LastTimeShownReturnCharacter();
    if (FTCharacter && stored.empty()) {
        FTCharacter = false;
        return NameAt(0);
    }
    // An unknown stored name counts as absent: the offer goes on after the list's first.
    const std::size_t p = PositionOf(stored).value_or(0);
    return NameAt(p + 1 < list.size() ? p + 1 : 0);
}

// The choice is made once and then kept, so repeated calls name the same character. Clearing the
// cached name is what brings about a new choice.
const std::string& C::lastRandomCharacterName() {
    if (_lastRandomCharacterName.empty()) _lastRandomCharacterName = getFTCharacter();
    return _lastRandomCharacterName;
}

void C::lastRandomCharacterName(const std::string& name) {
    if (name != _lastRandomCharacterName) _lastRandomCharacterName = name;
}

std::string C::LastTimeShownReturnCharacter() {
    return eng::Prefs::getString(LAST_SHOWN_KEY, "");
}

// Saved at once, because the choice in the next session continues from this name.
void C::LastTimeShownReturnCharacter(const std::string& name) {
    eng::Prefs::setString(LAST_SHOWN_KEY, name);
    eng::Prefs::save();
}

// Moves only the cached name; the stored last shown name stays. After the last entry it returns to
// the first, and a name not in the list counts as the first.
void C::ChangeToNextReturnCharacter() {
    const auto& list = List();
    if (list.empty()) return;
    const std::size_t p = PositionOf(lastRandomCharacterName()).value_or(0);
    lastRandomCharacterName(NameAt(p + 1 < list.size() ? p + 1 : 0));
}

// Both the first entry and a name not in the list lead to the last entry.
void C::getPreCharacterName() {
    const auto& list = List();
    if (list.empty()) return;
    const auto p = PositionOf(lastRandomCharacterName());
    lastRandomCharacterName(NameAt(p && *p > 0 ? *p - 1 : list.size() - 1));
}

void C::RefreshReturnCharacterName() {
    auto& list = List();
    if (list.empty()) {
        _lastRandomCharacterName.clear();
        return;
    }
    std::string bought;
    // On the character screen the character bought is the one being browsed, which is the cached
    // name; elsewhere it is the one last shown. The controller is tested first so that it is not
    // asked for a screen before it exists.
    if (UIScreenController::isInstanced() && UIScreenController::GetTopScreenName() == "CharacterScreen")
        bought = lastRandomCharacterName();
    else
        bought = LastTimeShownReturnCharacter();
    // Only the bought character leaves the list: a name the list does not hold removes nothing.
    const auto p = PositionOf(bought);
    // The list is the schedule entry's own: the entry loses it too, until the schedule is downloaded again.
    if (p) list.erase(list.begin() + static_cast<std::ptrdiff_t>(*p));
    // Tested again because the erase may have taken the last entry, and the size() - 1 below would
    // then wrap round.
    if (list.empty()) {
        _lastRandomCharacterName.clear();
        return;
    }
    // The successor has moved into the freed position. With A, B, C, D and B bought, the list is
    // A, C, D and position 1 is now C. If the last entry was bought, the offer goes back to
    // position 0.
    const std::size_t at = p && *p < list.size() ? *p : 0;
    lastRandomCharacterName(NameAt(at));
    // The entry before the current one is stored, so that getFTCharacter, which takes the one
    // after it, arrives at the same character after a restart: a stored A gives C in the example
    // above.
    LastTimeShownReturnCharacter(NameAt(at > 0 ? at - 1 : list.size() - 1));
}

// A missing key and an empty value look alike to the callers, which then use their built-in text.
std::string C::GetStringFromOnlineSettingsWithKey(std::string_view key) {
    std::string value;
    if (!OnlineSettings::instance().TryGetValue(key, value)) return {};
    return value;
}

// Each line falls back by itself, so the settings may replace just one of the two.
void C::GetCurrentEventPopupTitle(std::string& firstLine, std::string& secondLine) {
    const std::string o1 = GetStringFromOnlineSettingsWithKey(ONLINE_SETTING_TITLE_FIRST);
    const std::string o2 = GetStringFromOnlineSettingsWithKey(ONLINE_SETTING_TITLE_SECOND);
    const bool offer = ActiveEventType() == TGEventType::ExpiredLimitedCharacter;
    firstLine = !o1.empty() ? o1 : Text(offer ? "CHARACTER_RETURN_FIRSTTILE" : "EVENTS_POPUP_HOURS_DURATION");
    secondLine = !o2.empty() ? o2 : Text(offer ? "CHARACTER_RETURN_SECONDTITLE" : "EVENTS_POPUP_TITLE");
}

void C::GetCurentEventPopupDescription(std::string& firstTitle, std::string& secondTitle) {
    const std::string name = UnlockedElementNameForCurrentEvent();
    const auto c = name.empty() ? std::nullopt : EnumFromName<CT>(name);
    const auto row = c ? Characters::Find(*c) : std::nullopt;
    if (row) {
        firstTitle = Text("EVENTS_POPUP_DESCRIPTION_TITLE_LIMITED_CHAR", {Strings::Get(row->name)});
    } else {
        // A name that is empty or has no catalogue row leaves the first title blank, but a text
        // from the settings can still fill it below.
        firstTitle.clear();
        eng::Log::warning("Wrong Online Setting for Special Power Board: \"" + name + "\"");
    }
    secondTitle = Text("EVENTS_POPUP_DESCRIPTION_SECOND_TITLE_LIMITED_CHAR");
    const std::string d1 = GetStringFromOnlineSettingsWithKey(ONLINE_SETTING_DESCRIPTION_FIRST);
    const std::string d2 = GetStringFromOnlineSettingsWithKey(ONLINE_SETTING_DESCRIPTION_SECOND);
    if (!d1.empty()) firstTitle = d1;
    if (!d2.empty()) secondTitle = d2;
}

// Created on first use, so subscribing does not depend on the order in which static objects are
// set up.
eng::Event<>& C::OnEventStarted() {
    static eng::Event<> e;
    return e;
}
eng::Event<>& C::OnEventFinished() {
    static eng::Event<> e;
    return e;
}
// The caller has to keep the returned connection for as long as it wants to hear the event.
eng::ScopedConnection C::AddOnEventStartedHandler(std::function<void()> handler) {
    return OnEventStarted().subscribeScoped(std::move(handler));
}
eng::ScopedConnection C::AddOnEventFinishedHandler(std::function<void()> handler) {
    return OnEventFinished().subscribeScoped(std::move(handler));
}
void C::OnEndedEvent() {
    OnEventFinished()();
}

void C::StartEventTimer() {
    const std::int64_t end = EndTimestampForCurrentEventType();
    const std::int64_t start = StartTimestampForCurrentEventType();
    const std::int64_t now = eventclock::NowWholeSeconds();
    // A new host stops whatever the old one ran.
    if (eng::Engine::hasCurrent()) {
        eng::World& world = eng::World::current();
        if (eng::Node* old = timerHost_.get()) world.destroyNow(*old);
        eng::Node& node = world.create("EventTimers");
        // The timers must outlast a scene change, and the host would otherwise go with its scene.
        world.keepAcrossScenes(node);
        node.add<CharactersAdTimerHost>();
        timerHost_ = eng::Ref<eng::Node>(node);
    }
    startTimer_ = {};
    finishTimer_ = {};
    // Runs only if the profile's last recorded start is older than this one. A start already past
    // gives a wait of 0, so the event comes with the next step: with start 1 and a recorded 0, now
    // is far beyond 1.
    if (PlayerInfo::Instance().Events().lastTimeAnEventWasStarted() < start)
        startTimer_ = {0, static_cast<double>(now < start ? start - now : 0), true};
    // An end that is absent or already past starts no timer, and so raises no finished event.
    if (end > 0 && end - now > 0) finishTimer_ = {0, static_cast<double>(end - now), true};
}

void C::StepTimers(double realDelta) {
    if (startTimer_.running) {
        startTimer_.total += realDelta;
        if (startTimer_.total >= startTimer_.timeLeft) {
            // The timer is stopped and the start recorded before the handlers run, so they see the
            // finished state. The recorded time is also what keeps StartEventTimer from announcing
            // the same start again.
            startTimer_.running = false;
            PlayerInfo::Instance().Events().lastTimeAnEventWasStarted(eventclock::NowWholeSeconds());
            OnEventStarted()();
        }
    }
    if (finishTimer_.running) {
        finishTimer_.total += realDelta;
        if (finishTimer_.total >= finishTimer_.timeLeft) {
            finishTimer_.running = false;
            OnEndedEvent();
        }
    }
}

// The end time serves as the event's identity: it is stored here and compared for equality in
// HasTheCurrentEventBeenTried.
void C::CurrentEventHasBeenTriedNow() {
    if (ActiveEventType() != TGEventType::None)
        PlayerInfo::Instance().Events().lastTimeAnEventHasBeenTried(EndTimestampForCurrentEventType());
}

bool C::HasTheCurrentEventBeenTried() {
    return ActiveEventType() != TGEventType::None &&
           PlayerInfo::Instance().Events().lastTimeAnEventHasBeenTried() == EndTimestampForCurrentEventType();
}

// The argument matters only when it is None; the character tested is that of the current event. A
// finished collection for that character makes the offer unavailable.
bool C::ShouldEventBeAvailable(TGEventType eventType) {
    if (eventType == TGEventType::None) return false;
    const std::string name = UnlockedElementNameForCurrentEvent();
    if (name.empty()) return false;
    const auto c = Parse(name);
    if (!c) {
        eng::Log::warning("Wrong Online setting: " + name + " exception: not a character");
        return false;
    }
    return !PlayerInfo::Instance().Collection().IsCollectionComplete(*c);
}

bool C::CurrentlySelectedItemMatchesEventItem() {
    // The offer is never a board event.
    return false;
}

void C::RestoreBoardAfterEventIfNeeded() {
    PlayerInfo& player = PlayerInfo::Instance();
    PlayerInfoEvents& events = player.Events();
    if (!events.shouldRestoreAfterEvent()) return;
    // While the event that lent the board is still the current one and has time left, the player
    // keeps the board.
    if (TimeLeftInSeconds() > 0 && events.lastEventID() == EndTimestampForCurrentEventType()) return;
    PlayerInfoBoards& boards = player.Boards();
    if (const std::string& item = events.lastEventItemID(); !item.empty()) {
        const auto lent = EnumFromName<Rovurirediz::BoardType>(item);
        // The board is taken back only if it is still in use and was not unlocked meanwhile. A
        // player who changed or gained the board keeps the present choice.
        if (lent && *lent == boards.currentHoverboard() && !boards.isHoverboardUnlocked(*lent)) {
            boards.LockHoverboard(*lent);
            // With a model controller present the selection goes through it, so that the shown
            // model can follow; otherwise the profile is set directly.
            if (UIModelController* models = UIModelController::Instance())
                models->SelectCurrentlyShownBoard(boards.previousHoverboard());
            else
                boards.currentHoverboard(boards.previousHoverboard());
        }
    }
    // Cleared even when nothing was put back, for example on an unreadable name, so each loan is
    // settled once.
    events.shouldRestoreAfterEvent(false);
}

// Resets what is held in memory here. The stored last shown name, the profile's event times and
// the schedule's list keep their values, so a test has to set those itself.
void C::ResetForTests() {
    if (eng::Node* host = timerHost_.get(); host && eng::Engine::hasCurrent())
        eng::World::current().destroyNow(*host);
    timerHost_ = {};
    startTimer_ = {};
    finishTimer_ = {};
    currentEventType = TGEventType::ExpiredLimitedCharacter;
    FTCharacter = true;
    _lastRandomCharacterName.clear();
    isBuyReturnCharacterSuccessful = false;
}
