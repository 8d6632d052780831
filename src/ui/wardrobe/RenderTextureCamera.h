#pragma once
// One pooled model camera of the render-texture manager: a camera that draws into its own render
// texture, with an anchor (the first child of its object) that models are put under. Activate
// configures the camera from the shared render-texture defaults under an optional override and
// switches the object on; Deactivate switches it off, destroys every model under the anchor and clears
// the texture to transparent black, so a reused camera shows nothing of its last model.
//
// Ownership: owned by the render-texture manager; the camera object belongs to the world (weak
// handles here); the texture is shared with the widgets that show it.
#include <memory>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTextureDesc.h"
#include "ui/wardrobe/CameraSettings.h"

namespace UI::ModelCamera {

class RenderTextureCamera {
  public:
    // Stores the three and switches the camera's object off.
    RenderTextureCamera(eng::Camera& camera, eng::Node& object,
                        std::shared_ptr<eng::RenderTarget> renderTexture, eng::RenderTextureDesc settings);

    // No override: the shared defaults alone.
    void Activate(const CameraSettings* overrideCameraSettings);
    void Deactivate();

    // Clears depth and colour to (0, 0, 0, 0); nothing without a texture.
    static void ClearRenderTexture(const std::shared_ptr<eng::RenderTarget>& renderTextureToClear);

    bool isActive = false;
    std::shared_ptr<eng::RenderTarget> renderTexture;
    eng::RenderTextureDesc renderTextureSettings;
    int cameraLayer() const;
    eng::Node* GetAnchor() const;
    eng::Camera* camera() const { return _camera.get(); }
    eng::Node* object() const { return _cameraGo.get(); }

  private:
    eng::Ref<eng::Camera> _camera;
    eng::Ref<eng::Node> _cameraGo;
};

}  // namespace UI::ModelCamera

using UI::CameraSettings;
using UI::ModelCamera::RenderTextureCamera;
