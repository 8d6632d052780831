#pragma once
// The component on the game camera itself: when it wakes it switches on the sky plane, the revive
// effect and the speed stripes, keeps the sky plane drawn before everything else (render queue at
// most 1000), and in demo video mode widens the far view to 3000 with the sky plane moved out to
// z 2900 and stretched to 700 across.
//
// Ownership: a scene component; the three objects are scene links (non-owning), the camera is the
// engine camera on the same node.
#include "engine/core/Node.h"
#include "engine/core/Script.h"

namespace eng {
class Camera;
}

namespace NORVAK::Velmor::Cameras {

class MainCamera : public eng::Script {
  public:
    static constexpr int kSkyPlaneMaxRenderQueue = 1000;
    static constexpr float kDemoFarClip = 3000.0f;
    static constexpr float kDemoSkyPlaneZ = 2900.0f;
    static constexpr float kDemoSkyPlaneWidth = 700.0f;

    MainCamera() = default;
    MainCamera(const MainCamera& o)
        : eng::Script(o),
          _skyPlaneTransform(o._skyPlaneTransform),
          _reviveEffectTransform(o._reviveEffectTransform),
          _speedStripesTransform(o._speedStripesTransform) {}
    void remapReferences(const eng::CloneMap& m) override;
    void awake() override;

    eng::Node* SkyPlane() const { return _skyPlaneTransform; }
    eng::Node* ReviveEffectTransform() const { return _reviveEffectTransform; }
    eng::Camera* Camera() const { return _camera; }

    // Scene links.
    eng::Node* _skyPlaneTransform = nullptr;
    eng::Node* _reviveEffectTransform = nullptr;
    eng::Node* _speedStripesTransform = nullptr;

  private:
    eng::Camera* _camera = nullptr;
};

}  // namespace NORVAK::Velmor::Cameras
