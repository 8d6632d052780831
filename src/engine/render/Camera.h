#pragma once
// A camera: perspective (vertical field of view in degrees) or orthographic (half the view height in
// world units), with near/far clip planes, a draw order (depth: lower first), what it clears to, which
// layers it draws (culling mask) and how far away each layer still draws (0: up to the far plane), and
// a viewport: the part of the target it draws into, in 0..1 of the target's size.
//
// As a component it takes its pose from its node. Used as a plain value (game code keeps one inside
// its own objects, tests make them freely) it uses `position` and `rotation`.
//
// Screen points are pixels from the bottom-left of the camera's own pixel size (pixelWidth x
// pixelHeight), with z the distance in front of the camera. The presenter sets the pixel size from
// the target and the viewport before each frame; a value camera keeps what it was given.
//
// Registered as "Camera" (fields: orthographic, fieldOfView, orthographicSize, nearClip, farClip,
// depth, clearFlags, backgroundColor, cullingMask, layerCullDistances, rect).
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Script.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace eng {

class RenderTarget;
class World;

enum class CameraClear {
    SolidColor,  // clears colour and depth to backgroundColor
    Depth,       // keeps the colours drawn by earlier cameras, clears depth
    Nothing      // draws over what is there
};

class Camera : public Script {
  public:
    static constexpr int kLayerCount = 32;

    Camera();
    Camera(const Camera&) = default;
    ~Camera() override;

    bool orthographic = false;
    float fieldOfView = 60.0f;
    float orthographicSize = 5.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;
    CameraClear clearFlags = CameraClear::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    std::uint32_t cullingMask = 0xffffffffu;  // bit n: layer n is drawn
    // Per layer: beyond this distance from the camera its renderers are not drawn; 0 = farClip.
    std::vector<float> layerCullDistances = std::vector<float>(kLayerCount, 0.0f);
    Rect rect{0.0f, 0.0f, 1.0f, 1.0f};
    // When set, the camera draws into this picture (on render()) instead of the screen.
    std::shared_ptr<RenderTarget> targetTexture;
    // False: its picture on its own (render(), DrawList::buildFor) is drawn without the world's fog, as
    // models shown over a layout are, which the run's fog would otherwise wash into its colour.
    bool fogged = true;

    // Pose when not on a node.
    Vec3 position;
    Quat rotation = Quat::identity();
    // Pixel size of the view; the aspect ratio follows from it unless set.
    float pixelWidth = 1280.0f;
    float pixelHeight = 720.0f;

    float aspect() const { return aspectOverride_ > 0.0f ? aspectOverride_ : pixelWidth / pixelHeight; }
    void setAspect(float a) { aspectOverride_ = a; }
    void resetAspect() { aspectOverride_ = 0.0f; }

    // The node's world pose when on a node, else position/rotation.
    Vec3 eyePosition() const;
    Quat eyeRotation() const;

    // Screen point (pixels from bottom-left; z = distance in front of the camera) to a world point.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    // World point to pixels (z = distance in front of the camera).
    Vec3 worldToScreenPoint(Vec3 world) const;
    // The same with 0..1 of the view instead of pixels.
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 worldToViewportPoint(Vec3 world) const;

    // World -> view space (left-handed, +z forward) and view -> clip space (depth -1..1).
    Mat4 worldToCameraMatrix() const;
    Mat4 projectionMatrix() const;

    bool drawsLayer(int layer) const;
    // The distance up to which a layer's renderers draw: its cull distance when set, else farClip.
    float cullDistance(int layer) const;
    // Pixel size from a target of that size through the viewport rect.
    void fitTo(int targetWidth, int targetHeight);
    // Draws the world through this camera into targetTexture now (whether or not the camera is
    // enabled, as off-screen captures switch theirs on only around the call). False, nothing drawn,
    // without a target or off a node.
    bool render();

    // Active, enabled cameras of the world ordered by depth (ties: creation order).
    static std::vector<Camera*> allCameras(World& world);
    // The same into a list the caller keeps (cleared first), so a per-frame caller does not allocate.
    static void allCameras(World& world, std::vector<Camera*>& out);
    // The first of them tagged "MainCamera"; null when none.
    static Camera* main(World& world);

    static void registerType();

    void onEnable() override;
    void onDisable() override;

  private:
    float aspectOverride_ = 0.0f;
};

}  // namespace eng
