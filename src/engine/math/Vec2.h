/*
 * Supplies 2D float arithmetic as a plain value type: the binary operators return new vectors and
 * the compound forms change the vector in place. The length-based helpers build on sqrMagnitude,
 * so several comparisons need no square root. The division operators do not check for a zero
 * divisor. No state is kept here; smoothDamp carries its velocity in a variable that the caller
 * owns and passes again on the next step.
 */
#pragma once
// 2D float vector (screen positions, touch deltas, UI sizes). +x right, +y up.
#include "engine/math/Mathf.h"

namespace eng {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vec2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vec2 one() { return {1.0f, 1.0f}; }
    static constexpr Vec2 up() { return {0.0f, 1.0f}; }
    static constexpr Vec2 down() { return {0.0f, -1.0f}; }
    static constexpr Vec2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vec2 right() { return {1.0f, 0.0f}; }

    // Index 0 is x; any other index gives y, with no range check.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return mathf::sqrt(sqrMagnitude()); }
    // Zero for vectors too short to give a direction.
    Vec2 normalized() const {
        float m = magnitude();
        if (m > 1e-5f) return {x / m, y / m};
        return zero();
    }

    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2& operator+=(Vec2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vec2& operator-=(Vec2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vec2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    constexpr Vec2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vec2 operator*(float s, Vec2 a) { return {a.x * s, a.y * s}; }
    // Component-wise, as for 2D sizes.
    friend constexpr Vec2 operator*(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    friend constexpr Vec2 operator/(Vec2 a, float s) { return {a.x / s, a.y / s}; }
    friend constexpr Vec2 operator/(Vec2 a, Vec2 b) { return {a.x / b.x, a.y / b.y}; }

    // Approximate: positions that went through different arithmetic still compare equal.
    friend constexpr bool operator==(Vec2 a, Vec2 b) { return (a - b).sqrMagnitude() < 1e-10f; }
    // For when operator== is too loose: (0, 0) and (0.000005, 0) differ by a squared length of
    // 2.5e-11, under 1e-10, so == calls them equal and this does not.
    constexpr bool exactlyEquals(Vec2 o) const { return x == o.x && y == o.y; }

    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // z of the 3D cross product: positive when b is counter-clockwise from a.
    static constexpr float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }
    static constexpr Vec2 lerpUnclamped(Vec2 a, Vec2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vec2 lerp(Vec2 a, Vec2 b, float t) { return lerpUnclamped(a, b, mathf::clamp01(t)); }
    // With current (0, 0), target (3, 4) and a step of 2, the distance is 5 and the result (1.2,
    // 1.6). A negative step moves away from the target.
    static Vec2 moveTowards(Vec2 current, Vec2 target, float maxDistanceDelta) {
        Vec2 to = target - current;
        float sq = to.sqrMagnitude();
        if (sq == 0.0f || (maxDistanceDelta >= 0.0f && sq <= maxDistanceDelta * maxDistanceDelta))
            return target;
        float dist = mathf::sqrt(sq);
        return current + to / dist * maxDistanceDelta;
    }
    static constexpr Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    // onNormal need not have unit length, as dividing by its squared length cancels it: (2, 3)
    // onto (10, 0) gives 20 / 100 * (10, 0) = (2, 0).
    static Vec2 project(Vec2 v, Vec2 onNormal) {
        float sq = dot(onNormal, onNormal);
        if (sq < 1e-15f) return zero();
        return onNormal * (dot(v, onNormal) / sq);
    }
    // Unsigned angle in degrees, 0 when either vector is (nearly) zero.
    static float angle(Vec2 from, Vec2 to) {
        float denom = mathf::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
        if (denom < 1e-15f) return 0.0f;
        // Rounding can push the cosine just past 1 or -1, where acos gives NaN, so it is clamped
        // first.
        return mathf::acos(mathf::clamp(dot(from, to) / denom, -1.0f, 1.0f)) * mathf::Rad2Deg;
    }
    static constexpr Vec2 min(Vec2 a, Vec2 b) { return {mathf::min(a.x, b.x), mathf::min(a.y, b.y)}; }
    static constexpr Vec2 max(Vec2 a, Vec2 b) { return {mathf::max(a.x, b.x), mathf::max(a.y, b.y)}; }

    // Critically damped spring; see mathf::smoothDamp. Never passes the target.
    static Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed,
                           float dt) {
        // Written as a negation so that a NaN dt also returns here, with velocity untouched.
        if (!(dt > 0.0f)) return current;
        smoothTime = mathf::max(0.0001f, smoothTime);
        float omega = 2.0f / smoothTime;
        float x = omega * dt;
        // Rational approximation of exp(-x): for x = 1 it gives 1 / 2.715, about 0.368.
        float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
        Vec2 change = current - target;
        Vec2 originalTarget = target;
        float maxChange = maxSpeed * smoothTime;
        float sq = change.sqrMagnitude();
        if (sq > maxChange * maxChange) change = change / mathf::sqrt(sq) * maxChange;
        // From here on target is a point at most maxChange away; the real one stays in
        // originalTarget for the overshoot test.
        target = current - change;
        Vec2 temp = (velocity + change * omega) * dt;
        velocity = (velocity - temp * omega) * decay;
        Vec2 output = target + (change + temp) * decay;
        // A positive dot product means output lies beyond the target as seen from current, so it
        // snaps there and the spring stops.
        if (dot(originalTarget - current, output - originalTarget) > 0.0f) {
            output = originalTarget;
            velocity = zero();
        }
        return output;
    }
};

}  // namespace eng
