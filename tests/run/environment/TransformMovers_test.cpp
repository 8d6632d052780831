/*
 * Checks small components that place or move a node: snapping to a grid, following a master,
 * drifting with the camera, swinging an angle, switching effects on late and sliding a banner in.
 * The pure calculations are tested as static functions with tables of values. The rest run in a
 * world with fixed frame lengths, so the expected positions and moments can be worked out by hand.
 */
#include "run/environment/TransformMovers.h"

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "engine/ui/Root.h"
#include "framework/EngineFixture.h"
#include "run/control/CharacterCamera.h"
#include "run/environment/SnapObject.h"

namespace {

using TransformMoversTest = EngineFixture;

// Halves go to the even multiple: 15 / 10 = 1.5 becomes 2 and 25 / 10 = 2.5 also becomes 2, so
// both land on 20. The rule holds below zero too, where -1.5 becomes -2.
TEST(SnapObject, RoundsEachAxisToTheGridWithHalvesToEven) {
    struct Case {
        float v, spacing, offset, want;
    } cases[] = {
        {15, 10, 0, 20}, {25, 10, 0, 20}, {-4, 10, 0, 0}, {-15, 10, 0, -20},
        {12, 10, 5, 15}, {7, 0, 0, 7},  // a zero spacing leaves the axis alone instead of writing NaN
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(SnapObject::SnapAxis(c.v, c.spacing, c.offset), c.want) << c.v;
}

TEST_F(TransformMoversTest, SnapWritesTheLocalPositionAndResetRestoresTheGrid) {
    eng::Node& n = world.create("Spawn");
    SnapObject& s = n.add<SnapObject>();
    s.spacing = {1, 1, 1};
    // Replaces the spacing of 1 set just above. Were that still in force, (15, 4, 26) would
    // already be on the grid and Snap() would leave it as it is.
    s.Reset();
    n.xform().setLocalPosition({15, 4, 26});
    s.Snap();
    EXPECT_EQ(n.xform().localPosition(), (eng::Vec3{20, 0, 30}));
}

TEST_F(TransformMoversTest, PointConstraintFollowsTheMasterOnTheGround) {
    eng::Node& master = world.create("Hip");
    master.xform().setLocalPosition({3, 7, 9});
    eng::Node& shadow = world.create("Shadow");
    shadow.add<PointConstraint>().master(&master);
    frames(1);
    EXPECT_EQ(shadow.xform().localPosition(), (eng::Vec3{3, 0, 9}));
}

TEST_F(TransformMoversTest, MoveGameObjectTakesOverCameraSpeedInSteps) {
    eng::Node& cam = world.create("Camera");
    CharacterCamera& camera = cam.add<CharacterCamera>();
    eng::Node& n = world.create("Cloud");
    MoveGameObject& m = n.add<MoveGameObject>();
    m.vector = {1, 0, 0};
    m.SpeedMultiplier(2);
    // The speed used for moving changes only when the camera's has drifted far enough from the
    // value last taken over: 0.1 is too little, 0.2 is enough. After 10.2 is taken, 10.3 is again
    // only 0.1 away and is passed over. The Speed field follows the camera at each step all the
    // same.
    struct Step {
        float cameraSpeed, wantMoveSpeed;
    } steps[] = {{10.0f, 10.0f}, {10.1f, 10.0f}, {10.2f, 10.2f}, {10.3f, 10.2f}, {0.0f, 0.0f}};
    const double dt = 0.25;
    for (const Step& s : steps) {
        camera.SetSpeedForTests(s.cameraSpeed);
        float before = n.xform().localPosition().x;
        frames(1, dt);
        // One frame moves the node by speed x multiplier x frame time, for example 10 x 2 x 0.25 =
        // 5.
        EXPECT_NEAR(n.xform().localPosition().x - before, s.wantMoveSpeed * 2 * dt, 1e-3) << s.cameraSpeed;
        EXPECT_FLOAT_EQ(m.Speed, s.cameraSpeed);
    }
    m.UpdatePosition({-5, 1, 2});
    EXPECT_EQ(n.xform().localPosition(), (eng::Vec3{-5, 1, 2}));
}

// The angle covers 100 degrees a second and folds back at the end: after 1.2 s it has gone 120,
// which is 30 past 90, so it reads 60. The offset is added on top: 20 + 10 + 5 = 35.
TEST(Rotate, PingPongAngleSwingsBetweenTheEndsAndEqualEndsGiveZero) {
    struct Case {
        float t, from, to, offset, want;
    } cases[] = {
        {0.5f, 0, 90, 0, 50},
        {1.2f, 0, 90, 0, 60},
        {0.5f, 10, 10, 0, 0},
        {0.1f, 20, 50, 5, 35},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Rotate::PingPongAngle(c.t, 100, c.offset, c.from, c.to), c.want, 1e-3)
            << c.t << " " << c.from;
}

TEST_F(TransformMoversTest, HDelayerSwitchesOnAfterItsDelayAndKeepsAskingToPlay) {
    eng::Node& fx = world.create("Sparks");
    fx.activate(false);
    eng::Node& burst = world.create("Burst");
    eng::ParticleEmitter& p = burst.add<eng::ParticleEmitter>();
    p.stop();
    eng::Node& d = world.create("Delayer");
    HDelayer& h = d.add<HDelayer>();
    h._gos = {&fx};
    h._particles = {&p};
    frames(8, 0.25);  // exactly 2 s: not yet
    EXPECT_FALSE(fx.isActiveSelf());
    EXPECT_FALSE(p.isPlaying());
    frames(1, 0.25);
    EXPECT_TRUE(fx.isActiveSelf());
    EXPECT_TRUE(p.isPlaying());
    p.stop();
    frames(1, 0.25);
    EXPECT_TRUE(p.isPlaying());
    // Switched on again, the delay starts over.
    d.activate(false);
    d.activate(true);
    p.stop();
    frames(1, 0.25);
    EXPECT_FALSE(p.isPlaying());
}

// A delay of 0 means the component is off, not that it fires at once. The 5 s run here are well
// past the 2 s default.
TEST_F(TransformMoversTest, HDelayerWithoutDelayNeverFires) {
    eng::Node& fx = world.create("Sparks");
    fx.activate(false);
    HDelayer& h = world.create("Delayer").add<HDelayer>();
    h._delay = 0;
    h._gos = {&fx};
    frames(20, 0.25);
    EXPECT_FALSE(fx.isActiveSelf());
}

}  // namespace

namespace {

TEST_F(TransformMoversTest, MoveSlidesTheBannerUpInAFifthOfASecondAndRestartsWhenShownAgain) {
    eng::Node& rootNode = world.create("UI Root");
    rootNode.add<ui::Root>();
    eng::Node& banner = world.create("Banner", &rootNode);
    ui::Anchor& anchor = banner.add<ui::Anchor>();
    anchor.relativeOffset.y = 0.3f;
    Move& move = banner.add<Move>();
    EXPECT_FLOAT_EQ(anchor.relativeOffset.y, -1.0f);
    frames(1, 0.05);
    const float shownAt = move.tim;  // taken again at start
    frames(2, 0.05);
    // The banner rises from -1 to -0.5 in 0.2 s; 0.1 s in, it stands at -0.75. The clamp keeps it
    // at -0.5 afterwards.
    const float expected = -1.0f + 0.5f * eng::mathf::clamp01((eng::Time::time() - shownAt) * 5.0f);
    EXPECT_NEAR(anchor.relativeOffset.y, expected, 1e-4f);
    EXPECT_LT(anchor.relativeOffset.y, -0.5f);
    frames(10, 0.05);
    EXPECT_FLOAT_EQ(anchor.relativeOffset.y, -0.5f);
    frames(3, 0.05);
    EXPECT_FLOAT_EQ(anchor.relativeOffset.y, -0.5f);

    banner.activate(false);
    banner.activate(true);
    // Being shown again resets offset and start time at once, before any frame, so the banner does
    // not flash at its old place.
    EXPECT_FLOAT_EQ(anchor.relativeOffset.y, -1.0f);
    EXPECT_FLOAT_EQ(move.tim, eng::Time::time());
    frames(1, 0.05);
    EXPECT_LT(anchor.relativeOffset.y, -0.5f);
    EXPECT_GT(anchor.relativeOffset.y, -1.0f);
}

}  // namespace

namespace {

// Ping-pong runs by its formula also for a range that ends below its start: with L = end - start < 0
// it swings between start + 2L and start + L.
TEST(RotatePingPong, ABackwardRangeSwingsBetweenItsEnds) {
    // The speed is 1, so t is the distance gone. Forward, 30 over a length of 20 is 10 past the
    // end and gives 20. Backward, L is -20: t = 0 starts at 30 - 40 = -10 and t = 20 reaches 30 -
    // 20 = 10.
    struct Case {
        float t, from, to, want;
    } cases[] = {{0, 10, 30, 10},  {25, 10, 30, 25}, {30, 10, 30, 20},  // forward: 10 .. 30
                 {0, 30, 10, -10}, {5, 30, 10, -5},  {20, 30, 10, 10},  // backward: -10 .. 10
                 {30, 30, 10, 0},  {10, 10, 10, 0}};                    // equal ends: 0
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Rotate::PingPongAngle(c.t, 1, 0, c.from, c.to), c.want) << c.t << " " << c.from;
}

}  // namespace
