/*
 * Checks how two boxes, obstacle and runner, are sorted into impact zones across, along and up,
 * and when a hit counts as coming from below. The functions are called with plain boxes and
 * numbers, without a game world, and most cases sit just on either side of a zone's edge.
 */
#include "run/character/ObstacleImpactUtil.h"

#include <gtest/gtest.h>

using eng::Bounds;
using eng::Vec3;
using U = ObstacleImpactUtil;

// With a width of 17, the cases place the left zone's end between 5.6 and 5.62 and the right
// zone's start between 14.38 and 14.4, the same distance from the far side of 20. On the obstacle
// 8 wide those zones overlap, and 3.0 falls in both.
TEST(ObstacleImpactUtil, ImpactXZonesOnTheObstacle) {
    struct Case {
        float width, overlapCentre;
        U::ImpactX expected;
    } cases[] = {
        {20, 5.6f, U::ImpactX::Left},   {20, 5.62f, U::ImpactX::Middle}, {20, 14.38f, U::ImpactX::Middle},
        {20, 14.4f, U::ImpactX::Right}, {8, 3.0f, U::ImpactX::Right},  // narrow: the right zone wins
    };
    for (const Case& c : cases) {
        const Bounds o = Bounds::fromMinMax({0, 0, 0}, {c.width, 10, 10});
        // A thin runner box centred where the overlap is wanted.
        const Bounds r =
            Bounds::fromMinMax({c.overlapCentre - 0.001f, 0, 0}, {c.overlapCentre + 0.001f, 10, 10});
        EXPECT_EQ(U::ImpactXOf(o, r, 17.0f), c.expected) << c.width << " " << c.overlapCentre;
    }
    const Bounds o = Bounds::fromMinMax({0, 0, 0}, {20, 10, 10});
    // Boxes that miss the obstacle altogether still get the side they lie on, not Middle.
    EXPECT_EQ(U::ImpactXOf(o, Bounds::fromMinMax({-30, 0, 0}, {-25, 10, 10}), 17), U::ImpactX::Left);
    EXPECT_EQ(U::ImpactXOf(o, Bounds::fromMinMax({40, 0, 0}, {45, 10, 10}), 17), U::ImpactX::Right);
}

// The margin is 15 at each end: from 1000 to 1200, Middle runs from 1015 to 1185 with both ends
// included. At a depth of 30 or less the margins leave no middle, and the split is at half depth:
// for 20 deep, 1010 is still Before and 1010.1 is After. At 30.01 a Middle exists again, starting
// at 15.0.
TEST(ObstacleImpactUtil, ImpactZZonesAlongTheObstacle) {
    struct Case {
        float front, depth, z;
        U::ImpactZ expected;
    } cases[] = {
        {1000, 200, 1014.9f, U::ImpactZ::Before}, {1000, 200, 1015, U::ImpactZ::Middle},
        {1000, 200, 1185, U::ImpactZ::Middle},    {1000, 200, 1185.1f, U::ImpactZ::After},
        {1000, 20, 1010.1f, U::ImpactZ::After},   {1000, 20, 1010, U::ImpactZ::Before},
        {0, 30, 15.01f, U::ImpactZ::After},       {0, 30.01f, 15.0f, U::ImpactZ::Middle},
    };
    for (const Case& c : cases) {
        const Bounds o = Bounds::fromMinMax({0, 0, c.front}, {10, 10, c.front + c.depth});
        EXPECT_EQ(U::ImpactZOf(o, c.z, 15.0f), c.expected) << c.front << " " << c.depth << " " << c.z;
    }
}

TEST(ObstacleImpactUtil, ImpactYThirdsOfTheRunner) {
    struct Case {
        float centre;
        U::ImpactY expected;
    } cases[] = {{0.2f, U::ImpactY::Lower},
                 {0.33f, U::ImpactY::Middle},
                 {0.5f, U::ImpactY::Middle},
                 {0.66f, U::ImpactY::Upper},
                 {0.9f, U::ImpactY::Upper}};
    // A runner 100 high turns each ratio straight into a height: 0.33 becomes an obstacle box from
    // 32.5 to 33.5. The edges belong to the upper neighbour, so 0.33 is Middle and 0.66 is Upper.
    const Bounds r = Bounds::fromMinMax({0, 0, 0}, {1, 100, 1});
    for (const Case& c : cases) {
        const float y = c.centre * 100.0f;
        EXPECT_EQ(U::ImpactYOf(Bounds::fromMinMax({0, y - 0.5f, 0}, {1, y + 0.5f, 1}), r), c.expected)
            << c.centre;
    }
    // A flat runner box: overlapping boxes give no ratio (Upper), a box below it a ratio past every third.
    const Bounds flat = Bounds::fromMinMax({0, 5, 0}, {1, 5, 1});
    EXPECT_EQ(U::ImpactYOf(Bounds::fromMinMax({0, 0, 0}, {1, 10, 1}), flat), U::ImpactY::Upper);
    EXPECT_EQ(U::ImpactYOf(Bounds::fromMinMax({0, 0, 0}, {1, 2, 1}), flat), U::ImpactY::Lower);
}

TEST(ObstacleImpactUtil, FromBelowFollowsTheLastStep) {
    // The runner's top is at 12 and the obstacle's bottom at 14, so the boxes do not touch; along
    // z they share the stretch from 3 to 4.
    const Bounds r = Bounds::fromMinMax({-4, 0, -4}, {4, 12, 4});
    const Bounds above = Bounds::fromMinMax({-9, 14, 3}, {9, 30, 8});
    EXPECT_TRUE(U::FromBelowOf(above, r, {0, 0, 1}, {0, 0, 0}));   // running under it
    EXPECT_FALSE(U::FromBelowOf(above, r, {0, 0, 0}, {0, 0, 0}));  // no step
    EXPECT_FALSE(U::FromBelowOf(above, r, {0, 1, 0}, {0, 0, 0}));  // rising toward a corner ahead
}
