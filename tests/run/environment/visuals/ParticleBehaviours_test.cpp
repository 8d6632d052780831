/*
 * Checks three particle helpers: one that leaves the start speed alone and levels the world
 * rotation, one that sizes particles by world scale, and one that eases its node towards a target
 * along x.
 */
#include "run/environment/visuals/ParticleBehaviours.h"

#include <gtest/gtest.h>

#include "engine/math/Quat.h"
#include "framework/EngineFixture.h"

namespace {

using ParticleBehavioursTest = EngineFixture;

TEST_F(ParticleBehavioursTest, ZeroMultiplierKeepsTheStartSpeedAndTheWorldRotationStaysLevel) {
    eng::Node& n = world.create("Dust");
    n.xform().setRotation(eng::Quat::euler(0, 90, 0));
    auto& ps = n.add<eng::ParticleEmitter>();
    ps.startSpeed = 7;
    n.add<SetParticleZVelo>();
    frames(3);
    EXPECT_FLOAT_EQ(ps.startSpeed, 7);
    EXPECT_TRUE(n.xform().rotation() == eng::Quat::identity());
}

TEST_F(ParticleBehavioursTest, SizeScalerTakesTheWorldScaleAndRestarts) {
    eng::Node& parent = world.create("Pickup");
    parent.xform().setLocalScale({2, 2, 2});
    eng::Node& n = world.create("Sparkle", &parent);
    n.xform().setLocalScale({1.5f, 1, 1});
    auto& ps = n.add<eng::ParticleEmitter>();
    ps.playOnAwake = false;
    n.add<ParticleSystemSizeScaler>();
    frames(1);
    // The parent's 2 times the local 1.5 makes a world scale of 3 along x, which the start size
    // takes. With playOnAwake off, only the restart can have set the emitter playing.
    EXPECT_FLOAT_EQ(ps.startSize, 3);
    EXPECT_TRUE(ps.isPlaying());
}

TEST_F(ParticleBehavioursTest, FollowStartsOffThenEasesTowardsTheTargetSideways) {
    eng::Node& target = world.create("Runner");
    target.xform().setPosition({20, 5, 300});
    eng::Node& n = world.create("Trail");
    n.xform().setLocalEulerAngles({10, 0, 0});
    auto& follow = n.add<ParticleFollow>();
    EXPECT_FALSE(n.isActiveSelf()) << "switched off when it wakes";
    EXPECT_NEAR(follow.baseRotation.x, 10, 1e-3f);
    follow.Target = &target;
    follow.TweenTime = 0.2f;
    // The follower switched its own node off on waking, so the target is set first and the node
    // switched on afterwards. Within one frame y and z are taken over whole; x alone is eased.
    n.activate(true);
    frames(1);
    const eng::Vec3 p = n.xform().position();
    EXPECT_GT(p.x, 0.0f);
    EXPECT_LT(p.x, 20.0f);
    EXPECT_FLOAT_EQ(p.y, 5);
    EXPECT_FLOAT_EQ(p.z, 300);
    frames(120);
    EXPECT_NEAR(n.xform().position().x, 20, 1e-2f);
    EXPECT_NEAR(n.xform().localEulerAngles().x, 10, 1e-2f);
    n.activate(false);
    EXPECT_EQ(follow.tweenVelocity, 0);
}

}  // namespace
