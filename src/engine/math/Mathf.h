#pragma once
// Scalar helpers and the deterministic elementary functions used by game logic.
//
// Determinism: races replay the same run on every phone, so logic must not depend on which libm the
// build links, on whether the compiler folded a call at compile time, or on the optimiser. sqrt, floor,
// ceil and abs are exact IEEE operations and go straight to the standard library. sin, cos, tan, asin,
// acos, atan, atan2, exp, log and pow are our own (Mathf.cpp): range reduction and polynomials in double
// precision built only from + - * / and sqrt, then one rounding to float. With -ffp-contract=off those
// operations give the same bits on every IEEE-754 target, so the results match across builds (and, as a
// side effect, across x86-64 and ARM64). Accuracy is well under one float ulp for the arguments a game
// uses (|x| < 1e5 for the trigonometric functions; reduction loses precision beyond that).
#include <cmath>
#include <cstdint>
#include <limits>

namespace eng::mathf {

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
// The smallest positive float (a denormal), as scripts written against the usual engine expect.
inline constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
inline constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

// Deterministic functions (see the file comment). Non-finite inputs give NaN where the true result has
// no value (sin(inf), log(-1)) and the IEEE limit otherwise (exp(-inf) = 0, log(0) = -inf).
float sin(float x);
float cos(float x);
float tan(float x);
// sin and cos of one angle with one range reduction: the very bits sin(x) and cos(x) give.
void sincos(float x, float& s, float& c);
float asin(float x);  // argument clamped to [-1, 1]
float acos(float x);  // argument clamped to [-1, 1]
float atan(float x);
float atan2(float y, float x);
float exp(float x);
float log(float x);
float pow(float x, float y);

inline float sqrt(float x) {
    return std::sqrt(x);
}  // correctly rounded by IEEE-754
inline float floor(float x) {
    return std::floor(x);
}
inline float ceil(float x) {
    return std::ceil(x);
}
constexpr float abs(float x) {
    return x < 0.0f ? -x : x;
}
constexpr int abs(int x) {
    return x < 0 ? -x : x;
}
constexpr float min(float a, float b) {
    return a < b ? a : b;
}
constexpr float max(float a, float b) {
    return a > b ? a : b;
}
constexpr int min(int a, int b) {
    return a < b ? a : b;
}
constexpr int max(int a, int b) {
    return a > b ? a : b;
}

constexpr float clamp(float value, float lo, float hi) {
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}
constexpr int clamp(int value, int lo, int hi) {
    if (value < lo) return lo;
    if (value > hi) return hi;
    return value;
}
constexpr float clamp01(float value) {
    return clamp(value, 0.0f, 1.0f);
}

constexpr float lerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float lerp(float a, float b, float t) {
    return lerpUnclamped(a, b, clamp01(t));
}

// 0 when a == b (no division by zero), otherwise the clamped fraction of the way from a to b.
constexpr float inverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    return clamp01((value - a) / (b - a));
}

// 1 for zero and positive values, -1 for negative ones.
constexpr float sign(float f) {
    return f >= 0.0f ? 1.0f : -1.0f;
}

constexpr float moveTowards(float current, float target, float maxDelta) {
    if (abs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

// Hermite ease between from and to; t is clamped.
constexpr float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// Relative comparison with an absolute floor, for values that went through different arithmetic.
constexpr bool approximately(float a, float b) {
    return abs(b - a) < max(1e-6f * max(abs(a), abs(b)), Epsilon * 8.0f);
}

// Wraps t into [0, length]; negative t wraps too (repeat(-1, 3) == 2).
inline float repeat(float t, float length) {
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// Bounces t between 0 and length.
inline float pingPong(float t, float length) {
    t = repeat(t, length * 2.0f);
    return length - abs(t - length);
}

// Shortest signed difference from current to target in degrees, in (-180, 180].
inline float deltaAngle(float current, float target) {
    float delta = repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

inline float lerpAngle(float a, float b, float t) {
    return a + deltaAngle(a, b) * clamp01(t);
}

inline float moveTowardsAngle(float current, float target, float maxDelta) {
    float delta = deltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return moveTowards(current, current + delta, maxDelta);
}

// Nearest integer value, halves to the even neighbour (0.5 -> 0, 1.5 -> 2, -2.5 -> -2). Independent of
// the floating-point rounding mode. NaN and infinities pass through.
inline float round(float x) {
    if (!(abs(x) < 8388608.0f)) return x;  // 2^23 and beyond are integers already; NaN passes
    float f = std::floor(x);
    float diff = x - f;  // exact below 2^23
    if (diff < 0.5f) return f;
    if (diff > 0.5f) return f + 1.0f;
    return std::fmod(f, 2.0f) == 0.0f ? f : f + 1.0f;
}

// Saturating float -> int: NaN gives 0, values beyond int range give the nearest limit (a plain cast
// would be undefined behaviour there).
inline int saturateToInt(float x) {
    if (x != x) return 0;
    if (x >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (x < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(x);
}

inline int roundToInt(float x) {
    return saturateToInt(round(x));
}
inline int floorToInt(float x) {
    return saturateToInt(std::floor(x));
}
inline int ceilToInt(float x) {
    return saturateToInt(std::ceil(x));
}

// Critically damped spring towards target (Game Programming Gems 4, 1.10), never passing it.
// velocity is carried between calls by the caller. dt <= 0 changes nothing; maxSpeed caps the speed.
inline float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float dt) {
    if (!(dt > 0.0f)) return current;
    smoothTime = max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTarget = target;
    float maxChange = maxSpeed * smoothTime;
    change = clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Arriving at or beyond the target stops there: the spring must never overshoot.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        velocity = 0.0f;
    }
    return output;
}

}  // namespace eng::mathf
