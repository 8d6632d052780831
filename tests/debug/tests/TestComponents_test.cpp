// The test components that compute or switch something: the run statistics, the culling-mask keys, the
// generator skip-ahead check, the lazy scene loader and the screen at start.
#include "debug/tests/TestComponents.h"

#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "debug/tests/MTRandomGenTest.h"
#include "debug/tests/TestStats.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scenes.h"
#include "engine/core/Template.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace {

// Each test adds a component to a node of a live engine, drives it by calling it directly or by
// running frames, and then checks its public fields or its effect on the engine. gtest builds a
// new fixture per test, so no world carries over. The input queue, the run statistics and the
// loaded flag are reached through statics and outlive the fixture, so the fixture or the test
// itself resets or restores them.
class TestComponentsTest : public ::testing::Test {
  protected:
    void SetUp() override { eng::Input::reset(); }
    void TearDown() override { eng::Input::reset(); }
    // Press and release go into separate frames, so a component sees the key go down in one frame
    // and up in the next. The release also lets the same key be pressed again later in a test, as
    // V is.
    void key(eng::KeyCode k) {
        eng::Input::queueKey(k, true);
        engine.runFrame();
        eng::Input::queueKey(k, false);
        engine.runFrame();
    }
    // Declared before the engine, so it is built first and destroyed last, and the data path holds
    // for the engine's whole life.
    testkit::ScopedDataPath data;
    eng::Engine engine;
};

TEST_F(TestComponentsTest, TestStatsAveragesWholeValuesByWholeDivision) {
    auto& stats = engine.world().create("stats").add<TestStats>();
    // NaN compares unequal even to itself, so this needs isnan rather than EXPECT_EQ.
    for (float avg : {stats.durationAvg, stats.coinsAvg, stats.metersAvg, stats.jumpsAvg, stats.rollsAvg,
                      stats.pickupsAvg, stats.trackChangesAvg})
        EXPECT_TRUE(std::isnan(avg)) << "no run yet";
    GameStats& run = *GameStats::Instance();
    // The instance is shared, so counts left by an earlier user would otherwise enter the totals.
    run.Reset();
    run.duration = 12.5f;
    run.meters = 300.25f;
    run.set_coins(9);
    run.set_jumps(3);
    run.set_rolls(5);
    run.trackChanges = 7;
    run.set_letterPickups(1);
    run.set_jetpackPickups(2);
    stats.OnGameOver(run);
    EXPECT_EQ(stats.durationAvg, 12.5f);
    EXPECT_EQ(stats.metersAvg, 300.25f);
    EXPECT_EQ(stats.coinsAvg, 9.0f);
    EXPECT_EQ(stats.jumpsAvg, 3.0f);
    // One letter pickup plus two jetpack pickups.
    EXPECT_EQ(stats.pickupsAvg, 3.0f);
    EXPECT_EQ(stats.trackChangesAvg, 7.0f);
    // Only jumps and coins change; the other values are counted a second time as they stand. Jumps
    // total 3 + 4 = 7, coins 9 + 0 = 9, and 9 / 2 gives 4, not 4.5. Duration gives 25 / 2 = 12.5.
    run.set_jumps(4);
    run.set_coins(0);
    stats.OnGameOver(run);
    EXPECT_EQ(stats.gamesPlayed, 2);
    EXPECT_EQ(stats.jumpsTotal, 7);
    EXPECT_EQ(stats.jumpsAvg, 3.0f) << "7 / 2 as whole numbers";
    EXPECT_EQ(stats.coinsAvg, 4.0f);
    EXPECT_EQ(stats.durationAvg, 12.5f) << "a float average stays a float";
}

TEST_F(TestComponentsTest, HackFixShowsLayerElevenAloneAndRestoresTheMaskItWokeWith) {
    eng::Node& n = engine.world().create("camera");
    auto& camera = n.add<eng::Camera>();
    // Set before HackFix is added, because the mask to restore is the one found on waking.
    camera.cullingMask = 0x5u;
    n.add<HackFix>();
    key(eng::KeyCode::V);
    EXPECT_EQ(camera.cullingMask, 0x5u) << "V before C: the mask it already had";
    key(eng::KeyCode::C);
    EXPECT_EQ(camera.cullingMask, HackFix::kLayer11Only);
    key(eng::KeyCode::V);
    EXPECT_EQ(camera.cullingMask, 0x5u);
}

TEST_F(TestComponentsTest, TheSkipAheadCheckPasses) {
    EXPECT_EQ(NORVAK::Common::Utilities::MTRandomGenTest::TestIncrement(),
              "MTRandomGenTest.TestIncrement: SUCCESS");
}

TEST_F(TestComponentsTest, TheLazyLoaderLoadsTheLoadingSceneOnlyWhenItNeverRan) {
    int loads = 0;
    engine.scenes().registerScene("LoadScene", [&loads](eng::World&) { ++loads; });
    const bool before = Game::HasLoaded;
    // The order matters because the count runs on across passes: it is still 0 after the first and
    // 1 after the second.
    for (bool hasLoaded : {true, false}) {
        Game::HasLoaded = hasLoaded;
        // Made anew in each pass, so a message from one pass cannot satisfy the check of another.
        testkit::LogCapture log;
        engine.world().create("lazy").add<EditorLoadFromLazyLoadScene>();
        engine.runFrame();
        EXPECT_EQ(loads, hasLoaded ? 0 : 1);
        EXPECT_EQ(log.contains("LoadLevel Level Loades "), !hasLoaded);
    }
    // The flag is static, so later tests would see the last value set here. The loop uses only
    // EXPECT checks, which do not leave the test early, so this line is reached.
    Game::HasLoaded = before;
}

TEST_F(TestComponentsTest, TestStarterRunsOnceAndSwitchesItselfOff) {
    auto& starter = engine.world().create("starter").add<TestStarter>();
    engine.runFrame();
    EXPECT_FALSE(starter.enabled()) << "an empty name shows nothing and still ends the component";
}

// Scene content places the components by their type names and fills the fields it names.
TEST_F(TestComponentsTest, SceneContentPlacesTheComponentsWithTheirFields) {
    // Must come before the content is read and cloned, so that the type names in it can be
    // resolved.
    testcomponents::registerTypes();
    const auto tpl = eng::Template::fromJson(nlohmann::json::parse(R"({"name": "TestScene", "components": [
        {"type": "TestDailyWord", "fields": {"word": "K", "expireDay": 5, "expireMonth": 7}},
        {"type": "TestClass", "fields": {"testString": "bye"}},
        {"type": "MystBoxButtonTest", "fields": {"doubleBox": true}},
        {"type": "NewSceneBehaviour"}, {"type": "XXInputTest"}, {"type": "_testScript"},
        {"type": "StackTrace"}, {"type": "GatedValueExample"}],
      "children": [{"name": "Cam", "components": [{"type": "Camera"}, {"type": "HackFix"}]},
                   {"name": "Tg", "components": [{"type": "TGDebug", "fields": {"mainCamera": {"ref": "Cam#Camera"}}}]}]})"),
                                             "test");
    ASSERT_NE(tpl, nullptr);
    eng::Node& scene = engine.world().clone(*tpl);
    const auto* word = scene.get<TestDailyWord>();
    ASSERT_NE(word, nullptr);
    EXPECT_EQ(word->word, "K");
    EXPECT_EQ(word->expireDay, 5);
    EXPECT_EQ(word->expireMonth, 7);
    ASSERT_NE(scene.get<TestClass>(), nullptr);
    EXPECT_EQ(scene.get<TestClass>()->testString, "bye");
    ASSERT_NE(scene.get<MystBoxButtonTest>(), nullptr);
    EXPECT_TRUE(scene.get<MystBoxButtonTest>()->doubleBox);
    EXPECT_NE(scene.get<NewSceneBehaviour>(), nullptr);
    EXPECT_NE(scene.findChild("Cam")->get<HackFix>(), nullptr);
    const auto* tg = scene.findChild("Tg")->get<TGDebug>();
    ASSERT_NE(tg, nullptr);
    // Compares addresses: "Cam#Camera" must lead to the Camera on this clone's own Cam node, not
    // merely to an equal one.
    EXPECT_EQ(tg->mainCamera, scene.findChild("Cam")->get<eng::Camera>());
}

}  // namespace
