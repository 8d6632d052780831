#include "run/pickups/PickupRotate.h"

#include <gtest/gtest.h>

#include "data/device/DeviceInfo.h"
#include "framework/EngineFixture.h"
#include "run/pickups/coins/Coin.h"

namespace {

class GlowTest : public EngineFixture {
  protected:
    GlowTest() : saved(DeviceInfo::Instance().performanceLevel) {}
    ~GlowTest() override { DeviceInfo::Instance().performanceLevel = saved; }
    // A glow node with a halo child carrying the renderer, under `parent`.
    Glow& MakeGlow(eng::Node& parent) {
        eng::Node& g = world.create("Glow", &parent);
        eng::Node& halo = world.create("Halo", &g);
        halo.add<eng::MeshRenderer>();
        return g.add<Glow>();
    }
    DeviceInfo::PerformanceLevel saved;
};

TEST_F(GlowTest, UnderACoinOnAWeakDeviceTheGlowIsStrippedAndIgnoresSetVisible) {
    DeviceInfo::Instance().performanceLevel = DeviceInfo::PerformanceLevel::Low;
    eng::Node& coin = world.create("Coin");
    coin.activate(false);
    coin.add<NORVAK::Velmor::Coins::Coin>();
    Glow& glow = MakeGlow(coin);
    coin.activate(true);
    frames(1);
    EXPECT_EQ(glow.Renderer(), nullptr);
    EXPECT_EQ(glow.node().childCount(), 0);
    EXPECT_FALSE(glow.enabled());
    glow.SetVisible(true);
    EXPECT_FALSE(glow.enabled()) << "nothing to show";
}

TEST_F(GlowTest, ElsewhereTheFirstRendererFollowsSetVisibleAndDebugScalesTheActiveNodes) {
    DeviceInfo::Instance().performanceLevel = DeviceInfo::PerformanceLevel::Low;
    eng::Node& box = world.create("MysteryBox");
    Glow& glow = MakeGlow(box);
    ASSERT_NE(glow.Renderer(), nullptr);
    glow.SetVisible(false);
    EXPECT_FALSE(glow.Renderer()->enabled());
    EXPECT_FALSE(glow.enabled());
    glow.SetVisible(true);
    EXPECT_TRUE(glow.Renderer()->enabled());

    glow.IsDebugGlowEnabled(false);
    EXPECT_EQ(glow.node().xform().localScale(), eng::Vec3::zero());
    EXPECT_EQ(glow.Renderer()->node().xform().localScale(), eng::Vec3::zero());
    glow.IsDebugGlowEnabled(true);
    EXPECT_TRUE(glow.IsDebugGlowEnabled());
    EXPECT_EQ(glow.Renderer()->node().xform().localScale(), eng::Vec3::one());

    // A high-end device keeps a coin's glow.
    DeviceInfo::Instance().performanceLevel = DeviceInfo::PerformanceLevel::High;
    eng::Node& coin = world.create("Coin");
    coin.activate(false);
    coin.add<NORVAK::Velmor::Coins::Coin>();
    Glow& kept = MakeGlow(coin);
    coin.activate(true);
    EXPECT_NE(kept.Renderer(), nullptr);
}

}  // namespace
