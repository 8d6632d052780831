/*
 * Checks vector arithmetic against small values worked out by hand, such as 3-4-5 triangles and
 * axis vectors. Most results are compared with the approximate ==, and exactlyEquals is used where
 * no rounding is tolerated. The damping test is the one that runs a function over many steps,
 * feeding each position and velocity into the next call. A last test covers the implicit
 * conversions between the two vector types.
 */
#include "engine/math/Vec3.h"

#include <gtest/gtest.h>

#include "engine/math/Vec2.h"

using eng::Vec2;
using eng::Vec3;
namespace mathf = eng::mathf;

TEST(Vec3, EqualityIsApproximateButExactlyEqualsIsNot) {
    Vec3 a{1, 2, 3};
    // The tolerance of == lies between the two offsets used here: about 0.000001 still counts as
    // equal, 0.001 does not.
    EXPECT_TRUE(a == Vec3(1.000001f, 2, 3));
    EXPECT_FALSE(a.exactlyEquals(Vec3(1.000001f, 2, 3)));
    EXPECT_FALSE(a == Vec3(1.001f, 2, 3));
    EXPECT_TRUE(a != Vec3(1, 2, 3.01f));
}

TEST(Vec3, CrossFollowsTheLeftHandedAxes) {
    EXPECT_TRUE(Vec3::cross(Vec3::right(), Vec3::up()).exactlyEquals(Vec3::forward()));
    EXPECT_TRUE(Vec3::cross(Vec3::up(), Vec3::forward()).exactlyEquals(Vec3::right()));
    EXPECT_TRUE(Vec3::cross(Vec3::forward(), Vec3::right()).exactlyEquals(Vec3::up()));
}

TEST(Vec3, MoveTowardsNeverPassesTheTarget) {
    struct Case {
        Vec3 from, to;
        float step;
        Vec3 want;
    };
    // The distance in the 3-4-5 cases is 5, so a step of 10 lands on the target and a step of 2.5
    // goes halfway. The last case has no distance to cover and must not divide by it.
    const Case cases[] = {{{0, 0, 0}, {10, 0, 0}, 3, {3, 0, 0}},
                          {{0, 0, 0}, {3, 4, 0}, 10, {3, 4, 0}},
                          {{0, 0, 0}, {3, 4, 0}, 2.5f, {1.5f, 2, 0}},
                          {{1, 1, 1}, {1, 1, 1}, 1, {1, 1, 1}}};
    for (const auto& c : cases) EXPECT_EQ(Vec3::moveTowards(c.from, c.to, c.step), c.want);
}

TEST(Vec3, MeasuresAndProjections) {
    EXPECT_FLOAT_EQ(Vec3(3, 4, 0).magnitude(), 5);
    EXPECT_FLOAT_EQ(Vec3::distance({1, 1, 1}, {1, 4, 5}), 5);
    EXPECT_TRUE(Vec3::zero().normalized().exactlyEquals(Vec3::zero()));
    EXPECT_EQ(Vec3(0, 0, 7).normalized(), Vec3::forward());
    EXPECT_FLOAT_EQ(Vec3::angle(Vec3::right(), Vec3::forward()), 90);
    EXPECT_FLOAT_EQ(Vec3::angle(Vec3::right(), Vec3(-1, 0, 0)), 180);
    // A zero vector has no direction; the angle is defined as 0 rather than not a number.
    EXPECT_FLOAT_EQ(Vec3::angle(Vec3::zero(), Vec3::up()), 0);
    EXPECT_EQ(Vec3::project({3, 4, 5}, {0, 2, 0}), Vec3(0, 4, 0));
    // A factor of 1.5 is clamped to 1 and gives the end point; the unclamped form below goes on to
    // 15, 30, 45.
    EXPECT_EQ(Vec3::lerp({0, 0, 0}, {10, 20, 30}, 1.5f), Vec3(10, 20, 30));
    EXPECT_EQ(Vec3::lerpUnclamped({0, 0, 0}, {10, 20, 30}, 1.5f), Vec3(15, 30, 45));
    EXPECT_EQ(Vec3::scale({1, 2, 3}, {4, 5, 6}), Vec3(4, 10, 18));
    EXPECT_EQ(Vec3::min({1, 5, 3}, {4, 2, 6}), Vec3(1, 2, 3));
    EXPECT_EQ(Vec3::max({1, 5, 3}, {4, 2, 6}), Vec3(4, 5, 6));
}

TEST(Vec3, SmoothDampNeverOvershootsAndHonoursTheSpeedCap) {
    struct Case {
        Vec3 from, to, velocity;
        float smoothTime, maxSpeed, dt;
    };
    const Case cases[] = {{{0, 0, 0}, {10, -5, 2}, {0, 0, 0}, 0.3f, mathf::Infinity, 1.0f / 60},
                          {{0, 0, 0}, {1, 0, 0}, {100, 0, 0}, 1.0f, mathf::Infinity, 0.1f},
                          {{5, 5, 5}, {0, 0, 0}, {0, 0, 0}, 0.1f, mathf::Infinity, 1.0f},
                          {{0, 0, 0}, {0, 0, 100}, {0, 0, 0}, 0.5f, 4.0f, 0.02f}};
    for (const auto& c : cases) {
        Vec3 x = c.from;
        Vec3 v = c.velocity;
        Vec3 dir = c.to - c.from;
        for (int i = 0; i < 3000; ++i) {
            Vec3 prev = x;
            x = Vec3::smoothDamp(x, c.to, v, c.smoothTime, c.maxSpeed, c.dt);
            // A positive dot product means x lies beyond the target along the direction of travel.
            // The second case tempts this with a starting speed of 100 over a distance of 1.
            ASSERT_LE(Vec3::dot(x - c.to, dir), 1e-4f) << "overshoot at step " << i;
            if (c.maxSpeed < mathf::Infinity) {
                // The capped case may move 4 * 0.02 = 0.08 per step; the extra one percent absorbs
                // rounding.
                ASSERT_LE(Vec3::distance(prev, x), c.maxSpeed * c.dt * 1.01f);
            }
        }
        if (c.maxSpeed == mathf::Infinity) {
            EXPECT_EQ(x, c.to);
        }
    }
}

TEST(Vec2, ConvertsToAndFromVec3DroppingZ) {
    Vec3 v = Vec2{1, 2};
    EXPECT_TRUE(v.exactlyEquals({1, 2, 0}));
    Vec2 w = Vec3{4, 5, 6};
    EXPECT_TRUE(w.exactlyEquals({4, 5}));
    EXPECT_FLOAT_EQ(Vec2::angle(Vec2::right(), Vec2::up()), 90);
    EXPECT_FLOAT_EQ(Vec2::cross(Vec2::right(), Vec2::up()), 1);
    EXPECT_EQ(Vec2::moveTowards({0, 0}, {0, 10}, 4), Vec2(0, 4));
}
