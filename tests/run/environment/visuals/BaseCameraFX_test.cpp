/*
 * Checks a switch that shows one of two scene nodes according to its state: with both nodes
 * present, with one destroyed, and built from a JSON template. A test assigns the nodes, runs a
 * frame so that the component starts in Off, and then sets the state. Setting it takes effect at
 * once, without another frame.
 */
#include "run/environment/visuals/BaseCameraFX.h"

#include <gtest/gtest.h>

#include "engine/core/Template.h"
#include "framework/EngineFixture.h"
#include "run/environment/EnvironmentTypes.h"

using NORVAK::Velmor::Visuals::BaseCameraFX;
using NORVAK::Velmor::Visuals::CameraFXState;

namespace {

using BaseCameraFXTest = EngineFixture;

TEST_F(BaseCameraFXTest, StartsOffAndSwitchesBetweenItsTwoObjects) {
    eng::Node& on = world.create("Blur");
    eng::Node& off = world.create("Plain");
    BaseCameraFX& fx = world.create("FX").add<BaseCameraFX>();
    fx.onObject = &on;
    fx.offObject = &off;
    frames(1);
    EXPECT_EQ(fx.CameraFXState(), CameraFXState::Off);
    EXPECT_FALSE(on.isActiveSelf());
    EXPECT_TRUE(off.isActiveSelf());
    fx.CameraFXState(CameraFXState::On);
    EXPECT_TRUE(on.isActiveSelf());
    EXPECT_FALSE(off.isActiveSelf());
    // The new state is stored before the switch rejects it: after the throw the getter returns 7,
    // while the on object stays shown.
    EXPECT_THROW(fx.CameraFXState(static_cast<CameraFXState>(7)),
                 NORVAK::Common::Exceptions::SwitchDefaultException);
    EXPECT_EQ(static_cast<int>(fx.CameraFXState()), 7);
    EXPECT_TRUE(on.isActiveSelf());
}

TEST_F(BaseCameraFXTest, ASwitchPassesOverADestroyedObject) {
    eng::Node& off = world.create("Plain");
    BaseCameraFX& fx = world.create("FX").add<BaseCameraFX>();
    fx.onObject = &world.create("Blur");
    fx.offObject = &off;
    frames(1);
    // The component's reference reads as null from here on, and the switch must still reach the
    // off object and hide it.
    world.destroyNow(*fx.onObject);
    fx.CameraFXState(CameraFXState::On);
    EXPECT_FALSE(off.isActiveSelf());
    EXPECT_EQ(fx.onObject.get(), nullptr);
}

}  // namespace

namespace {

// Content places the switch with its two objects; it starts with the off object shown.
TEST_F(BaseCameraFXTest, ContentPlacesTheSwitchWithItsTwoObjects) {
    NORVAK::Velmor::Level::EnvironmentTypes::Register();
    const auto tpl = eng::Template::fromJson(nlohmann::json::parse(R"({"name": "FX", "components": [
        {"type": "BaseCameraFX", "fields": {"onObject": {"ref": "Blur"}, "offObject": {"ref": "Plain"}}}],
      "children": [{"name": "Blur"}, {"name": "Plain", "active": false}]})"),
                                             "test");
    ASSERT_NE(tpl, nullptr);
    eng::Node& n = world.clone(*tpl);
    // The template has Blur active and Plain inactive, the reverse of Off, so both checks pass
    // only if the first frame applies the state.
    frames(1);
    EXPECT_FALSE(n.child(0)->isActiveSelf());
    EXPECT_TRUE(n.child(1)->isActiveSelf());
}

}  // namespace
