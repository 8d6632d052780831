#include "run/environment/BackgroundCulling.h"

#include <gtest/gtest.h>

#include <vector>

using namespace NORVAK::Velmor::Level;

namespace {

using Block = BackgroundCulling::CullingBlock;

std::vector<std::pair<int, int>> BlocksOf(const BackgroundCulling& e) {
    std::vector<std::pair<int, int>> out;
    for (const Block& b : e.Blocks())
        out.emplace_back(b.CullingStartGamePositionZ, b.CullingEndGamePositionZ);
    return out;
}

TEST(BackgroundCullingTracker, SegmentsOpenExtendAndCloseBlocks) {
    BackgroundCullingTracker t;
    t.Entries.resize(2);
    t.Entries[0].Type = EnvironmentType::Tube;
    t.Entries[1].Type = EnvironmentType::Station;
    t.OnSegmentSpawned(EnvironmentType::Tube, 1000, 4, true);     // opens at 1000 .. 1000 + 360
    t.OnSegmentSpawned(EnvironmentType::Tube, 2000, 4, true);     // same type: extended to 2000 + 16200
    t.OnSegmentSpawned(EnvironmentType::Tube, 2500, 4, false);    // a race route: ignored
    t.OnSegmentSpawned(EnvironmentType::Station, 3000, 2, true);  // closes the tube, opens a station
    t.OnSegmentSpawned(EnvironmentType::Fillers, 4000, 3, true);  // closes the station
    EXPECT_EQ(BlocksOf(t.Entries[0]), (std::vector<std::pair<int, int>>{{1000, 3000}}));
    EXPECT_EQ(BlocksOf(t.Entries[1]), (std::vector<std::pair<int, int>>{{3000, 4000}}));
    t.OnSegmentSpawned(EnvironmentType::Tube, 5000, 1, true);
    EXPECT_EQ(BlocksOf(t.Entries[0]), (std::vector<std::pair<int, int>>{{1000, 3000}, {5000, 5090}}));
    t.Reset();
    EXPECT_TRUE(t.Entries[0].Blocks().empty());
    EXPECT_TRUE(t.Entries[1].Blocks().empty());
}

TEST(BackgroundCulling, AlphaRisesOverTheBlockAndFadesAfterIt) {
    const Block b{1000, 2000};
    const float offset = BackgroundCulling::CullingOffset(300);  // 700
    struct Case {
        float z, want;
    } cases[] = {{1000, 0}, {1350, 0.5f}, {2000, 1000.0f / 700}, {2450, 0.5f}, {2800, 0}, {3000, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(BackgroundCulling::CalculateCullingAlpha(c.z, b, offset), c.want) << c.z;
    EXPECT_EQ(BackgroundCulling::CalculateCullingAlpha(1500, b, 0),
              0);  // fog end at 1000: no division by zero
}

}  // namespace
