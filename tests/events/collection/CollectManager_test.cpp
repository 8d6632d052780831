// The permanent collect sets on the real profile: the three-set table and the current set, visibility,
// the daily limit and the set's target, banking at game over and the reset by server day.
#include "events/collection/CollectManager.h"

#include <gtest/gtest.h>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoFile.h"
#include "meta/profile/ProfileFixture.h"
#include "meta/profile/ProfileKeyTable.h"
#include "testkit/Lookups.h"

namespace {

using B = Rovurirediz::BoardType;

class CollectSetsTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // The backups these grants start go nowhere: the game server is a closed loopback port.
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        CollectManager::ResetForTests();
        OnlineSettings::SetForTests({{"Collect", "true"}});
        Globals::hasSIM = true;
    }
    void TearDown() override {
        CollectManager::ResetForTests();
        OnlineSettings::SetForTests({});
        Globals::hasSIM.Unpin();
        ProfileTest::TearDown();
    }
    static PlayerInfoCollect& Collect() { return PlayerInfo::Instance().Collect(); }
    static void Own(B b) { PlayerInfo::Instance().Boards().UnlockHoverboard(b, false); }
    static void OwnPirates() {
        PlayerInfo::Instance().Collection().CollectToken(Characters::CharacterType::Pirates, 1, false, false);
    }
    // Picks up n items of the current set as the track's item does, while the rule allows it.
    static int PickUpWhileAllowed(int n) {
        int taken = 0;
        for (int i = 0; i < n && CollectManager::CanPickupCollect(); ++i, ++taken)
            CollectManager::OnItemPickedUp();
        return taken;
    }
};

}  // namespace

// The table's order decides the current set: the first whose reward is not owned, also further down when
// one was obtained elsewhere; the last index once everything is owned. Targets come from the catalogue.
TEST_F(CollectSetsTest, TheCurrentSetIsTheFirstNotOwnedInTableOrder) {
    ASSERT_EQ(CollectManager::CollectList().size(), CollectManager::kCollectListSize);
    EXPECT_EQ(CollectManager::GetCurrentCollectItemIndex(), 0);
    EXPECT_EQ(CollectManager::GetCurrentCollectItemTotalNum(), 12);
    EXPECT_EQ(CollectManager::GetCurrentCollectItemPrefabGame(), "Prefabs/Collect/charmBoardItem");
    EXPECT_TRUE(CollectManager::IsShowingFirstElement());
    Own(B::chuangBoard01);  // obtained elsewhere: skipped later
    Own(B::charmBoard);
    EXPECT_EQ(CollectManager::GetCurrentCollectItemIndex(), 2);
    EXPECT_EQ(CollectManager::GetCurrentCollectItemTotalNum(), 36);
    EXPECT_TRUE(CollectManager::IsShowingLastElement());
    EXPECT_EQ(CollectManager::CanCollectList().size(), 1u);
    OwnPirates();
    EXPECT_EQ(CollectManager::GetCurrentCollectItemIndex(), 2);
    EXPECT_FALSE(CollectManager::CanCollect());
    EXPECT_FALSE(CollectManager::CanShowCollect());
    EXPECT_FALSE(CollectManager::CanPickupCollect());
}

TEST_F(CollectSetsTest, TheSetsShowOnlyWithTheSwitchAndASimCard) {
    const struct {
        const char* name;
        bool on, sim, shows;
    } cases[] = {
        {"both", true, true, true}, {"switch off", false, true, false}, {"no SIM", true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OnlineSettings::SetForTests({{"Collect", c.on ? "true" : "false"}});
        Globals::hasSIM = c.sim;
        EXPECT_EQ(CollectManager::CanShowCollect(), c.shows);
        EXPECT_EQ(CollectManager::CanPickupCollect(), c.shows);
    }
}

// Spawning stops at the daily limit of 10 with today's banked pickups counted, and at the set's target
// even when the day allows more.
TEST_F(CollectSetsTest, PickupsStopAtTheDailyLimitOrTheSetsTarget) {
    Collect().PickupCollectNumPerDay(7);
    EXPECT_EQ(PickUpWhileAllowed(10), 3);
    CollectManager::ResetForTests();
    Collect().PickupCollectNumPerDay(0);
    Collect().CollectItem(0, 10);  // two short of the first board's 12
    EXPECT_EQ(PickUpWhileAllowed(10), 2);
}

// Game over banks the run's pickups once: today's count, the set's count, the profile on disk with its
// data version raised; a second call has nothing left to bank.
TEST_F(CollectSetsTest, BankingAtGameOverSavesOnceAndRaisesTheDataVersion) {
    CollectManager::OnItemPickedUp();
    CollectManager::OnItemPickedUp();
    const int version = PlayerInfo::Instance().DataVersionId();
    CollectManager::SaveCurrentItemNum();
    CollectManager::SaveCurrentItemNum();
    EXPECT_EQ(CollectManager::PickupNumPerPlay(), 0);
    EXPECT_EQ(Collect().PickupCollectNumPerDay(), 2);
    EXPECT_EQ(Collect().GetCollectedNum(0), 2);
    EXPECT_EQ(PlayerInfo::Instance().DataVersionId(), version + 1);
    PlayerInfo::Reset();
    PlayerInfo::Instance().Load();
    EXPECT_EQ(PlayerInfo::Instance().Collect().GetCollectedNum(0), 2);
    EXPECT_EQ(PlayerInfo::Instance().Collect().PickupCollectNumPerDay(), 2);
}

// The daily count resets when the server day lies at least one calendar day after the stored one; a
// stored day later than the server's, in this year or a later one, is no new day.
TEST_F(CollectSetsTest, TheDailyCountResetsOnALaterServerDay) {
    const auto day = [](int y, int m, int d, int h = 12) {
        return *Tovrik::DateTime::TryFromParts(y, m, d, h);
    };
    const struct {
        const char* name;
        const char* stored;
        Tovrik::DateTime server;
        bool reset;
    } cases[] = {
        {"the same day", "05/05/2024", day(2024, 5, 5, 23), false},
        {"the next day", "05/05/2024", day(2024, 5, 6), true},
        {"a new year", "12/31/2023", day(2024, 1, 1), true},
        {"a stored day later in the year", "05/07/2024", day(2024, 5, 5), false},
        {"a stored day in a later year", "01/02/2025", day(2024, 5, 5), false},
        {"the general form of the same day", "05/05/2024 08:00:00", day(2024, 5, 5), false},
        {"an unreadable day", "yesterday", day(2024, 5, 5), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Collect().PickupCollectItemDate(c.stored);
        Collect().PickupCollectNumPerDay(6);
        CollectManager::CheckTodayPickupNumTotal(c.server);
        EXPECT_EQ(Collect().PickupCollectNumPerDay(), c.reset ? 0 : 6);
        if (c.reset) {
            EXPECT_EQ(Collect().PickupCollectItemDate(), ProfileClock::ShortDate(c.server));
        }
    }
}

// Without a server date (the setting absent, or a text that is not a date) the day is unknown: the
// front screen's visits change nothing, so the daily limit holds.
TEST_F(CollectSetsTest, AnUnknownServerDayKeepsTheDailyCount) {
    for (const char* setting : {"", "not a date"}) {
        SCOPED_TRACE(setting);
        if (*setting)
            OnlineSettings::SetForTests({{"Collect", "true"}, {"share_systime", setting}});
        else
            OnlineSettings::SetForTests({{"Collect", "true"}});
        Collect().PickupCollectItemDate("05/05/2024");
        Collect().PickupCollectNumPerDay(10);
        for (int visit = 0; visit < 3; ++visit) CollectManager::CheckTodayPickupNumTotal();
        EXPECT_EQ(Collect().PickupCollectNumPerDay(), 10);
        EXPECT_EQ(Collect().PickupCollectItemDate(), "05/05/2024");
        EXPECT_FALSE(CollectManager::CanPickupCollect()) << "the day's ten are taken";
    }
    // Once the server's date is known again, a new day resets as before.
    OnlineSettings::SetForTests({{"Collect", "true"}, {"share_systime", "05/06/2024"}});
    CollectManager::CheckTodayPickupNumTotal();
    EXPECT_EQ(Collect().PickupCollectNumPerDay(), 0);
}

// A stored list longer than the table (an older build kept six sets) is read up to the three sets.
TEST_F(CollectSetsTest, ALongerStoredListIsReadUpToTheTable) {
    ProfileKeyTable t = PlayerInfoFile::BuildKeyTable(PlayerInfo::Instance());
    t.Set(ProfileKey::CollectedItemNum, "4,5,6,7,8,9");
    PlayerInfoFile::ApplyKeyTable(PlayerInfo::Instance(), t);
    EXPECT_EQ(Collect().GetCollectedNum(0), 4);
    EXPECT_EQ(Collect().GetCollectedNum(2), 6);
    EXPECT_EQ(Collect().GetCollectedNum(3), 0);
    EXPECT_EQ(PlayerInfo::Instance()._collectedItemNumList.size(), CollectManager::kCollectListSize);
}
