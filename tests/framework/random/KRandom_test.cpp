/*
 * Draws 500 times in a row and checks only the bounds, since the results are random and no seed is
 * set here. Ranges with a single possible answer are compared exactly.
 */
#include "framework/random/KRandom.h"

#include <gtest/gtest.h>

using Tovrik::Common::Utility::KRandom;

TEST(KRandom, IntegerRangeOrdersItsBoundsAndExcludesTheTop) {
    for (int i = 0; i < 500; ++i) {
        const int a = KRandom::Range(10, 3);
        EXPECT_GE(a, 3);
        EXPECT_LT(a, 10);
    }
    EXPECT_EQ(KRandom::Range(4, 4), 4);
    // With the top excluded one value remains, and it must come out without overflow at the int
    // limit.
    EXPECT_EQ(KRandom::Range(std::numeric_limits<int>::max() - 1, std::numeric_limits<int>::max()),
              std::numeric_limits<int>::max() - 1);
}

TEST(KRandom, TriangleStaysInsideItsBounds) {
    for (int i = 0; i < 500; ++i) {
        const float f = KRandom::RangeTriangle(1.0f, 5.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 5.0f);
        const int n = KRandom::RangeTriangle(0, 10, 9);
        EXPECT_GE(n, 0);
        EXPECT_LE(n, 10);
    }
    // A mean outside the bounds has no value; the lower bound answers instead of undefined casts.
    for (int i = 0; i < 50; ++i) EXPECT_GE(KRandom::RangeTriangle(0, 10, 20), 0);
}
