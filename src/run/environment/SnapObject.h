#pragma once
// Placement-grid snapper of pickup spawn points; its presence also marks a placed obstacle for the
// chunk's hiding. Snap rounds the local position on each axis to the nearest multiple of the spacing
// plus the offset, halves going to the even multiple, so a point exactly between two grid lines lands
// on the same line whichever side it was authored from.
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Script.h"

class SnapObject : public eng::Script {
  public:
    eng::Vec3 spacing{10, 10, 10};
    eng::Vec3 offset{0, 0, 0};
    // The editor's reset.
    void Reset() {
        spacing = {10, 10, 10};
        offset = {0, 0, 0};
    }
    static float SnapAxis(float v, float step, float off) {
        // A zero spacing would divide by zero and write NaN into the placement; keep the axis as it is.
        if (step == 0.0f || !std::isfinite(step)) return v;
        return std::nearbyint((v - off) / step) * step + off;
    }
    void Snap() {
        eng::Vec3 p = node().xform().localPosition();
        node().xform().setLocalPosition({SnapAxis(p.x, spacing.x, offset.x),
                                         SnapAxis(p.y, spacing.y, offset.y),
                                         SnapAxis(p.z, spacing.z, offset.z)});
    }
};
