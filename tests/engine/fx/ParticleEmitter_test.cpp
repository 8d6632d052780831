#include "engine/fx/ParticleEmitter.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"

namespace {

class Emitters : public ::testing::Test {
  protected:
    void frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }
    eng::Engine engine;
    eng::Node& root = engine.world().create("Fx");
    eng::Node& spark = engine.world().create("Spark", &root);
    eng::ParticleEmitter& smoke = root.add<eng::ParticleEmitter>();
    eng::ParticleEmitter& sparks = spark.add<eng::ParticleEmitter>();
};

TEST_F(Emitters, ClearEmptiesAndStopLetsParticlesDieOut) {
    frames(5);  // 10 per second, playing on enable
    EXPECT_EQ(smoke.particleCount(), 5);
    smoke.clear(false);
    EXPECT_EQ(smoke.particleCount(), 0);
    EXPECT_EQ(sparks.particleCount(), 5);
    EXPECT_TRUE(smoke.isPlaying());
    smoke.stop();  // children too
    EXPECT_FALSE(sparks.isPlaying());
    EXPECT_TRUE(smoke.isAlive());  // the sparks' particles live on
    smoke.clear();
    EXPECT_FALSE(smoke.isAlive());
    smoke.play();
    EXPECT_TRUE(sparks.isPlaying());
    smoke.stop(true, eng::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(sparks.particleCount(), 0);
}

TEST_F(Emitters, EmissionSwitchDurationAndLifetime) {
    smoke.stop();
    sparks.stop();
    smoke.looping = false;
    smoke.duration = 0.3f;
    smoke.lifetime = 0.5f;
    smoke.setEmissionEnabled(false);
    smoke.play(false);
    frames(2);
    EXPECT_EQ(smoke.particleCount(), 0);
    smoke.setEmissionEnabled(true);
    frames(3);  // emits during the last 0.1 s of its 0.3 s, then stops
    EXPECT_FALSE(smoke.isPlaying());
    EXPECT_EQ(smoke.particleCount(), 1);
    smoke.emit(2000);
    EXPECT_EQ(smoke.particleCount(), smoke.maxParticles);
    frames(6);
    EXPECT_FALSE(smoke.isAlive(false));
}

// Bursts past the room an emitter keeps for its rate and lifetime still emit, up to maxParticles, on
// the emitter itself and on a copy of it; the rate's own particles come on top and all die out.
TEST_F(Emitters, BurstsPastTheKeptRoomStillEmitUpToTheMost) {
    struct Case {
        float rate, lifetime;
        int most, burst;
    };
    const Case cases[] = {
        {0, 1, 50, 70}, {0, 1, 1000, 3}, {10, 0.5f, 1000, 500}, {30, 0.4f, 20, 19}, {30, 0.4f, 20, 40}};
    smoke.stop();
    sparks.stop();
    for (const Case& c : cases) {
        smoke.emissionRate = c.rate;
        smoke.lifetime = c.lifetime;
        smoke.maxParticles = c.most;
        eng::Node& copyNode = engine.world().clone(root);
        auto* copy = copyNode.get<eng::ParticleEmitter>();
        ASSERT_NE(copy, nullptr);
        for (eng::ParticleEmitter* e : {&smoke, copy}) {
            e->stop(false, eng::StopBehavior::StopEmittingAndClear);
            e->play(false);
            frames(1);  // the rate's own particles: 0.1 s of them
            const int own = e->particleCount();
            EXPECT_EQ(own > 0, c.rate > 0);
            e->emit(c.burst);
            EXPECT_EQ(e->particleCount(), std::min(c.most, own + c.burst)) << c.rate << " " << c.burst;
            e->stop(false);
            frames(static_cast<int>(c.lifetime * 10) + 2);
            EXPECT_EQ(e->particleCount(), 0);
        }
        engine.world().destroy(copyNode);
        frames(1);
    }
}

}  // namespace
