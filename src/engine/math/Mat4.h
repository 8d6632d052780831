#pragma once
// 4x4 float matrix, column-major (m[col * 4 + row], as OpenGL uploads it), acting on column vectors:
// (a * b) * p == a * (b * p). Projection helpers map the left-handed view space (+z forward) to clip
// space with depth in [-1, 1].
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/math/Vec4.h"

namespace eng {

struct Mat4 {
    float m[16] = {};  // all zero by default

    constexpr float& operator()(int row, int col) { return m[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return m[col * 4 + row]; }

    static constexpr Mat4 zero() { return {}; }
    static constexpr Mat4 identity() {
        Mat4 r;
        r(0, 0) = r(1, 1) = r(2, 2) = r(3, 3) = 1.0f;
        return r;
    }

    constexpr Vec4 column(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    constexpr Vec4 row(int r) const { return {m[r], m[4 + r], m[8 + r], m[12 + r]}; }
    constexpr void setColumn(int c, Vec4 v) {
        m[c * 4] = v.x;
        m[c * 4 + 1] = v.y;
        m[c * 4 + 2] = v.z;
        m[c * 4 + 3] = v.w;
    }

    friend constexpr Mat4 operator*(const Mat4& a, const Mat4& b) {
        Mat4 r;
        for (int c = 0; c < 4; ++c)
            for (int i = 0; i < 4; ++i) {
                float s = 0.0f;
                for (int k = 0; k < 4; ++k) s += a(i, k) * b(k, c);
                r(i, c) = s;
            }
        return r;
    }
    friend constexpr Vec4 operator*(const Mat4& a, Vec4 v) {
        return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z + a(0, 3) * v.w,
                a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z + a(1, 3) * v.w,
                a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z + a(2, 3) * v.w,
                a(3, 0) * v.x + a(3, 1) * v.y + a(3, 2) * v.z + a(3, 3) * v.w};
    }
    // Exact element comparison (matrices are compared in tests and caches, not as positions).
    friend constexpr bool operator==(const Mat4& a, const Mat4& b) {
        for (int i = 0; i < 16; ++i)
            if (a.m[i] != b.m[i]) return false;
        return true;
    }

    // Full projective transform, divided by w (w == 0 leaves the point undivided).
    constexpr Vec3 multiplyPoint(Vec3 p) const {
        Vec4 r = *this * Vec4{p, 1.0f};
        if (r.w == 0.0f) return r.xyz();
        return r.xyz() / r.w;
    }
    // Affine transform: the bottom row is taken as (0, 0, 0, 1). Faster; right for trs matrices.
    constexpr Vec3 multiplyPoint3x4(Vec3 p) const {
        const Mat4& a = *this;
        return {a(0, 0) * p.x + a(0, 1) * p.y + a(0, 2) * p.z + a(0, 3),
                a(1, 0) * p.x + a(1, 1) * p.y + a(1, 2) * p.z + a(1, 3),
                a(2, 0) * p.x + a(2, 1) * p.y + a(2, 2) * p.z + a(2, 3)};
    }
    // Direction transform: no translation.
    constexpr Vec3 multiplyVector(Vec3 v) const {
        const Mat4& a = *this;
        return {a(0, 0) * v.x + a(0, 1) * v.y + a(0, 2) * v.z, a(1, 0) * v.x + a(1, 1) * v.y + a(1, 2) * v.z,
                a(2, 0) * v.x + a(2, 1) * v.y + a(2, 2) * v.z};
    }

    constexpr Mat4 transpose() const {
        Mat4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) r(i, j) = (*this)(j, i);
        return r;
    }

    // The all-zero matrix when this one is singular (determinant exactly 0).
    Mat4 inverse() const;
    float determinant() const;

    static constexpr Mat4 translate(Vec3 t) {
        Mat4 r = identity();
        r(0, 3) = t.x;
        r(1, 3) = t.y;
        r(2, 3) = t.z;
        return r;
    }
    static constexpr Mat4 scale(Vec3 s) {
        Mat4 r;
        r(0, 0) = s.x;
        r(1, 1) = s.y;
        r(2, 2) = s.z;
        r(3, 3) = 1.0f;
        return r;
    }
    static constexpr Mat4 rotate(Quat q) {
        float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        Mat4 r = identity();
        r(0, 0) = 1.0f - 2.0f * (yy + zz);
        r(0, 1) = 2.0f * (xy - wz);
        r(0, 2) = 2.0f * (xz + wy);
        r(1, 0) = 2.0f * (xy + wz);
        r(1, 1) = 1.0f - 2.0f * (xx + zz);
        r(1, 2) = 2.0f * (yz - wx);
        r(2, 0) = 2.0f * (xz - wy);
        r(2, 1) = 2.0f * (yz + wx);
        r(2, 2) = 1.0f - 2.0f * (xx + yy);
        return r;
    }
    // Translation * rotation * scale: scales first, then rotates, then moves.
    static constexpr Mat4 trs(Vec3 pos, Quat rot, Vec3 s) {
        Mat4 r = rotate(rot);
        for (int row = 0; row < 3; ++row) {
            r(row, 0) *= s.x;
            r(row, 1) *= s.y;
            r(row, 2) *= s.z;
        }
        r(0, 3) = pos.x;
        r(1, 3) = pos.y;
        r(2, 3) = pos.z;
        return r;
    }

    // Vertical field of view in degrees; maps view z = near to depth -1 and z = far to +1.
    static Mat4 perspective(float fovDeg, float aspect, float nearZ, float farZ);
    // Box [left, right] x [bottom, top] x [near, far] of view space onto the clip cube.
    static Mat4 ortho(float left, float right, float bottom, float top, float nearZ, float farZ);
    // World-to-view matrix of a camera at eye looking at target: view +z towards target, +y up-ish.
    // eye == target gives the view of a camera facing +z.
    static Mat4 lookAt(Vec3 eye, Vec3 target, Vec3 up = Vec3::up());
};

}  // namespace eng
