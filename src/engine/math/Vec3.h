/*
 * Does 3D float arithmetic on small values passed by copy, with implicit conversion to and from
 * Vec2. Cross product and plane projection are the parts that need the third axis. project, angle
 * and normalized return zero for inputs too short to divide by. smoothDamp is the one helper that
 * writes through an argument: its velocity has to be kept by the caller and handed back at the
 * next step.
 */
#pragma once
// 3D float vector. Left-handed axes: +x right, +y up, +z forward.
#include "engine/math/Mathf.h"
#include "engine/math/Vec2.h"

namespace eng {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    // z may be left out, so {x, y} builds a vector in the z = 0 plane.
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // Implicit both ways, as scripts move between screen-plane and world vectors freely; z is 0 / dropped.
    constexpr Vec3(Vec2 v) : x(v.x), y(v.y), z(0.0f) {}
    constexpr operator Vec2() const { return {x, y}; }

    static constexpr Vec3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vec3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vec3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vec3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vec3 back() { return {0.0f, 0.0f, -1.0f}; }

    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return mathf::sqrt(sqrMagnitude()); }
    // Zero for vectors too short to give a direction.
    Vec3 normalized() const {
        float m = magnitude();
        // The threshold is on length: (0.000003, 0, 0.000004) has length 0.000005 and gives zero,
        // while (0, 0, 2) gives (0, 0, 1).
        if (m > 1e-5f) return {x / m, y / m, z / m};
        return zero();
    }

    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3& operator+=(Vec3 o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    constexpr Vec3& operator-=(Vec3 o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    constexpr Vec3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    constexpr Vec3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vec3 operator*(float s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }

    // Approximate: positions that went through different arithmetic still compare equal.
    friend constexpr bool operator==(Vec3 a, Vec3 b) { return (a - b).sqrMagnitude() < 1e-10f; }
    // operator== accepts a distance below about 0.00001, so a chain of equal neighbours can drift
    // apart; this compares the components without tolerance.
    constexpr bool exactlyEquals(Vec3 o) const { return x == o.x && y == o.y && z == o.z; }

    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // cross(right, up) == forward in these left-handed axes.
    static constexpr Vec3 cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }
    // t outside 0 to 1 extrapolates: from (0, 0, 0) to (2, 0, 4), t = 1.5 gives (3, 0, 6).
    static constexpr Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return lerpUnclamped(a, b, mathf::clamp01(t)); }
    static Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistanceDelta) {
        Vec3 to = target - current;
        float sq = to.sqrMagnitude();
        // The zero test avoids dividing by a zero distance; the sign test is needed because
        // squaring would turn a negative step into a positive one.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta))
            return target;
        float dist = mathf::sqrt(sq);
        return current + to / dist * maxDistanceDelta;
    }
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vec3 project(Vec3 v, Vec3 onNormal) {
        float sq = dot(onNormal, onNormal);
        if (sq < 1e-15f) return zero();
        return onNormal * (dot(v, onNormal) / sq);
    }
    // Removes the part of v along the normal: (1, 2, 3) with normal (0, 2, 0) loses (0, 2, 0) and
    // leaves (1, 0, 3). A near-zero normal projects to zero, so v comes back unchanged.
    static Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal) { return v - project(v, planeNormal); }
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float angle(Vec3 from, Vec3 to) {
        float denom = mathf::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        // Two vectors of length 1e-8 give a product of 1e-16 here and count as having no angle.
        if (denom < 1e-15f) return 0.0f;
        return mathf::acos(mathf::clamp(dot(from, to) / denom, -1.0f, 1.0f)) * mathf::Rad2Deg;
    }
    static constexpr Vec3 min(Vec3 a, Vec3 b) {
        return {mathf::min(a.x, b.x), mathf::min(a.y, b.y), mathf::min(a.z, b.z)};
    }
    static constexpr Vec3 max(Vec3 a, Vec3 b) {
        return {mathf::max(a.x, b.x), mathf::max(a.y, b.y), mathf::max(a.z, b.z)};
    }

    // Critically damped spring; see mathf::smoothDamp. The speed cap applies to the whole vector and
    // the result never passes the target.
    static Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed,
                           float dt) {
        if (!(dt > 0.0f)) return current;
        // The floor keeps omega finite when smoothTime is zero and positive when it is negative.
        smoothTime = mathf::max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * dt;
        float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        Vec3 change = current - target;
        Vec3 originalTarget = target;
        float maxChange = maxSpeed * smoothTime;
        float sq = change.sqrMagnitude();
        // Scaling the whole vector keeps its direction. With maxSpeed 10 and smoothTime 0.5 the
        // limit is 5, so a gap of (0, 0, -100) becomes (0, 0, -5).
        if (sq > maxChange * maxChange) change = change / mathf::sqrt(sq) * maxChange;
        target = current - change;
        Vec3 temp = (velocity + change * omega) * dt;
        // Must stay after temp, which is computed from the old velocity; the result is what the
        // caller passes in at the next step.
        velocity = (velocity - temp * omega) * decay;
        Vec3 output = target + (change + temp) * decay;
        if (dot(originalTarget - current, output - originalTarget) > 0.0f) {
            output = originalTarget;
            velocity = zero();
        }
        return output;
    }
};

}  // namespace eng
