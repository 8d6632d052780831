#pragma once
// Stand-in for the environment's placement-grid snapper until the environment subsystem lands: its
// presence marks a placed obstacle for the chunk's hiding. Snap rounds the local position on each axis
// to the nearest multiple of the spacing plus the offset.
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Script.h"

class SnapObject : public eng::Script {
  public:
    eng::Vec3 spacing{10, 10, 10};
    eng::Vec3 offset{0, 0, 0};
    void Snap() {
        eng::Vec3 p = node().xform().localPosition();
        auto snap = [](float v, float step, float off) {
            return step > 0 ? std::round((v - off) / step) * step + off : v;
        };
        node().xform().setLocalPosition(
            {snap(p.x, spacing.x, offset.x), snap(p.y, spacing.y, offset.y), snap(p.z, spacing.z, offset.z)});
    }
};
