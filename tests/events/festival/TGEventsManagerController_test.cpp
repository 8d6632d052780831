// The scheduled-event controller against the real online settings: the window on the UTC+8 event clock
// in several device zones, the type by name or number, the manager per type and id, the notices of its
// timers in order (frames of a running engine, real time capped per frame), the download-end hook of a
// real settings download from a loopback stand-in, and the lent board's restore.
#include "events/festival/TGEventsManagerController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/platform/Culture.h"
#include "engine/platform/WallClock.h"
#include "events/festival/CharacterNameEventManager.h"
#include "events/festival/EventClock.h"
#include "events/festival/EventKinds.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "online/social/SocialManager.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

using Characters::CharacterType;
using Rovurirediz::BoardType;
using C = TGEventsManagerController;
using T = TGEventType;

namespace {

// UTC milliseconds of a moment of the UTC+8 event clock: the day's midnight plus seconds.
std::int64_t EventMs(std::int64_t yyyymmdd, std::int64_t plusSeconds = 0) {
    // The calendar date is read as if it were UTC, so the offset is subtracted to get the real
    // moment. For 20260301 that is 1772323200 - 28800 = 1772294400 seconds, then times 1000. The
    // optional is dereferenced unchecked, so the date must exist in the calendar.
    return (*eventclock::EventDateSeconds(yyyymmdd) - eventclock::kOffsetSeconds + plusSeconds) * 1000;
}

// Settings, player data, the wall clock and the controller are process-wide, so the fixture resets
// them on both sides of a test. Time stands still at the overridden value until a test sets it
// again.
class ControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerInfo::Reset();
        OnlineSettings::ResetForTests();
        C::ResetForTests();
        // 01:00 on 1 March by the event clock, one hour inside the default window of Event().
        eng::WallClock::setNowUtcMs(EventMs(20260301, 3600));
    }
    void TearDown() override {
        C::ResetForTests();
        OnlineSettings::ResetForTests();
        eng::WallClock::clearOverride();
        eng::Culture::reset();
        PlayerInfo::Reset();
    }
    // The settings in force as a verified download leaves them, then the re-evaluation of a download.
    void Settings(std::map<std::string, std::string> s) {
        // The settings must be in place before instance() is called: after a reset, that first
        // call creates the controller, which evaluates the settings at once, and StartEventTimer()
        // then evaluates them again.
        OnlineSettings::SetForTests(s);
        C::instance().StartEventTimer();
    }
    // Defaults give an event with id 7 that is open for two days, 1 and 2 March, because the end
    // day itself is outside the window. Values stay strings, as in a downloaded settings text, so
    // malformed dates and ids can be passed too.
    static std::map<std::string, std::string> Event(const std::string& type, const std::string& value = "",
                                                    const std::string& id = "7",
                                                    const std::string& start = "20260301",
                                                    const std::string& end = "20260303") {
        return {{"event_type", type},
                {"event_start", start},
                {"event_end", end},
                {"event_id", id},
                {"event_value", value}};
    }
    // As a member it is built before SetUp() and destroyed after TearDown(), so the resets in both
    // run while the temporary data path is in place.
    testkit::ScopedDataPath data;
};

// Both bounds are exclusive: at exactly 00:00 of the start day the event is still closed, one
// second later it is open, and at 00:00 of the end day it is closed again.
TEST_F(ControllerTest, TheWindowRunsOnTheEventClockWithStrictBoundsInAnyDeviceZone) {
    struct Case {
        const char* what;
        std::int64_t utcMs;
        bool open;
    } cases[] = {
        {"exactly midnight of the start day", EventMs(20260301), false},
        {"one second after it", EventMs(20260301, 1), true},
        {"the last second of the day before the end", EventMs(20260303, -1), true},
        {"midnight of the end day", EventMs(20260303), false},
        {"a day later", EventMs(20260304), false},
    };
    // Offsets in minutes: UTC-5, UTC, UTC+8 and UTC+10. The expected answers are the same for all
    // four, since the device zone must not shift the window.
    for (int zone : {-300, 0, 480, 600}) {
        eng::Culture::setTimeZoneOffsetMinutes(zone);
        Settings(Event("SuperMysteryBox"));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", zone " + std::to_string(zone));
            // The clock moves without a new StartEventTimer(), so both getters have to compare the
            // window with the current time when they are called. From the second zone on, the
            // settings are even applied with the clock still on 4 March, after the end.
            eng::WallClock::setNowUtcMs(c.utcMs);
            EXPECT_EQ(C::instance().IsAnyEventEnabled(), c.open);
            EXPECT_EQ(C::instance().GetEnabledEventType(), c.open ? T::SuperMysteryBox : T::None);
        }
    }
}

// Unreadable values do not all act alike: a start that is no number leaves the window open from
// the beginning, while an end that is no number, or no real date, closes it.
TEST_F(ControllerTest, DatesTypesAndIdsReadAsTheServerWritesThem) {
    testkit::LogCapture log;
    struct Case {
        const char* what;
        std::map<std::string, std::string> settings;
        T enabled;
        const char* logged;
    } cases[] = {
        {"a name in lower case", Event("mysterypowerup"), T::MysteryPowerup, nullptr},
        {"the member's number", Event("5"), T::MysteryPowerup, nullptr},
        {"a name of no type", Event("Mystery"), T::None,
         "Wrong online setting: event_type \"Mystery\" names no event type"},
        {"no start opens the window from the beginning", Event("BiggerJackpot", "", "7", "x"),
         T::BiggerJackpot, nullptr},
        {"an end with dashes is no number", Event("BiggerJackpot", "", "7", "20260301", "2026-03-03"),
         T::None, nullptr},
        {"a 30th of February", Event("BiggerJackpot", "", "7", "20260301", "20260230"), T::None,
         "ChangeToTimeStamp error:20260230"},
        {"seven digits", Event("BiggerJackpot", "", "7", "20260301", "2026033"), T::None,
         "ChangeToTimeStamp error:2026033"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the clear, a warning logged by an earlier row could satisfy a later one.
        log.clear();
        Settings(c.settings);
        EXPECT_EQ(C::instance().GetEnabledEventType(), c.enabled);
        // A null text means that the row makes no claim about the log, not that the log must be
        // empty.
        if (c.logged) {
            EXPECT_TRUE(log.has(eng::LogLevel::Warning, c.logged));
        }
    }
    // A missing id reads as 0: a manager is made, but no kind is active with it.
    auto s = Event("SuperMysteryBox");
    // Shows the difference between the two getters: GetEnabledEventType() goes by type and window
    // and still names the event, while ActiveEventType() also applies the rule of the kind, which
    // id 0 fails.
    s.erase("event_id");
    Settings(s);
    EXPECT_EQ(C::instance().GetEnabledEventType(), T::SuperMysteryBox);
    EXPECT_EQ(C::ActiveEventType(), T::None);
    Settings(Event("WechatHongbao"));
    EXPECT_EQ(C::ActiveEventType(), T::None) << "the red-packet event has no manager";
    Settings(Event("RouteEvent"));
    EXPECT_EQ(C::ActiveEventType(), T::None) << "nor does the route event";
    // The date as a number, and the same calendar day as a time: midnight of a plain calendar value.
    EXPECT_EQ(C::ChangeToTimeStamp(std::int64_t{20260301}), 1772323200);
    // No UTC+8 offset is taken off here: 06:00 gives 1772323200 + 21600 = 1772344800. EventMs()
    // subtracts the offset itself to reach the real moment.
    EXPECT_EQ(C::GetUnixTimestamp(*Tovrik::DateTime::TryFromParts(2026, 3, 1, 6)), 1772323200.0 + 6 * 3600);
    log.clear();
    // Month 13 is refused with a warning and the result 0, so a caller can't tell a bad date from
    // the epoch by the value alone.
    EXPECT_EQ(C::ChangeToTimeStamp(std::int64_t{20261301}), 0);
    EXPECT_TRUE(log.has(eng::LogLevel::Warning, "ChangeToTimeStamp error:20261301"));
}

TEST_F(ControllerTest, EachKindFollowsItsActiveRuleAndNamesItsElement) {
    const CharacterType unique = Characters::GetUniqueCharacterInCurrentVersion();
    struct Case {
        const char* what;
        std::map<std::string, std::string> settings;
        // Runs after the player reset and before the settings are applied, so ownership and
        // switches are already set when the controller evaluates the event.
        std::function<void()> before;
        T active;
    } cases[] = {
        {"a board not owned is lent", Event("SpecialPowerBoard", "cloudBoard"), [] {}, T::SpecialPowerBoard},
        {"an owned board is no event", Event("SpecialPowerBoard", "cloudBoard"),
         [] { PlayerInfo::Instance().Boards().UnlockHoverboard(BoardType::cloudBoard, false); }, T::None},
        {"a board of no name", Event("SpecialPowerBoard", "noBoard"), [] {}, T::None},
        {"a returning character any case", Event("ExpiredLimitedCharacter", "LUCY"), [] {},
         T::ExpiredLimitedCharacter},
        {"an empty character day uses the version's", Event("CharacterDay", ""), [] {}, T::CharacterDay},
        {"a character day of no character", Event("CharacterDay", "nobody"), [] {}, T::None},
        {"id 0 stops every kind", Event("MysteryPowerup", "", "0"), [] {}, T::None},
        {"a negative id as well", Event("ExpiredLimitedBoard", "cloudBoard", "-4"), [] {}, T::None},
        // The build switches, off in every build, would show the returning kinds whatever holds.
        {"the switch shows an owned returning board", Event("ExpiredLimitedBoard", "cloudBoard"),
         [] {
             // An owned board normally ends the event, as the second row shows. Owning it here
             // proves that the switch overrides that rule.
             PlayerInfo::Instance().Boards().UnlockHoverboard(BoardType::cloudBoard, false);
             Globals::DEBUG_SHOW_EXPIRED_LIMITED_BOARD = true;
         },
         T::ExpiredLimitedBoard},
        {"the switch shows a returning character of id 0", Event("ExpiredLimitedCharacter", "lucy", "0"),
         [] { Globals::DEBUG_SHOW_EXPIRED_LIMITED_CHARACTER = true; }, T::ExpiredLimitedCharacter},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerInfo::Reset();
        c.before();
        Settings(c.settings);
        EXPECT_EQ(C::ActiveEventType(), c.active);
        // The switches are globals that the fixture does not reset. Left on, they would change the
        // result of later rows and tests.
        Globals::DEBUG_SHOW_EXPIRED_LIMITED_BOARD = Globals::DEBUG_SHOW_EXPIRED_LIMITED_CHARACTER = false;
    }
    PlayerInfo::Reset();
    Settings(Event("CharacterDay", "lucy"));
    bool found = false;
    // The static lookup and the manager answer differently for a character day: the lookup gives
    // the version's own character although the setting says lucy, while the manager returns the
    // lucy of the setting.
    EXPECT_EQ(C::GetEventElementType<CharacterType>(found), unique) << "the day features the version's own";
    EXPECT_TRUE(found);
    IEventManager* m = C::instance().GetActiveEventManager(T::CharacterDay);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetEventValue<CharacterType>(), CharacterType::lucy) << "the manager reads the setting";
    testkit::LogCapture log;
    // Asking a character event for a board yields an empty optional and a log line, not a
    // converted value.
    EXPECT_FALSE(m->GetEventValue<BoardType>().has_value());
    EXPECT_TRUE(log.contains("The current event does not contain a value of the specified type"));
    Settings(Event("BiggerJackpot"));
    log.clear();
    // This kind carries no element at all, and its message differs from the one for a mismatched
    // type above.
    EXPECT_FALSE(
        C::instance().GetActiveEventManager(T::BiggerJackpot)->GetEventValue<BoardType>().has_value());
    EXPECT_TRUE(log.contains("The BiggerJackpot Event does not contain a value of the specified type: "));
    Tovrik::Events::RouteEventManager route(T::RouteEvent, 3);
    // Enabling a route has no visible effect: the manager still reports that no route is available
    // and lists none.
    route.SetRouteAvailability(Tovrik::Events::RouteType::Default, true);
    EXPECT_FALSE(route.IsAnyRouteAvailable());
    EXPECT_TRUE(route.GetAvailableRoutes().empty());
    // TryGet() takes the pointer by reference and clears it on failure. It starts out non-null so
    // that the clearing can be seen.
    Tovrik::Events::RouteEventManager* rem = &route;
    EXPECT_FALSE(Tovrik::Events::RouteEventManager::TryGet(rem));
    EXPECT_EQ(rem, nullptr);
}

// Type and id together identify a manager. Repeating id 7 must return the same object, since a
// replacement would lose the state it holds, while id 8 or another type must not.
TEST_F(ControllerTest, TheManagerIsKeptForItsTypeAndIdAndReplacedForAnother) {
    Settings(Event("CharacterName", "", "7"));
    auto* first = C::instance().GetTypeOfActiveEventManager<CharacterNameEventManager>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(C::ActiveEventType(), T::CharacterName);
    Settings(Event("CharacterName", "", "7"));
    EXPECT_EQ(C::instance().GetTypeOfActiveEventManager<CharacterNameEventManager>(), first)
        << "a new download of the same event keeps the manager and its state";
    Settings(Event("CharacterName", "", "8"));
    EXPECT_NE(C::instance().GetTypeOfActiveEventManager<CharacterNameEventManager>(), nullptr);
    // The id is read instead of comparing addresses, because a new manager could be allocated
    // where the old one was.
    EXPECT_EQ(C::instance().GetActiveEventManager(T::CharacterName)->GetEventID(), 8);
    EXPECT_EQ(C::instance().GetActiveEventManager(T::SuperMysteryBox), nullptr) << "by type";
    testkit::LogCapture log;
    Settings(Event("SuperMysteryBox"));
    EXPECT_EQ(C::instance().GetTypeOfActiveEventManager<CharacterNameEventManager>(), nullptr);
    EXPECT_TRUE(
        log.contains("The type of specified manager could not be found: CharacterNameEventManager, "));
}

// The notices in the order the controller raises them, as the screens hear them.
struct Notices {
    // Declared before the connections, so it is destroyed after them and no callback can write to
    // a dead vector. The callbacks capture this, so the object must stay where it was created.
    std::vector<std::string> heard;
    eng::ScopedConnection a =
        C::OnTGEventChangedHandler().subscribeScoped([this] { heard.push_back("changed"); });
    eng::ScopedConnection b =
        C::OnTGEventStartedHandler().subscribeScoped([this] { heard.push_back("started"); });
    eng::ScopedConnection c =
        C::OnTGEventFinishedHandler().subscribeScoped([this] { heard.push_back("finished"); });
};

// Two clocks are at work: the window is judged by the wall clock, which the test sets by hand, and
// the timers count down in engine frames. Running frames does not move the wall clock, so the test
// advances both.
TEST_F(ControllerTest, NoticesComeInOrderAndTheTimersCountRealFramesOnly) {
    eng::Engine engine;
    C::ResetForTests();
    eng::WallClock::setNowUtcMs(EventMs(20260301, 3600));
    OnlineSettings::SetForTests(Event("SuperMysteryBox", "", "7", "20260301", "20260302"));
    // Subscribed before the first instance() call, because creating the controller already raises
    // notices.
    Notices n;
    // First launch during the event: its start was never recorded.
    C::instance();
    EXPECT_EQ(n.heard, (std::vector<std::string>{"changed", "started", "changed"}));
    n.heard.clear();
    // The start was recorded in the player's data by the first evaluation, so the same event is
    // not announced as started again.
    C::instance().StartEventTimer();
    EXPECT_EQ(n.heard, (std::vector<std::string>{"changed"})) << "a later launch in the same event";
    // 23 hours of the day are left; frames of 3 s count 1 s each (time in the background does not).
    n.heard.clear();
    // The window is one day long and the clock stands at 01:00, which leaves 24 - 1 = 23 hours, or
    // 82800 seconds.
    const double left = static_cast<double>(C::instance().TimeLeftInSeconds());
    EXPECT_EQ(left, 23 * 3600);
    // Thirty seconds of frames count as ten because of the cap of one second per frame.
    for (int i = 0; i < 10; ++i) engine.runFrame(3.0);
    EXPECT_TRUE(n.heard.empty());
    // The clock reaches the end day; a resume restarts the timers from it, and the finish fires at once
    // after the next frames.
    eng::WallClock::setNowUtcMs(EventMs(20260302, -2));
    UIScreenController::OnApplicationResumed().invoke();
    // Drops what the resume itself raised, so that the list below holds just the notices of the
    // expiring timer.
    n.heard.clear();
    // The wall clock has to pass the end before the frames run. The timer was restarted with two
    // seconds left, which the four one-second frames cover.
    eng::WallClock::setNowUtcMs(EventMs(20260302, 1));
    for (int i = 0; i < 4; ++i) engine.runFrame(1.0);
    EXPECT_EQ(n.heard, (std::vector<std::string>{"changed", "finished"}));
    EXPECT_EQ(C::ActiveEventType(), T::None) << "the type reads None before the finished notice";
    // The engine is a local and is gone before TearDown() runs, so the controller is reset here
    // while the engine still exists.
    C::ResetForTests();
}

TEST_F(ControllerTest, AFutureStartFiresAfterItsRealTimeAndIsRecorded) {
    eng::Engine engine;
    C::ResetForTests();
    // Ten seconds before the window opens, so the first evaluation raises a changed notice but no
    // started one.
    eng::WallClock::setNowUtcMs(EventMs(20260301, -10));
    OnlineSettings::SetForTests(Event("BiggerJackpot", "", "9", "20260301", "20260303"));
    Notices n;
    C::instance();
    EXPECT_EQ(n.heard, (std::vector<std::string>{"changed"}));
    for (int i = 0; i < 9; ++i) engine.runFrame(1.0);
    EXPECT_EQ(n.heard.size(), 1u) << "nine seconds of ten";
    // One second past midnight, because the start bound is exclusive and at exactly midnight the
    // event would still be closed.
    eng::WallClock::setNowUtcMs(EventMs(20260301, 1));
    // Nine seconds are already counted, so the first of these frames reaches the ten and the
    // others leave room for rounding.
    for (int i = 0; i < 3; ++i) engine.runFrame(1.0);
    EXPECT_EQ(n.heard, (std::vector<std::string>{"changed", "changed", "started"}));
    EXPECT_EQ(C::ActiveEventType(), T::BiggerJackpot);
    // The start is stored in seconds of the event clock, not UTC: 1772294401 + 28800 = 1772323201.
    EXPECT_EQ(PlayerInfo::Instance().Events().lastTimeAnEventWasStarted(),
              EventMs(20260301, 1) / 1000 + 8 * 3600);
    C::ResetForTests();
}

TEST_F(ControllerTest, EveryEndOfASettingsDownloadRestartsTheTimers) {
    eng::Engine engine;
    testkit::HttpStub stub;
    // Has to be set before the download starts, so that the request goes to the local stub.
    Globals::BaseUrlOverride = stub.url();
    C::ResetForTests();
    // Created before the notices are subscribed, so its first evaluation stays out of the list and
    // what is heard comes from the downloads.
    C::instance();
    Notices n;
    const std::string body =
        "[event_type]BiggerJackpot\n[event_start]20260301\n[event_end]20260303\n[event_id]4";
    // The reply is the checksum of the body on the first line, then the body itself, one
    // [key]value pair per line.
    stub.route("/game/onlinesettings", {200, SocialManager::GetChecksum(body) + "\n" + body});
    OnlineSettings::instance().DownloadNow();
    // One limit of 20 seconds for both downloads together: the second loop below gets what the
    // first has left.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (OnlineSettings::instance().isDownloading() && std::chrono::steady_clock::now() < deadline) {
        // The download advances with the engine's frames, so waiting without running them would
        // not let it finish here.
        engine.runFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    engine.runFrame();
    EXPECT_EQ(C::ActiveEventType(), T::BiggerJackpot);
    EXPECT_EQ(n.heard, (std::vector<std::string>{"changed", "started", "changed"}));
    // A failed attempt runs the hook too: the same event, one changed notice.
    n.heard.clear();
    // The failed reply leaves the earlier settings in force. Event 4 is already recorded as
    // started, so the re-evaluation has nothing but a change to announce.
    stub.route("/game/onlinesettings", {500, ""});
    OnlineSettings::instance().DownloadNow();
    while (OnlineSettings::instance().isDownloading() && std::chrono::steady_clock::now() < deadline) {
        engine.runFrame();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    EXPECT_EQ(n.heard, (std::vector<std::string>{"changed"}));
    // The override is a global that outlives the stub, so it is put back before the stub's address
    // goes dead.
    Globals::BaseUrlOverride = testkit::kNoGameServer;
    C::ResetForTests();
}

TEST_F(ControllerTest, TextsFollowTheTypeAndTheOverrides) {
    Settings(Event("BiggerJackpot"));
    std::string a, b;
    C::GetCurrentEventPopupTitle(a, b);
    // The expected texts come from the same string table by key, so the checks do not depend on
    // the wording or the language.
    EXPECT_EQ(a, Strings::Get(std::string_view("BIGGERJACKPOT_FIRSTTILE")));
    EXPECT_EQ(b, Strings::Get(std::string_view("BIGGERJACKPOT_SECONDTITLE")));
    EXPECT_EQ(C::GetCurrentEventButtonName(), Strings::Get(std::string_view("TGEVENT_BIGGER_JACKPOT")));
    auto s = Event("ExpiredLimitedCharacter", "lucy");
    // The two overrides are treated differently for a returning character: the title is taken from
    // the settings, while the description is built from the character's own name and the override
    // is dropped.
    s["event_popup_title_first"] = "[FF0000]Back[-]";
    s["event_popup_description_second"] = "ignored for a returning character";
    Settings(s);
    C::GetCurrentEventPopupTitle(a, b);
    EXPECT_EQ(a, "[FF0000]Back[-]") << "kept as written, markup and all";
    C::GetCurentEventPopupDescription(a, b);
    EXPECT_NE(a.find(Strings::Get(Characters::Find(CharacterType::lucy)->name)), std::string::npos);
    EXPECT_NE(b, "ignored for a returning character");
    EXPECT_EQ(C::GetCurrentEventButtonName(), "") << "no button name for a returning character";
    EXPECT_TRUE(C::isEventCharacter(CharacterType::lucy));
    // With no settings there is no event: the title falls back to a general text and the time left
    // is 0, not negative.
    Settings({});
    C::GetCurrentEventPopupTitle(a, b);
    EXPECT_EQ(a, Strings::Get(std::string_view("EVENTS_POPUP_HOURS_DURATION")));
    EXPECT_EQ(C::instance().TimeLeftInSeconds(), 0);
}

// The restore acts when the event is over, the lent board is still selected and the player does
// not own it. Just the first row meets all three and falls back to the normal board.
TEST_F(ControllerTest, TheLentBoardIsTakenBackAfterTheEventButNeverOneThePlayerOwns) {
    struct Case {
        const char* what;
        bool buyDuringEvent;
        bool switchBoard;
        BoardType after;
        bool ownedAfter;
    } cases[] = {
        {"lent and given back", false, false, BoardType::normal, false},
        {"bought during the event", true, false, BoardType::cloudBoard, true},
        {"switched away meanwhile", false, true, BoardType::starboard, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerInfo::Reset();
        PlayerInfo& p = PlayerInfo::Instance();
        // The previous round left the clock on 4 March, so it must return to the window before the
        // settings are applied, or no event would be active to lend a board.
        eng::WallClock::setNowUtcMs(EventMs(20260301, 3600));
        Settings(Event("SpecialPowerBoard", "cloudBoard"));
        ASSERT_EQ(C::ActiveEventType(), T::SpecialPowerBoard);
        C::instance().LendEventBoard();
        p.Boards().currentHoverboard(BoardType::cloudBoard);
        C::instance().CurrentEventHasBeenTriedNow();
        EXPECT_TRUE(C::instance().HasTheCurrentEventBeenTried());
        // Called on purpose while the event runs: it must neither take the board nor use up the
        // pending restore, which the second call below still needs.
        C::RestoreBoardAfterEventIfNeeded();
        EXPECT_EQ(p.Boards().currentHoverboard(), BoardType::cloudBoard) << "still running: nothing happens";
        if (c.buyDuringEvent) p.Boards().UnlockHoverboard(BoardType::cloudBoard, false);
        if (c.switchBoard) p.Boards().currentHoverboard(BoardType::starboard);
        // Past the end on 3 March. The controller is then re-evaluated before the restore, which
        // has to see that the event is over.
        eng::WallClock::setNowUtcMs(EventMs(20260304));
        C::instance().StartEventTimer();
        C::RestoreBoardAfterEventIfNeeded();
        EXPECT_EQ(p.Boards().currentHoverboard(), c.after);
        EXPECT_EQ(p.Boards().isHoverboardUnlocked(BoardType::cloudBoard), c.ownedAfter);
        // The pending mark is cleared in all three rows, also where the board was kept, so a later
        // call will not take anything back.
        EXPECT_FALSE(p.Events().shouldRestoreAfterEvent());
    }
    // An event with the same end date counts as tried, whatever its id.
    Settings(Event("SpecialPowerBoard", "starboard", "99"));
    eng::WallClock::setNowUtcMs(EventMs(20260301, 3600));
    // The settings were applied with the clock still on 4 March, so the event is evaluated again
    // now that the time is inside its window.
    C::instance().StartEventTimer();
    EXPECT_TRUE(C::instance().HasTheCurrentEventBeenTried());
}

}  // namespace
