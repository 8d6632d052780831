/*
 * Computes determinants, inverses and the projection and view matrices, with elements addressed as
 * (row, column) and translation in the last column. The determinant and the inverse both start
 * from the same twelve 2x2 minors, which saves expanding 3x3 cofactors one by one. The camera
 * matrices share one convention: view space looks along +Z, and depth maps to -1 at nearZ and 1 at
 * farZ.
 */
#include "engine/math/Mat4.h"

namespace eng {
namespace {

// 2x2 sub-determinants of rows 0-1 and rows 2-3, shared by the determinant and the inverse.
struct Minors {
    // s and c number the column pairs alike: 0 is columns 0-1, 1 is 0-2, 2 is 0-3, 3 is 1-2, 4 is
    // 1-3 and 5 is 2-3.
    float s0, s1, s2, s3, s4, s5, c5, c4, c3, c2, c1, c0;
};

Minors minors(const Mat4& a) {
    Minors n;
    n.s0 = a(0, 0) * a(1, 1) - a(1, 0) * a(0, 1);
    n.s1 = a(0, 0) * a(1, 2) - a(1, 0) * a(0, 2);
    n.s2 = a(0, 0) * a(1, 3) - a(1, 0) * a(0, 3);
    n.s3 = a(0, 1) * a(1, 2) - a(1, 1) * a(0, 2);
    n.s4 = a(0, 1) * a(1, 3) - a(1, 1) * a(0, 3);
    n.s5 = a(0, 2) * a(1, 3) - a(1, 2) * a(0, 3);
    n.c5 = a(2, 2) * a(3, 3) - a(3, 2) * a(2, 3);
    n.c4 = a(2, 1) * a(3, 3) - a(3, 1) * a(2, 3);
    n.c3 = a(2, 1) * a(3, 2) - a(3, 1) * a(2, 2);
    n.c2 = a(2, 0) * a(3, 3) - a(3, 0) * a(2, 3);
    n.c1 = a(2, 0) * a(3, 2) - a(3, 0) * a(2, 2);
    n.c0 = a(2, 0) * a(3, 1) - a(3, 0) * a(2, 1);
    return n;
}

float det(const Minors& n) {
    // Expansion along the top two rows: each s meets the c of the two columns it leaves out, so
    // the indices add up to 5.
    return n.s0 * n.c5 - n.s1 * n.c4 + n.s2 * n.c3 + n.s3 * n.c2 - n.s4 * n.c1 + n.s5 * n.c0;
}

}  // namespace

float Mat4::determinant() const {
    return det(minors(*this));
}

Mat4 Mat4::inverse() const {
    const Mat4& a = *this;
    Minors n = minors(a);
    float d = det(n);
    // Only an exact zero is caught; a nearly singular matrix is still inverted, with very large
    // entries.
    if (d == 0.0f) return zero();
    float k = 1.0f / d;
    Mat4 r;
    // The transposed cofactors times 1/d. The first two columns use the c minors, the last two the
    // s minors. For a scale of (2, 4, 1), d is 8 and this entry is 4 / 8 = 0.5.
    r(0, 0) = (a(1, 1) * n.c5 - a(1, 2) * n.c4 + a(1, 3) * n.c3) * k;
    r(0, 1) = (-a(0, 1) * n.c5 + a(0, 2) * n.c4 - a(0, 3) * n.c3) * k;
    r(0, 2) = (a(3, 1) * n.s5 - a(3, 2) * n.s4 + a(3, 3) * n.s3) * k;
    r(0, 3) = (-a(2, 1) * n.s5 + a(2, 2) * n.s4 - a(2, 3) * n.s3) * k;
    r(1, 0) = (-a(1, 0) * n.c5 + a(1, 2) * n.c2 - a(1, 3) * n.c1) * k;
    r(1, 1) = (a(0, 0) * n.c5 - a(0, 2) * n.c2 + a(0, 3) * n.c1) * k;
    r(1, 2) = (-a(3, 0) * n.s5 + a(3, 2) * n.s2 - a(3, 3) * n.s1) * k;
    r(1, 3) = (a(2, 0) * n.s5 - a(2, 2) * n.s2 + a(2, 3) * n.s1) * k;
    r(2, 0) = (a(1, 0) * n.c4 - a(1, 1) * n.c2 + a(1, 3) * n.c0) * k;
    r(2, 1) = (-a(0, 0) * n.c4 + a(0, 1) * n.c2 - a(0, 3) * n.c0) * k;
    r(2, 2) = (a(3, 0) * n.s4 - a(3, 1) * n.s2 + a(3, 3) * n.s0) * k;
    r(2, 3) = (-a(2, 0) * n.s4 + a(2, 1) * n.s2 - a(2, 3) * n.s0) * k;
    r(3, 0) = (-a(1, 0) * n.c3 + a(1, 1) * n.c1 - a(1, 2) * n.c0) * k;
    r(3, 1) = (a(0, 0) * n.c3 - a(0, 1) * n.c1 + a(0, 2) * n.c0) * k;
    r(3, 2) = (-a(3, 0) * n.s3 + a(3, 1) * n.s1 - a(3, 2) * n.s0) * k;
    r(3, 3) = (a(2, 0) * n.s3 - a(2, 1) * n.s1 + a(2, 2) * n.s0) * k;
    return r;
}

Mat4 Mat4::perspective(float fovDeg, float aspect, float nearZ, float farZ) {
    // fovDeg is the vertical angle, since aspect only narrows x; 90 degrees gives f = 1.
    float f = 1.0f / mathf::tan(fovDeg * mathf::Deg2Rad * 0.5f);
    Mat4 r;
    r(0, 0) = f / aspect;
    r(1, 1) = f;
    r(2, 2) = (farZ + nearZ) / (farZ - nearZ);
    r(2, 3) = -2.0f * farZ * nearZ / (farZ - nearZ);
    // Copies view z into w, so the later divide shrinks distant points. With planes 1 and 3, z = 1
    // gives (2 - 3) / 1 = -1 and z = 3 gives (6 - 3) / 3 = 1.
    r(3, 2) = 1.0f;
    return r;
}

Mat4 Mat4::ortho(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 r = identity();
    // Each pair of bounds must differ. For left 0 and right 10 the scale is 0.2 and the offset -1,
    // so x = 10 lands on 1.
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    r(2, 2) = 2.0f / (farZ - nearZ);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(farZ + nearZ) / (farZ - nearZ);
    return r;
}

Mat4 Mat4::lookAt(Vec3 eye, Vec3 target, Vec3 up) {
    Quat q = Quat::lookRotation(target - eye, up);
    Vec3 r = q * Vec3::right();
    Vec3 u = q * Vec3::up();
    Vec3 f = q * Vec3::forward();
    // Rows are the camera axes: the transpose of the camera's rotation, then minus its position.
    Mat4 m = identity();
    m(0, 0) = r.x;
    m(0, 1) = r.y;
    m(0, 2) = r.z;
    m(1, 0) = u.x;
    m(1, 1) = u.y;
    m(1, 2) = u.z;
    m(2, 0) = f.x;
    m(2, 1) = f.y;
    m(2, 2) = f.z;
    // Subtracts the eye as measured along each camera axis, which sends the eye itself to the
    // origin.
    m(0, 3) = -Vec3::dot(r, eye);
    m(1, 3) = -Vec3::dot(u, eye);
    m(2, 3) = -Vec3::dot(f, eye);
    return m;
}

}  // namespace eng
