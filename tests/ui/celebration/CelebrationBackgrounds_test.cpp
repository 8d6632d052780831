/*
 * Checks the celebration backdrops by loading the shipped prefabs into a real engine and stepping
 * it frame by frame. The backdrop is tested as a ring of stripes whose radius depends on the
 * screen, then through the helper that shows, turns and flips it. The mystery box glow is followed
 * through a fade that is started, stopped and started again. Screen size and content root are
 * static, so the fixture puts them back after each of its tests. The last test runs without the
 * engine and compares the committed assets with their generator.
 */
#include "ui/celebration/CelebrationBackgrounds.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleEmitter.h"
#include "engine/platform/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "framework/events/Layers.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "velmor_source_dir.h"

namespace {

class BackgroundsTest : public ::testing::Test {
  protected:
    // Layers and component types are registered before a test loads a prefab, since the tests look
    // up components on the loaded nodes by type.
    void SetUp() override {
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    }
    void TearDown() override {
        eng::Screen::resetForTests();
        eng::Resources::setContentRoot("");
    }
    eng::Node& Load(const std::string& path) {
        const auto tpl = eng::Resources::loadTemplate(path);
        EXPECT_NE(tpl, nullptr) << path;
        return engine.world().clone(*tpl);
    }
    // Turns seconds into frames at 60 per second. The added half rounds to the nearest frame
    // instead of cutting down, so 1.5 seconds gives 90 frames even if the product falls slightly
    // short.
    void RunSeconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) engine.runFrame();
    }
    eng::Engine engine;
};

// The tolerance absorbs what sine and cosine leave behind at quarter turns, where a coordinate
// comes out as a tiny number and not exactly 0.
void ExpectNear(eng::Vec3 a, eng::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

}  // namespace

TEST_F(BackgroundsTest, TheClonerRingsItsCopiesAndTakesTheRadiusOfTheScreen) {
    // The radius follows the width-to-height ratio: 1080 by 2340 is about 0.46 and gets the
    // smaller ring, 1080 by 1920 is about 0.56 and gets the larger one.
    EXPECT_FLOAT_EQ(CelebrationCircularCloner::RadiusForScreen(1080, 2340), 1.2f);
    EXPECT_FLOAT_EQ(CelebrationCircularCloner::RadiusForScreen(1080, 1920), 1.45f);

    // The offset depends on the cloner's fields alone, so this probe needs no node. With its
    // default settings one step is a quarter turn, and index 0 lies on the positive x axis.
    CelebrationCircularCloner probe;
    probe._radius = 1.45f;
    ExpectNear(probe.CalcCenterOffset(0), {1.45f, 0, 0});
    ExpectNear(probe.CalcCenterOffset(1), {0, 1.45f, 0});
    ExpectNear(probe.CalcCenterOffset(2), {-1.45f, 0, 0});
    ExpectNear(probe.CalcCenterOffset(3), {0, -1.45f, 0});
    // The axis is the one the ring turns around: around X, index 1 moves from y to z, while around
    // Y, index 0 stays on x.
    probe._axis = CelebrationCircularCloner::Axis::X;
    ExpectNear(probe.CalcCenterOffset(1), {0, 0, 1.45f});
    probe._axis = CelebrationCircularCloner::Axis::Y;
    ExpectNear(probe.CalcCenterOffset(0), {1.45f, 0, 0});

    // The shipped backdrop: twelve stripes around the cloner, the template gone, whatever radius it set.
    eng::Screen::setSize(1080, 2340);
    // The screen size is set before the load because the cloner takes its radius from the screen
    // and overrides the one in the prefab.
    eng::Node& backdrop = Load("Prefabs/Celebration/Effects/CelebrationBackground");
    engine.runFrame();
    eng::Node* cloner = backdrop.findChild("Root/Cloner");
    ASSERT_NE(cloner, nullptr);
    EXPECT_FLOAT_EQ(cloner->get<CelebrationCircularCloner>()->_radius, 1.2f);
    EXPECT_EQ(cloner->childCount(), 12);
    EXPECT_EQ(cloner->get<CelebrationCircularCloner>()->_targetObject, nullptr);
    // The ring is in the cloner's units, whatever its scale in the stage.
    ExpectNear(cloner->child(0)->xform().localPosition(), {1.2f, 0, 0});
    // Twelve copies stand 30 degrees apart, so the fourth one is at 90 degrees, straight up.
    ExpectNear(cloner->child(3)->xform().localPosition(), {0, 1.2f, 0});

    // Without a target nothing is copied or destroyed.
    eng::Node& bare = engine.world().create("Bare");
    bare.add<CelebrationCircularCloner>();
    engine.runFrame();
    EXPECT_EQ(bare.childCount(), 0);
}

TEST_F(BackgroundsTest, ShowSwitchesStripesAndTurningAndTheRingFlips) {
    eng::Node& backdrop = Load("Prefabs/Celebration/Effects/CelebrationBackground");
    auto* helper = backdrop.get<CelebrationBackgroundHelper>();
    ASSERT_NE(helper, nullptr);
    helper->Hide();
    EXPECT_FALSE(helper->visible());
    // The second argument switches the stripes and the third the turning, so here the ring is off
    // while the root still rotates.
    helper->Show(eng::Quat::euler(0, 0, 30), false, true);
    EXPECT_TRUE(helper->visible());
    EXPECT_FALSE(helper->celebrationCloner->isActiveSelf());
    ExpectNear(helper->celebrationCloner->xform().localPosition(), {0, -20, 0});
    const float before = helper->backgroundRoot->xform().eulerAngles().z;
    RunSeconds(1);
    const float turned = helper->backgroundRoot->xform().eulerAngles().z - before;
    // At 60 frames per second one frame turns 0.75 degrees, so the tolerance allows for two frames
    // more or less.
    EXPECT_NEAR(turned, 45, 1.5f) << "45 degrees per second";
    helper->InvertParticlesDirection(true);
    ExpectNear(helper->celebrationCloner->xform().localPosition(), {0, 100, 0});
    EXPECT_NEAR(helper->celebrationCloner->xform().localEulerAngles().z, 180, 1e-3f);
    // Showing again undoes the flip: the ring returns from 100 to its normal height of -20.
    helper->Show(eng::Quat::identity(), true, false);
    EXPECT_TRUE(helper->celebrationCloner->isActiveSelf());
    ExpectNear(helper->celebrationCloner->xform().localPosition(), {0, -20, 0});

    // The brag celebration's runner follows the layout's curve from its start to its place.
    EXPECT_FLOAT_EQ(helper->GetBragCelebrationAnimationCurveValue(0), 0);
    // The curve runs ahead of a straight line, which would give 0.4 here, so the runner covers
    // most of the way early.
    EXPECT_NEAR(helper->GetBragCelebrationAnimationCurveValue(0.4f), 0.85f, 1e-4f);
    EXPECT_FLOAT_EQ(helper->GetBragCelebrationAnimationCurveValue(1), 1);

    // The emitter is added after the backdrop was loaded and shown, so the speed has to reach
    // emitters present at the time of the call.
    auto& emitter = backdrop.add<eng::ParticleEmitter>();
    helper->SetParticleAnimationSpeed(0.25f);
    EXPECT_FLOAT_EQ(emitter.simulationSpeed, 0.25f);
}

TEST_F(BackgroundsTest, TheBoxGlowFadesInAndOutOverTwoSecondsAndReversesWithoutAJump) {
    eng::Node& effectNode = Load("Prefabs/Celebration/Effects/SuperMysteryBoxEffect");
    auto* effect = effectNode.get<SuperMysteryBoxEffect>();
    ASSERT_NE(effect, nullptr);
    ASSERT_FALSE(effect->glowRenderers.empty());
    ASSERT_EQ(effect->particleSystems.size(), 1u);
    // The dark starting state is checked after one frame, once the effect has had a chance to
    // apply it.
    engine.runFrame();
    eng::MeshRenderer* glow = effect->glowRenderers.front();
    // The base colour is read from the shared material, which must stay unchanged while the
    // renderer's own material fades.
    const auto shared = eng::Material::load("Materials/Celebration/BoxGlow");
    ASSERT_NE(shared, nullptr);
    const eng::Color base = shared->getColor("_TintColor");
    // A base alpha above one half keeps the half-faded value at 0.25 or more, well away from 0
    // given the tolerance used below.
    ASSERT_GT(base.a, 0.5f);
    // Off at the start: dark and transparent, the sparks still.
    EXPECT_FLOAT_EQ(glow->material().getColor("_TintColor").a, 0);
    EXPECT_FALSE(effect->particleSystems.front()->isPlaying());

    effect->StartEffect();
    EXPECT_TRUE(effect->particleSystems.front()->isPlaying());
    RunSeconds(1);
    EXPECT_NEAR(effect->glowFactor(), 0.5f, 0.02f);
    EXPECT_NEAR(glow->material().getColor("_TintColor").a, base.a * 0.5f, 0.03f);
    // Stopping halts the sparks at once, but the glow fades from where it stands: 0.5 less half a
    // second at 0.5 per second leaves 0.25.
    effect->StopEffect();
    EXPECT_FALSE(effect->particleSystems.front()->isPlaying());
    RunSeconds(0.5f);
    EXPECT_NEAR(effect->glowFactor(), 0.25f, 0.02f);
    effect->StartEffect();
    // From 0.25 the glow lacks 0.75, which takes 1.5 seconds. A restart from 0 would reach only
    // 0.75 and fail the check.
    RunSeconds(1.5f);
    EXPECT_NEAR(effect->glowFactor(), 1, 1e-5f);
    EXPECT_NEAR(glow->material().getColor("_TintColor").r, base.r, 1e-4f);

    EXPECT_FLOAT_EQ(SuperMysteryBoxEffect::Brightness(0), 0);
    EXPECT_NEAR(SuperMysteryBoxEffect::Brightness(0.5f), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(SuperMysteryBoxEffect::Brightness(1), 1);
    effect->SetVisible(false);
    EXPECT_FALSE(effectNode.isActiveSelf());
}

TEST(CelebrationContent, CommittedModelsAndPicturesMatchTheGenerator) {
    // The path is quoted so that spaces in it survive the shell. Only standard output is
    // discarded, so the script's error output still reaches the test log.
    const std::string cmd = "python3 \"" + std::string(VELMOR_SOURCE_DIR) +
                            "/tools/gen_celebration_models.py\" --check > /dev/null";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "run tools/gen_celebration_models.py and commit its output";
}
