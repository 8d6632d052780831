/*
 * Pins down the scalar helpers of eng::mathf with tables of inputs and expected results. Exact
 * comparison is used where the result is defined to the bit or is a chosen limit, and a tolerance
 * where float rounding may show. Edge cases make up much of the tables: halves, negatives, NaN,
 * infinities, equal ends and zero time steps. Most tests stand alone, while the damping test feeds
 * each result and velocity into the next step.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace mathf = eng::mathf;

namespace {
// The tables fill these structs by position: inputs first, the expected value last.
struct Case1 {
    float in;
    float want;
};
struct Case2 {
    float a, b, want;
};
// The meaning of c depends on the test: the largest step for moveTowards, the value to locate for
// inverseLerp.
struct Case3 {
    float a, b, c, want;
};
}  // namespace

TEST(Mathf, RoundSendsHalvesToTheEvenNeighbour) {
    // 0.49999997 catches rounding done as floor(x + 0.5), because the float sum is already 1.
    // 8388609 is 2^23 + 1, where floats have no fraction bits left and adding 0.5 would move it to
    // the next even number.
    const Case1 cases[] = {{0.5f, 0.0f},
                           {1.5f, 2.0f},
                           {2.5f, 2.0f},
                           {-0.5f, 0.0f},
                           {-1.5f, -2.0f},
                           {-2.5f, -2.0f},
                           {0.49999997f, 0.0f},
                           {3.7f, 4.0f},
                           {-3.7f, -4.0f},
                           {1e10f, 1e10f},
                           {8388609.0f, 8388609.0f}};
    for (const auto& c : cases) {
        EXPECT_EQ(mathf::round(c.in), c.want) << c.in;
        EXPECT_EQ(mathf::roundToInt(c.in), static_cast<int>(c.want > 2e9f ? INT_MAX : c.want)) << c.in;
    }
}

TEST(Mathf, IntConversionsSaturateInsteadOfOverflowing) {
    // A plain cast of NaN or of a value outside int is undefined in C++, so these helpers must
    // settle such input themselves: NaN gives 0 and the rest the nearest int limit.
    EXPECT_EQ(mathf::roundToInt(NAN), 0);
    EXPECT_EQ(mathf::roundToInt(3e9f), INT_MAX);
    EXPECT_EQ(mathf::roundToInt(-3e9f), INT_MIN);
    EXPECT_EQ(mathf::floorToInt(mathf::Infinity), INT_MAX);
    // Floor and ceil must go by the sign; truncation would give 0 for -0.5 and 1 for 1.01.
    EXPECT_EQ(mathf::floorToInt(-0.5f), -1);
    EXPECT_EQ(mathf::ceilToInt(-0.5f), 0);
    EXPECT_EQ(mathf::ceilToInt(1.01f), 2);
}

TEST(Mathf, MoveTowardsStopsAtTheTarget) {
    // The step is a size without a sign: from 10 to 0 by 4 gives 6. From -1 to -5 by 10 stops at
    // -5 and does not run on to -11.
    const Case3 cases[] = {{0, 10, 3, 3}, {0, 2, 3, 2}, {10, 0, 4, 6}, {5, 5, 1, 5}, {-1, -5, 10, -5}};
    for (const auto& c : cases) EXPECT_EQ(mathf::moveTowards(c.a, c.b, c.c), c.want) << c.a << "->" << c.b;
}

TEST(Mathf, InverseLerpIsClampedAndSafeForEqualEnds) {
    // Ends may be in falling order: (2.5 - 10) / (0 - 10) = 0.75. Equal ends would divide 0 by 0
    // and must give 0.
    const Case3 cases[] = {
        {0, 10, 5, 0.5f}, {10, 0, 2.5f, 0.75f}, {0, 10, -5, 0}, {0, 10, 15, 1}, {3, 3, 3, 0}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(mathf::inverseLerp(c.a, c.b, c.c), c.want);
}

TEST(Mathf, RepeatAndPingPongWrapIncludingNegatives) {
    // Unlike std::fmod, which would keep the sign and give -1 for (-1, 3), the result stays in [0,
    // length). The length itself wraps to 0.
    const Case2 repeats[] = {{5, 3, 2},       {-1, 3, 2},      {3, 3, 0},
                             {7.5f, 2.5f, 0}, {0.5f, 1, 0.5f}, {-0.25f, 1, 0.75f}};
    for (const auto& c : repeats) EXPECT_FLOAT_EQ(mathf::repeat(c.a, c.b), c.want) << c.a;
    // The value climbs to the length and walks back, with a period of twice the length: 3 with
    // length 2 is 1 past the top, so 2 - 1 = 1.
    const Case2 pings[] = {{0, 2, 0}, {1, 2, 1}, {2, 2, 2}, {3, 2, 1}, {4, 2, 0}, {5, 2, 1}, {-1, 2, 1}};
    for (const auto& c : pings) EXPECT_FLOAT_EQ(mathf::pingPong(c.a, c.b), c.want) << c.a;
}

TEST(Mathf, AngleHelpersTakeTheShortWayRound) {
    // Half a turn is equally short both ways; it comes out as +180 even when the target is given
    // as -180.
    const Case2 deltas[] = {{0, 90, 90},   {0, 270, -90},  {350, 10, 20}, {10, 350, -20},
                            {0, 180, 180}, {0, -180, 180}, {720, 0, 0},   {0, 540, 180}};
    for (const auto& c : deltas) EXPECT_FLOAT_EQ(mathf::deltaAngle(c.a, c.b), c.want) << c.a << "->" << c.b;
    // The result is not wrapped: 350 plus half of the 20 degree gap is 360. With t clamped from 2
    // to 1 the end is 370, not 10.
    EXPECT_FLOAT_EQ(mathf::lerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(mathf::lerpAngle(350, 10, 2.0f), 370);
    EXPECT_FLOAT_EQ(mathf::moveTowardsAngle(350, 10, 5), 355);
    // Once the step covers the gap, the target comes back as it was given, 10 and not 370.
    EXPECT_FLOAT_EQ(mathf::moveTowardsAngle(350, 10, 50), 10);
}

TEST(Mathf, SmoothStepApproximatelyAndSign) {
    // 3 * 0.25^2 - 2 * 0.25^3 = 0.15625, times the range of 10. A t of 2 is clamped to 1.
    EXPECT_FLOAT_EQ(mathf::smoothStep(0, 10, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(mathf::smoothStep(0, 10, 2.0f), 10);
    EXPECT_TRUE(mathf::approximately(1.0f, 1.0000001f));
    EXPECT_FALSE(mathf::approximately(1.0f, 1.001f));
    EXPECT_TRUE(mathf::approximately(0.0f, mathf::Epsilon));
    // Zero counts as positive, so sign never yields 0 here.
    EXPECT_EQ(mathf::sign(0.0f), 1.0f);
    EXPECT_EQ(mathf::sign(-2.0f), -1.0f);
}

TEST(Mathf, SmoothDampNeverOvershootsAndArrives) {
    struct Case {
        float from, to, velocity, smoothTime, maxSpeed, dt;
    };
    // The cases stress what could carry x past the target: a step far longer than the smoothing
    // time, a large starting velocity towards the target, a zero smoothing time. The last one
    // starts out moving away, and another has a speed limit of 2.
    const Case cases[] = {
        {0, 10, 0, 0.3f, mathf::Infinity, 1.0f / 60},
        {0, 10, 0, 0.1f, mathf::Infinity, 1.0f},
        {0, 1, 100, 1.0f, mathf::Infinity, 0.1f},
        {5, -5, -80, 0.5f, mathf::Infinity, 0.05f},
        {0, 10, 0, 0.3f, 2.0f, 1.0f / 30},
        {0, 10, 0, 0.0f, mathf::Infinity, 0.02f},
        {10, 0, 0, 2.0f, mathf::Infinity, 0.5f},
        {0, 1, -50, 0.2f, mathf::Infinity, 0.02f},
    };
    for (const auto& c : cases) {
        float x = c.from;
        float v = c.velocity;
        // With dir the one check below serves both directions: going from 5 to -5, an x of -6
        // gives (-6 + 5) * -1 = 1, which is above 0 and fails.
        float dir = c.to > c.from ? 1.0f : -1.0f;
        for (int i = 0; i < 2000; ++i) {
            // The velocity is passed by reference and updated, so v must live across the steps;
            // resetting it would restart the motion each time.
            x = mathf::smoothDamp(x, c.to, v, c.smoothTime, c.maxSpeed, c.dt);
            ASSERT_LE((x - c.to) * dir, 0.0f) << "overshoot at step " << i << " from " << c.from;
            ASSERT_FALSE(std::isnan(v));
        }
        EXPECT_NEAR(x, c.to, 1e-3f) << "from " << c.from;
    }
    float v = 3.0f;
    // A zero time step, as in a paused frame, must leave both the position and the velocity alone
    // rather than divide by it.
    EXPECT_EQ(mathf::smoothDamp(2.0f, 8.0f, v, 0.3f, mathf::Infinity, 0.0f), 2.0f);
    EXPECT_EQ(v, 3.0f);
}

TEST(Mathf, DeterministicFunctionsMatchTheTrueValues) {
    // Against double-precision libm, to within float rounding; exact values where IEEE defines them.
    for (float x : {-1000.0f, -7.5f, -3.14159265f, -1.0f, -0.001f, 0.0f, 0.5f, 1.5707964f, 2.0f, 100.0f}) {
        EXPECT_NEAR(mathf::sin(x), std::sin(double(x)), 1.2e-7) << x;
        EXPECT_NEAR(mathf::cos(x), std::cos(double(x)), 1.2e-7) << x;
        // The first call sweeps y through both signs, the second sweeps x, so the result also
        // passes 90 degrees, where y / x alone would lose the quadrant.
        EXPECT_NEAR(mathf::atan2(x, 0.7f), std::atan2(double(x), 0.7), 2.5e-7) << x;
        EXPECT_NEAR(mathf::atan2(0.3f, x), std::atan2(0.3, double(x)), 2.5e-7) << x;
    }
    // Compared as a ratio, because the results run from about 1e-35 to 5e34 and no single absolute
    // tolerance would fit both ends.
    for (float x : {-80.0f, -1.0f, 0.0f, 0.3f, 1.0f, 10.0f, 80.0f})
        EXPECT_NEAR(mathf::exp(x) / std::exp(double(x)), 1.0, 1.2e-7) << x;
    // The logarithm of 3e38 is near 88.7, where neighbouring floats lie about 7.6e-6 apart; 4e-6
    // is thus roughly half a step.
    for (float x : {1e-30f, 0.1f, 1.0f, 2.0f, 1000.0f, 3e38f})
        EXPECT_NEAR(mathf::log(x), std::log(double(x)), 4e-6) << x;
    EXPECT_NEAR(mathf::tan(0.7f), std::tan(0.7), 1e-7);
    EXPECT_NEAR(mathf::asin(0.5f), std::asin(0.5), 1e-7);
    EXPECT_NEAR(mathf::acos(-0.5f), std::acos(-0.5), 2e-7);
    EXPECT_FLOAT_EQ(mathf::acos(1.5f), 0.0f);  // clamped, not NaN
    EXPECT_EQ(mathf::sin(0.0f), 0.0f);
    EXPECT_EQ(mathf::cos(0.0f), 1.0f);
    EXPECT_TRUE(std::isnan(mathf::sin(mathf::Infinity)));
    EXPECT_EQ(mathf::log(0.0f), mathf::NegativeInfinity);
    EXPECT_TRUE(std::isnan(mathf::log(-1.0f)));
    // e^-200 is below the smallest float and e^200 above the largest, so they must end at exactly
    // 0 and infinity.
    EXPECT_EQ(mathf::exp(-200.0f), 0.0f);
    EXPECT_EQ(mathf::exp(200.0f), mathf::Infinity);
}

TEST(Mathf, PowHandlesSignsIntegersAndLimits) {
    const Case2 cases[] = {{2, 10, 1024},
                           {-2, 3, -8},
                           {-2, 2, 4},
                           {9, 0.5f, 3},
                           {5, 0, 1},
                           {0, 3, 0},
                           {0, -1, mathf::Infinity},
                           {1, mathf::Infinity, 1},
                           {0.5f, mathf::Infinity, 0},
                           {10, -2, 0.01f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(mathf::pow(c.a, c.b), c.want) << c.a << "^" << c.b;
    // A negative base has a real power only for whole exponents, as in -2^3 = -8 above. For -0 the
    // odd exponent keeps the sign, hence minus infinity.
    EXPECT_TRUE(std::isnan(mathf::pow(-2.0f, 0.5f)));
    EXPECT_EQ(mathf::pow(-0.0f, -3.0f), mathf::NegativeInfinity);
}

TEST(Mathf, SinCosGivesTheBitsOfSinAndCosInEveryQuadrant) {
    // Rotations built from sincos must equal those built from sin and cos: every quadrant of the
    // reduction, both signs, the limits and the values without an answer.
    const float angles[] = {0.0f,
                            -0.0f,
                            1e-8f,
                            0.3f,
                            0.7853982f,
                            1.0f,
                            2.0f,
                            2.4f,
                            3.14159265f,
                            4.0f,
                            5.0f,
                            6.2831855f,
                            -0.3f,
                            -2.0f,
                            -4.0f,
                            -5.5f,
                            123.456f,
                            -9876.5f,
                            88888.8f,
                            2e9f,
                            -2e9f,
                            mathf::Infinity,
                            mathf::NegativeInfinity,
                            std::numeric_limits<float>::quiet_NaN()};
    // Bits are compared because == would accept 0 for -0.
    auto bits = [](float v) { return std::bit_cast<std::uint32_t>(v); };
    for (float x : angles) {
        // -7 can be neither a sine nor a cosine, so an output that sincos forgot to write is
        // noticed.
        float s = -7.0f, c = -7.0f;
        mathf::sincos(x, s, c);
        // NaN may have many bit patterns, so here only being NaN is asked for.
        if (std::isnan(x) || std::isinf(x)) {
            EXPECT_TRUE(std::isnan(s) && std::isnan(c)) << x;
            continue;
        }
        EXPECT_EQ(bits(s), bits(mathf::sin(x))) << x;
        EXPECT_EQ(bits(c), bits(mathf::cos(x))) << x;
    }
}
