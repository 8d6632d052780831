/*
 * Tests the turning of pickups by PickupRotate and the glow that can sit under them. The glow
 * tests build a small node tree and check which renderer is kept, depending on the device's
 * performance level and on whether a coin is above it. The rotation tests compare the turned
 * node's quaternion with that of a twin, which gets the expected Euler angles through the same
 * setter, so both pass through the same conversion. One rotation test calls PhasedRotate with
 * chosen times, the other lets the engine's frame step do the turning.
 */
#include "run/pickups/PickupRotate.h"

#include <gtest/gtest.h>

#include <cstring>

#include "data/device/DeviceInfo.h"
#include "engine/core/Engine.h"
#include "engine/physics/Colliders.h"
#include "framework/EngineFixture.h"
#include "run/pickups/coins/Coin.h"
#include "run/routes/track/TrackObject.h"

namespace {

// The performance level sits in a singleton shared by the whole process, so the fixture keeps the
// value it found and its destructor puts it back, even when a failed ASSERT leaves the test early.
class GlowTest : public EngineFixture {
  protected:
    GlowTest() : saved(DeviceInfo::Instance().performanceLevel) {}
    ~GlowTest() override { DeviceInfo::Instance().performanceLevel = saved; }
    // A glow node with a halo child carrying the renderer, under `parent`.
    Glow& MakeGlow(eng::Node& parent) {
        eng::Node& g = world.create("Glow", &parent);
        eng::Node& halo = world.create("Halo", &g);
        // The halo and its renderer are in place before Glow is added, so a renderer is there to
        // be found from the moment the component exists.
        halo.add<eng::MeshRenderer>();
        return g.add<Glow>();
    }
    DeviceInfo::PerformanceLevel saved;
};

TEST_F(GlowTest, UnderACoinOnAWeakDeviceTheGlowIsStrippedAndIgnoresSetVisible) {
    DeviceInfo::Instance().performanceLevel = DeviceInfo::PerformanceLevel::Low;
    eng::Node& coin = world.create("Coin");
    // The coin stays inactive while the tree is put together, so activation meets the coin script
    // and the glow both in place.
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
    // The device is as weak as in the test above, but no coin is above this glow, so the renderer
    // stays.
    ASSERT_NE(glow.Renderer(), nullptr);
    glow.SetVisible(false);
    EXPECT_FALSE(glow.Renderer()->enabled());
    EXPECT_FALSE(glow.enabled());
    glow.SetVisible(true);
    EXPECT_TRUE(glow.Renderer()->enabled());

    // With an argument this call sets the switch, without one it reads it. Off shrinks both the
    // glow's node and the renderer's node to zero scale, and on brings the renderer's node back to
    // one.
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

// PickupRotate writes its kept angles to the target every turn: about y alone, so a tilted or rolled
// target loses its tilt, and a target turned aside between frames is turned back, to the bit.
TEST(PickupRotateKeptAngles, TurnTheTargetAboutYAloneWhateverItHeldBefore) {
    struct Case {
        const char* what;
        eng::Vec3 start;   // the target's angles before the first turn
        float z;           // world z when activated (the phase)
        bool turnedAside;  // something else turns the target between two frames
    };
    const Case cases[] = {
        {"an unturned target", {0, 0, 0}, 0, false},
        {"an unturned target far along the track", {0, 0, 0}, 7391.25f, false},
        {"a target already turned about y", {0, 123, 0}, 40, false},
        {"a tilted target", {30, 0, 0}, 12, false},
        {"a rolled and tilted target", {-15, 80, 200}, 3.5f, false},
        {"a target turned aside between frames", {0, 0, 0}, 60, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        eng::Engine engine;
        eng::World& world = engine.world();
        eng::Node& spun = world.create("spun");
        eng::Node& twin = world.create("twin");
        for (eng::Node* n : {&spun, &twin}) {
            // The position must be set before Activate, because the phase comes from the world z
            // held at activation.
            n->xform().setPosition({0, 0, c.z});
            n->xform().setLocalEulerAngles(c.start);
        }
        PickupRotate& rotate = spun.add<PickupRotate>();
        rotate._target = &spun;
        rotate.Activate();
        for (int frame = 0; frame < 40; ++frame) {
            // The times run from -1 to 13.43, so the turn is checked for negative as well as
            // positive time.
            const float t = -1.0f + static_cast<float>(frame) * 0.37f;
            // Frame 20 is t = 6.4. The twin is knocked aside in the same way, and both must lose
            // the 45 degree tilt at the next turn.
            if (c.turnedAside && frame == 20)
                for (eng::Node* n : {&spun, &twin}) n->xform().setLocalEulerAngles({45, 10, 0});
            rotate.PhasedRotate(t);
            // The angle is not brought into 0 to 360: far along the track the phase alone is
            // thousands of degrees, and the kept value must equal this sum exactly.
            const eng::Vec3 e{0.0f, rotate._speed * t + c.z * rotate._rotatePhase, 0.0f};
            twin.xform().setLocalEulerAngles(e);
            const eng::Quat got = spun.xform().localRotation(), want = twin.xform().localRotation();
            // Comparing bytes leaves no tolerance: a difference in the last bit of one component
            // fails.
            ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "frame " << frame;
            EXPECT_TRUE(rotate._localEuler.x == e.x && rotate._localEuler.y == e.y &&
                        rotate._localEuler.z == e.z);
        }
    }
}

class PickupRotateFrameStepTest : public EngineFixture {};

// A power-up's spinner carries its box trigger, so its turn reaches what the runner touches: it turns
// in every frame step whether or not anything is drawn.
TEST_F(PickupRotateFrameStepTest, APickupWhoseTurnReachesItsColliderTurnsEveryFrameUndrawn) {
    eng::Node& n = world.create("jetpackPickup");
    n.xform().setPosition({0, 0, 212.5f});
    n.add<TrackObject>();
    n.add<eng::BoxCollider>().isTrigger = true;
    PickupRotate& rotate = n.add<PickupRotate>();
    rotate._target = &n;
    eng::Node& twin = world.create("twin");
    // Activation goes through the track object here, not through PickupRotate itself, and comes
    // after the position is set.
    n.get<TrackObject>()->Activate();
    for (int frame = 0; frame < 30; ++frame) {
        frames(1);
        eng::Vec3 e = twin.xform().localEulerAngles();
        // The clock is read after the step, so it must still show the time that the step used for
        // its turn.
        e.y = rotate._speed * eng::Time::time() + 212.5f * rotate._rotatePhase;
        twin.xform().setLocalEulerAngles(e);
        const eng::Quat got = n.xform().localRotation(), want = twin.xform().localRotation();
        ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << "frame " << frame;
    }
}

}  // namespace
