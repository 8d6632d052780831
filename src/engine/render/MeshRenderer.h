#pragma once
// Draws one built-in mesh on its node. Headless it draws nothing; what the rest of the system reads is
// its box: the mesh's local bounds and their world-space axis-aligned box through the node's pose.
// Owned by its node like every script. Registered as "MeshRenderer" (fields mesh, center, size), so
// templates can author it and live clones copy it.
#include <string>

#include "engine/core/Script.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vec3.h"

namespace eng {

class MeshRenderer : public Script {
  public:
    MeshRenderer();
    MeshRenderer(const MeshRenderer&) = default;

    std::string mesh = "Cube";   // built-in mesh name
    Vec3 center = Vec3::zero();  // local box of the mesh
    Vec3 size = Vec3::one();

    Bounds localBounds() const { return Bounds::fromCenterSize(center, size); }
    void setLocalBounds(const Bounds& b) { center = b.center, size = b.size(); }
    // The eight corners of the local box mapped through the node's pose, enclosed in an axis box.
    Bounds bounds() const;

    // Idempotent; done on first construction as well.
    static void registerType();
};

}  // namespace eng
