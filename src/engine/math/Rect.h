#pragma once
// Axis-aligned 2D rectangle by its corner (x, y) and size; width/height may be negative after edits,
// in which case xMin/xMax still report the smaller/larger edge.
#include "engine/math/Mathf.h"
#include "engine/math/Vec2.h"

namespace eng {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    static constexpr Rect minMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }
    static constexpr Rect zero() { return {}; }

    constexpr float xMin() const { return mathf::min(x, x + width); }
    constexpr float xMax() const { return mathf::max(x, x + width); }
    constexpr float yMin() const { return mathf::min(y, y + height); }
    constexpr float yMax() const { return mathf::max(y, y + height); }
    constexpr Vec2 position() const { return {x, y}; }
    constexpr Vec2 size() const { return {width, height}; }
    constexpr Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vec2 min() const { return {xMin(), yMin()}; }
    constexpr Vec2 max() const { return {xMax(), yMax()}; }

    // Includes the min edges and excludes the max ones, so tiled rects never both claim a point.
    constexpr bool contains(Vec2 p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    // True when the interiors overlap (touching edges do not count).
    constexpr bool overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
};

}  // namespace eng
