/*
 * Loads and unloads scenes through the engine's scene list and checks which nodes are left in the
 * world. One scene is built by a registered function and the other is read from the fixture's
 * content folder. The second test steps frames by hand to follow an asynchronous load up to its
 * activation.
 */
#include "engine/core/Scenes.h"
#include "engine/core/Template.h"

#include <gtest/gtest.h>

#include "TemplateFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "testkit/LogCapture.h"

using enginetest::TestChunk;
using enginetest::TestSelector;
using Scenes = enginetest::Fixture;

TEST_F(Scenes, ScenesLoadSingleAndAdditiveAndKeepWhatIsKept) {
    auto& scenes = engine.scenes();
    scenes.registerScene("Logo", [](eng::World& w) { w.create("LogoRoot"); });
    auto& kept = engine.world().create("Housekeeper");
    engine.world().keepAcrossScenes(kept);
    engine.world().create("Loose");
    // Without a mode the load replaces what is there: Loose goes, while Housekeeper was marked as
    // kept.
    ASSERT_TRUE(scenes.load("Logo"));
    EXPECT_EQ(engine.world().findNode("Loose"), nullptr);
    EXPECT_NE(engine.world().findNode("Housekeeper"), nullptr);
    ASSERT_TRUE(scenes.load("Level", eng::LoadMode::Additive));  // from Scenes/Level.scene.json
    EXPECT_NE(engine.world().findNode("LogoRoot"), nullptr);
    EXPECT_EQ(engine.world().findNode("Ground")->get<TestSelector>()->_weight, 7);
    // An additive load does not change the active scene, so MadeInLogo below belongs to Logo and
    // not to Level.
    EXPECT_EQ(scenes.activeName(), "Logo");
    // Objects made now belong to the active scene and go with it.
    engine.world().create("MadeInLogo");
    ASSERT_TRUE(scenes.unload("Logo"));
    EXPECT_EQ(engine.world().findNode("MadeInLogo"), nullptr);
    EXPECT_NE(engine.world().findNode("Sky"), nullptr);
    testkit::LogCapture logs;
    EXPECT_FALSE(scenes.load("Nowhere"));
    EXPECT_NE(engine.world().findNode("Sky"), nullptr);  // a failed load unloads nothing
    EXPECT_EQ(logs.count(eng::LogLevel::Error), 1);
}

TEST_F(Scenes, AsyncSceneProgressHoldsAtNineTenthsUntilActivation) {
    auto op = engine.scenes().loadAsync("Level");
    // Withheld before the first frame, since loading takes just three: progress goes 0.3, 0.6, 0.9
    // and then holds.
    op->setAllowActivation(false);
    std::vector<float> progress;
    for (int i = 0; i < 5; ++i) {
        engine.runFrame();
        progress.push_back(op->progress());
    }
    EXPECT_EQ(progress, (std::vector<float>{0.3f, 0.6f, 0.9f, 0.9f, 0.9f}));
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(engine.world().findNode("Ground"), nullptr);
    op->setAllowActivation(true);
    // Activation happens inside a frame, so one more has to run before the nodes exist.
    engine.runFrame();
    EXPECT_TRUE(op->isDone());
    EXPECT_FLOAT_EQ(op->progress(), 1.0f);
    EXPECT_NE(engine.world().findNode("Ground"), nullptr);
}
