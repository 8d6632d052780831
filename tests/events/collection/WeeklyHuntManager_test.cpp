// The weekly hunt on the real profile and a driven wall clock with the device zone set: the compiled
// periods at local midnights, the pickup sequence to and past a period's target, the progress and flag
// texts, and the merge of a restored backup.
#include "events/collection/WeeklyHuntManager.h"

#include <gtest/gtest.h>

#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/ProfileFixture.h"
#include "meta/progression/Statistics.h"
#include "run/control/Game.h"
#include "testkit/LogCapture.h"
#include "testkit/WeeklyHunt.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

using Id = WeeklyHuntManager::PrizePeriodId;
using Status = WeeklyHuntManager::PeriodStatus;
using testkit::LocalMs;

class WeeklyHuntTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        WeeklyHuntManager::ResetForTests();
        RewardManager::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
    }
    void TearDown() override {
        WeeklyHuntManager::ResetForTests();
        RewardManager::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        ProfileTest::TearDown();
    }
    static void At(int64_t utcMs, int zone = 0) {
        eng::Culture::setTimeZoneOffsetMinutes(zone);
        eng::WallClock::setNowUtcMs(utcMs);
    }
    static std::string& Progress() {
        return PlayerInfo::Instance().Container<ProfileKey::SpecialChallengeData>();
    }
    static std::string& Flags() {
        return PlayerInfo::Instance().Container<ProfileKey::ShouldUseAlternativeHuntPrizes>();
    }
    static int HuntBanners() {
        int n = 0;
        for (auto t : UIScreenController::detachedSlideInTypes())
            n += t == UIScreenController::SlideInType::ItemHunt ? 1 : 0;
        return n;
    }
    static int OneRunStat() {
        auto& s = PlayerInfo::Instance()._stats;
        return s ? s->Get(Stat::HuntsCompletedInOneRun) : 0;
    }
};

}  // namespace

// The running period by the local clock: both ends inclusive (the earlier period wins the shared instant),
// period four hidden whatever its dates, the hunt's state before, during and after, and a zone east of
// UTC moving every boundary by its offset.
TEST_F(WeeklyHuntTest, ThePeriodFollowsTheLocalClockAcrossBoundariesAndZones) {
    const struct {
        const char* name;
        int64_t utcMs;
        int zone;
        Id period;
        int state;
    } cases[] = {
        {"a second before the hunt", LocalMs(2019, 1, 17, 23, 59, 59), 0, Id::None, -1},
        {"the first instant", LocalMs(2019, 1, 18), 0, Id::PeriodOne, 0},
        {"the shared instant of one and two", LocalMs(2019, 1, 25), 0, Id::PeriodOne, 0},
        {"a second later", LocalMs(2019, 1, 25, 0, 0, 1), 0, Id::PeriodTwo, 0},
        {"the last instant of three", LocalMs(2019, 2, 15), 0, Id::PeriodThree, 0},
        {"after the hunt", LocalMs(2019, 2, 15, 0, 0, 1), 0, Id::None, 1},
        {"period four's own week stays hidden", LocalMs(2017, 3, 5), 0, Id::None, -1},
        {"local midnight at UTC+8 is 16:00 UTC", LocalMs(2019, 1, 25, 0, 0, 1, 480), 480, Id::PeriodTwo, 0},
        {"the same UTC instant in London is still period one", LocalMs(2019, 1, 25, 0, 0, 1, 480), 0,
         Id::PeriodOne, 0},
        {"UTC-5 starts the hunt five hours after UTC", LocalMs(2019, 1, 18, 4, 0, 0), -300, Id::None, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        At(c.utcMs, c.zone);
        EXPECT_EQ(WeeklyHuntManager::GetActivePeriode(), c.period);
        EXPECT_EQ(WeeklyHuntManager::HuntStillActiveState(), c.state);
        EXPECT_EQ(WeeklyHuntManager::IsHuntStillActive(), c.state == 0);
        if (c.period != Id::None) {
            EXPECT_EQ(WeeklyHuntManager::GetPeriodStatus(c.period), Status::Current);
        }
    }
    At(LocalMs(2019, 1, 28));
    EXPECT_EQ(WeeklyHuntManager::GetPeriodStatus(Id::PeriodOne), Status::Expired);
    EXPECT_EQ(WeeklyHuntManager::GetPeriodStatus(Id::PeriodThree), Status::Unstarted);
    EXPECT_EQ(WeeklyHuntManager::GetTimeLeftForActivePeriod(), Tovrik::TimeSpan::FromDays(4));
    WeeklyHuntManager::HIDE_LAST_PERIOD = false;
    At(LocalMs(2017, 3, 5));
    EXPECT_EQ(WeeklyHuntManager::GetActivePeriode(), Id::PeriodFour);
}

// Without a running period every query that needs one answers neutrally and says so; the data lookup
// gives the last offered period, and the next start is period one's before the hunt.
TEST_F(WeeklyHuntTest, WithoutARunningPeriodTheQueriesAreNeutralAndLogged) {
    testkit::LogCapture logs;
    At(LocalMs(2019, 1, 10));
    EXPECT_EQ(WeeklyHuntManager::GetNextPeriodStart(),
              Tovrik::DateTime::FromParts(2019, 1, 18, 0, 0, 0, 0, Tovrik::DateTimeKind::Local));
    At(LocalMs(2020, 6, 1));
    EXPECT_FALSE(WeeklyHuntManager::IsAnyPeriodActive());
    EXPECT_FALSE(WeeklyHuntManager::CanSpawnToken());
    EXPECT_EQ(WeeklyHuntManager::GetTimeLeftForActivePeriod(), Tovrik::TimeSpan{});
    EXPECT_EQ(WeeklyHuntManager::GetEndTimeForActivePeriod(), Tovrik::DateTime::MinValue());
    EXPECT_EQ(WeeklyHuntManager::GetEndTimeForActivePeriodTicks(), 0);
    EXPECT_EQ(WeeklyHuntManager::GetPeriodStatus(Id::None), Status::Unstarted);
    EXPECT_EQ(&WeeklyHuntManager::GetPrizeDataForPeriod(Id::None), &WeeklyHuntManager::GetLastPrize());
    EXPECT_EQ(WeeklyHuntManager::GetLastPrize().itemsToColect, 50);
    EXPECT_EQ(WeeklyHuntManager::GetNextPeriodStart(), Tovrik::DateTime::MinValue());
    int raised = 0;
    auto c = WeeklyHuntManager::ItemCountUpdated().subscribeScoped([&] { ++raised; });
    const std::string before = Progress();
    WeeklyHuntManager::ItemPickedUp();
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Progress(), before);
    EXPECT_TRUE(logs.contains("ItemPickedUp without a running period"));
    EXPECT_TRUE(logs.contains("GetTimeLeftForActivePeriod"));
}

// Period one's ten tokens: every pickup is counted, saved and raised; the tenth queues the prize once (the
// won count on disk first), the banner and the one-run statistic; the eleventh changes nothing but the
// event. A period continued from an earlier run adds nothing to the statistic.
TEST_F(WeeklyHuntTest, PickupsCountToTheTargetPayOnceAndStopThere) {
    testkit::LogCapture logs;
    At(LocalMs(2019, 1, 20, 12));
    int raised = 0;
    auto c = WeeklyHuntManager::ItemCountUpdated().subscribeScoped([&] { ++raised; });
    WeeklyHuntManager::InitIfNeeded();  // as the pickup manager's first spawn test does
    Game::OnGameStarted().invoke();     // the run starts with nothing collected
    EXPECT_TRUE(WeeklyHuntManager::CanCollectAllTokensInOneRun());
    for (int i = 1; i <= 9; ++i) WeeklyHuntManager::ItemPickedUp();
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
    EXPECT_TRUE(WeeklyHuntManager::CanSpawnToken());
    WeeklyHuntManager::ItemPickedUp();
    EXPECT_EQ(raised, 10);
    EXPECT_FALSE(WeeklyHuntManager::CanSpawnToken());
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    const CelebrationReward& r = RewardManager::RewardsToUnlock().front();
    EXPECT_EQ(r.origin, CelebrationRewardOrigin::WeeklyChallengeNormal);
    EXPECT_EQ(r.rewardType, CelebrationRewardType::powerup);
    EXPECT_EQ(r.powerupType, PowerupType::headstart2000);
    EXPECT_EQ(r.amount, 10);
    EXPECT_EQ(HuntBanners(), 1);
    EXPECT_EQ(OneRunStat(), 1);
    EXPECT_EQ(Progress(), "01/18/2019 00:00:00,10,0,0,0");
    // The won count was written to disk before the prize was queued.
    PlayerInfo::Reset();
    PlayerInfo::Instance().Load();
    WeeklyHuntManager::ResetForTests();
    EXPECT_EQ(WeeklyHuntManager::GetItemsCollected()[0], 10);

    c = WeeklyHuntManager::ItemCountUpdated().subscribeScoped([&] { ++raised; });
    RewardManager::ResetForTests();
    WeeklyHuntManager::ItemPickedUp();
    EXPECT_EQ(raised, 11);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
    EXPECT_EQ(WeeklyHuntManager::GetItemsCollected()[0], 10);
    EXPECT_TRUE(logs.contains("collected items has been completed already"));

    // Period two continued from an earlier run: the run flag stays clear, the statistic unchanged.
    At(LocalMs(2019, 1, 28));
    WeeklyHuntManager::SetItemsCollected({10, 19, 0, 0});
    Game::OnMenuScreenShown().invoke();
    Game::OnGameStarted().invoke();
    EXPECT_FALSE(WeeklyHuntManager::CanCollectAllTokensInOneRun());
    WeeklyHuntManager::ItemPickedUp();
    EXPECT_EQ(OneRunStat(), 1);
    // Two token mystery boxes, each tagged with their origin.
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 2);
    for (const auto& box : RewardManager::RewardsToUnlock())
        EXPECT_EQ(box.origin, CelebrationRewardOrigin::WeeklyChallengeTokenMysteryBox);
}

// The progress text: written in one invariant form, read in either date form; another hunt's date, an
// empty or unreadable text resets; a count past the fourth is ignored, an unreadable count reads as 0.
TEST_F(WeeklyHuntTest, TheProgressTextLoadsResetsAndToleratesOddStoredTexts) {
    const struct {
        const char* stored;
        std::array<int, 4> counts;
        const char* written;
    } cases[] = {
        {"", {0, 0, 0, 0}, "01/18/2019 00:00:00,0,0,0,0"},
        {"01/18/2019 00:00:00,3,4,5,6", {3, 4, 5, 6}, "01/18/2019 00:00:00,3,4,5,6"},
        {"01/18/2019,3,4,5,6", {3, 4, 5, 6}, "01/18/2019,3,4,5,6"},
        {"01/18/2019 00:00:00,1,2,3,4,5", {1, 2, 3, 4}, "01/18/2019 00:00:00,1,2,3,4,5"},
        {"01/18/2019 00:00:00,x,2,,4", {0, 2, 0, 4}, "01/18/2019 00:00:00,x,2,,4"},
        {"01/18/2019 00:00:00,7", {7, 0, 0, 0}, "01/18/2019 00:00:00,7"},
        {"01/25/2019 00:00:00,3,4,5,6", {0, 0, 0, 0}, "01/18/2019 00:00:00,0,0,0,0"},
        {"garbage", {0, 0, 0, 0}, "01/18/2019 00:00:00,0,0,0,0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        WeeklyHuntManager::ResetForTests();
        Progress() = c.stored;
        EXPECT_EQ(WeeklyHuntManager::GetItemsCollected(), c.counts);
        EXPECT_EQ(Progress(), c.written);
    }
}

// The alternate-prize flags: a single entry or an empty text means four false flags, missing flags read
// as false, and a running period whose board prize is owned switches to its alternate prize until won.
TEST_F(WeeklyHuntTest, TheAlternatePrizeReplacesAnOwnedBoardAndFreezesOnceWon) {
    EXPECT_EQ(WeeklyHuntManager::DeserializeAlternativeHuntPrizeData("True;false;TRUE;x"),
              (std::vector<bool>{true, false, true, false}));
    for (const char* stored : {"", "True", "True;True"}) {
        SCOPED_TRACE(stored);
        Flags() = stored;
        WeeklyHuntManager::SetAlternativeHuntPrizeData();
        EXPECT_EQ(Flags(), "False;False;False;False");
    }
    At(LocalMs(2019, 1, 20));
    WeeklyHuntManager::InitIfNeeded();
    auto& one = WeeklyHuntManager::TableForTests()[0];
    one.mainPrize.rewardType = CelebrationRewardType::specialBoard;
    one.mainPrize.boardType = Rovurirediz::BoardType::cherry;
    one.hasAlternatePrize = true;
    one.alternatePrize.rewardType = CelebrationRewardType::keys;
    one.alternatePrize.amount = 7;
    WeeklyHuntManager::SetAlternativeHuntPrizeData();
    EXPECT_EQ(WeeklyHuntManager::DeterminePrize(WeeklyHuntManager::GetPrizeForPeriod(Id::PeriodOne)),
              WeeklyHuntPrize::CherryBoard);
    EXPECT_TRUE(WeeklyHuntManager::IsBoardAwardedInCurrentPeriod(Rovurirediz::BoardType::cherry));
    PlayerInfo::Instance().Boards().UnlockHoverboard(Rovurirediz::BoardType::cherry, false);
    WeeklyHuntManager::SetAlternativeHuntPrizeData();
    EXPECT_EQ(Flags(), "True;False;False;False");
    EXPECT_EQ(WeeklyHuntManager::GetPrizeForPeriod(Id::PeriodOne).amount, 7);
    // Won with the alternate in force: the stored decision stands even after the board is gone.
    WeeklyHuntManager::SetItemsCollected({10, 0, 0, 0});
    one.mainPrize.boardType = Rovurirediz::BoardType::londonBoard03;  // a board not owned
    WeeklyHuntManager::SetAlternativeHuntPrizeData();
    EXPECT_TRUE(WeeklyHuntManager::IsPeriodShowingAlternatePrize(Id::PeriodOne));
}

// Both counts of a board come from the first period whose prize is that board; a board no period
// awards counts nothing.
TEST_F(WeeklyHuntTest, ABoardsCountsAreThoseOfTheFirstPeriodAwardingIt) {
    using B = Rovurirediz::BoardType;
    auto& table = WeeklyHuntManager::TableForTests();
    for (std::size_t i : {1u, 2u}) {
        table[i].mainPrize.rewardType = CelebrationRewardType::specialBoard;
        table[i].mainPrize.boardType = B::cherry;
    }
    WeeklyHuntManager::SetItemsCollected({4, 6, 9, 0});
    EXPECT_EQ(WeeklyHuntManager::ItemsCollectedForBoardType(B::cherry), 6);
    EXPECT_EQ(WeeklyHuntManager::ItemsToCollectForBoardType(B::cherry), table[1].itemsToColect);
    EXPECT_EQ(WeeklyHuntManager::ItemsCollectedForBoardType(B::londonBoard03), 0);
    EXPECT_EQ(WeeklyHuntManager::ItemsToCollectForBoardType(B::londonBoard03), 0);
}

// A restored backup raises counts, capped at the targets, never lowers one; a list of another length is
// ignored.
TEST_F(WeeklyHuntTest, ARestoredBackupMergesUpwardCappedAtTheTargets) {
    WeeklyHuntManager::SetItemsCollected({7, 0, 0, 0});
    WeeklyHuntManager::SetItemsCollected({5, 0, 60, 0});
    EXPECT_EQ(WeeklyHuntManager::GetItemsCollected(), (std::array<int, 4>{7, 0, 50, 0}));
    WeeklyHuntManager::SetItemsCollected({9, 9, 9});
    WeeklyHuntManager::SetItemsCollected({9, 9, 9, 9, 9});
    EXPECT_EQ(WeeklyHuntManager::GetItemsCollected(), (std::array<int, 4>{7, 0, 50, 0}));
    EXPECT_EQ(Progress(), "01/18/2019 00:00:00,7,0,50,0");
}

// The kind a prize is shown as and its two title ids: the weekly boxes by their origin before anything
// else, the four hunt boards, keys and coins by their type, then the power-ups; a board of no hunt logs
// and falls through to its power-up. Only the token boxes lack a long title.
TEST_F(WeeklyHuntTest, APrizesKindAndTitlesFollowOriginTypeBoardAndPowerup) {
    using O = CelebrationRewardOrigin;
    using T = CelebrationRewardType;
    using B = Rovurirediz::BoardType;
    using P = PowerupType;
    const struct {
        O origin;
        T type;
        B board;
        P powerup;
        WeeklyHuntPrize kind;
        const char* title;       // long title id, "" for the empty text
        const char* shortTitle;  // short title id
        bool logsUnknownBoard;
    } cases[] = {
        {O::WeeklyChallengeSuperMysteryBox, T::keys, B::normal, P::_notset, WeeklyHuntPrize::SuperMysteryBox,
         "WEEKLYHUNT_PRIZE_SUPERMYSTERYBOX_TITLE", "WEEKLYHUNT_PRIZE_SUPERMYSTERYBOX_TITLE", false},
        {O::WeeklyChallengeTokenMysteryBox, T::_notset, B::normal, P::_notset,
         WeeklyHuntPrize::TokenMysteryBox, "", "WEEKLYHUNT_PRIZE_TOKENMYSTERYBOX_TITLE", false},
        {O::WeeklyChallengeNormal, T::specialBoard, B::cherry, P::_notset, WeeklyHuntPrize::CherryBoard,
         "WEEKLYHUNT_PRIZE_CHERRY", "WEEKLYHUNT_PRIZE_CHERRY", false},
        {O::WeeklyChallengeNormal, T::specialBoard, B::londonBoard01, P::_notset,
         WeeklyHuntPrize::ChristmasBoard, "ROVURIREDIZ_LONDONBOARD01", "ROVURIREDIZ_LONDONBOARD01", false},
        {O::WeeklyChallengeHiddenPrize, T::specialBoard, B::londonBoard03, P::_notset,
         WeeklyHuntPrize::NorthpoleBoard2016, "ROVURIREDIZ_LONDONBOARD03", "ROVURIREDIZ_LONDONBOARD03",
         false},
        {O::WeeklyChallengeNormal, T::specialBoard, B::rioBoard02, P::_notset, WeeklyHuntPrize::RioBoard2,
         "WEEKLYHUNT_PRIZE_RIO", "WEEKLYHUNT_PRIZE_RIO", false},
        {O::WeeklyChallengeNormal, T::specialBoard, B::miami, P::scorebooster, WeeklyHuntPrize::ScoreBooster,
         "WEEKLYHUNT_PRIZE_SCOREBOOSTER_TITLE", "WEEKLYHUNT_PRIZE_SCOREBOOSTER_TITLE", true},
        {O::WeeklyChallengeNormal, T::specialBoard, B::miami, P::_notset, WeeklyHuntPrize::NotAvailable, "",
         "", true},
        {O::WeeklyChallengeNormal, T::keys, B::normal, P::hoverboard, WeeklyHuntPrize::Key,
         "WEEKLYHUNT_PRIZE_KEYS_TITLE", "WEEKLYHUNT_PRIZE_KEYS_TITLE", false},
        {O::WeeklyChallengeNormal, T::coins, B::normal, P::_notset, WeeklyHuntPrize::Coin,
         "WEEKLYHUNT_PRIZE_COINS_TITLE", "WEEKLYHUNT_PRIZE_COINS_TITLE", false},
        {O::WeeklyChallengeNormal, T::powerup, B::normal, P::hoverboard, WeeklyHuntPrize::Hoverboard,
         "WEEKLYHUNT_PRIZE_HOVERBOARD_TITLE", "WEEKLYHUNT_PRIZE_HOVERBOARD_TITLE", false},
        {O::WeeklyChallengeNormal, T::powerup, B::normal, P::headstart2000, WeeklyHuntPrize::Headstart,
         "WEEKLYHUNT_PRIZE_HEADSTART_TITLE", "WEEKLYHUNT_PRIZE_HEADSTART_TITLE", false},
        {O::WeeklyChallengeMysteryBox, T::powerup, B::normal, P::_notset, WeeklyHuntPrize::NotAvailable, "",
         "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        testkit::LogCapture logs;
        WeeklyHuntManager::PrizeData prize;
        prize.CelebrationRewardOrigin = c.origin;
        prize.rewardType = c.type;
        prize.boardType = c.board;
        prize.powerupType = c.powerup;
        prize.amount = 3;
        EXPECT_EQ(WeeklyHuntManager::DeterminePrize(prize), c.kind);
        EXPECT_EQ(logs.contains("Unknown BoardType"), c.logsUnknownBoard);
        const std::string title = *c.title ? Strings::Get(c.title) : std::string();
        const std::string shortTitle = *c.shortTitle ? Strings::Get(c.shortTitle) : std::string();
        EXPECT_EQ(WeeklyHuntManager::GetPrizeTitle(prize), title);
        EXPECT_EQ(WeeklyHuntManager::GetPrizeTitleShort(prize), shortTitle);
    }
}

// The rewards that pay a period's prize, by its origin: so many box rolls tagged with the prize's own
// origin (the token boxes and the fallback with theirs), or one direct reward carrying only the fields of
// its type; a board prize is unlocked at once, and a hidden board also becomes the current board.
TEST_F(WeeklyHuntTest, APeriodsRewardsAreBuiltByThePrizesOrigin) {
    using O = CelebrationRewardOrigin;
    using T = CelebrationRewardType;
    using B = Rovurirediz::BoardType;
    const struct {
        O origin;
        T type;
        int amount;
        std::size_t count;
        O tag;
        bool direct;  // the prize's own type and amount, not a box roll
    } cases[] = {
        {O::MysteryBox, T::_notset, 3, 3, O::MysteryBox, false},
        {O::WeeklyChallengeMysteryBox, T::_notset, 2, 2, O::WeeklyChallengeMysteryBox, false},
        {O::SuperMysteryBox, T::_notset, 2, 2, O::SuperMysteryBox, false},
        {O::WeeklyChallengeSuperMysteryBox, T::_notset, 1, 1, O::WeeklyChallengeSuperMysteryBox, false},
        {O::WeeklyChallengeTokenMysteryBox, T::_notset, 2, 2, O::WeeklyChallengeTokenMysteryBox, false},
        {O::WeeklyChallengeTokenMysteryBox, T::_notset, 0, 0, O::WeeklyChallengeTokenMysteryBox, false},
        {O::Notset, T::keys, 5, 1, O::WeeklyChallengeNormal, false},
        {O::BirthdayBox, T::keys, 5, 1, O::WeeklyChallengeNormal, false},
        {O::WeeklyChallengeNormal, T::keys, 20, 1, O::WeeklyChallengeNormal, true},
        {O::WeeklyChallengeHiddenPrize, T::coins, 500, 1, O::WeeklyChallengeHiddenPrize, true},
    };
    At(LocalMs(2019, 1, 20));
    auto& prize = WeeklyHuntManager::TableForTests()[0].mainPrize;
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.origin));
        prize = {};
        prize.CelebrationRewardOrigin = c.origin;
        prize.rewardType = c.type;
        prize.amount = c.amount;
        const auto rewards = WeeklyHuntManager::GetRewardsForPeriod(Id::PeriodOne);
        ASSERT_EQ(rewards.size(), c.count);
        for (const CelebrationReward& r : rewards) EXPECT_EQ(r.origin, c.tag);
        if (c.direct) {
            EXPECT_EQ(rewards.front().rewardType, c.type);
            EXPECT_EQ(rewards.front().amount, c.amount);
        }
    }
    EXPECT_TRUE(WeeklyHuntManager::GetRewardsForPeriod(Id::None).empty());

    // Direct rewards carry the power-up, the character or the board of their type only.
    prize = {};
    prize.CelebrationRewardOrigin = O::WeeklyChallengeNormal;
    prize.amount = 4;
    prize.powerupType = PowerupType::scorebooster;
    prize.characterType = 7;
    prize.boardType = B::cherry;
    prize.rewardType = T::powerup;
    auto r = WeeklyHuntManager::GetRewardsForPeriod(Id::PeriodOne).at(0);
    EXPECT_EQ(r.powerupType, PowerupType::scorebooster);
    EXPECT_EQ(r.characterType, 0);
    EXPECT_EQ(r.amount, 4);
    prize.rewardType = T::character;
    r = WeeklyHuntManager::GetRewardsForPeriod(Id::PeriodOne).at(0);
    EXPECT_EQ(r.characterType, 7);
    EXPECT_NE(r.powerupType, PowerupType::scorebooster);
    auto& boards = PlayerInfo::Instance().Boards();
    prize.rewardType = T::specialBoard;
    ASSERT_FALSE(boards.isHoverboardUnlocked(B::cherry));
    r = WeeklyHuntManager::GetRewardsForPeriod(Id::PeriodOne).at(0);
    EXPECT_EQ(r.boardType, static_cast<int>(B::cherry));
    EXPECT_TRUE(boards.isHoverboardUnlocked(B::cherry)) << "a board prize is unlocked as it is built";
    EXPECT_NE(boards.currentHoverboard(), B::cherry);
    prize.CelebrationRewardOrigin = O::WeeklyChallengeHiddenPrize;
    prize.boardType = B::rioBoard02;
    r = WeeklyHuntManager::GetRewardsForPeriod(Id::PeriodOne).at(0);
    EXPECT_EQ(r.origin, O::WeeklyChallengeHiddenPrize);
    EXPECT_TRUE(boards.isHoverboardUnlocked(B::rioBoard02));
    EXPECT_EQ(boards.currentHoverboard(), B::rioBoard02) << "a hidden board is also made the current one";
}
