/*
 * Checks that theme colours reach a rock renderer and a dust emitter, and that a group of birds
 * hides when switched on and flies when the runner enters. The colours come from the theme
 * manager, so the theme is set before the first frame. The bird trigger drives its renderer,
 * morpher and clip player together, and switching its node on puts all three back to waiting.
 */
#include "run/environment/visuals/RollImpactColorControl.h"

#include <gtest/gtest.h>

#include "framework/EngineFixture.h"
#include "run/environment/EnvironmentTypes.h"
#include "run/environment/ThemeManager.h"
#include "run/environment/visuals/FlyingBirdCharacterTrigger.h"

using NORVAK::Velmor::Themes::Theme;
using NORVAK::Velmor::Themes::ThemeManager;

using namespace NORVAK::Velmor::Visuals;

namespace {

using RollImpactColorControlTest = EngineFixture;

TEST_F(RollImpactColorControlTest, RockAndDustTakeTheThemeColours) {
    NORVAK::Velmor::Level::EnvironmentTypes::Register();
    auto theme = std::make_shared<Theme>();
    theme->_rollImpactRockColor = {0.5f, 0.4f, 0.3f, 1};
    theme->_rollImpactDustColorMin = {0.1f, 0.1f, 0.1f, 1};
    theme->_rollImpactDustColorMax = {0.9f, 0.8f, 0.7f, 1};
    world.create("Themes").add<ThemeManager>().SetTheme(theme);
    eng::Node& n = world.create("RollImpact");
    eng::MeshRenderer& rock = world.create("Rock", &n).add<eng::MeshRenderer>();
    eng::ParticleEmitter& dust = world.create("Dust", &n).add<eng::ParticleEmitter>();
    RollImpactColorControl& c = n.add<RollImpactColorControl>();
    c._rollImpactRockRenderer = &rock;
    c._rollImpactDustParticles = &dust;
    frames(1);
    EXPECT_EQ(rock.material().getColor("_Color"), theme->_rollImpactRockColor);
    EXPECT_EQ(dust.startColorMin, theme->_rollImpactDustColorMin);
    EXPECT_EQ(dust.startColorMax, theme->_rollImpactDustColorMax);
}

using FlyingBirdTest = EngineFixture;

TEST_F(FlyingBirdTest, WaitsHiddenAfterEverySwitchOnAndFliesWhenTheRunnerEnters) {
    eng::Node& n = world.create("Birds");
    // The node stays off while the references are filled in, since the waiting state is applied on
    // activation, before any frame.
    n.activate(false);
    n.xform().setEulerAngles({0, 90, 0});
    eng::MeshRenderer& body = world.create("Body", &n).add<eng::MeshRenderer>();
    eng::Node& flight = world.create("Flight", &n);
    // This offset, the turn of 90 degrees above and Animate(true) below are starting values the
    // trigger must undo: the offset and the animation on activation, the turn by the end of the
    // first frame.
    flight.xform().setLocalPosition({4, 5, 6});
    eng::ClipPlayer& clip = flight.add<eng::ClipPlayer>();
    clip.playAutomatically = false;
    clip.addClip(std::make_shared<eng::Clip>("fly", 2.0f));
    auto& morpher = body.node().add<NORVAK::Common::Visuals::MeshMorpher>();
    FlyingBirdCharacterTrigger& birds = n.add<FlyingBirdCharacterTrigger>();
    birds._renderer = &body;
    birds._meshMorpher = &morpher;
    birds._animation = &clip;
    morpher.Animate(true);
    n.activate(true);
    EXPECT_FALSE(body.enabled());
    EXPECT_FALSE(morpher.Animate());
    EXPECT_EQ(flight.xform().localPosition(), eng::Vec3::zero());
    frames(1);
    EXPECT_EQ(n.xform().rotation(), eng::Quat::identity());

    eng::Node& guard = world.create("Guard");
    // A collider whose node lacks the Player tag must not start the flight.
    birds.onTriggerEnter(guard.add<eng::BoxCollider>());
    EXPECT_FALSE(body.enabled());
    eng::Node& runner = world.create("Runner");
    runner.setTag("Player");
    birds.onTriggerEnter(runner.add<eng::BoxCollider>());
    EXPECT_TRUE(body.enabled());
    EXPECT_TRUE(morpher.Animate());
    EXPECT_TRUE(clip.isPlaying("fly"));

    // Switching off and on in mid-flight must end the flight: body hidden, morpher off, clip
    // stopped.
    n.activate(false);
    n.activate(true);
    EXPECT_FALSE(body.enabled());
    EXPECT_FALSE(morpher.Animate());
    EXPECT_FALSE(clip.isPlaying());
}

}  // namespace
