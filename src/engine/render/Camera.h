#pragma once
// A camera's projection: perspective with a vertical field of view (degrees) and aspect ratio, placed
// by a position and rotation. Converts screen pixels at a depth to world points and back.
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace eng {

class Camera {
  public:
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    Vec3 position;
    Quat rotation = Quat::identity();
    // Pixel size of the view; the aspect ratio follows from it unless set.
    float pixelWidth = 1280.0f;
    float pixelHeight = 720.0f;

    float aspect() const { return aspectOverride_ > 0.0f ? aspectOverride_ : pixelWidth / pixelHeight; }
    void setAspect(float a) { aspectOverride_ = a; }

    // Screen point (pixels from bottom-left; z = distance in front of the camera) to a world point.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    // World point to pixels (z = distance in front of the camera).
    Vec3 worldToScreenPoint(Vec3 world) const;

  private:
    float aspectOverride_ = 0.0f;
};

}  // namespace eng
