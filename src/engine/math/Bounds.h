#pragma once
// Axis-aligned box by centre and half-size (extents). Contains and intersects include the faces.
#include "engine/math/Mathf.h"
#include "engine/math/Vec3.h"

namespace eng {

struct Bounds {
    Vec3 center;
    Vec3 extents;

    static constexpr Bounds fromCenterSize(Vec3 center, Vec3 size) { return {center, size * 0.5f}; }
    static constexpr Bounds fromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }

    constexpr Vec3 min() const { return center - extents; }
    constexpr Vec3 max() const { return center + extents; }
    constexpr Vec3 size() const { return extents * 2.0f; }

    constexpr void setMinMax(Vec3 lo, Vec3 hi) { *this = fromMinMax(lo, hi); }

    constexpr bool contains(Vec3 p) const {
        Vec3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    constexpr bool intersects(const Bounds& o) const {
        Vec3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
        return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z &&
               hi.z >= olo.z;
    }
    // Grows the box to include the point / the other box.
    constexpr void encapsulate(Vec3 p) { setMinMax(Vec3::min(min(), p), Vec3::max(max(), p)); }
    constexpr void encapsulate(const Bounds& o) {
        setMinMax(Vec3::min(min(), o.min()), Vec3::max(max(), o.max()));
    }
    // Grows the size by amount on every axis (half on each side).
    constexpr void expand(float amount) { extents += Vec3{amount, amount, amount} * 0.5f; }

    constexpr Vec3 closestPoint(Vec3 p) const {
        Vec3 lo = min(), hi = max();
        return {mathf::clamp(p.x, lo.x, hi.x), mathf::clamp(p.y, lo.y, hi.y), mathf::clamp(p.z, lo.z, hi.z)};
    }
    constexpr float sqrDistance(Vec3 p) const { return (closestPoint(p) - p).sqrMagnitude(); }

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
};

}  // namespace eng
