/*
 * Checks the timed clean-up of effect objects: after its duration an object is switched off,
 * handed back to its pool or destroyed, depending on its flags. Frames of 0.25 s drive the clock,
 * so the tests can stop exactly on the limit and then go one frame past it.
 */
#include "framework/components/HRecycler.h"

#include <gtest/gtest.h>

#include "engine/fx/ParticleEmitter.h"
#include "framework/EngineFixture.h"
#include "framework/components/AutoDelSelf.h"
#include "framework/pools/PoolManager.h"

using NORVAK::Components::Utilities::PoolManager;

class HRecyclerTest : public EngineFixture {
  protected:
    // The pools are static, so they are emptied before and after each test; otherwise a later
    // Spawn could hand out an object of an earlier world.
    HRecyclerTest() { PoolManager::ResetForTests(); }
    ~HRecyclerTest() override { PoolManager::ResetForTests(); }
};

TEST_F(HRecyclerTest, EndsOnlyOnceTheTimeIsStrictlyPastTheDuration) {
    struct Case {
        float duration;
        int frames;  // of 0.25 s, exact in binary: 8 frames are exactly 2 s
        bool ended;
    } cases[] = {{2, 8, false}, {2, 9, true}, {0, 100, false}, {-1, 100, false}};
    for (const Case& c : cases) {
        eng::Node& fx = world.create("fx");
        auto& r = fx.add<HRecycler>();
        r._duration = c.duration;
        r._isEnablerObject = true;
        // Eight frames make exactly 2 s, which is not yet past a duration of 2; the ninth makes
        // 2.25 and ends it. A duration of zero or less switches the ending off.
        frames(c.frames, 0.25);
        EXPECT_EQ(!fx.isActiveSelf(), c.ended) << c.duration << " after " << c.frames;
    }
}

TEST_F(HRecyclerTest, DeactivatedObjectsCountAgainFromZeroWhenReEnabled) {
    eng::Node& fx = world.create("fx");
    auto& sparks = world.create("sparks", &fx).add<eng::ParticleEmitter>();
    auto& r = fx.add<HRecycler>();
    r._isEnablerObject = true;
    // The list may hold null entries, and both enabling and ending have to skip them.
    r._particles = {&sparks, nullptr};
    sparks.stop(true);
    r.onEnable();  // the list was set after the enable hook had run
    EXPECT_TRUE(sparks.isPlaying());
    // The duration is left at its default, which nine frames exceed and eight do not, as the
    // second run below shows.
    frames(9, 0.25);
    EXPECT_FALSE(fx.isActiveSelf());
    EXPECT_FALSE(sparks.isPlaying());
    fx.activate(true);
    EXPECT_FLOAT_EQ(r.time(), 0.0f);
    frames(8, 0.25);
    EXPECT_TRUE(fx.isActiveSelf());
}

TEST_F(HRecyclerTest, PoolObjectsGoBackToTheirPoolAndStrayOnesRaiseThePoolsErrorOncePerDurationAndStay) {
    eng::Node& tpl = world.create("Spark");
    tpl.activate(false);
    eng::Node* inst = PoolManager::Spawn(tpl);
    ASSERT_NE(inst, nullptr);
    inst->add<HRecycler>()._isPoolObject = true;
    eng::Node& stray = world.create("stray");
    stray.add<HRecycler>()._isPoolObject = true;
    frames(9, 0.25);
    EXPECT_FALSE(inst->isActiveSelf());
    EXPECT_EQ(PoolManager::Spawn(tpl), inst);  // reused: it was despawned, not destroyed
    // The stray one's failed despawn reaches the engine's script guard, and nothing changes.
    EXPECT_TRUE(stray.isActiveSelf());
    EXPECT_TRUE(logs.contains("was not spawned by a pool"));
    // Not again on the next frames: the count started over, so the next error is a duration away.
    logs.clear();
    frames(8, 0.25);
    EXPECT_TRUE(stray.isActiveSelf());
    EXPECT_FALSE(logs.contains("was not spawned by a pool"));
    frames(1, 0.25);
    EXPECT_TRUE(logs.contains("was not spawned by a pool"));
}

TEST_F(HRecyclerTest, PlainObjectsAreDestroyed) {
    eng::Node& fx = world.create("fx");
    // The reference becomes null once the node is destroyed, so it can be checked where using fx
    // itself would no longer be valid.
    eng::Ref<eng::Node> ref = fx;
    fx.add<HRecycler>()._duration = 1;
    frames(5, 0.25);
    EXPECT_EQ(ref, nullptr);
}

TEST_F(HRecyclerTest, AutoDelSelfDestroysAfterItsWaitAndToleratesAnEarlierDestroy) {
    eng::Node& a = world.create("a");
    eng::Ref<eng::Node> ra = a;
    a.add<AutoDelSelf>().waitTime = 1;
    eng::Node& b = world.create("b");
    eng::Ref<eng::Node> rb = b;
    b.add<AutoDelSelf>().waitTime = 1;
    // At 0.5 s b is destroyed by hand while its wait is still running. At 0.75 s a still exists,
    // and at 1.5 s it is gone; the wait of b must end without an error.
    frames(2, 0.25);
    world.destroy(b);
    frames(1, 0.25);
    EXPECT_NE(ra, nullptr);
    EXPECT_EQ(rb, nullptr);
    frames(3, 0.25);
    EXPECT_EQ(ra, nullptr);
    EXPECT_EQ(logs.count(eng::LogLevel::Error), 0);
}
