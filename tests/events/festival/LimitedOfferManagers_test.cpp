// The limited character offer's window, countdowns and front button against the online settings and a
// driven clock; a countdown's end reaches a screen that subscribed after it started.
#include "events/festival/LimitedOfferManagers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/platform/Culture.h"
#include "engine/platform/WallClock.h"
#include "framework/text/ProfileClock.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "testkit/TempDir.h"

namespace {

// The settings hold their times as text, so a window is written in this form: 2026-01-01 00:00:00
// takes 19 characters, well within the buffer. Fractions of a second are dropped, which leaves the
// window's bounds on whole seconds.
std::string Iso(Tovrik::DateTime t) {
    char iso[32];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02d %02d:%02d:%02d", t.Year(), t.Month(), t.Day(), t.Hour(),
                  t.Minute(), t.Second());
    return iso;
}

class LimitedOfferTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerInfo::Reset();
        OnlineSettings::ResetForTests();
        // With the clock set here and the offset at zero, local time equals UTC: Window(-60, 3600)
        // then writes a start of 2025-12-31 23:59:00 and an end of 2026-01-01 01:00:00.
        eng::WallClock::setNowUtcMs(1767225600000);  // 2026-01-01 00:00 UTC
        eng::Culture::setTimeZoneOffsetMinutes(0);
        LimitedCharacterPopupManager::ResetForTests();
        LimitedBoardPopupManager::ResetForTests();
    }
    void TearDown() override {
        LimitedCharacterPopupManager::ResetForTests();
        LimitedBoardPopupManager::ResetForTests();
        OnlineSettings::ResetForTests();
        eng::WallClock::clearOverride();
        eng::Culture::reset();
        PlayerInfo::Reset();
    }
    // The offered character's window from `startIn` to `endIn` seconds from now (local time).
    static void Window(int startIn, int endIn) {
        // The keys end in the name of whichever character is current, so the tests don't depend on
        // one particular character.
        const std::string c(NameOf(LimitedCharacterPopupManager::currentCharacter()));
        const Tovrik::DateTime now = ProfileClock::NowLocal();
        OnlineSettings::SetForTests(
            {{"LimitedCharAndBoard", "true"},
             {"character_starttime_" + c, Iso(now + Tovrik::TimeSpan::FromSeconds(startIn))},
             {"character_expiretime_" + c, Iso(now + Tovrik::TimeSpan::FromSeconds(endIn))}});
    }
    // As a member it is built before SetUp and destroyed after TearDown, so both profile resets
    // run while this path is in place.
    testkit::ScopedDataPath data;
};

TEST_F(LimitedOfferTest, TheWindowHasStrictBoundsAndTheCharactersButtonComesFirst) {
    Window(-60, 3600);
    EXPECT_TRUE(LimitedCharacterPopupManager::IsCharacterAvailable());
    EXPECT_TRUE(LimitedCharacterPopupManager::ShouldButtonBeVisible());
    EXPECT_FALSE(LimitedBoardPopupManager::ShouldButtonBeVisible()) << "one limited button at a time";
    // The clock stands on a whole second, so the start written here equals the current time
    // exactly.
    Window(0, 3600);
    EXPECT_FALSE(LimitedCharacterPopupManager::IsCharacterAvailable()) << "the start itself is outside";
    const std::string c(NameOf(LimitedCharacterPopupManager::currentCharacter()));
    OnlineSettings::SetForTests({{"LimitedCharAndBoard", "true"}, {"character_expiretime_" + c, "disabled"}});
    EXPECT_FALSE(LimitedCharacterPopupManager::IsCharacterAvailable()) << "a disabled offer";
    Window(-60, 3600);
    // SetForTests replaces the settings as a whole: leaving LimitedCharAndBoard out of this map is
    // what turns the switch off.
    OnlineSettings::SetForTests({{"character_starttime_" + c, "2020-01-01"}});
    EXPECT_FALSE(LimitedCharacterPopupManager::ShouldButtonBeVisible()) << "the online switch is off";
}

TEST_F(LimitedOfferTest, CountdownsAnnounceTheWindowToLateSubscribersInRealTime) {
    eng::Engine engine;
    Window(10, 30);
    // Reset once the window is set, so that the instance made on the next line begins its
    // countdowns from these 10 and 30 seconds.
    LimitedCharacterPopupManager::ResetForTests();
    const OfferCountdowns& timers = LimitedCharacterPopupManager::Instance().Countdowns();
    ASSERT_TRUE(timers.start.running);
    EXPECT_NEAR(timers.start.timeLeft, 10, 1e-6);
    EXPECT_NEAR(timers.expiry.timeLeft, 30, 1e-6);
    // Declared ahead of the connections that capture them by reference, so the counters outlive
    // both.
    int started = 0, expired = 0;
    // Subscribed after the countdowns began: they raise the events as they stand when they end.
    auto a =
        LimitedCharacterPopupManager::OnLimitedCharacterStartedHandler().subscribeScoped([&] { ++started; });
    auto b =
        LimitedCharacterPopupManager::OnLimitedCharacterExpiredHandler().subscribeScoped([&] { ++expired; });
    for (int i = 0; i < 10; ++i) engine.runFrame(1.0);
    EXPECT_EQ(started, 0) << "the character's countdown counts one second more";
    // About eleven seconds of real frames (the first frames make the tracker and measure nothing).
    for (int i = 0; i < 5; ++i) engine.runFrame(1.0);
    EXPECT_EQ(started, 1);
    // Some of the fifteen frames so far measured nothing, but forty more at one second each are
    // enough by themselves to pass the expiry's thirty.
    for (int i = 0; i < 40; ++i) engine.runFrame(5.0);
    EXPECT_EQ(started, 1) << "once";
    EXPECT_EQ(expired, 1) << "frames of five seconds count one each, and once";
}

}  // namespace
