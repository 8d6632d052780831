/*
 * Checks that a box kept as a centre and half sizes is closed, so its faces count both for points
 * and for other boxes. Each test builds a box by hand, and the last grows one box step by step, so
 * its checks depend on the calls before them.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

using eng::Bounds;
using eng::Vec3;

TEST(Bounds, ContainsIncludesTheFaces) {
    Bounds b{{0, 0, 0}, {1, 2, 3}};
    struct Case {
        Vec3 p;
        bool in;
    };
    const Case cases[] = {{{0, 0, 0}, true},      {{1, 2, 3}, true},       {{-1, -2, -3}, true},
                          {{1.01f, 0, 0}, false}, {{0, -2.01f, 0}, false}, {{0, 0, 3.5f}, false}};
    for (const auto& c : cases) EXPECT_EQ(b.contains(c.p), c.in) << c.p.x << "," << c.p.y << "," << c.p.z;
    EXPECT_TRUE(b.size().exactlyEquals({2, 4, 6}));
    EXPECT_TRUE(b.min().exactlyEquals({-1, -2, -3}));
    // A size of 2 is halved to extents of 1, so the top corner is 1 + 1 = 2 on each axis.
    EXPECT_TRUE(Bounds::fromCenterSize({1, 1, 1}, {2, 2, 2}).max().exactlyEquals({2, 2, 2}));
}

TEST(Bounds, IntersectsWhenOverlappingOrTouching) {
    Bounds b{{0, 0, 0}, {1, 1, 1}};
    struct Case {
        Bounds other;
        bool hit;
    };
    // The box centred at x = 2 starts at 2 - 1 = 1, just where b ends, and still hits; at 2.01 a
    // gap of 0.01 is a miss.
    const Case cases[] = {{{{0.5f, 0.5f, 0.5f}, {1, 1, 1}}, true}, {{{2, 0, 0}, {1, 1, 1}}, true},
                          {{{2.01f, 0, 0}, {1, 1, 1}}, false},     {{{0, 0, -5}, {1, 1, 3.5f}}, false},
                          {{{0, 0, 0}, {0.1f, 0.1f, 0.1f}}, true}, {{{0, 3, 0}, {5, 1, 5}}, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(b.intersects(c.other), c.hit);
        // Asked the other way round as well, since the answer must not depend on which box is the
        // receiver.
        EXPECT_EQ(c.other.intersects(b), c.hit);
    }
}

TEST(Bounds, EncapsulateGrowsToIncludeOnly) {
    Bounds b{{0, 0, 0}, {1, 2, 3}};
    // Only x is stretched, from [-1, 1] to [-1, 5], which moves the centre to 2 and makes the half
    // size 3.
    b.encapsulate(Vec3{5, 0, 0});
    EXPECT_TRUE(b.center.exactlyEquals({2, 0, 0}));
    EXPECT_TRUE(b.extents.exactlyEquals({3, 2, 3}));
    b.encapsulate(Vec3{0, 0, 0});  // already inside: unchanged
    EXPECT_TRUE(b.extents.exactlyEquals({3, 2, 3}));
    b.encapsulate(Bounds{{0, 10, 0}, {1, 1, 1}});
    EXPECT_TRUE(b.min().exactlyEquals({-1, -2, -3}));
    EXPECT_TRUE(b.max().exactlyEquals({5, 11, 3}));
    // The nearest point of the box is (5, 0, 0), 3 away, and the result is that distance squared.
    EXPECT_FLOAT_EQ(b.sqrDistance({8, 0, 0}), 9);
}
