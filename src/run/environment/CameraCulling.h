#pragma once
// The per-layer cull distances of the camera on this object (the main camera when this object has
// none). The theme manager sets the transparent-effects distance to the glow fall-off.
//
// Ownership: a scene component; it keeps no pointer to the camera across frames.
#include "engine/core/Script.h"

class CameraCulling : public eng::Script {
  public:
    // The cull distance of the "TransparentFX" layer; nothing when there is no camera.
    void SetTransparentFXCullDistance(float distance);
    float TransparentFXCullDistance() const { return _transparentFXCullDistance; }

  private:
    float _transparentFXCullDistance = 0;
};
