/*
 * Checks how spawned track segments become culling blocks along z, and how a block and a z give an
 * alpha. The tracker files blocks under the entry of the matching environment type and needs no
 * engine. The alpha also depends on the current theme's fog end, so its test puts a theme manager
 * into a world first.
 */
#include "run/environment/BackgroundCulling.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "run/environment/ThemeManager.h"

using namespace NORVAK::Velmor::Level;

namespace {

using Block = BackgroundCulling::CullingBlock;

std::vector<std::pair<int, int>> BlocksOf(const BackgroundCulling& e) {
    std::vector<std::pair<int, int>> out;
    for (const Block& b : e.Blocks())
        out.emplace_back(b.CullingStartGamePositionZ, b.CullingEndGamePositionZ);
    return out;
}

// Closing a block sets its end to the z of the segment that closes it, whatever end it held
// before. The tube's end comes back from 18200 to 3000, and the station's moves out from 3000 + 2
// x 90 = 3180 to 4000. Fillers have no entry here, so they close a block without opening one.
TEST(BackgroundCullingTracker, SegmentsOpenExtendAndCloseBlocks) {
    BackgroundCullingTracker t;
    t.Entries.resize(2);
    t.Entries[0].EnvironmentType = EnvironmentType::Tube;
    t.Entries[1].EnvironmentType = EnvironmentType::Station;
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

// The fade length is 1000 less the current theme's fog end (700 for a theme's default).
TEST(BackgroundCulling, AlphaRisesOverTheBlockAndFadesAfterIt) {
    const Block b{1000, 2000};
    EXPECT_FLOAT_EQ(BackgroundCulling::CullingOffset(), 700);
    struct Case {
        // The rise is (z - start) / fade length and is not held to 1: at 2000 it is 1000 / 700,
        // about 1.43.
        float fogEnd, z, want;
    } cases[] = {{300, 1000, 0},    {300, 1350, 0.5f}, {300, 2000, 1000.0f / 700},
                 {300, 2450, 0.5f}, {300, 2800, 0},    {300, 3000, 0},
                 {1000, 1500, 0},                      // a fade of length 0
                 {1100, 1500, -5},  {1100, 2000, 0}};  // a fog end beyond 1000: the formula as it stands
    eng::Engine engine;
    auto theme = std::make_shared<NORVAK::Velmor::Themes::Theme>();
    engine.world().create("Themes").add<NORVAK::Velmor::Themes::ThemeManager>().SetTheme(theme);
    for (const Case& c : cases) {
        // Changed in place after SetTheme, so the alpha has to read the fog end anew at each call.
        theme->_fogEndDistance = c.fogEnd;
        EXPECT_FLOAT_EQ(BackgroundCulling::CalculateCullingAlpha(c.z, b), c.want) << c.fogEnd << " " << c.z;
    }
}

}  // namespace
