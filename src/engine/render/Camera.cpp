#include "engine/render/Camera.h"

#include "engine/math/Mathf.h"

namespace eng {

Vec3 Camera::screenToWorldPoint(Vec3 screen) const {
    const float halfH = mathf::tan(fieldOfView * 0.5f * mathf::Deg2Rad) * screen.z;
    const float halfW = halfH * aspect();
    const float nx = (screen.x / pixelWidth) * 2.0f - 1.0f;
    const float ny = (screen.y / pixelHeight) * 2.0f - 1.0f;
    const Vec3 local{nx * halfW, ny * halfH, screen.z};
    return position + rotation * local;
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Vec3 local = rotation.inverse() * (world - position);
    if (local.z == 0.0f) return Vec3{0.0f, 0.0f, 0.0f};
    const float halfH = mathf::tan(fieldOfView * 0.5f * mathf::Deg2Rad) * local.z;
    const float halfW = halfH * aspect();
    const float nx = local.x / halfW;
    const float ny = local.y / halfH;
    return Vec3{(nx + 1.0f) * 0.5f * pixelWidth, (ny + 1.0f) * 0.5f * pixelHeight, local.z};
}

}  // namespace eng
