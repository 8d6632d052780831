#include "run/character/states/RunningState.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "meta/progression/MissionsManager.h"
#include "run/character/TrackFixture.h"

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
