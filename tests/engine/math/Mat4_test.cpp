/*
 * Checks 4x4 matrices against results worked by hand: inverses, the order of products, projection
 * to clip space and the view matrix. The shared helpers compare with a tolerance, because
 * rotations and inverses carry rounding error. Matrices multiply column vectors, so the right-hand
 * factor of a product acts first.
 */
#include "engine/math/Mat4.h"

#include <gtest/gtest.h>

using eng::Mat4;
using eng::Quat;
using eng::Vec3;

namespace {

void expectNear(Vec3 got, Vec3 want, float tol = 1e-5f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.z, want.z, tol);
}

void expectIdentity(const Mat4& m, float tol) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(m(r, c), r == c ? 1.0f : 0.0f, tol) << r << "," << c;
}

}  // namespace

TEST(Mat4, TrsTimesItsInverseIsIdentity) {
    struct Case {
        Vec3 pos;
        Vec3 euler;
        Vec3 scale;
    };
    const Case cases[] = {{{0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
                          {{1, 2, 3}, {0, 90, 0}, {2, 2, 2}},
                          {{-5, 0.5f, 100}, {30, 45, 60}, {1, 3, 0.25f}},
                          {{7, -8, 9}, {90, 10, 200}, {-1, 1, 1}}};  // mirrored
    // The product is tried in both orders, with uneven and mirrored scales among the cases, so an
    // inverse that assumes a pure rotation would fail.
    for (const auto& c : cases) {
        Mat4 m = Mat4::trs(c.pos, Quat::euler(c.euler), c.scale);
        expectIdentity(m * m.inverse(), 1e-4f);
        expectIdentity(m.inverse() * m, 1e-4f);
    }
    // Perspective makes the bottom row differ from (0, 0, 0, 1), so this inverse needs the full
    // 4x4 form and not a shortcut for affine matrices.
    Mat4 general =
        Mat4::perspective(60, 1.5f, 0.3f, 100) * Mat4::trs({1, 2, 3}, Quat::euler(5, 6, 7), {1, 2, 3});
    expectIdentity(general * general.inverse(), 1e-4f);
    // Scaling y by 0 cannot be undone; the contract is a zero matrix in place of infinities or
    // NaN.
    EXPECT_EQ(Mat4::scale({1, 0, 1}).inverse(), Mat4::zero());  // singular
}

TEST(Mat4, TransformsPointsAndVectorsAsWorkedByHand) {
    // Scale by 2, yaw 90 (right turns to back), then move by (1, 2, 3).
    Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler(0, 90, 0), {2, 2, 2});
    // (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and moved by (1, 2, 3) to (1, 2, 1).
    expectNear(m.multiplyPoint({1, 0, 0}), {1, 2, 1});
    expectNear(m.multiplyPoint3x4({1, 0, 0}), {1, 2, 1});
    expectNear(m.multiplyPoint({0, 0, 1}), {3, 2, 3});
    // A vector is a direction, so the translation must not be added.
    expectNear(m.multiplyVector({1, 0, 0}), {0, 0, -2});
    // The scale acts first: 1 * 3 + 5 = 8 in y. The other order would give (1 + 5) * 3 = 18.
    expectNear((Mat4::translate({0, 5, 0}) * Mat4::scale({3, 3, 3})).multiplyPoint({1, 1, 1}), {3, 8, 3});
    Mat4 t = m.transpose();
    EXPECT_EQ(t(3, 0), 1.0f);  // translation moved to the bottom row
    EXPECT_EQ(t.transpose(), m);
    EXPECT_EQ(m(0, 3), m.m[12]);  // column-major storage
}

TEST(Mat4, ProjectionsMapNearAndFarToTheClipCube) {
    // At depth 1 a vertical angle of 90 degrees sees tan(45) = 1 up and down, and aspect 2 makes
    // that 2 sideways. multiplyPoint must divide by w for these points to land on the cube.
    Mat4 p = Mat4::perspective(90, 2.0f, 1, 10);
    expectNear(p.multiplyPoint({0, 0, 1}), {0, 0, -1});
    expectNear(p.multiplyPoint({0, 0, 10}), {0, 0, 1});
    expectNear(p.multiplyPoint({2, 1, 1}), {1, 1, -1});  // 90 degrees vertical, aspect 2: the corner
    Mat4 o = Mat4::ortho(-4, 4, -2, 2, 0, 10);
    expectNear(o.multiplyPoint({4, -2, 0}), {1, -1, -1});
    expectNear(o.multiplyPoint({0, 0, 10}), {0, 0, 1});
}

TEST(Mat4, LookAtPutsTheTargetStraightAhead) {
    // View space looks along +z, so a target 10 units ahead lands at z = +10.
    expectNear(Mat4::lookAt({0, 0, -10}, {0, 0, 0}).multiplyPoint({0, 0, 0}), {0, 0, 10});
    Mat4 side = Mat4::lookAt({10, 0, 0}, {0, 0, 0});  // looking along -x: world +z is on the right
    expectNear(side.multiplyPoint({0, 0, 0}), {0, 0, 10});
    expectNear(side.multiplyPoint({0, 0, 1}), {1, 0, 10});
    expectNear(side.multiplyPoint({10, 1, 0}), {0, 1, 0});
}
