/*
 * Runs the backdrop component against real nodes built from small JSON templates that the fixture
 * writes to a temporary content folder. Most tests hand a theme straight to ResetBackground and
 * then move pieces by hand and call UpdateLayer, so no frame shifts them in between. One test
 * instead goes through the theme manager, the run camera and whole frames, and drives the culling
 * by the static route and menu events. The device level, content root, prefab store and shader
 * library are shared by the whole process, so whatever a test changes there has to be put back.
 */
#include "run/environment/EnvironmentBackground.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "data/device/DeviceInfo.h"
#include "engine/core/Resources.h"
#include "engine/math/Rng.h"
#include "engine/render/ShaderLibrary.h"
#include "framework/EngineFixture.h"
#include "run/control/CharacterCamera.h"
#include "run/control/Game.h"
#include "run/environment/EnvironmentTypes.h"
#include "run/environment/ThemeManager.h"
#include "run/routes/PVPRoute.h"
#include "run/routes/Route.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/level/EnvironmentKind.h"
#include "testkit/TempDir.h"

using NORVAK::Velmor::Themes::Theme;
using NORVAK::Velmor::Themes::ThemeManager;

using namespace NORVAK::Velmor::Level;

namespace {

// Backdrop pieces as content templates: a box of the given width, movable or not, drawn with the
// material "Bg/Plain" unless it has none.
std::string Piece(float width, bool movable, bool material = true) {
    // The width goes in as the x size of the box, the length by which a row is filled. Without a
    // material the key is left out altogether, which gives a renderer with an empty material list.
    return R"({ "name": "Piece", "components": [
        { "type": "BackgroundObject", "fields": { "_movable": )" +
           std::string(movable ? "true" : "false") + R"( } },
        { "type": "MoveGameObject", "fields": { "vector": [1, 0, 0] } },
        { "type": "MeshRenderer", "fields": { "mesh": "@box", )" +
           std::string(material ? R"("material": "Bg/Plain", )" : "") + R"("size": [)" +
           std::to_string(width) + R"(, 10, 10] } } ] })";
}

class EnvironmentBackgroundTest : public EngineFixture {
  protected:
    EnvironmentBackgroundTest() {
        EnvironmentTypes::Register();
        // Static state that outlives a test, so it is cleared both here and in the destructor: the
        // next test uses the same Bg/ paths in a folder of its own.
        NORVAK::Velmor::Routes::RoutePrefabs::Clear();
        eng::Resources::setContentRoot(dir.path());
        // An ofstream does not create folders and fails without a word, so the folder has to exist
        // before the material is written.
        std::filesystem::create_directories(
            std::filesystem::path(dir.file("Bg/Plain.mat.json")).parent_path());
        std::ofstream(dir.file("Bg/Plain.mat.json")) << R"({ "shader": "Unlit/Color" })";
        Write("Bg/Block100", Piece(100, true));
        Write("Bg/Bare", Piece(100, true, false));
        Write("Bg/Flat", Piece(0, false));
        Write("Bg/A", Piece(20, true));
        Write("Bg/B", Piece(40, true));
        Write("Bg/C", Piece(60, true));
        // A fixed seed makes the backdrop's random choices the same on each run.
        eng::Rng::global().seed(7);
        savedLevel = DeviceInfo::Instance().performanceLevel;
    }
    ~EnvironmentBackgroundTest() override {
        // run the destroy hooks now: the floating origin the backdrop reads unregisters itself then
        world.destroyAll();
        DeviceInfo::Instance().performanceLevel = savedLevel;
        NORVAK::Velmor::Routes::RoutePrefabs::Clear();
        // The body of a destructor runs before the members are destroyed, so the content root is
        // let go while dir still exists.
        eng::Resources::setContentRoot("");
    }
    // Takes a path without its extension. Only the Bg folder is created, so the path has to lie
    // directly in it. The stream is a temporary and closes at the end of its statement, so the
    // template is complete on disk when the function returns.
    void Write(const std::string& path, const std::string& json) {
        std::filesystem::create_directories(dir.file("Bg"));
        std::ofstream(dir.file(path + ".node.json")) << json;
    }
    static BackgroundLayer Layer(std::string name, int index, std::vector<std::string> single,
                                 std::vector<std::string> skyline) {
        BackgroundLayer l;
        l.Name = std::move(name);
        l.LayerIndex = index;
        l.SingleObjectPrefabs = std::move(single);
        l.SkylineFillObjectPrefabs = std::move(skyline);
        return l;
    }
    // Only adds the component. The layers come from a ResetBackground call or, with a theme
    // manager in the world, from the frames that follow.
    EnvironmentBackground& Background() {
        eng::Node& n = world.create("EnvironmentBackground");
        return n.add<EnvironmentBackground>();
    }
    static std::vector<float> Xs(const std::vector<eng::Ref<BackgroundObject>>& objects) {
        std::vector<float> xs;
        for (const auto& o : objects) xs.push_back(o->node().xform().localPosition().x);
        return xs;
    }

    testkit::TempDir dir;
    DeviceInfo::PerformanceLevel savedLevel{};
};

// Three layers are given and two are built. Clouds asks for a High device and is dropped, while
// Empty stays in the list though it has no templates, so index 1 is Empty and not Clouds.
TEST_F(EnvironmentBackgroundTest, BuildsTheDevicesLayersAtTheirDepthAndFillsTheSkyline) {
    DeviceInfo::Instance().performanceLevel = DeviceInfo::PerformanceLevel::Medium;
    Theme theme;
    BackgroundLayer skyline = Layer("Skyline", 3, {}, {"Bg/Block100"});
    skyline._offsetFromLayerDefault = {0, 2, 1};
    BackgroundLayer clouds = Layer("Clouds", 4, {}, {"Bg/Block100"});
    clouds._requiredPerformanceLevel = DeviceInfo::PerformanceLevel::High;
    theme._background.Layers = {skyline, clouds, Layer("Empty", 1, {}, {})};
    EnvironmentBackground& bg = Background();
    bg.ResetBackground(theme);

    ASSERT_EQ(bg.Layers().size(), 2u);  // the High layer is not built on a Medium device
    const auto& row = bg.Layers()[0];
    std::vector<float> expected;
    // The steps are whole numbers, which a float holds exactly, so the positions can be compared
    // with == below.
    for (float x = -350; x <= 750; x += 100) expected.push_back(x);
    EXPECT_EQ(Xs(row._backgroundObjects), expected);  // 12 pieces: the row runs on while x < 750 + 100
    // Block100 is movable, so all 12 pieces are in the moving list as well as in the list of all
    // objects.
    EXPECT_EQ(row._movingSkylineFillObjects.size(), 12u);
    const BackgroundObject& first = *row._backgroundObjects.front();
    EXPECT_EQ(first.node().xform().localPosition(), (eng::Vec3{-350, 2, -14}));  // -3 x 5 + offset
    EXPECT_TRUE(first.node().isActiveSelf());
    EXPECT_EQ(first.node().name(), "Skyline - Piece(Clone)");
    ASSERT_EQ(first.Renderers().front()->sharedMaterials.size(), 1u);
    EXPECT_EQ(first.Renderers().front()->sharedMaterials.front()->renderQueue, 1004);
    EXPECT_TRUE(bg.Layers()[1]._backgroundObjects.empty());

    // A renderer without materials gets an array of the same length: none.
    theme._background.Layers = {Layer("Bare", 0, {}, {"Bg/Bare"})};
    // The second reset replaces the layers, so row and first from above must not be used after it.
    bg.ResetBackground(theme);
    ASSERT_FALSE(bg.Layers()[0]._backgroundObjects.empty());
    EXPECT_TRUE(bg.Layers()[0]._backgroundObjects.front()->Renderers().front()->sharedMaterials.empty());
}

TEST_F(EnvironmentBackgroundTest, PieceWithoutWidthEndsTheFillingWithAnError) {
    Theme theme;
    theme._background.Layers = {Layer("Broken", 0, {}, {"Bg/Flat"})};
    EnvironmentBackground& bg = Background();
    bg.ResetBackground(theme);
    // The piece that ended the filling is kept in the layer but switched off, so it is not seen.
    ASSERT_EQ(bg.Layers()[0]._backgroundObjects.size(), 1u);
    EXPECT_FALSE(bg.Layers()[0]._backgroundObjects[0]->node().isActiveSelf());
    EXPECT_TRUE(logs.contains("which will cause an endless loop! Fix this immediately!"));
}

TEST_F(EnvironmentBackgroundTest, SingleObjectsTakeTurnsOnceTheShownOnePassesTheRightLimit) {
    Theme theme;
    theme._background.Layers = {Layer("Hills", 0, {"Bg/A", "Bg/B", "Bg/C"}, {})};
    EnvironmentBackground& bg = Background();
    bg.ResetBackground(theme);
    auto& layer = bg.Layers()[0];
    ASSERT_EQ(layer._movingSingleObjects.size(), 3u);
    // The first object shown is the backdrop's own choice, so the test reads the index instead of
    // assuming one. All three objects exist from the start and only the one at this index is
    // switched on.
    const int shown = layer.NextSingleObjectSpawnIndex;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(layer._movingSingleObjects[static_cast<size_t>(i)]->node().isActiveSelf(), i == shown) << i;

    // Puts the turn on the last object, so that the next change has to wrap round to 0. It is
    // switched on by hand because the first choice may have been another one.
    layer.NextSingleObjectSpawnIndex = 2;
    BackgroundObject& last = *layer._movingSingleObjects[2];
    last.node().activate(true);
    last.node().xform().setLocalPosition({700, 0, 0});
    bg.UpdateLayer(layer);
    EXPECT_EQ(layer.NextSingleObjectSpawnIndex, 2);  // still within the limit

    // One unit past the limit of 750 is enough. The object that leaves is switched off and parked
    // at its own start, -350 less half of its width of 60; the one that takes over starts at -350
    // less half of 20.
    last.node().xform().setLocalPosition({751, 0, 0});
    bg.UpdateLayer(layer);
    EXPECT_EQ(layer.NextSingleObjectSpawnIndex, 0);
    BackgroundObject& first = *layer._movingSingleObjects[0];
    EXPECT_TRUE(first.node().isActiveSelf());
    EXPECT_FLOAT_EQ(first.node().xform().localPosition().x, -350 - 10);  // left limit - half of 20
    EXPECT_FALSE(last.node().isActiveSelf());
    EXPECT_FLOAT_EQ(last.node().xform().localPosition().x, -350 - 30);
}

TEST_F(EnvironmentBackgroundTest, SkylinePiecePastTheRightLimitGoesBackLeftOfItsSuccessor) {
    Theme theme;
    theme._background.Layers = {Layer("Row", 0, {}, {"Bg/Block100"})};
    EnvironmentBackground& bg = Background();
    bg.ResetBackground(theme);
    auto& layer = bg.Layers()[0];
    auto& row = layer._movingSkylineFillObjects;
    // The filling left this piece at 750, so at 760 it is the only one past the limit. Its new
    // place is one piece width left of the first: -350 - 100 = -450.
    row.back()->node().xform().setLocalPosition({760, 0, 0});
    bg.UpdateLayer(layer);
    // the successor of the last is the first, at -350: the last goes directly left of it
    EXPECT_FLOAT_EQ(row.back()->node().xform().localPosition().x, -450);
}

TEST_F(EnvironmentBackgroundTest, FollowsTheRunCameraAndTracksRoofedStretchesOfTheDefaultRouteOnly) {
    eng::Node& camNode = world.create("CharacterCamera");
    CharacterCamera& cam = camNode.add<CharacterCamera>();
    // This offset adds to the node's position: 500 - 30 = 470 is the camera's z, and the backdrop
    // is expected 1000 ahead of that.
    cam.camera.position = {0, 0, -30};
    camNode.xform().setPosition({0, 10, 500});
    CharacterCamera::Instance();

    auto theme = std::make_shared<Theme>();
    BackgroundCulling tube;
    tube.EnvironmentType = EnvironmentType::Tube;
    theme->_background.Culling = {tube};
    theme->_background.Layers = {Layer("Row", 0, {}, {"Bg/Block100"})};
    ThemeManager& tm = world.create("Themes").add<ThemeManager>();
    // The theme has to be set before the frames run, since this test never calls ResetBackground
    // itself.
    tm.SetTheme(theme);
    EnvironmentBackground& bg = Background();
    frames(2);

    EXPECT_FLOAT_EQ(bg.node().xform().position().z, 470 + 1000);
    ASSERT_EQ(bg.Culling().Entries.size(), 1u);
    const eng::MeshRenderer* culling = bg.Culling().Entries[0].Renderer();
    ASSERT_NE(culling, nullptr);
    // No roofed stretch has been spawned yet, so the culling mesh exists but is not drawn.
    EXPECT_FALSE(culling->enabled());
    ASSERT_NE(culling->drawnMaterial(0), nullptr);
    EXPECT_EQ(culling->drawnMaterial(0)->renderQueue, 1006);  // 1005 + one layer

    eng::Node& routes = world.create("Routes");
    // Switched off before the routes are added, so that they do not wake; they serve only to tell
    // the listener which route a segment belongs to.
    routes.activate(false);
    auto& main = routes.add<NORVAK::Velmor::Routes::DefaultRoute>();
    auto& race = routes.add<PVPRoute>();
    const EnvironmentKind tubeKind(EnvironmentType::Tube, EnvironmentDensity::Default);
    const EnvironmentKind fillers(EnvironmentType::Fillers, EnvironmentDensity::Default);
    auto& spawned = NORVAK::Velmor::Routes::RouteChunk::OnEnvironmentSegmentSpawned();
    // Had this segment counted, the block checked below would start at 900 and not at 1800.
    spawned.invoke(tubeKind, 900, &race);  // a race route beside the main one changes nothing
    EXPECT_TRUE(bg.Culling().Entries[0].Blocks().empty());
    spawned.invoke(tubeKind, 1800, &main);
    spawned.invoke(tubeKind, 2700, &main);
    // The second tube segment extends the open block, and the fillers close it at their own z,
    // which leaves one block from 1800 to 4500.
    spawned.invoke(fillers, 4500, &main);
    ASSERT_EQ(bg.Culling().Entries[0].Blocks().size(), 1u);
    EXPECT_EQ(bg.Culling().Entries[0].Blocks().front().CullingStartGamePositionZ, 1800);
    EXPECT_EQ(bg.Culling().Entries[0].Blocks().front().CullingEndGamePositionZ, 4500);

    Game::OnMenuScreenShown().invoke();
    EXPECT_TRUE(bg.Culling().Entries[0].Blocks().empty());
    // The event is static and outlives the backdrop, so the destroy step has to take its listener
    // off. The call after it has no expectation: a listener left behind would run on a destroyed
    // object. bg must not be used from here on.
    world.destroyNow(bg.node());
    spawned.invoke(tubeKind, 5400, &main);  // no listener left behind
}

TEST_F(EnvironmentBackgroundTest, WithoutTheCullingShaderNoCullingEntriesAreBuilt) {
    eng::ShaderLibrary::remove(EnvironmentBackground::CullingShaderName);
    Theme theme;
    theme._background.Culling = {BackgroundCulling{}};
    EnvironmentBackground& bg = Background();
    bg.ResetBackground(theme);
    EXPECT_TRUE(bg.Culling().Entries.empty());
    // Also puts the shader back for the tests that follow. The check before it is an EXPECT, which
    // does not leave the test on failure, so this line is still reached.
    eng::ShaderLibrary::add(EnvironmentBackground::CullingShaderName);
    bg.ResetBackground(theme);
    EXPECT_EQ(bg.Culling().Entries.size(), 1u);
}

}  // namespace
