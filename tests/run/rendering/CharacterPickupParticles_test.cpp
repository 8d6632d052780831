#include "run/rendering/CharacterPickupParticles.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framework/EngineFixture.h"

namespace {
float Semitone(float pitch) {
    return 12.0f * std::log2(pitch / 0.5f);
}
}  // namespace

class CharacterPickupParticlesTest : public EngineFixture {
  protected:
    CharacterPickupParticles& fx = world.create("fx").add<CharacterPickupParticles>();
};

TEST_F(CharacterPickupParticlesTest, ArcCoinsClimbASemitoneEachUpToTheTopOfTheTable) {
    for (int i = 0; i < 17; ++i) {
        fx.ApplyCoinPitch(40.0f);
        EXPECT_NEAR(Semitone(fx.LastCoinPitch()), std::min(13 + i, 28), 1e-3) << "coin " << i;
    }
}

TEST_F(CharacterPickupParticlesTest, RestingAndAirCoinsResetTheStairway) {
    struct Case {
        float y;
        float expectSemitone;  // for arc-or-resting coins after three arc coins
    };
    // Heights on a resting bound count as arc coins; a coin at exactly 80 is not an air coin.
    for (const Case& c : {Case{0.0f, 12}, Case{0.1f, 16}, Case{8.795f, 16}, Case{8.8f, 12}, Case{35.0f, 12},
                          Case{80.0f, 16}}) {
        SCOPED_TRACE(c.y);
        fx.ApplyCoinPitch(0.0f);
        for (int i = 0; i < 3; ++i) fx.ApplyCoinPitch(40.0f);
        fx.ApplyCoinPitch(c.y);
        EXPECT_NEAR(Semitone(fx.LastCoinPitch()), c.expectSemitone, 1e-3);
    }
    // An air coin resets the stairway: the next arc coin is one semitone above the base again.
    for (int i = 0; i < 5; ++i) fx.ApplyCoinPitch(40.0f);
    fx.ApplyCoinPitch(100.0f);
    EXPECT_EQ(fx.coinStairway, 0);
    EXPECT_EQ(fx.flyWay, 1);
    fx.ApplyCoinPitch(40.0f);
    EXPECT_NEAR(Semitone(fx.LastCoinPitch()), 13, 1e-3);
}

TEST_F(CharacterPickupParticlesTest, AirCoinsFollowTheCurveOfTheirCount) {
    fx.compressCurve = eng::Curve::linear(0, 0, 1, 1);
    for (int i = 0; i < 49; ++i) fx.ApplyCoinPitch(200.0f);
    // The 49th air coin evaluates the curve at 48 / 48.
    EXPECT_NEAR(fx.LastCoinPitch(), 2.0f, 1e-4);
}
