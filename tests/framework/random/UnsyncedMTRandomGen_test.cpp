/*
 * Holds two random generators to known streams. The unsynced one must repeat the stream of seed
 * 666 and log one error per draw, and the engine-backed one must follow the global engine
 * generator, so reseeding that replays its values.
 */
#include "framework/random/UnsyncedMTRandomGen.h"

#include <gtest/gtest.h>

#include "engine/math/Rng.h"
#include "framework/random/EngineRandomGen.h"
#include "testkit/LogCapture.h"

using namespace NORVAK::Common::Utilities;

TEST(UnsyncedMTRandomGen, LogsEveryDrawAndStillAnswersTheSeed666Stream) {
    testkit::LogCapture log;
    UnsyncedMTRandomGen unsynced;
    MTRandomGen reference(666, 0);
    // The wrapper takes its values from `reference`, so one draw on each side per line keeps both
    // streams in step.
    LoggingRandomGen forwarding(reference);
    EXPECT_EQ(unsynced.Seed(), 666u);
    EXPECT_EQ(unsynced.NextUint(), forwarding.NextUint());
    EXPECT_EQ(unsynced.NextUint(), forwarding.NextUint());
    EXPECT_EQ(unsynced.SeedIncrement(), 2);
    EXPECT_EQ(forwarding.SeedIncrement(), 2);
    EXPECT_EQ(log.count(eng::LogLevel::Error), 2);
    EXPECT_TRUE(
        log.has(eng::LogLevel::Error,
                "Retrieving Random value from unsynced random generator. Client game state diverged"));
}

TEST(EngineRandomGen, FollowsTheSeededEngineGenerator) {
    EngineRandomGen gen;
    // The state is shared by the whole process, so the test seeds it before relying on any value.
    eng::Rng::global().seed(11);
    const uint32_t a = gen.NextUint();
    const uint32_t b = gen.NextUint();
    eng::Rng::global().seed(11);
    EXPECT_EQ(gen.NextUint(), a);
    EXPECT_EQ(gen.NextUint(), b);
    const float f = gen.NextFloat();
    EXPECT_GE(f, 0.0f);
    EXPECT_LE(f, 1.0f);
}
