#include "run/character/states/RunningState.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "meta/progression/MissionsManager.h"
#include "pvp/opponents/HPowerupManager.h"
#include "run/character/RovurirediZtate.h"
#include "run/character/TrackFixture.h"
#include "run/control/CharacterCamera.h"
#include "run/control/GameStats.h"

// Landings on a train count towards the landings in a row, on foot too; a landing on the ground
// starts that count again.
TEST(RunningState, LandingsOnTrainsCountInARowAndTheGroundResetsThem) {
    TrackWorld w;
    MissionsManager& m = MissionsManager::Instance();
    m.Clear();
    RunningState& r = *RunningState::Instance();
    w.runner->SetGamePosition({0, 23, 1150});  // on the fixture train's roof
    r.UpdateGroundTag(*w.runner);
    r.UpdateGroundTag(*w.runner);
    EXPECT_EQ(r.currentRunPosition, RunningState::RunPositions::train);
    EXPECT_EQ(m.Total(MissionTarget::LandOnTrainInRow), 2);
    EXPECT_TRUE(m.Removals().empty());
    w.runner->SetGamePosition({-20, 0.5f, 600});
    r.UpdateGroundTag(*w.runner);
    EXPECT_EQ(r.currentRunPosition, RunningState::RunPositions::ground);
    EXPECT_EQ(std::count(m.Removals().begin(), m.Removals().end(), MissionTarget::LandOnTrainInRow), 1);
    EXPECT_EQ(m.Total(MissionTarget::LandOnTrainInRow), 2);
}

// A train landed on counts as grinded while the runner's board state is on, whatever the power-ups.
TEST(RunningState, ATrainLandedOnWhileTheBoardIsOnCountsAsGrinded) {
    TrackWorld w;
    RunningState& r = *RunningState::Instance();
    w.runner->BoardState()->isActive(true);
    w.runner->SetGamePosition({0, 23, 1150});  // on the fixture train's roof
    r.UpdateGroundTag(*w.runner);
    EXPECT_EQ(GameStats::Instance()->grindedTrains(), 1);
    w.runner->BoardState()->isActive(false);
}

// From its wake on, the running state shakes the camera at the runner's stumbles, before any run.
TEST(RunningState, AStumbleBeforeTheFirstRunShakesTheCamera) {
    TrackWorld w(110.0f, 60.0f, false);
    auto* cam = NORVAK::Velmor::Cameras::CharacterCamera::Instance();
    ASSERT_NE(cam, nullptr);
    cam->ResetShake();
    w.game->GetCharacter()->OnStumble.invoke("stumble", CharacterBase::StumbleType::Normal,
                                             CharacterBase::StumbleHorizontalHit::Center,
                                             CharacterBase::StumbleVerticalHit::Middle, "", false);
    EXPECT_NE(cam->ShakeOffset(), eng::Vec3::zero());
}

// A devil on the runner mirrors every swipe, however it arrives: left and right swap, and so do up and
// down; the swipes after the devil ends are left alone.
TEST(RunningState, ADevilMirrorsTheSwipesWhileItHoldsTheRunner) {
    TrackWorld w;
    HPowerupManager& props = HPowerupManager::instance();
    props.Clear();
    RunningState& r = *RunningState::Instance();
    // A swipe, then the lane change played out.
    auto swipe = [&](SwipeDir d) {
        r.HandleSwipe(d);
        for (int i = 0; i < 40; ++i) w.step();
        return w.runner->TrackIndexTarget();
    };
    const int start = w.runner->TrackIndexTarget();
    EXPECT_EQ(swipe(SwipeDir::Left), start - 1);
    props.PushBUFF(HPowerupPropType::Devil, 0.0f, 1e6f, 2);
    EXPECT_EQ(swipe(SwipeDir::Left), start) << "the left swipe went right";
    EXPECT_EQ(swipe(SwipeDir::Left), start + 1);
    w.until([&] { return w.runner->IsGrounded.Value() && !w.runner->IsRolling(); });
    r.HandleSwipe(SwipeDir::Up);
    EXPECT_TRUE(w.runner->IsRolling()) << "the up swipe rolled";
    EXPECT_FALSE(w.runner->IsJumping());
    EXPECT_EQ(CharacterState::RaceSwipe(SwipeDir::Right), SwipeDir::Left);
    EXPECT_EQ(CharacterState::RaceSwipe(SwipeDir::Up), SwipeDir::Down);
    EXPECT_EQ(CharacterState::RaceSwipe(SwipeDir::Down), SwipeDir::Up);
    EXPECT_EQ(CharacterState::RaceSwipe(SwipeDir::None), SwipeDir::None);
    props.PopBUFF(HPowerupPropType::Devil, 2);
    EXPECT_EQ(swipe(SwipeDir::Left), start) << "after the devil, left is left again";
    props.Clear();
}
