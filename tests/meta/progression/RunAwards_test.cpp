/*
 * Drives two score awards by writing into the shared GameStats object, firing its change event by
 * hand and reading back the tier in progress and the offset that progress is measured from. An
 * award has to be activated before OnGameStarted is raised, and score changes follow. GameStats
 * and PlayerInfo are shared between tests, so their state is reset around the checks that depend
 * on it.
 */
#include "meta/progression/awards/RunAwards.h"

#include <gtest/gtest.h>

#include "../../run/control/RunFixture.h"
#include "meta/profile/ProfileFixture.h"
#include "meta/progression/awards/AwardsData.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"

using namespace com::tovrik::awards;

namespace {
// The value is stored before the event fires, so a listener that reads GameStats sees the new
// score.
void Score(int v) {
    GameStats::Instance()->set_score(v);
    GameStats::Instance()->OnScoreChanged.invoke();
}
}  // namespace

TEST_F(ProfileTest, NoCoinsAwardCountsTheStretchSinceTheLastCoinAndEachTierAfresh) {
    PlayerInfo::Reset();
    GameStats::Instance()->Reset();
    ScorePointsSingleRunNoCoinsAward award(AwardsData::Get(AwardId::SCORE_POINTS_SINGLE_RUN_NO_COINS), "",
                                           nullptr);
    award.Activate();
    Game::OnGameStarted().invoke();
    Score(10000);
    // The coin comes at 10000 points, so the stretch counts from there: 59000 is 49000 points in,
    // and 60000 completes the 50000.
    GameStats::Instance()->set_coins(1);
    Score(59000);
    EXPECT_EQ(award.progressTierType(), AwardTierType::Bronze);
    Score(60000);
    EXPECT_EQ(award.progressTierType(), AwardTierType::Silver) << "50000 points without a coin";
    EXPECT_EQ(award.offset(), 60000);
    // Measured from the new offset of 60000, this is 79999 points, one short of the gold step.
    Score(139999);
    EXPECT_EQ(award.progressTierType(), AwardTierType::Silver);
    Score(140000);
    EXPECT_EQ(award.progressTierType(), AwardTierType::Gold) << "80000 more from the bronze";
    // Just the four leading fields are compared, because the fifth is a time stamp.
    EXPECT_EQ(award.ToString()->substr(0, 8), "1,2,3,1,");
    award.DeactivateCurrentAwardTier();
    GameStats::Instance()->Reset();
    PlayerInfo::Reset();
}

TEST_F(ProfileTest, RunAwardTextsNeedFiveFields) {
    const auto& data = AwardsData::Get(AwardId::SCORE_POINTS_SINGLE_LANE);
    ScorePointsSingleLane saved(data, "2,2,3,1,05/06/2019 10:11:12", nullptr);
    saved.Activate();
    EXPECT_EQ(saved.activeTierType(), AwardTierType::Silver);
    EXPECT_EQ(*saved.ToString(), "2,2,3,1,05/06/2019 10:11:12");
    ScorePointsSingleLane shortText(data, "2,2,3", nullptr);
    shortText.Activate();
    EXPECT_EQ(shortText.progressTierType(), AwardTierType::Bronze) << "a short text starts afresh";
    saved.DeactivateCurrentAwardTier();
    shortText.DeactivateCurrentAwardTier();
}

TEST_F(ProfileTest, SingleLaneAwardStillRestartsAtALaneChangeAfterATierReachedInMidRun) {
    // The award listens to a real runner, so a world is booted before it is activated.
    RunWorld w;
    w.bootGame();
    w.frame();
    GameStats::Instance()->Reset();
    ScorePointsSingleLane award(AwardsData::Get(AwardId::SCORE_POINTS_SINGLE_LANE), "", nullptr);
    award.Activate();
    Game::OnGameStarted().invoke();
    auto* runner = NORVAK::Velmor::Characters::Character::Instance();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(award.character, runner) << "the run's local runner is the one listened to";
    Score(45000);
    ASSERT_EQ(award.progressTierType(), AwardTierType::Silver) << "45000 points in one lane";
    Score(50000);
    // Moves the offset to the current score, so 139999 counts as 89999 and 140000 as 90000.
    runner->NotifyOnChangeTrack(NORVAK::Velmor::Characters::CharacterBase::OnChangeTrackDirection::Left);
    EXPECT_EQ(award.offset(), 50000) << "the silver tier hears the lane change of the same run";
    Score(139999);
    EXPECT_EQ(award.progressTierType(), AwardTierType::Silver);
    Score(140000);
    EXPECT_EQ(award.progressTierType(), AwardTierType::Gold) << "90000 points since the lane change";
    Game::OnMenuScreenShown().invoke();
    award.DeactivateCurrentAwardTier();
}
