#pragma once
// Stateless float range tests and clamps, curve shapes for tweens, and an integer 3-vector.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace NORVAK::Common::Math {

class MathUtil {
  public:
    // Ends included: ranges that only touch overlap.
    static bool AreRangesOverlapping(float range1Start, float range1End, float range2Start, float range2End);
    static bool IsValueInRange(float value, float min, float max, bool minInclusive, bool maxInclusive);
    // value / step truncated toward zero, times step; value itself for a step of 0.
    static float SnapValueStep(float value, float step);
    static float ClampMaxAboveChangedMin(float max, float min, float minPrev);
    static float ClampMinBelowChangedMax(float min, float max, float maxPrev);
};

}  // namespace NORVAK::Common::Math

namespace NORVAK::Common {

class Math3D {
  public:
    static eng::Vec3 GetRightVector(const eng::Quat& q) { return q * eng::Vec3::right(); }
    static eng::Vec3 GetForwardVector(const eng::Quat& q) { return q * eng::Vec3::forward(); }
    static eng::Vec3 GetUpVector(const eng::Quat& q) { return q * eng::Vec3::up(); }
};

}  // namespace NORVAK::Common

class pMath {
  public:
    // 0 at 0 and 1, 1 at 0.5, smooth and symmetric; 0 outside [0, 1].
    static float Bell(float x);
    static float Lerp(float xFrom, float xTo, float x, float yFrom, float yTo);
    static float Square(float x);
};

// The key under which the real-time race room events carry their command code.
struct PtConst {
    static constexpr const char* KEY_CMD = "CMD";
};

namespace NORVAK::Common::Utilities {

struct Vector3i {
    int32_t x = 0, y = 0, z = 0;

    constexpr Vector3i() = default;
    constexpr Vector3i(int32_t x_, int32_t y_, int32_t z_) : x(x_), y(y_), z(z_) {}

    static constexpr Vector3i zero() { return {0, 0, 0}; }
    static constexpr Vector3i forward() { return {0, 0, 1}; }
    static constexpr Vector3i back() { return {0, 0, -1}; }
    static constexpr Vector3i up() { return {0, 1, 0}; }
    static constexpr Vector3i down() { return {0, -1, 0}; }
    static constexpr Vector3i right() { return {1, 0, 0}; }
    static constexpr Vector3i left() { return {-1, 0, 0}; }

    // Component-wise with 32-bit wrap-around.
    friend Vector3i operator+(Vector3i a, Vector3i b) {
        return {Wrap(int64_t{a.x} + b.x), Wrap(int64_t{a.y} + b.y), Wrap(int64_t{a.z} + b.z)};
    }
    friend Vector3i operator-(Vector3i a, Vector3i b) {
        return {Wrap(int64_t{a.x} - b.x), Wrap(int64_t{a.y} - b.y), Wrap(int64_t{a.z} - b.z)};
    }
    friend Vector3i operator*(Vector3i a, int32_t s) {
        return {Wrap(int64_t{a.x} * s), Wrap(int64_t{a.y} * s), Wrap(int64_t{a.z} * s)};
    }
    friend constexpr bool operator==(Vector3i a, Vector3i b) = default;

    // ((17 x 23 + x) x 23 + y) x 23 + z with wrap-around.
    int32_t GetHashCode() const {
        uint32_t h = 17u * 23u + static_cast<uint32_t>(x);
        h = h * 23u + static_cast<uint32_t>(y);
        h = h * 23u + static_cast<uint32_t>(z);
        return static_cast<int32_t>(h);
    }
    eng::Vec3 AsVector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }
    operator eng::Vec3() const { return AsVector3(); }
    // Wide: three differences of 32-bit fields overflow a 32-bit sum (up to 3 x (2^32 - 1)).
    static int64_t Manhatten(Vector3i a, Vector3i b);
    std::string ToString() const;

  private:
    static int32_t Wrap(int64_t v) {
        return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
    }
};

}  // namespace NORVAK::Common::Utilities

template <>
struct std::hash<NORVAK::Common::Utilities::Vector3i> {
    size_t operator()(const NORVAK::Common::Utilities::Vector3i& v) const {
        return static_cast<size_t>(static_cast<uint32_t>(v.GetHashCode()));
    }
};
