/*
 * Drives awards of several kinds through the events and counters they listen to, and checks how
 * they advance, pay out, save and load. An award keeps two positions: the progress tier moves on
 * as goals are met, while the active tier waits until its reward has been paid. Activate starts
 * the listening, so a test sets up the profile or friend count before it and raises events after
 * it. Much of the state sits in singletons and statics, which the fixture resets around each test.
 * The last test goes through AwardsManager, which builds the whole set and hands the reward to
 * RewardManager.
 */
#include "meta/progression/awards/AwardKinds.h"

#include <gtest/gtest.h>

#include "engine/platform/Prefs.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/ProfileFixture.h"
#include "meta/progression/AwardsManager.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/awards/AwardsData.h"
#include "online/friends/SocialSystemManager.h"
#include "run/character/modifiers/DoubleCoins.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "testkit/LogCapture.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/GameOverScreen.h"

using namespace com::tovrik::awards;
using Key = ProfileKey;

namespace {
class AwardKindsTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        AwardsManager::ResetForTests();
        eng::Prefs::deleteAll();
        // Friend awards read this count on activation, so a value left over from another test
        // would finish tiers before the test raises its first event.
        SocialSystemManager::Instance().fellowAmount = 0;
        DoubleCoins::HasDoubleCoinsModifier = false;
        RewardManager::ResetForTests();
        UIScreenController::ResetForTests();
    }
    void TearDown() override {
        AwardsManager::ResetForTests();
        SocialSystemManager::Instance().fellowAmount = 0;
        RewardManager::ResetForTests();
        ProfileTest::TearDown();
    }
    static const AwardStaticData& Data(AwardId id) { return AwardsData::Get(id); }
    // The friend award's own statistics are used here, so a value set through this helper is the
    // one that award sees.
    static Statistics& Stats() { return FriendCountAward::stats(); }
    // The event is raised once for each coin, because doubling is applied to each event as it
    // arrives. The totals in the coin test depend on that.
    static void Coins(int n) {
        for (int i = 0; i < n; ++i) GameStats::Instance()->OnCoinsIncreased.invoke();
    }
};

// There is no upper bound: Next of Diamond gives a value one past the last tier. The boards test
// uses that value as its mark for all four goals met.
AwardTierType Next(AwardTierType t) {
    return static_cast<AwardTierType>(static_cast<int>(t) + 1);
}
}  // namespace

// The whole life of an award, driven by the profile's unlock events: progress runs ahead through the
// tiers, the active tier follows one collection at a time, and the finished award saves and comes back.
TEST_F(AwardKindsTest, BoardsAwardChainsFromBronzeToDiamondByUnlockEvents) {
    int saves = 0;
    OwnBoardsAward award(Data(AwardId::OWN_X_BOARDS), "", [&](Award&) { ++saves; });
    award.Activate();
    const int goals[] = {5, 14, 34, 70};
    auto& boards = PlayerInfo::Instance().Boards();
    AwardTierType reached = AwardTierType::None;
    for (auto b : Rovurirediz::boardOrder) {
        // Boards the profile already owns are skipped, and the count is read back from the award's
        // own query, so the test does not depend on how many boards a new profile starts with.
        if (boards.isHoverboardUnlocked(b)) continue;
        boards.UnlockHoverboard(b, false);
        const int owned = OwnBoardsAward::GetNumberOfOwnedBoards();
        AwardTierType expected = AwardTierType::Bronze;
        // Each goal reached moves the expected tier up by one. With 14 boards the goals 5 and 14
        // are met, so Bronze becomes Silver and then Gold; with 70 boards all four are met and the
        // value lands one past Diamond.
        for (int g : goals)
            if (owned >= g) expected = Next(expected);
        // After the last goal there is no further tier to move to, so the award stays on Diamond
        // and only its progress state changes to Finished.
        if (expected == Next(AwardTierType::Diamond)) {
            EXPECT_EQ(award.progressState(), AwardState::Finished);
            break;
        }
        ASSERT_EQ(award.progressTierType(), expected) << owned << " boards";
        reached = expected;
    }
    // Shows that the catalogue holds enough boards to get as far as the Diamond tier. The Finished
    // check after it then fails if the boards ran out before the seventieth.
    ASSERT_EQ(reached, AwardTierType::Diamond);
    EXPECT_EQ(award.progressState(), AwardState::Finished);
    EXPECT_EQ(award.activeTierType(), AwardTierType::Bronze) << "nothing collected yet";
    EXPECT_EQ(award.awardState(), AwardState::Collectible);
    EXPECT_GT(saves, 4) << "every transition notifies the owner";
    const auto banners = UIScreenController::detachedSlideInTypes();
    EXPECT_EQ(std::count(banners.begin(), banners.end(), SlideInType::Awards), 0)
        << "without a screen controller no award banner is asked for";

    int paid = 0;
    for (AwardTierType t : {AwardTierType::Bronze, AwardTierType::Silver, AwardTierType::Gold}) {
        EXPECT_EQ(award.activeTierType(), t);
        // The reward belongs to the active tier, so it has to be read before RewardPayedOut moves
        // that tier on. Read afterwards, the first amount would be silver's 5 instead of bronze's
        // 3.
        paid += award.reward();
        award.RewardPayedOut();
        // The next tier can be collected at once, because its goal was met while bronze was still
        // waiting to be paid.
        EXPECT_EQ(award.awardState(), AwardState::Collectible);
    }
    EXPECT_EQ(award.activeTierType(), AwardTierType::Diamond);
    paid += award.reward();
    award.RewardPayedOut();
    EXPECT_EQ(paid, 3 + 5 + 8 + 10);
    EXPECT_TRUE(award.complete());
    EXPECT_TRUE(award.hasFinishedAnyTier());

    const auto text = award.ToString();
    ASSERT_TRUE(text);
    // The saved fields are active tier, award state, progress tier, progress state and date. Here
    // 4 is Diamond and 3 is Finished, so both halves of the award read as done.
    EXPECT_EQ(text->substr(0, 8), "4,3,4,3,");
    // The finished award is loaded into a second object on the same profile. Its text must come
    // back unchanged after Activate, so a finished award neither restarts nor takes a new date.
    OwnBoardsAward again(Data(AwardId::OWN_X_BOARDS), *text, nullptr);
    again.Activate();
    EXPECT_EQ(again.ToString(), text);
    EXPECT_EQ(again.activeTierType(), AwardTierType::Diamond);
    EXPECT_EQ(again.progressTierType(), AwardTierType::Diamond);
}

TEST_F(AwardKindsTest, SavedTextsRoundTripAndBadOnesStartFresh) {
    struct Case {
        AwardId id;
        const char* saved;
        const char* expected;  // the text after Activate; nullptr: the saved text itself
        const char* logged;    // an error line that must appear, or nullptr for none
    };
    // In these texts tiers run from 1 for bronze to 4 for diamond, and states are 1 in progress, 2
    // collectible and 3 finished. Thus 1,2,2,1 means that bronze waits to be collected while
    // silver is in progress. Names are accepted in any of the letter cases shown, surplus fields
    // are dropped, and saving writes numbers. The daily streak award has a sixth field, its
    // offset, so five fields are too few for it.
    const Case cases[] = {
        {AwardId::OWN_X_CHARACTERS, "1,2,2,1,05/06/2019 10:11:12", nullptr, nullptr},
        {AwardId::OWN_CHARACTER_OUTFITS, "gold,collectible,GOLD,Finished,12/31/2020 23:59:59",
         "3,2,3,3,12/31/2020 23:59:59", nullptr},
        {AwardId::COLLECT_COINS_SINGLE_RUN, "2,1,2,1,01/02/2021 03:04:05,extra,fields",
         "2,1,2,1,01/02/2021 03:04:05", nullptr},
        {AwardId::COMPLETE_MISSIONS_SINGLE_RUN, "3,2,4,1,07/08/2022 09:10:11", nullptr, nullptr},
        // A date the device's culture wrote (the default culture's afternoon hour) reads as that time.
        {AwardId::OWN_X_CHARACTERS, "1,2,2,1,7/8/2022 3:10:11 PM", "1,2,2,1,07/08/2022 15:10:11", nullptr},
        {AwardId::POKE_FRIENDS_X_TIMES, "1,1,1,1,01/01/0001 00:00:00", nullptr, nullptr},
        {AwardId::COMPLETE_DAILY_CHALLANGES_INROW, "2,1,2,1,03/04/2023 05:06:07,0", nullptr, nullptr},
        // Broken texts: logged, and the award starts on bronze.
        {AwardId::OWN_X_BOARDS, "1,2,3", "1,1,1,1,01/01/0001 00:00:00",
         "OwnBoardsAward parse failed :Split size not right: 1,2,3"},
        {AwardId::OWN_X_CHARACTERS, "1,2", "1,1,1,1,01/01/0001 00:00:00",
         "OwnCharactersAward parse failed :Split size not right: 1,2"},
        {AwardId::OWN_CHARACTER_OUTFITS, "9,x,1,1,01/01/0001 00:00:00", "1,1,1,1,01/01/0001 00:00:00",
         "OwnCharacterOutfitAward parse failed: a tier or state field is unreadable"},
        {AwardId::COMPLETE_DAILY_CHALLANGES_INROW, "1,1,1,1,01/01/0001 00:00:00",
         "1,1,1,1,01/01/0001 00:00:00,0", "DailyChallengeInRowAward parse failed :Split size not right"},
        // Out of sync: the active tier is aligned with the progress tier.
        {AwardId::OWN_X_CHARACTERS, "3,1,2,1,01/01/0001 00:00:00", "2,1,2,1,01/01/0001 00:00:00", nullptr},
        // No active tier saved: the progress tier stands in for it instead of leaving none.
        {AwardId::OWN_X_BOARDS, "0,1,2,1,01/01/0001 00:00:00", "2,1,2,1,01/01/0001 00:00:00", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.saved);
        // A capture for each case keeps an error logged by one broken text from counting against
        // the next.
        testkit::LogCapture log;
        const std::unique_ptr<Award> award = [&]() -> std::unique_ptr<Award> {
            const auto& d = Data(c.id);
            // The class is picked by the award's type in the table. The default branch builds the
            // daily streak award, so a case with a type not listed here needs its own branch or it
            // will be tested as the wrong class.
            switch (d.awardType) {
                case AwardStaticData::AwardType::OwnCharacters:
                    return std::make_unique<OwnCharactersAward>(d, c.saved, nullptr);
                case AwardStaticData::AwardType::OwnBoards:
                    return std::make_unique<OwnBoardsAward>(d, c.saved, nullptr);
                case AwardStaticData::AwardType::OwnCharacterOutfits:
                    return std::make_unique<OwnCharactersOutfitsAward>(d, c.saved, nullptr);
                case AwardStaticData::AwardType::CollectCoinsSingleRun:
                    return std::make_unique<CollectCoinsSingleRun>(d, c.saved, nullptr);
                case AwardStaticData::AwardType::CompleteMissionsSingleRun:
                    return std::make_unique<CompleteMissionsSingleRun>(d, c.saved, nullptr);
                case AwardStaticData::AwardType::FriendCount:
                    return std::make_unique<FriendCountAward>(d, c.saved, nullptr);
                default:
                    return std::make_unique<DailyChallengesInRowAward>(d, c.saved, nullptr);
            }
        }();
        award->Activate();
        // An award that gives no text is compared as a placeholder, so it shows up as a plain
        // mismatch and an empty optional is not read.
        EXPECT_EQ(award->ToString().value_or("<none>"), c.expected ? c.expected : c.saved);
        // Cases without an expected line must log no errors at all. This covers the out-of-sync
        // texts too, which are put right silently.
        if (c.logged)
            EXPECT_TRUE(log.has(eng::LogLevel::Error, c.logged));
        else
            EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
        award->DeactivateCurrentAwardTier();
    }
}

TEST_F(AwardKindsTest, CoinsOfOneRunMustMatchTheGoalExactlyWhenTheGameOverScreenShows) {
    CollectCoinsSingleRun award(Data(AwardId::COLLECT_COINS_SINGLE_RUN), "", nullptr);
    award.Activate();
    // Bronze wants 30 coins, so 29 is too few and 31 too many. Both runs reach the game over
    // screen, which is where the count is compared with the goal.
    for (int coins : {29, 31}) {
        Game::OnGameStarted().invoke();
        Coins(coins);
        GameOverScreen::OnGameOverScreenShown().invoke();
        EXPECT_EQ(award.progressTierType(), AwardTierType::Bronze) << coins;
    }
    // Starting a game clears the count. Without that the 31 coins of the run before would still be
    // there, and 20 + 10 more could not come to exactly 30.
    Game::OnGameStarted().invoke();
    Coins(20);
    // Going to the shop in the middle of a run must not clear the count, otherwise the last ten
    // coins would stand alone.
    UIScreenController::OnNavigateToScreen().invoke("ShopUI");
    Coins(10);
    EXPECT_EQ(award.progressTierType(), AwardTierType::Bronze) << "counted only when the run ends";
    GameOverScreen::OnGameOverScreenShown().invoke();
    EXPECT_EQ(award.progressTierType(), AwardTierType::Silver);

    // The front screen clears the count; doubled coins count twice, both doublings four times.
    UIScreenController::OnNavigateToScreen().invoke("FrontUI");
    EXPECT_EQ(award.progress(), 0);
    PlayerInfo::Instance().Powerups().hasDoubleCoins(true);
    Coins(1);
    DoubleCoins::HasDoubleCoinsModifier = true;
    Coins(1);
    // The first coin counts 2 with the profile's doubling alone and the second counts 2 x 2 = 4
    // with the modifier as well, which makes 6.
    EXPECT_EQ(award.progress(), 6);
    DoubleCoins::HasDoubleCoinsModifier = false;
}

TEST_F(AwardKindsTest, MissionsOfOneRunCountEachTierAfreshAndOnlyInARun) {
    CompleteMissionsSingleRun award(Data(AwardId::COMPLETE_MISSIONS_SINGLE_RUN), "", nullptr);
    award.Activate();
    auto& missions = MissionsManager::Instance();
    // Two completed missions are enough for bronze, so these two events would finish it if events
    // outside a run were counted.
    missions.onMissionComplete.invoke("outside a run");
    missions.onMissionComplete.invoke("outside a run");
    EXPECT_EQ(award.progressTierType(), AwardTierType::Bronze);

    missions.inRun(true);
    Game::OnGameStarted().invoke();
    // Silver needs three missions. Of these four, two finish bronze and two go to silver; if the
    // count ran on across tiers, silver would already have seen four and be finished.
    for (int i = 0; i < 4; ++i) missions.onMissionComplete.invoke("m");
    EXPECT_EQ(award.progressTierType(), AwardTierType::Silver) << "bronze after two, two towards silver";
    Game::OnEndScreenShown().invoke();
    Game::OnGameStarted().invoke();
    for (int i = 0; i < 2; ++i) missions.onMissionComplete.invoke("m");
    EXPECT_EQ(award.progressTierType(), AwardTierType::Silver) << "a new run starts silver from zero";
    // This is the third mission of the second run. Had the two from the first run been kept,
    // silver would have finished one mission earlier.
    missions.onMissionComplete.invoke("m");
    EXPECT_EQ(award.progressTierType(), AwardTierType::Gold);
    // The manager is a singleton, so the run flag is put back for the tests that follow.
    missions.inRun(false);
}

TEST_F(AwardKindsTest, FriendAwardReachesDiamondByPokesAndStopsListeningWhenDeactivated) {
    FriendCountAward award(Data(AwardId::POKE_FRIENDS_X_TIMES), "", nullptr);
    award.Activate();
    auto& friends = SocialSystemManager::Instance();
    // Setting the number does not tell the award anything; the list change event does. Fifty
    // friends then finish bronze, silver and gold in one go, and diamond turns to the poke
    // statistic.
    friends.fellowAmount = 50;
    friends.mListChange.invoke();
    ASSERT_EQ(award.progressTierType(), AwardTierType::Diamond) << "three tiers by the friend count";
    Stats().Set(Stat::PokeFriend, 799);
    EXPECT_EQ(award.progressState(), AwardState::InProgress);
    EXPECT_EQ(
        award.GetProgressForGoal(*award.trophyData().missionTiers.at(AwardTierType::Diamond).listGoals[0]),
        799);
    Stats().Set(Stat::PokeFriend, 800);
    EXPECT_EQ(award.progressState(), AwardState::Finished) << "the diamond tier is reachable";
    // Finishing the last tier also removes the listener from the statistic, so later pokes no
    // longer reach this award.
    EXPECT_FALSE(Stats().AnyListenerForStat(Stat::PokeFriend));

    FriendCountAward idle(Data(AwardId::POKE_FRIENDS_X_TIMES), "", nullptr);
    // The count goes back to zero before Activate, otherwise fifty friends would move the second
    // award on at once. Ten friends are enough for bronze, so the event raised after deactivation
    // would show if it were still listening.
    friends.fellowAmount = 0;
    idle.Activate();
    idle.DeactivateCurrentAwardTier();
    friends.fellowAmount = 10;
    friends.mListChange.invoke();
    EXPECT_EQ(idle.progressTierType(), AwardTierType::Bronze) << "no subscription after deactivation";
}

TEST_F(AwardKindsTest, StreakAwardDoesNotCountTheStreakItFoundAndFollowsABrokenOne) {
    auto& p = PlayerInfo::Instance();
    // Writes a streak whose last payout falls on the day it expires. The expiry must be written
    // first, because the payout day is computed from it: 5 May 2024 is day 126 of the year.
    const auto streak = [&](int days) {
        p.Ref<Key::DailyWordExpireTime>() = *DateTime::TryFromParts(2024, 5, 5, 12, 0, 0);
        p.Ref<Key::DailyWordLastPayoutDayOfYear>() = p.Get<Key::DailyWordExpireTime>().DayOfYear();
        p.Ref<Key::DailyWordInRow>() = days;
    };
    streak(7);
    DailyChallengesInRowAward award(Data(AwardId::COMPLETE_DAILY_CHALLANGES_INROW), "", nullptr);
    award.Activate();
    // The streak found on a fresh start becomes the offset, and only days beyond it count. With
    // the streak at 12 the progress is 12 - 7 = 5, which finishes bronze.
    EXPECT_EQ(award.offset(), 7);
    EXPECT_TRUE(award.IsDailyChallengeCompletedToday());
    EXPECT_EQ(award.ToString()->substr(award.ToString()->size() - 2), ",7");
    streak(12);
    p.Missions().OnDailyWordInRowChanged.invoke();
    EXPECT_EQ(award.progressTierType(), AwardTierType::Silver) << "five days counted";

    // A saved offset of 7 above a current streak of 3 means the streak was broken in between. The
    // offset drops to 3, so the next days count again instead of waiting for the streak to pass 7.
    // This already happens in the constructor, since Activate is not called here.
    streak(3);
    DailyChallengesInRowAward broken(Data(AwardId::COMPLETE_DAILY_CHALLANGES_INROW),
                                     "1,1,1,1,01/01/0001 00:00:00,7", nullptr);
    EXPECT_EQ(broken.offset(), 3);
}

TEST_F(AwardKindsTest, TableAndProgressQueries) {
    const auto list = AwardsData::GetAwardStaticDataList();
    ASSERT_EQ(list.size(), 36u);
    EXPECT_EQ(list.front()->id, AwardId::SCORE_POINTS_SINGLE_LANE);
    EXPECT_EQ(list.back()->id, AwardId::REAL_PVP_FIGHT_Friend);
    EXPECT_EQ(AwardsData::GetAwardStaticDataItem(14).id, AwardId::COLLECT_COINS_SINGLE_RUN);
    EXPECT_EQ(AwardsData::TrophyMissionsOrder().size(), 36u);
    for (const auto* d : list) {
        ASSERT_EQ(d->missionTiers.size(), 4u);
        int i = 0;
        // The tiers are walked from bronze to diamond, so the running index picks the matching
        // reward. The parentheses around the array keep the commas in its braces from splitting
        // the macro's arguments.
        for (const auto& [type, tier] : d->missionTiers) {
            EXPECT_EQ(tier.tierType, type);
            EXPECT_EQ(tier.reward, (std::array{3, 5, 8, 10})[i++]);
        }
    }
    EXPECT_FALSE(AwardsData::Get(AwardId::COLLECT_OLD_TROPHY_ITEMS_MB).hasDescription);
    EXPECT_EQ(AwardsData::Get(AwardId::OWN_X_BOARDS).description, "AWARD_7_DESCRIPTION");

    struct Reset {
        int before, after;
    };
    // The reset falls back to the highest of the steps 5, 13 and 25 that was reached, or to 0
    // below the first. So 12 becomes 5 and 24 becomes 13, while a value exactly on a step is kept.
    for (const auto& r :
         {Reset{4, 0}, Reset{5, 5}, Reset{12, 5}, Reset{13, 13}, Reset{24, 13}, Reset{25, 25}}) {
        Stats().Set(Stat::WordyWeekendChallengesCompletedOneWeekend, r.before);
        AwardsData::ResetWordyWeekendChallengeOneWeekend();
        EXPECT_EQ(Stats()[Stat::WordyWeekendChallengesCompletedOneWeekend], r.after) << r.before;
    }

    FriendCountAward friends(Data(AwardId::POKE_FRIENDS_X_TIMES), "", nullptr);
    SocialSystemManager::Instance().fellowAmount = 6;
    friends.Activate();
    // Six friends of the ten that bronze needs make 60 percent.
    EXPECT_EQ(friends.GetProgressAsPercentage(), 60);
    EXPECT_FALSE(friends.hasFinishedAnyTier());
    // A preview counts as collectible although no tier has been finished, so BelongsToState cannot
    // be used to decide whether a reward is due.
    friends.isInPreview = true;
    EXPECT_TRUE(friends.BelongsToState(AwardState::Collectible));
}

TEST_F(AwardKindsTest, ManagerBuildsAllAwardsAndPaysACollectibleTierInKeys) {
    // Twelve friends pass the ten for bronze, and the count is set before InitTrophies, so the
    // award is already collectible when the manager has built it.
    SocialSystemManager::Instance().fellowAmount = 12;
    auto& m = AwardsManager::Instance();
    m.InitTrophies();
    EXPECT_EQ(m.Awards().size(), 36u);
    Award* poke = m.GetAwardForId(AwardId::POKE_FRIENDS_X_TIMES);
    ASSERT_NE(poke, nullptr);
    ASSERT_EQ(poke->awardState(), AwardState::Collectible);
    EXPECT_TRUE(m.PayOutAward(*poke));
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    const auto& r = RewardManager::RewardsToUnlock().front();
    EXPECT_EQ(r.origin, CelebrationRewardOrigin::Award);
    EXPECT_EQ(r.rewardType, CelebrationRewardType::keys);
    EXPECT_EQ(r.amount, 3);
    EXPECT_EQ(r.awardTierType, AwardTierType::Bronze);
    EXPECT_EQ(poke->activeTierType(), AwardTierType::Silver);
    // The first payment moved the active tier on to silver, which is not finished. A second call
    // therefore pays nothing and reports false.
    EXPECT_FALSE(m.PayOutAward(*poke)) << "silver is still in progress";
    // The payment is also written to the profile under the award's name. The text 2,1,2,1 reads as
    // silver in progress for both the active tier and the progress tier.
    EXPECT_NE(PlayerInfo::Instance().Get<Key::AwardStatus>().find("POKE_FRIENDS_X_TIMES=2,1,2,1,"),
              std::string::npos);
}
