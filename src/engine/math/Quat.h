#pragma once
// Unit quaternion rotation. Left-handed axes (+x right, +y up, +z forward); a positive angle turns
// clockwise when looking along the axis, so a positive yaw turns forward towards right and a positive
// pitch tilts forward down. Euler angles are degrees applied about z, then x, then y.
#include "engine/math/Mathf.h"
#include "engine/math/Vec3.h"

namespace eng {

struct Quat {
    // Defaults to the identity, so a value-initialised rotation is usable.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quat identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    static constexpr float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

    // Composition: (a * b) * v == a * (b * v), i.e. b is applied first.
    friend constexpr Quat operator*(Quat a, Quat b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
                a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }

    // Rotates v.
    friend constexpr Vec3 operator*(Quat q, Vec3 v) {
        Vec3 u{q.x, q.y, q.z};
        Vec3 t = Vec3::cross(u, v) * 2.0f;
        return v + t * q.w + Vec3::cross(u, t);
    }

    // Same rotation: q and -q compare equal.
    friend constexpr bool operator==(Quat a, Quat b) { return mathf::abs(dot(a, b)) > 1.0f - 1e-6f; }
    constexpr bool exactlyEquals(Quat o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    // The identity for a (nearly) zero quaternion.
    Quat normalized() const {
        float m = mathf::sqrt(dot(*this, *this));
        if (m < 1e-15f) return identity();
        return {x / m, y / m, z / m, w / m};
    }

    // Inverse rotation; for non-unit quaternions the true inverse (conjugate over squared norm).
    constexpr Quat inverse() const {
        float n = dot(*this, *this);
        if (n == 0.0f) return identity();
        return {-x / n, -y / n, -z / n, w / n};
    }
    static constexpr Quat inverse(Quat q) { return q.inverse(); }

    // Rotation of deg degrees about axis (need not be unit); the identity for a zero axis.
    static Quat angleAxis(float deg, Vec3 axis) {
        Vec3 n = axis.normalized();
        if (n.sqrMagnitude() == 0.0f) return identity();
        float half = deg * mathf::Deg2Rad * 0.5f;
        float s = mathf::sin(half);
        return {n.x * s, n.y * s, n.z * s, mathf::cos(half)};
    }

    // z first, then x, then y (all in degrees).
    static Quat euler(float xDeg, float yDeg, float zDeg) {
        float hx = xDeg * mathf::Deg2Rad * 0.5f;
        float hy = yDeg * mathf::Deg2Rad * 0.5f;
        float hz = zDeg * mathf::Deg2Rad * 0.5f;
        // Most turns are about one axis; sin and cos of 0 are exactly 0 and 1, so skipping them
        // changes no bit.
        struct SinCos {
            float s = 0.0f, c = 1.0f;
        };
        auto of = [](float h) {
            SinCos r;
            if (h != 0.0f) mathf::sincos(h, r.s, r.c);
            return r;
        };
        const SinCos x = of(hx), y = of(hy), z = of(hz);
        Quat qx{x.s, 0.0f, 0.0f, x.c};
        Quat qy{0.0f, y.s, 0.0f, y.c};
        Quat qz{0.0f, 0.0f, z.s, z.c};
        return qy * qx * qz;
    }
    static Quat euler(Vec3 deg) { return euler(deg.x, deg.y, deg.z); }

    // Degrees in [0, 360) that euler() turns back into this rotation. At pitch +-90 the yaw and roll
    // axes coincide; roll is then reported as 0 and the whole turn as yaw.
    Vec3 eulerAngles() const;

    // Rotation whose +z points along forward and whose +y lies in the plane of forward and up. The
    // identity for a zero forward; when up is parallel to forward, the shortest turn from +z instead.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());

    static Quat slerpUnclamped(Quat a, Quat b, float t);
    static Quat slerp(Quat a, Quat b, float t) { return slerpUnclamped(a, b, mathf::clamp01(t)); }
    // Normalised linear interpolation along the shorter arc; t clamped.
    static Quat lerp(Quat a, Quat b, float t);
    static Quat lerpUnclamped(Quat a, Quat b, float t);

    // Angle in degrees between two rotations, in [0, 180].
    static float angle(Quat a, Quat b);

    // Shortest rotation taking direction from onto direction to.
    static Quat fromToRotation(Vec3 from, Vec3 to);

    // Steps from towards to by at most maxDegreesDelta degrees.
    static Quat rotateTowards(Quat from, Quat to, float maxDegreesDelta);

    // Angle in degrees and unit axis; (0, +x) for the identity.
    void toAngleAxis(float& deg, Vec3& axis) const;
};

}  // namespace eng
