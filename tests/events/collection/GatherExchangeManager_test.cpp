// Gather-and-exchange on the real profile: the strict exchange order with its grants, each paid once
// through the reward keeper; the daily limit and the share bonus; the reset on a new activity; the backup
// record's restore rule.
#include "events/collection/GatherExchangeManager.h"

#include <gtest/gtest.h>

#include "data/store/Globals.h"
#include "engine/net/Reach.h"
#include "events/activities/SpecificActivity.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/ProfileFixture.h"
#include "testkit/Lookups.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/UIScreenController.h"

namespace {

class GatherExchangeTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // The backups these grants start go nowhere: the game server is a closed loopback port.
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        GatherExchangeManager::ResetForTests();
        RewardManager::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        CelebrationPopup::onClose = nullptr;
        reach_ = net::ReachPolicy::current();
        net::ReachPolicy::set(net::Reach::LoopbackOnly);
        SpecificActivitySystem a;
        a.sortId = 15;
        a.gameId = 7;
        a.activityTitle = "Cakes";
        a.activityStartTime = *Tovrik::DateTime::TryFromParts(2024, 5, 1);
        a.activityEndTime = *Tovrik::DateTime::TryFromParts(2024, 5, 4, 12);
        SpecificActivity::listActivitySystem = {a};
        SpecificActivity::Instance().serverTime = *Tovrik::DateTime::TryFromParts(2024, 5, 5, 9);
    }
    void TearDown() override {
        SpecificActivity::listActivitySystem.clear();
        GatherExchangeManager::ResetForTests();
        RewardManager::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        CelebrationPopup::onClose = nullptr;
        net::ReachPolicy::set(reach_);
        ProfileTest::TearDown();
    }
    using M = GatherExchangeManager;
    net::Reach reach_ = net::Reach::LoopbackOnly;
    static int Banners(UIScreenController::SlideInType type) {
        int n = 0;
        for (auto t : UIScreenController::detachedSlideInTypes()) n += t == type ? 1 : 0;
        return n;
    }
};

}  // namespace

// The prizes go strictly in table order: a prize that is not next does nothing, too few items only tip
// (once in 3 seconds), each exchange spends its cost, moves the position on disk before the prize is
// queued, and reopens the list after the celebration; the last one ends gathering and shares.
TEST_F(GatherExchangeTest, ExchangesFollowTheTableOrderAndPayEachPrizeOnce) {
    EXPECT_TRUE(M::HasActivity());  // a day after its end it still runs
    M::AddCollectNum(67, true);
    const struct {
        int position;
        int cost;
        CelebrationRewardType type;
        int amount;
    } table[] = {{0, 3, CelebrationRewardType::powerup, 10}, {1, 8, CelebrationRewardType::coins, 8000},
                 {2, 5, CelebrationRewardType::powerup, 6},  {3, 10, CelebrationRewardType::keys, 3},
                 {4, 8, CelebrationRewardType::powerup, 6},  {5, 13, CelebrationRewardType::keys, 5}};
    int left = 67;
    for (const auto& row : table) {
        SCOPED_TRACE(row.position);
        M::ExchangeItem(row.position + 1);  // not next in line: nothing
        EXPECT_EQ(M::CurrentExchangeID(), row.position * 10);
        EXPECT_EQ(M::ItemState(row.position), ExchangeState::ON);
        RewardManager::ResetForTests();
        M::ExchangeItem(row.position);
        left -= row.cost;
        EXPECT_EQ(M::CollectNumAll(), left);
        EXPECT_EQ(M::CurrentExchangeID(), (row.position + 1) * 10);
        EXPECT_EQ(M::ItemState(row.position), ExchangeState::Exchange);
        ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 1);
        EXPECT_EQ(RewardManager::RewardsToUnlock().front().rewardType, row.type);
        EXPECT_EQ(RewardManager::RewardsToUnlock().front().amount, row.amount);
        ASSERT_TRUE(CelebrationPopup::onClose);
        M::ExchangeItem(row.position);  // pressed again: already exchanged
        EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    }
    // The position is on disk: a reload sees it.
    PlayerInfo::Reset();
    PlayerInfo::Instance().Load();
    EXPECT_EQ(M::CurrentExchangeID(), 60);
    EXPECT_EQ(M::CollectNumAll(), 20);
    // The outfit: granted as such, then no more gathering and no share rewards.
    M::ExchangeItem(6);
    EXPECT_TRUE(PlayerInfo::Instance().Collection().IsThemeUnlockedForCharacter(
        Characters::CharacterType::elfnimble, 1));
    EXPECT_EQ(M::ItemState(6), ExchangeState::Exchange);
    EXPECT_FALSE(M::CanCreateCake());
    EXPECT_FALSE(M::AddCollectNum(1, false));
    EXPECT_FALSE(M::ShareReward(true));
}

TEST_F(GatherExchangeTest, TooFewItemsOrNoNetworkChangeNothing) {
    M::AddCollectNum(2, true);
    M::ExchangeItem(0);
    M::ExchangeItem(0);  // within 3 seconds: no second tip
    EXPECT_EQ(Banners(UIScreenController::SlideInType::MonthCard), 1);
    EXPECT_EQ(M::CurrentExchangeID(), 0);
    M::AddCollectNum(5, true);
    net::ReachPolicy::set(net::Reach::Nowhere);
    M::ExchangeItem(0);
    EXPECT_EQ(M::CurrentExchangeID(), 0);
    EXPECT_EQ(M::CollectNumAll(), 7);
    EXPECT_EQ(Banners(UIScreenController::SlideInType::ErrorMessage), 1);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
}

// Run pickups stop at 30 a day (a new day starts the count at the pickup), shares add 3 once a day each
// and ignore the limit.
TEST_F(GatherExchangeTest, TheDailyLimitAndTheShareBonus) {
    for (int i = 0; i < 30; ++i) ASSERT_TRUE(M::AddCollectNum(1, false));
    EXPECT_FALSE(M::GatherExchangeState());
    EXPECT_FALSE(M::AddCollectNum(1, false));
    EXPECT_EQ(M::currentGameCollectCakeNum, 30);
    EXPECT_TRUE(M::ShareReward(true));
    EXPECT_FALSE(M::ShareReward(true));
    EXPECT_TRUE(M::ShareReward(false));
    EXPECT_EQ(M::CollectNumAll(), 36);
    SpecificActivity::Instance().serverTime = *Tovrik::DateTime::TryFromParts(2024, 5, 6, 9);
    EXPECT_EQ(M::CollectNumDay(), 0);
    EXPECT_TRUE(M::AddCollectNum(1, false));
    EXPECT_EQ(M::CollectNumInServerDay(), 1);
    EXPECT_EQ(M::CollectDayTime(), 20240506);
    EXPECT_TRUE(M::HasQQShare());
}

// A first activity keeps what was gathered before; another game id clears it; the same id changes
// nothing. A backup applies only to the stored activity.
TEST_F(GatherExchangeTest, ANewActivityResetsAndABackupRestoresOnlyItsOwn) {
    M::AddCollectNum(9, true);
    M::CheckActivityVersion(7);
    EXPECT_EQ(M::CollectNumAll(), 9);
    M::CheckActivityVersion(7);
    EXPECT_EQ(M::CollectNumAll(), 9);
    const M::BackupRecord saved = M::MakeBackup();
    M::CheckActivityVersion(8);
    EXPECT_EQ(M::CollectNumAll(), 0);
    EXPECT_EQ(M::GatherExchange_GameID(), 8);
    EXPECT_FALSE(M::RestoreBackup(saved));  // another activity's record
    M::BackupRecord mine = saved;
    mine.GatherExchangeGameID = 8;
    mine.Cake_ID = 20;
    EXPECT_TRUE(M::RestoreBackup(mine));
    EXPECT_EQ(M::CollectNumAll(), 9);
    EXPECT_EQ(M::CurrentExchangeID(), 20);
}

// A restored record of the stored activity merges into what this device holds: the exchange position
// never goes back (a prize exchanged here would be paid again), the items go with the further
// position, today's count with the later day, and a share rewarded on either device stays rewarded.
TEST_F(GatherExchangeTest, ARestoredRecordMergesAndNeverWindsAnExchangeBack) {
    const struct {
        const char* name;
        int position, total, dayTime, day, qq;  // this device
        M::BackupRecord backup;
        int wantPosition, wantTotal, wantDay, wantQQ;
    } cases[] = {
        {"a backup behind keeps this device's exchanges and items",
         30,
         4,
         20240505,
         5,
         0,
         {9, 2, 20240505, 10, 20240505, 0, 7},
         30,
         4,
         5,
         20240505},
        {"a backup ahead brings its position and items",
         10,
         4,
         20240505,
         5,
         20240505,
         {2, 8, 20240505, 40, 20240501, 0, 7},
         40,
         2,
         8,
         20240505},
        {"the same position keeps the larger total",
         20,
         4,
         20240505,
         5,
         0,
         {6, 3, 20240505, 20, 0, 0, 7},
         20,
         6,
         5,
         0},
        {"an older day's count does not replace today's",
         20,
         4,
         20240505,
         5,
         0,
         {4, 9, 20240504, 20, 0, 0, 7},
         20,
         4,
         5,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        M::GatherExchange_GameID(7);
        M::CurrentExchangeID(c.position);
        M::CollectNumInServer(c.total);
        M::CollectDayTime(c.dayTime);
        M::CollectNumInServerDay(c.day);
        M::GatherExchange_Share_Time_QQ(c.qq);
        ASSERT_TRUE(M::RestoreBackup(c.backup));
        EXPECT_EQ(M::CurrentExchangeID(), c.wantPosition);
        EXPECT_EQ(M::CollectNumAll(), c.wantTotal);
        EXPECT_EQ(M::CollectNumInServerDay(), c.wantDay);
        EXPECT_EQ(M::GatherExchange_Share_Time_QQ(), c.wantQQ);
    }
    // Another activity's record, or one without an activity, changes nothing.
    for (const int id : {0, 8}) {
        M::BackupRecord other{50, 0, 0, 60, 0, 0, id};
        EXPECT_FALSE(M::RestoreBackup(other));
        EXPECT_EQ(M::CurrentExchangeID(), 20);
    }
}
