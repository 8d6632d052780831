/*
 * Checks how a colour multiplier reaches renderers through their property blocks, and how a
 * trigger beside the controller plays a clip and puts the multiplier back to 1. The controller
 * looks for its materials during frames and applies a multiplier set earlier once that search has
 * succeeded. The trigger reacts to its node being switched on and to colliders entering, so its
 * tests call onTriggerEnter directly and run no frames.
 */
#include "run/environment/visuals/MaterialAnimationController.h"

#include <gtest/gtest.h>

#include "engine/anim/ClipPlayer.h"
#include "framework/EngineFixture.h"
#include "run/environment/EnvironmentTypes.h"
#include "run/environment/visuals/TrainLightTrigger.h"

using namespace NORVAK::Velmor::Visuals;

namespace {

// Name and shader are the two things the controller's search filters on.
std::shared_ptr<const eng::Material> Mat(std::string name, std::string shader) {
    auto m = std::make_shared<eng::Material>();
    m->name = std::move(name);
    m->shader = std::move(shader);
    return m;
}

using MaterialAnimationControllerTest = EngineFixture;

TEST_F(MaterialAnimationControllerTest, FindsItsMaterialsOnceAndFeedsTheMultiplierToEveryRenderer) {
    eng::Node& n = world.create("Lights");
    eng::MeshRenderer& own = n.add<eng::MeshRenderer>();
    own.sharedMaterials = {Mat("lamp_front", "Lights/Glow"), Mat("body", "Unlit/Color")};
    eng::MeshRenderer& child = world.create("Rear", &n).add<eng::MeshRenderer>();
    // The glass material has the target shader but no "lamp" in its name, so of the four materials
    // only lamp_front and lamp_rear are found.
    child.sharedMaterials = {Mat("lamp_rear", "Lights/Glow"), Mat("glass", "Lights/Glow")};
    MaterialAnimationController& c = n.add<MaterialAnimationController>();
    c._targetShader = "Lights/Glow";
    c._materialNameSubstring = "lamp";
    c._searchChildrenForRenderer = true;
    c.ColorMultiplier(0.25f);
    frames(1);
    ASSERT_TRUE(c.TargetSet());
    EXPECT_EQ(c.TargetRenderers().size(), 2u);
    ASSERT_EQ(c.TargetMaterials().size(), 2u);
    EXPECT_EQ(c.TargetMaterials()[1]->name, "lamp_rear");
    EXPECT_EQ(own.propertyBlock().getFloat("_ColorMultiplier"), 0.25f);
    EXPECT_EQ(child.propertyBlock().getFloat("_ColorMultiplier"), 0.25f);
    EXPECT_FALSE(
        own.sharedMaterials[0]->hasProperty("_ColorMultiplier"));  // the shared material stays as loaded

    // No material of the target shader still sets up and applies to the renderers.
    eng::Node& plain = world.create("Plain");
    eng::MeshRenderer& r = plain.add<eng::MeshRenderer>();
    r.sharedMaterials = {Mat("body", "Unlit/Color")};
    MaterialAnimationController& p = plain.add<MaterialAnimationController>();
    p._targetShader = "Lights/Glow";
    p.ColorMultiplier(2);
    frames(1);
    EXPECT_TRUE(p.TargetSet());
    EXPECT_TRUE(p.TargetMaterials().empty());
    EXPECT_EQ(r.propertyBlock().getFloat("_ColorMultiplier"), 2.0f);
}

TEST_F(MaterialAnimationControllerTest, AnEmptyMaterialSlotKeepsItInSetUpUntilFilled) {
    eng::Node& n = world.create("Lights");
    eng::MeshRenderer& r = n.add<eng::MeshRenderer>();
    r.sharedMaterials = {nullptr};
    MaterialAnimationController& c = n.add<MaterialAnimationController>();
    // Set-up is tried again on later frames: three frames with a null slot write nothing, and the
    // first frame after the slot is filled completes it and writes the default multiplier of 1.
    frames(3);
    EXPECT_FALSE(c.TargetSet());
    EXPECT_FALSE(r.propertyBlock().getFloat("_ColorMultiplier"));
    r.sharedMaterials = {Mat("lamp", "Unlit/Color")};
    frames(1);
    EXPECT_TRUE(c.TargetSet());
    EXPECT_EQ(r.propertyBlock().getFloat("_ColorMultiplier"), 1.0f);
}

TEST_F(MaterialAnimationControllerTest, TrainLightPlaysItsClipWhenTheRunnerPassesAndResetsOnReuse) {
    NORVAK::Velmor::Level::EnvironmentTypes::Register();
    eng::Node& n = world.create("TrainLight");
    // The node is off while parts are added, so the trigger wakes with the controller and the clip
    // player already beside it.
    n.activate(false);
    n.add<eng::MeshRenderer>().sharedMaterials = {Mat("lamp", "Unlit/Color")};
    MaterialAnimationController& c = n.add<MaterialAnimationController>();
    eng::ClipPlayer& clip = n.add<eng::ClipPlayer>();
    auto flash = std::make_shared<eng::Clip>("flash", 1.0f);
    clip.addClip(flash);
    clip.playAutomatically = false;
    TrainLightTrigger& light = n.add<TrainLightTrigger>();
    // Setting 5 before activation shows that switching on resets the multiplier to 1, rather than
    // it merely having started there.
    c.ColorMultiplier(5);
    n.activate(true);
    EXPECT_EQ(c.ColorMultiplierValue(), 1);
    EXPECT_FALSE(clip.enabled());

    eng::Node& runner = world.create("Runner");
    runner.setTag("Player");
    eng::Node& guard = world.create("Guard");
    // The tag on the collider's node tells the two apart: the untagged guard leaves the clip
    // player disabled, the runner enables it and starts the clip.
    light.onTriggerEnter(guard.add<eng::BoxCollider>());
    EXPECT_FALSE(clip.enabled());
    light.onTriggerEnter(runner.add<eng::BoxCollider>());
    EXPECT_TRUE(clip.enabled());
    EXPECT_TRUE(clip.isPlaying("flash"));

    c.ColorMultiplier(3);
    n.activate(false);
    n.activate(true);  // back from the pool
    EXPECT_EQ(c.ColorMultiplierValue(), 1);
    EXPECT_FALSE(clip.enabled());
    EXPECT_FALSE(clip.isPlaying());
}

TEST_F(MaterialAnimationControllerTest, TrainLightWithoutItsPartsLogsAndStaysDark) {
    eng::Node& n = world.create("TrainLight");
    // The node is already active, so the trigger wakes inside add and logs its missing parts
    // before any frame. The later trigger call must cope with a null controller.
    TrainLightTrigger& light = n.add<TrainLightTrigger>();
    EXPECT_TRUE(logs.contains("needs a MaterialAnimationController and a clip player"));
    eng::Node& runner = world.create("Runner");
    runner.setTag("Player");
    light.onTriggerEnter(runner.add<eng::BoxCollider>());
    EXPECT_EQ(light.Controller(), nullptr);
}

}  // namespace
