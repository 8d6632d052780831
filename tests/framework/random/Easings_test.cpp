/*
 * Checks the easing curves, the range helpers and the integer vector against values small enough
 * to work out by hand. Exact comparison is kept for results a float or an int holds exactly, and a
 * tolerance is given where sines, powers or divisions round. The tests call static functions or
 * build fresh vectors, so they share no state.
 */
#include "framework/random/Easings.h"

#include <gtest/gtest.h>

#include "framework/random/MathUtil.h"

using Tovrik::Common::Utility::Easings;

TEST(Easings, GameCurvesHitTheirEnds) {
    EXPECT_EQ(Easings::BounceEaseOut(1), 1.0f);
    EXPECT_EQ(Easings::BounceEaseOut(0), 0.0f);
    EXPECT_EQ(Easings::ElasticEaseOut(0), 0.0f);
    EXPECT_NEAR(Easings::ElasticEaseOut(1), 1.0f, 1e-3f);
    EXPECT_EQ(Easings::QuadraticEaseOut(0.5f), 0.75f);
    EXPECT_EQ(Easings::CubicEaseIn(0.5f), 0.125f);
    // One minus the remaining distance to the fifth power: 1 - 0.5^5 = 0.96875, which a float
    // holds exactly.
    EXPECT_EQ(Easings::QuinticEaseOut(0.5f), 0.96875f);
    EXPECT_NEAR(Easings::SineEaseInOut(0.5f), 0.5f, 1e-6f);
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, Easings::BackEaseOut(i / 100.0f));
    EXPECT_GT(peak, 1.0f);
    EXPECT_NEAR(Easings::BackEaseOut(1), 1.0f, 1e-6f);
    // 4/11 is strict: it falls into the second piece, which meets the first there.
    EXPECT_NEAR(Easings::BounceEaseOut(4 / 11.0f), 1.0f, 1e-5f);
    EXPECT_EQ(Easings::Interpolate(0.5f, Easings::Functions::CubicEaseIn), 0.125f);
    EXPECT_EQ(static_cast<int>(Easings::Functions::QuadraticEaseIn), 1);
    EXPECT_EQ(static_cast<int>(Easings::Functions::BounceEaseInOut), 30);
}

TEST(MathUtil, RangesSnapsAndBells) {
    using NORVAK::Common::Math::MathUtil;
    EXPECT_TRUE(MathUtil::AreRangesOverlapping(0, 1, 1, 2));
    EXPECT_FALSE(MathUtil::AreRangesOverlapping(0, 1, 1.5f, 2));
    EXPECT_TRUE(MathUtil::AreRangesOverlapping(0, 10, 2, 3));
    // -7.5 / 2 is -3.75, cut toward zero to -3 steps; rounding down or to the nearest step would
    // give -8.
    EXPECT_EQ(MathUtil::SnapValueStep(-7.5f, 2), -6.0f);
    EXPECT_EQ(MathUtil::SnapValueStep(7.5f, 0), 7.5f);
    EXPECT_FALSE(MathUtil::IsValueInRange(1, 1, 2, false, true));
    EXPECT_EQ(pMath::Bell(0.25f), 0.5f);
    EXPECT_EQ(pMath::Bell(0.5f), 1.0f);
    EXPECT_EQ(pMath::Bell(-1.0f), 0.0f);
    EXPECT_EQ(pMath::Bell(1.5f), 0.0f);
    EXPECT_EQ(pMath::Square(2.4f), 0.0f);
    EXPECT_EQ(pMath::Square(-0.25f), 1.0f);
}

TEST(Vector3i, ArithmeticHashAndText) {
    using NORVAK::Common::Utilities::Vector3i;
    EXPECT_EQ(Vector3i::Manhatten({1, 2, 3}, {-1, 0, 3}), 4);
    EXPECT_EQ(Vector3i(1, -2, 3).ToString(), "[Vector3i] (1,-2,3)");
    // 529 is 23 * 23 and 206839 is 17 * 23^3: the hash starts at 17 and, for each component,
    // multiplies by 23 and adds it.
    EXPECT_EQ(Vector3i(1, 2, 3).GetHashCode(), 529 * 1 + 23 * 2 + 3 + 206839);
    EXPECT_EQ(Vector3i(2147483647, 0, 0) + Vector3i::right(), Vector3i(-2147483647 - 1, 0, 0));
    EXPECT_EQ(Vector3i(1, 2, 3) * 2 - Vector3i::up(), Vector3i(2, 3, 6));
}
