#pragma once
// The per-layer cull distances of the camera on this object (0 is the camera's far plane). The theme
// manager sets the transparent-effects distance to the glow fall-off.
//
// Ownership: a component on a camera's object; it keeps no pointer to the camera across frames.
#include <vector>

#include "engine/core/Script.h"
#include "engine/render/Camera.h"

class CameraCulling : public eng::Script {
  public:
    // Stores the "TransparentFX" layer's entry, then gives the whole table to this object's camera
    // (nothing when the object has none).
    void TransparentFXCullingDistance(float distance);

    // One distance per render layer.
    std::vector<float> distances = std::vector<float>(eng::Camera::kLayerCount, 0.0f);
};
