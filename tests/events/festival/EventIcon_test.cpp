// The egg hunt over the profile's egg counter and the egg board's price, and the events button's wiggle:
// a running event not looked at (a new type, or the same type unseen for five days) wiggles it, and
// showing the event's popup stops it and records the type and the time.
#include "events/festival/EventIcon.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/text/CDateTime.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "testkit/ScheduledEvent.h"
#include "testkit/TempDir.h"
#include "ui/framework/UIScreenController.h"

namespace {

using Egg = EggHuntManager;
using W = EventIconWiggleController;

// The egg counter and the owned boards both live in the profile, so resetting the profile is
// enough to isolate these tests.
class EggHuntTest : public ::testing::Test {
  protected:
    void SetUp() override { PlayerInfo::Reset(); }
    void TearDown() override { PlayerInfo::Reset(); }
    testkit::ScopedDataPath data;
};

TEST_F(EggHuntTest, TheEggBoardIsUnlockedOnceTheEggsReachItsPrice) {
    const int needed = Egg::GetMaximumNumberOfEggs();
    // A price above 1 keeps the row one egg short apart from the row without eggs.
    ASSERT_GT(needed, 1) << "the egg board's catalogue price";
    struct Case {
        const char* what;
        int eggs;
        bool owned, canUnlock;
    } cases[] = {
        {"no eggs", 0, false, false},
        {"one egg short", needed - 1, false, false},
        {"just enough", needed, false, true},
        {"more than enough", needed + 3, false, true},
        {"enough, already owned", needed, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerInfo::Reset();
        PlayerInfo& p = PlayerInfo::Instance();
        p.Collect().amountOfSeasonalEggs(c.eggs);
        if (c.owned) p.Boards().UnlockHoverboard(Egg::HOVERBOARDTYPE, false);
        EXPECT_EQ(Egg::GetCurrentNumberOfEggs(), c.eggs);
        EXPECT_EQ(Egg::CanUnlockEgg(), c.canUnlock);
        // The question has to come before the attempt: a successful attempt makes the board owned,
        // after which CanUnlockEgg would answer false.
        EXPECT_EQ(Egg::TryToUnlockEggBoard(), c.canUnlock);
        // The board is owned afterwards if it was owned before or could be unlocked now, and in no
        // other case.
        EXPECT_TRUE(p.Boards().isHoverboardUnlocked(Egg::HOVERBOARDTYPE) == (c.owned || c.canUnlock));
        // The second attempt fails in all rows: in the first two the eggs are still too few, in
        // the others the board is owned by now.
        EXPECT_FALSE(Egg::TryToUnlockEggBoard()) << "the board is had once";
    }
}

TEST_F(EggHuntTest, ThePickedUpEggThatReachesThePriceUnlocksTheBoardBeforeTheCountIsAnnounced) {
    PlayerInfo& p = PlayerInfo::Instance();
    const int needed = Egg::GetMaximumNumberOfEggs();
    // One egg below the price, so the first pick-up reaches it and the second goes one beyond:
    // needed - 1 + 2 is needed + 1.
    p.Collect().amountOfSeasonalEggs(needed - 1);
    // Ownership is noted at the moment of each announcement. The first entry is true only if the
    // unlock comes before the signal, so a listener that redraws on it already sees the board.
    std::vector<bool> ownedWhenAnnounced;
    eng::ScopedConnection heard = Egg::EggCountUpdated().subscribeScoped(
        [&] { ownedWhenAnnounced.push_back(p.Boards().isHoverboardUnlocked(Egg::HOVERBOARDTYPE)); });
    Egg::EggPickedUp();
    Egg::EggPickedUp();
    EXPECT_EQ(Egg::GetCurrentNumberOfEggs(), needed + 1) << "eggs still count after the unlock";
    EXPECT_EQ(ownedWhenAnnounced, (std::vector<bool>{true, true}));
}

// UTC milliseconds of 2026-03-01 12:00.
constexpr std::int64_t kNowMs = 1772366400000;

// These tests run with a fixed clock, so the age of a stored time is exact and the written time
// can be compared as text.
class WiggleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        PlayerInfo::Reset();
        OnlineSettings::ResetForTests();
        TGEventsManagerController::ResetForTests();
        UIScreenController::ResetForTests();
        eng::WallClock::setNowUtcMs(kNowMs);
    }
    void TearDown() override {
        TGEventsManagerController::ResetForTests();
        OnlineSettings::ResetForTests();
        UIScreenController::ResetForTests();
        // The override is process-wide; left in place, it would freeze the time for later tests
        // too.
        eng::WallClock::clearOverride();
        PlayerInfo::Reset();
    }
    // The world owns the node and the component, so the reference is good as long as the fixture's
    // engine lives.
    W& Icon() { return engine.world().create("EventsButton").add<W>(); }
    // Writes the same two preferences that showing the popup writes, with the time moved back by
    // the given number of seconds.
    static void Seen(const std::string& type, std::int64_t secondsAgo) {
        eng::Prefs::setString(W::LAST_EVENT_TYPE_SHOWN_KEY, type);
        const Tovrik::DateTime at = Tovrik::CDateTime::UtcNow() - Tovrik::TimeSpan::FromSeconds(secondsAgo);
        eng::Prefs::setString(W::LAST_EVENT_SHOWN_TIMESTAMP_KEY, ProfileClock::GeneralDateTime(at));
    }
    testkit::ScopedDataPath data;
    eng::Engine engine;
};

// The limit of five days is inclusive: an age of 432000 seconds wiggles again, while 428400, an
// hour less, does not.
TEST_F(WiggleTest, ARunningEventWigglesUntilItsTypeWasSeenWithinFiveDays) {
    testkit::ScheduleEvent(TGEventType::BiggerJackpot);
    constexpr std::int64_t day = 86400;
    struct Case {
        const char* what;
        std::string seenType;
        std::int64_t secondsAgo;
        bool wiggles;
    } cases[] = {
        {"never seen", "", 0, true},
        {"another type seen just now", "SuperMysteryBox", 0, true},
        {"the same type seen just now", "BiggerJackpot", 0, false},
        {"the same type seen 4 days 23 hours ago", "BiggerJackpot", 5 * day - 3600, false},
        {"the same type seen 5 days ago", "BiggerJackpot", 5 * day, true},
    };
    W& icon = Icon();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One icon serves all rows. Clearing the preferences keeps a row from seeing the one
        // before, and going from a wiggling row to a resting one shows that the check also stops a
        // wiggle.
        eng::Prefs::deleteAll();
        if (!c.seenType.empty()) Seen(c.seenType, c.secondsAgo);
        icon.CheckForUnseenEventPopup();
        EXPECT_EQ(icon.IsWiggling(), c.wiggles);
    }
    eng::Prefs::deleteAll();
    eng::Prefs::setString(W::LAST_EVENT_TYPE_SHOWN_KEY, "BiggerJackpot");
    icon.CheckForUnseenEventPopup();
    EXPECT_TRUE(icon.IsWiggling()) << "a type seen without a time counts as never seen";
}

TEST_F(WiggleTest, ShowingTheEventsPopupStopsTheWiggleAndRecordsTypeAndTime) {
    W& icon = Icon();
    icon.CheckForUnseenEventPopup();
    EXPECT_FALSE(icon.IsWiggling()) << "no event, no wiggle";
    // The signal is raised by hand with the popup's name, so no popup has to be built.
    UIScreenController::OnPopupShown().invoke(std::string("EventsPopup"));
    EXPECT_FALSE(eng::Prefs::hasKey(W::LAST_EVENT_TYPE_SHOWN_KEY)) << "no event, nothing stored";

    testkit::ScheduleEvent(TGEventType::SuperMysteryBox);
    // No check is called between the start of the event and this line, so the icon has to react to
    // the start by itself.
    EXPECT_TRUE(icon.IsWiggling()) << "a new event wiggles at once";
    // Reads the z part of the icon's local rotation, in either direction, with a small tolerance
    // for rounding.
    const auto turned = [&] { return std::abs(icon.node().xform().localRotation().z) > 1e-4f; };
    // Four frames at 60 per second are about 0.07 seconds, enough for the icon to leave its
    // upright position.
    for (int i = 0; i < 4; ++i) engine.runFrame(1.0 / 60);
    EXPECT_TRUE(turned()) << "the icon wiggles";
    UIScreenController::OnPopupShown().invoke(std::string("SettingsPopup"));
    EXPECT_TRUE(icon.IsWiggling()) << "another popup";
    UIScreenController::OnPopupShown().invoke(std::string("EventsPopup"));
    EXPECT_FALSE(icon.IsWiggling());
    for (int i = 0; i < 4; ++i) engine.runFrame(1.0 / 60);
    EXPECT_FALSE(turned()) << "the icon rests upright";
    EXPECT_EQ(eng::Prefs::getString(W::LAST_EVENT_TYPE_SHOWN_KEY), "SuperMysteryBox");
    // Month comes first, then day and year, in UTC. The exact second is only predictable because
    // the clock is fixed.
    EXPECT_EQ(eng::Prefs::getString(W::LAST_EVENT_SHOWN_TIMESTAMP_KEY), "03/01/2026 12:00:00");
    icon.CheckForUnseenEventPopup();
    EXPECT_FALSE(icon.IsWiggling()) << "seen";

    testkit::ScheduleEvent(TGEventType::BiggerJackpot);
    EXPECT_TRUE(icon.IsWiggling()) << "another type started";
    // Deactivating the node both stops the wiggle and ends the listening.
    icon.node().activate(false);
    EXPECT_FALSE(icon.IsWiggling()) << "a hidden icon stops";
    UIScreenController::OnPopupShown().invoke(std::string("CharacterNameEventPopup"));
    // BiggerJackpot is running now, so a record made by the hidden icon would have replaced this
    // older type.
    EXPECT_EQ(eng::Prefs::getString(W::LAST_EVENT_TYPE_SHOWN_KEY), "SuperMysteryBox")
        << "a hidden icon no longer listens";
}

}  // namespace
