/*
 * Covers far scenery that is spawned at fixed intervals of travel, drawn nearer and smaller than
 * its true place, and removed when the camera comes close. A theme supplies the configurations,
 * the controller turns each into a spawner, and the spawner creates copies of the prefab. A
 * scripted random generator replaces chance and counts its draws, so the tests can tell how many
 * spawn checks ran. Pools are reset before and after each test, because their contents would
 * otherwise carry over.
 */
#include "run/environment/geometry/DistantEnvironmentController.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "framework/EngineFixture.h"
#include "framework/pools/PoolManager.h"
#include "framework/random/NorvakRandom.h"
#include "run/control/Game.h"
#include "run/environment/ThemeManager.h"
#include "run/environment/geometry/GeometryTypes.h"
#include "run/environment/geometry/SceneryTestSupport.h"

using NORVAK::Velmor::Themes::Theme;
using NORVAK::Velmor::Themes::ThemeManager;

using namespace NORVAK::Velmor::Level;
using namespace NORVAK::Velmor::Level::Environments;
using Controller = DistantEnvironmentController;

namespace {

class DistantTest : public EngineFixture {
  protected:
    DistantTest() {
        GeometryTypes::Register();  // pooled copies keep their distant-object component
        NORVAK::Components::Utilities::PoolManager::ResetForTests();
        eng::Node& g = world.create("Game");
        // The game object stays inactive; these tests use it just as the holder of the random
        // generator.
        g.activate(false);
        game = &g.add<Game>();
        game->RandomGenerator().SetGenerator(gen);
        eng::Node& cam = world.create("Main Camera");
        cam.setTag("MainCamera");
        cam.add<eng::Camera>();
        prefab = &world.create("tower");
        prefab->activate(false);
        prefab->add<DistantObject>();
    }
    ~DistantTest() override { NORVAK::Components::Utilities::PoolManager::ResetForTests(); }
    // The configuration is taken by value because the fixture's prefab is put into it before it
    // goes to the theme. The theme has to be set first: the controller is fetched right after, and
    // one frame runs before it is handed out.
    Controller& Make(Controller::DistantObjectConfig config) {
        auto theme = std::make_shared<Theme>();
        config._prefabs = {prefab};
        theme->_distantObjectConfigs = {config};
        world.create("themes").add<ThemeManager>().SetTheme(theme);
        Controller& c = *Controller::Instance();
        frames(1);
        return c;
    }
    scenerytest::ScriptedGen gen;
    Game* game = nullptr;
    eng::Node* prefab = nullptr;
};

}  // namespace

TEST_F(DistantTest, ProjectionPullsFarObjectsInAndShrinksThem) {
    struct Case {
        // An x offset of 250 leaves objects at their true place; 1000 gives a factor of 2, so an
        // object shown at z 1260 truly stands at 2520 and has half its size.
        float x, factor;
    } cases[] = {{250, 1}, {1000, 2}};
    for (const Case& c : cases) {
        Controller::DistantObjectConfig cfg;
        // Equal minimum and maximum leave the random offset a single possible value.
        cfg._projectionSourceOffsetXMin = cfg._projectionSourceOffsetXMax = c.x;
        cfg._environmentSide = Controller::EnvironmentSide::Right;
        cfg._spawnProbability = 1;
        cfg._prefabs = {prefab};
        Controller::DistantObjectSpawner spawner(cfg);
        eng::Node& parent = world.create("parent");
        spawner.Spawn(1260, {0, 0, 0}, parent, game->RandomGenerator());
        ASSERT_EQ(spawner.SpawnedTransforms().size(), 1u);
        eng::Node& n = *spawner.SpawnedTransforms()[0];
        auto* d = n.get<DistantObject>();
        EXPECT_FLOAT_EQ(d->TrueSpawnPosition().z, 1260 * c.factor);
        EXPECT_FLOAT_EQ(n.xform().position().z, 1260) << "shown at the spawn z";
        EXPECT_FLOAT_EQ(n.xform().localScale().x, 1 / c.factor);
        d->UpdateDistantObject({0, 0, 100});
        // With factor 2 and the camera at 100 the object shows at 100 + (2520 - 100) / 2 = 1310:
        // it drifts 50 forward while the camera moves 100. With factor 1 it stays at 1260.
        EXPECT_FLOAT_EQ(n.xform().position().z, 100 + (1260 * c.factor - 100) / c.factor);
    }
}

TEST_F(DistantTest, ChecksRunEveryNinetyUnitsAndCarryTheRemainder) {
    Controller::DistantObjectConfig cfg;
    // Probability 0 keeps the scene empty, yet each check still draws one number, so the draw
    // count equals the number of checks.
    cfg._spawnProbability = 0;
    Controller& c = Make(cfg);
    ASSERT_TRUE(c.IsActive());
    c.Game_OnMenuScreenShown();
    EXPECT_EQ(gen.draws, 13) << "positions 0, 90, ..., 1080 on a fresh controller";
    EXPECT_FLOAT_EQ(c.DistanceSinceLastSpawnCheck(), 90);
    gen.draws = 0;
    // A remainder of 50 and a step of 200: checks at d = 250 and d = 160, remainder 70.
    c.UpdateDistantEnvironment(-40, {0, 0, 0});  // 90 - 40 leaves 50
    c.UpdateDistantEnvironment(200, {0, 0, 0});
    EXPECT_EQ(gen.draws, 2);
    EXPECT_FLOAT_EQ(c.DistanceSinceLastSpawnCheck(), 70);
}

TEST_F(DistantTest, AlwaysSpawningConfigsSpawnAndDespawnCloseToTheCamera) {
    Controller::DistantObjectConfig cfg;
    cfg._spawnProbability = 1;
    // Checks come every 90 units, so a minimum gap of 500 is first met after six of them, at 540;
    // five give only 450.
    cfg._minDistanceBetween = 500;
    // Offset 250 means a factor of 1, so shown and true positions agree and the distances below
    // can be read directly.
    cfg._projectionSourceOffsetXMin = cfg._projectionSourceOffsetXMax = 250;
    Controller& c = Make(cfg);
    c.Game_OnMenuScreenShown();
    ASSERT_EQ(c.Spawners().size(), 1u);
    // Spawned at 0, 540 and 1080; the one at 0 is within 90 of the camera at once.
    EXPECT_EQ(c.Spawners()[0].SpawnedTransforms().size(), 2u);
    // The travelled step is 0 and only the camera position changes, which isolates the removal
    // rule from the travel distance.
    c.UpdateDistantEnvironment(0, {0, 0, 449});
    EXPECT_EQ(c.Spawners()[0].SpawnedTransforms().size(), 2u) << "540 is 91 ahead";
    c.UpdateDistantEnvironment(0, {0, 0, 451});
    EXPECT_EQ(c.Spawners()[0].SpawnedTransforms().size(), 1u) << "540 is 89 ahead";
}

// A theme applied after the controller started may release the one it read; the spawners keep
// their own copy of the configurations.
TEST_F(DistantTest, SpawnersOutliveTheThemeTheyCameFrom) {
    Controller::DistantObjectConfig cfg;
    cfg._name = "towers";
    cfg._spawnProbability = 0.25f;
    Controller& c = Make(cfg);
    ASSERT_EQ(c.Spawners().size(), 1u);
    // The fixture keeps no pointer to the first theme, so replacing it can free the configurations
    // it owned.
    ThemeManager::Instance()->SetTheme(std::make_shared<Theme>());
    frames(1);  // the old theme is released once the new one is applied
    EXPECT_EQ(c.Spawners()[0].Config().Name(), "towers");
    EXPECT_FLOAT_EQ(c.Spawners()[0].Config().SpawnProbability(), 0.25f);
}
