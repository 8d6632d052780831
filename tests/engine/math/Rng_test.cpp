#include "engine/math/Rng.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>

using eng::Rng;

TEST(Rng, IntRangeIsHalfOpenAndAnswersMinForEmptyRanges) {
    struct Case {
        int min, max;
    };
    const Case empty[] = {{5, 5}, {7, 3}, {INT_MAX, INT_MIN}};
    Rng rng(1);
    for (const auto& c : empty)
        for (int i = 0; i < 20; ++i) EXPECT_EQ(rng.range(c.min, c.max), c.min);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(rng.range(0, 1), 0);

    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = rng.range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
    for (int i = 0; i < 2000; ++i) {  // the full span: no overflow, never the upper bound
        int v = rng.range(INT_MIN, INT_MAX);
        ASSERT_NE(v, INT_MAX);
    }
}

TEST(Rng, SameSeedSameSequenceOnEveryBuild) {
    // The first mt19937 output for its default seed is fixed by the C++ standard; our mapping on top is
    // pinned so that a replay's sequence never changes with the library.
    EXPECT_EQ(Rng(5489).next(), 3499211612u);
    EXPECT_EQ(Rng(5489).range(0, 10), 2);  // 3499211612 % 10
    Rng a(42), b(42);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.range(0, 1000), b.range(0, 1000));
    EXPECT_FALSE(a.fixed());
    a.seed(7);
    b.seed(7);
    EXPECT_TRUE(a.fixed());
    EXPECT_EQ(a.value(), b.value());
    Rng::global().seed(99);
    int first = Rng::global().range(0, 1 << 30);
    Rng::global().seed(99);
    EXPECT_EQ(Rng::global().range(0, 1 << 30), first);
}

TEST(Rng, FloatRangeReachesBothEnds) {
    // Seeds found by search whose draws land exactly on an end.
    Rng top(2180022);
    top.value();
    EXPECT_EQ(top.value(), 1.0f);
    top.seed(2180022);
    top.value();
    EXPECT_EQ(top.range(-3.0f, 0.7f), 0.7f);
    top.seed(2180022);
    top.value();
    EXPECT_EQ(top.range(0.7f, -3.0f), -3.0f);  // inverted bounds reach the other end

    Rng bottom(749894);
    float v = 0;
    for (int i = 0; i < 4; ++i) v = bottom.range(1.0f, 2.0f);
    EXPECT_EQ(v, 1.0f);

    Rng rng(3);
    for (int i = 0; i < 1000; ++i) {
        float f = rng.range(-2.5f, 4.0f);
        ASSERT_GE(f, -2.5f);
        ASSERT_LE(f, 4.0f);
        float g = rng.range(4.0f, -2.5f);
        ASSERT_GE(g, -2.5f);
        ASSERT_LE(g, 4.0f);
    }
    EXPECT_EQ(rng.range(3.0f, 3.0f), 3.0f);
}
