/*
 * Extends the vector arithmetic to four components and treats w like the other three: it counts in
 * lengths, dot products, equality and interpolation. A point with w = 1 minus another such point
 * gives w = 0, a direction. The compound operators are written through the binary ones, so a
 * change to a binary operator reaches both forms.
 */
#pragma once
// 4D float vector (homogeneous points, shader parameters).
#include "engine/math/Mathf.h"
#include "engine/math/Vec3.h"

namespace eng {

struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
    // A direction by default (w = 0); pass w = 1 for a point.
    constexpr Vec4(Vec3 v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Drops w without dividing by it, so a homogeneous point with w other than 1 needs that
    // division beforehand.
    constexpr Vec3 xyz() const { return {x, y, z}; }

    static constexpr Vec4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vec4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Indexes 0 to 2 are x, y and z; any other value falls through to w.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return mathf::sqrt(sqrMagnitude()); }
    Vec4 normalized() const {
        float m = magnitude();
        // w takes part: (0, 0, 3, 4) has length 5 and becomes (0, 0, 0.6, 0.8).
        if (m > 1e-5f) return {x / m, y / m, z / m, w / m};
        return zero();
    }

    constexpr Vec4 operator-() const { return {-x, -y, -z, -w}; }
    constexpr Vec4& operator+=(Vec4 o) { return *this = *this + o; }
    constexpr Vec4& operator-=(Vec4 o) { return *this = *this - o; }
    constexpr Vec4& operator*=(float s) { return *this = *this * s; }
    constexpr Vec4& operator/=(float s) { return *this = *this / s; }

    friend constexpr Vec4 operator+(Vec4 a, Vec4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
    friend constexpr Vec4 operator-(Vec4 a, Vec4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
    friend constexpr Vec4 operator*(Vec4 a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend constexpr Vec4 operator*(float s, Vec4 a) { return a * s; }
    friend constexpr Vec4 operator/(Vec4 a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }

    // Approximate, like the other vectors.
    friend constexpr bool operator==(Vec4 a, Vec4 b) { return (a - b).sqrMagnitude() < 1e-10f; }
    // Component by component, with no tolerance; a NaN component makes it false even against
    // itself.
    constexpr bool exactlyEquals(Vec4 o) const { return x == o.x && y == o.y && z == o.z && w == o.w; }

    static constexpr float dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float distance(Vec4 a, Vec4 b) { return (a - b).magnitude(); }
    // At t = 1 rounding may leave the result slightly off b, as it is computed from a.
    static constexpr Vec4 lerpUnclamped(Vec4 a, Vec4 b, float t) { return a + (b - a) * t; }
    static constexpr Vec4 lerp(Vec4 a, Vec4 b, float t) { return lerpUnclamped(a, b, mathf::clamp01(t)); }
    static Vec4 moveTowards(Vec4 current, Vec4 target, float maxDistanceDelta) {
        Vec4 to = target - current;
        float sq = to.sqrMagnitude();
        // A target within the step is returned exactly, so repeated calls settle on it instead of
        // stepping past it.
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta))
            return target;
        return current + to / mathf::sqrt(sq) * maxDistanceDelta;
    }
    static constexpr Vec4 scale(Vec4 a, Vec4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static Vec4 project(Vec4 v, Vec4 onNormal) {
        float sq = dot(onNormal, onNormal);
        // A near-zero onNormal has no usable direction, and dividing by its squared length could
        // give infinity or NaN.
        if (sq < 1e-15f) return zero();
        return onNormal * (dot(v, onNormal) / sq);
    }
    static constexpr Vec4 min(Vec4 a, Vec4 b) {
        return {mathf::min(a.x, b.x), mathf::min(a.y, b.y), mathf::min(a.z, b.z), mathf::min(a.w, b.w)};
    }
    static constexpr Vec4 max(Vec4 a, Vec4 b) {
        return {mathf::max(a.x, b.x), mathf::max(a.y, b.y), mathf::max(a.z, b.z), mathf::max(a.w, b.w)};
    }
};

}  // namespace eng
