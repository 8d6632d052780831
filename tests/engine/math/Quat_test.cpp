/*
 * Checks quaternion rotations by what they do to vectors, in a left-handed system with x right, y
 * up and z forward. Rotations are mostly compared through the angle between them, since q and -q
 * are the same rotation and their components would not match. The tests cover building rotations,
 * products, conversion to Euler angles and axis form, and interpolation, with the degenerate input
 * of each where a division or a cross product would break down.
 */
#include "engine/math/Quat.h"

#include <gtest/gtest.h>

using eng::Quat;
using eng::Vec3;

namespace {

void expectVecNear(Vec3 got, Vec3 want, float tol = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

// Angle between two rotations in degrees, independent of the sign of the quaternions.
float gap(Quat a, Quat b) {
    return Quat::angle(a, b);
}

}  // namespace

TEST(Quat, RotatesVectorsAsTheLeftHandedAxesSay) {
    struct Case {
        Quat q;
        Vec3 v, want;
    };
    const float h = 0.70710678f;  // sqrt(1/2)
    // Worked through for euler(90, 0, 90) further down: roll takes right to up, then pitch takes
    // up to forward. The axis (1, 1, 1) is not of unit length, so angleAxis has to normalise it.
    // {0, h, 0, h} is a yaw of 90 written out, with sin(45) in y and cos(45) in w.
    const Case cases[] = {
        {Quat::euler(0, 90, 0), Vec3::forward(), Vec3::right()},  // yaw turns forward to the right
        {Quat::euler(0, 90, 0), Vec3::right(), Vec3::back()},
        {Quat::euler(90, 0, 0), Vec3::forward(), Vec3::down()},  // positive pitch looks down
        {Quat::euler(0, 0, 90), Vec3::right(), Vec3::up()},      // positive roll lifts the right side
        {Quat::euler(0, 45, 0), Vec3::forward(), {h, 0, h}},
        {Quat::angleAxis(180, Vec3::up()), {1, 2, 3}, {-1, 2, -3}},
        {Quat::angleAxis(120, {1, 1, 1}), Vec3::right(), Vec3::up()},  // cycles the axes
        {Quat{0, h, 0, h}, Vec3::forward(), Vec3::right()},
        // z, then x, then y: each case gives a different answer for any other order.
        {Quat::euler(90, 0, 90), Vec3::right(), Vec3::forward()},
        {Quat::euler(0, 90, 90), Vec3::right(), Vec3::up()},
        {Quat::euler(90, 90, 0), Vec3::up(), Vec3::right()},
        {Quat::identity(), {1, 2, 3}, {1, 2, 3}},
    };
    for (const auto& c : cases) expectVecNear(c.q * c.v, c.want);
}

TEST(Quat, ProductAppliesTheRightOperandFirst) {
    Quat a = Quat::euler(10, 20, 30);
    Quat b = Quat::euler(-40, 5, 70);
    Vec3 v{0.3f, -2, 1.5f};
    // b turns the vector first and a second; the two rotations are about mixed axes, so swapping
    // them would give another answer.
    expectVecNear((a * b) * v, a * (b * v));
    expectVecNear(a.inverse() * (a * v), v);
    EXPECT_EQ(Quat::euler(0, 30, 0) * Quat::euler(0, 60, 0), Quat::euler(0, 90, 0));
}

TEST(Quat, EulerAnglesRoundTripIncludingNearGimbalLock) {
    struct Case {
        Vec3 in;
        Vec3 want;  // the normalised angles; (-1, ...) where only the rotation is compared
    };
    // At a pitch of 90 yaw and roll turn about the same axis and only their difference is left: 30
    // - 40 = -10, reported as yaw 350 with roll 0. At -90 it is their sum, 15 + 5 = 20.
    const Case cases[] = {
        {{30, 45, 60}, {30, 45, 60}},
        {{0, 0, 0}, {0, 0, 0}},
        {{-30, 200, -60}, {330, 200, 300}},
        {{10, 359, 1}, {10, 359, 1}},
        {{89, 30, 40}, {89, 30, 40}},
        {{89.9f, 30, 40}, {-1, 0, 0}},
        {{90, 30, 40}, {90, 350, 0}},  // gimbal: yaw - roll carried as yaw
        {{-90, 15, 5}, {270, 20, 0}},  // gimbal the other way: yaw + roll
        {{270.05f, 10, 20}, {-1, 0, 0}},
        {{120, 0, 0}, {-1, 0, 0}},  // pitch beyond 90 comes back as
                                    // another triple
        {{45, -170, 170}, {45, 190, 170}},
    };
    for (const auto& c : cases) {
        Quat q = Quat::euler(c.in);
        Vec3 e = q.eulerAngles();
        // Whatever the input, the angles must come back in [0, 360): -30 is reported as 330.
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        // The rotation is compared rather than the numbers because several triples can name the
        // same one: (120, 0, 0) equals (60, 180, 180).
        EXPECT_LT(gap(Quat::euler(e), q), 0.05f) << c.in.x << "," << c.in.y << "," << c.in.z;
        // A normalised angle is never negative, so -1 can mark the rows whose exact angles are not
        // checked.
        if (c.want.x >= 0) expectVecNear(e, c.want, 2e-3f);
    }
}

TEST(Quat, LookRotationPointsForwardAndKeepsUpInPlane) {
    struct Case {
        Vec3 forward, up;
    };
    const Case cases[] = {{Vec3::right(), Vec3::up()},      {{1, 0, 1}, Vec3::up()},
                          {{0, 1, 1}, Vec3::up()},          {{-3, 2, -1}, Vec3::up()},
                          {Vec3::forward(), Vec3::right()}, {Vec3::back(), Vec3::up()},
                          {Vec3::down(), Vec3::up()}};  // last: up parallel
    for (const auto& c : cases) {
        Quat q = Quat::lookRotation(c.forward, c.up);
        // A rotation keeps length, so the unit forward axis can only be matched with the
        // normalised direction.
        expectVecNear(q * Vec3::forward(), c.forward.normalized());
        Vec3 upNow = q * Vec3::up();
        // When up is parallel to forward the cross product vanishes and no upright direction
        // exists; then just the forward direction is required.
        if (Vec3::cross(c.up, c.forward).sqrMagnitude() > 1e-6f) {
            // The cross product is the normal of the plane through forward and up. A zero dot
            // product keeps the new up in that plane, and the positive one below rules out the
            // upside-down solution.
            EXPECT_NEAR(Vec3::dot(upNow, Vec3::cross(c.forward, c.up)), 0.0f, 1e-5f);
            EXPECT_GT(Vec3::dot(upNow, c.up), 0.0f);
        }
    }
    expectVecNear(Quat::lookRotation({1, 0, 1}).eulerAngles(), {0, 45, 0}, 1e-3f);
    expectVecNear(Quat::lookRotation(Vec3::forward(), Vec3::right()) * Vec3::up(), Vec3::right());
    // A zero vector has no direction to look in, so the answer is defined as no rotation.
    EXPECT_TRUE(Quat::lookRotation(Vec3::zero()) == Quat::identity());
}

TEST(Quat, SlerpHitsEndpointsAndMidpointOnTheShortArc) {
    Quat a = Quat::identity();
    Quat b = Quat::euler(0, 90, 0);
    // Negating all four components gives the same rotation, but its dot product with a is
    // negative. Without a sign flip in slerp, halfway would be a yaw of -135 instead of 45.
    Quat minusB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_LT(gap(Quat::slerp(a, b, 0), a), 1e-3f);
    EXPECT_LT(gap(Quat::slerp(a, b, 1), b), 1e-3f);
    EXPECT_LT(gap(Quat::slerp(a, b, 0.5f), Quat::euler(0, 45, 0)), 1e-3f);
    EXPECT_LT(gap(Quat::slerp(a, minusB, 0.5f), Quat::euler(0, 45, 0)), 1e-3f);  // same rotation, short way
    EXPECT_LT(gap(Quat::slerp(a, b, 2.0f), b), 1e-3f);                           // clamped
    // Without clamping, t = 2 carries on past the end: twice 90 is 180.
    EXPECT_LT(gap(Quat::slerpUnclamped(a, b, 2.0f), Quat::euler(0, 180, 0)), 1e-2f);
    Quat c = Quat::euler(0, 0.01f, 0);  // nearly equal: must not divide by sin(0)
    EXPECT_LT(gap(Quat::slerp(a, c, 0.5f), Quat::euler(0, 0.005f, 0)), 1e-3f);
    // lerp and slerp agree at the middle by symmetry; at other values of t they may differ, so 0.5
    // is not a general check of lerp.
    EXPECT_LT(gap(Quat::lerp(a, b, 0.5f), Quat::euler(0, 45, 0)), 1e-3f);
}

TEST(Quat, AnglesFromToAndRotateTowards) {
    EXPECT_NEAR(Quat::angle(Quat::identity(), Quat::euler(0, 90, 0)), 90, 1e-3f);
    // From 10 to 350 is 20 the short way, not 340.
    EXPECT_NEAR(Quat::angle(Quat::euler(0, 10, 0), Quat::euler(0, 350, 0)), 20, 1e-3f);
    expectVecNear(Quat::fromToRotation(Vec3::forward(), Vec3::right()) * Vec3::forward(), Vec3::right());
    // The vectors have different lengths, and only their directions may matter.
    expectVecNear(Quat::fromToRotation({1, 2, 3}, {-2, 0, 1}) * Vec3(1, 2, 3).normalized(),
                  Vec3(-2, 0, 1).normalized());
    // For opposite vectors the cross product is zero and many axes would do, so only the end point
    // is checked. The up and down pair is needed too: turning about up would pass here but leave
    // up itself unmoved there.
    expectVecNear(Quat::fromToRotation(Vec3::forward(), Vec3::back()) * Vec3::forward(), Vec3::back());
    expectVecNear(Quat::fromToRotation(Vec3::up(), Vec3::down()) * Vec3::up(), Vec3::down());
    Quat to = Quat::euler(0, 90, 0);
    // 30 is the largest turn allowed out of the 90 to go; the 200 below exceeds it and must stop
    // at the target.
    EXPECT_NEAR(Quat::angle(Quat::identity(), Quat::rotateTowards(Quat::identity(), to, 30)), 30, 1e-2f);
    EXPECT_LT(gap(Quat::rotateTowards(Quat::identity(), to, 200), to), 1e-3f);
    float deg;
    Vec3 axis;
    // The axis goes in with length 2 and comes out with length 1, with its direction and the
    // positive angle kept.
    Quat::angleAxis(70, {0, 0, -2}).toAngleAxis(deg, axis);
    EXPECT_NEAR(deg, 70, 1e-3f);
    expectVecNear(axis, Vec3::back());
}
