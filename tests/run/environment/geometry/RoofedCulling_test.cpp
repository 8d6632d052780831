/*
 * Tests how spawned environment segments become culling blocks and how the blocks reach the
 * shaders. Segment raises the static spawn event, and culling opens, extends or closes blocks
 * according to the theme's lists of environments. UpdateCulling then publishes the current and the
 * next block as shader vectors, and drops blocks the runner has left behind. Outside a run it uses
 * a fixed menu block instead.
 */
#include "run/environment/geometry/RoofedCulling.h"

#include <gtest/gtest.h>

#include "engine/render/ShaderGlobals.h"
#include "framework/EngineFixture.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/environment/ThemeManager.h"
#include "run/environment/geometry/SceneryTestSupport.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/level/EnvironmentKind.h"

using NORVAK::Velmor::Level::EnvironmentKind;
using NORVAK::Velmor::Level::EnvironmentType;
using NORVAK::Velmor::Routes::RouteChunk;
using NORVAK::Velmor::Themes::Theme;
using NORVAK::Velmor::Themes::ThemeManager;
using NORVAK::Velmor::Visuals::RoofedCulling;

namespace {

class RoofedCullingTest : public EngineFixture {
  protected:
    RoofedCullingTest() {
        // Shader globals are static, so values from an earlier test would otherwise still be
        // there.
        eng::ShaderGlobals::resetForTests();
        // One environment per list, so each test can tell by the type which rule made a block:
        // Tube reaches up to 1000, Station up to 90, and Epic brings its own range.
        theme->_roofedCullingEnvironmentsHigh = {EnvironmentType::Tube};
        theme->_roofedCullingEnvironmentsLow = {EnvironmentType::Station};
        theme->_roofedCullingEnvironmentsCustom = {{EnvironmentType::Epic, {10, 2, 80, 30}}};
        world.create("themes").add<ThemeManager>().SetTheme(theme);
        eng::Node& r = world.create("route");
        r.activate(false);
        route = &r.add<NORVAK::Velmor::Routes::DefaultRoute>();
        // Comes last, when the theme and the route are already in place.
        culling.Initialize();
    }
    void Segment(EnvironmentType type, int z) {
        RouteChunk::OnEnvironmentSegmentSpawned().invoke(EnvironmentKind(type, {}), z, route);
    }
    // Turns the vector into an array, which can be compared with == and printed by a failed check.
    static std::array<float, 4> V(eng::Vec4 v) { return {v.x, v.y, v.z, v.w}; }
    std::shared_ptr<Theme> theme = std::make_shared<Theme>();
    NORVAK::Velmor::Routes::Route* route = nullptr;
    RoofedCulling culling;
};

}  // namespace

TEST_F(RoofedCullingTest, ConsecutiveRoofedSegmentsFormOneBlockAndHeightChangesSplitIt) {
    Segment(EnvironmentType::Tube, 900);
    Segment(EnvironmentType::Tube, 990);
    Segment(EnvironmentType::Tube, 1080);
    Segment(EnvironmentType::Fillers, 1170);
    Segment(EnvironmentType::Tube, 2000);
    Segment(EnvironmentType::Station, 2090);
    Segment(EnvironmentType::Epic, 2500);
    const auto& blocks = culling.CullingBlocks();
    ASSERT_EQ(blocks.size(), 4u);
    auto it = blocks.begin();
    // The values are start z, lower height, end z and upper height. Three Tube segments from 900
    // on form one block, and Fillers, which is in no list, closes it at its own start, 1170.
    EXPECT_EQ(V(it->ToVector4()), (std::array<float, 4>{900, -1000, 1170, 1000}));
    // Station is roofed too but has another height, so it ends the Tube block at 2090 and opens a
    // new one there. The increment inside the macro is sound because EXPECT_EQ evaluates each
    // argument once.
    EXPECT_EQ(V((++it)->ToVector4()), (std::array<float, 4>{2000, -1000, 2090, 1000}));
    EXPECT_EQ(V((++it)->ToVector4()), (std::array<float, 4>{2090, -1000, 2500, 90}))
        << "closed by the custom one";
    EXPECT_TRUE(it->Finalized);
    // The custom range is relative to the segment: 2500 + 10 and 2500 + 80 give the start and end.
    // Its length is known from the beginning, so the block is final at once.
    EXPECT_EQ(V((++it)->ToVector4()), (std::array<float, 4>{2510, 2, 2580, 30}));
    EXPECT_TRUE(it->Finalized);
}

TEST_F(RoofedCullingTest, OnlyDefaultRoutesMakeBlocks) {
    eng::Node& r = world.create("pvp");
    r.activate(false);
    auto& pvp = r.add<PVPRoute>();
    // The same Tube segment on the fixture's default route would open a block.
    RouteChunk::OnEnvironmentSegmentSpawned().invoke(EnvironmentKind(EnvironmentType::Tube, {}), 900, &pvp);
    EXPECT_TRUE(culling.CullingBlocks().empty());
}

TEST_F(RoofedCullingTest, ShadersGetTheMenuBlockOutsideARunAndDropPassedBlocks) {
    // Updating must also work before a Game or a Character exists.
    culling.UpdateCulling();
    EXPECT_EQ(eng::ShaderGlobals::getVector(RoofedCulling::CurrentShaderName),
              (std::array<float, 4>{-1000, -1000, 1000, 1000}));
    EXPECT_EQ(eng::ShaderGlobals::getVector(RoofedCulling::NextShaderName),
              (std::array<float, 4>{-1000, -1000, 1000, 1000}));

    eng::Node& g = world.create("Game");
    g.activate(false);
    Game& game = g.add<Game>();
    eng::Node& c = world.create("Character");
    c.activate(false);
    Character& runner = c.add<Character>();
    game.IsInGame.Value(true);
    Game::OnGameStarted().invoke();
    culling.UpdateCulling();
    // In a run with no segments yet, the empty block is used and not the menu one.
    EXPECT_EQ(culling.CurrentCullingBlock(), &culling.EmptyCullingBlock());

    Segment(EnvironmentType::Tube, 900);
    Segment(EnvironmentType::Fillers, 1170);
    Segment(EnvironmentType::Station, 1500);
    culling.UpdateCulling();
    // The first block in the list is the current one even before the runner has reached it.
    EXPECT_EQ(eng::ShaderGlobals::getVector(RoofedCulling::CurrentShaderName),
              (std::array<float, 4>{900, -1000, 1170, 1000}));
    // Nothing has closed the Station block yet, so its end still equals its start.
    EXPECT_EQ(eng::ShaderGlobals::getVector(RoofedCulling::NextShaderName),
              (std::array<float, 4>{1500, -1000, 1500, 90}));
    runner.SetGamePosition({0, 0, 1260.5f});
    culling.UpdateCulling();
    EXPECT_EQ(culling.CullingBlocks().size(), 2u) << "floor(1260.5) - 90 is not past 1170";
    // One half further is enough: 1261 - 90 is 1171, past the end at 1170, so the block goes and
    // Station moves up to current.
    runner.SetGamePosition({0, 0, 1261});
    culling.UpdateCulling();
    ASSERT_EQ(culling.CullingBlocks().size(), 1u);
    EXPECT_EQ(eng::ShaderGlobals::getVector(RoofedCulling::CurrentShaderName),
              (std::array<float, 4>{1500, -1000, 1500, 90}));

    Game::OnGameEnded().invoke();
    // Ending the run clears the blocks by itself, before the next update.
    EXPECT_TRUE(culling.CullingBlocks().empty());
    game.IsInGame.Value(false);
    runner.SetGamePosition({0, 0, 0});
    culling.UpdateCulling();
    EXPECT_EQ(culling.CurrentCullingBlock(), &culling.MenuCullingBlock());
}
