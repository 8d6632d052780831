#pragma once
// Stand-in for the model screens' preview camera until the character and board screens land: one
// camera that draws into its own render texture, with an anchor (the first child of its object) that
// models are put under. Activate applies the optional overrides and switches the object on;
// Deactivate switches it off, destroys every model under the anchor and clears the texture.
//
// Ownership: owned by the render-texture manager; the camera object belongs to the world (weak
// handles here); the texture is shared with the widgets that show it.
#include <memory>
#include <optional>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/RenderTextureDesc.h"

struct CameraSettings {
    std::optional<int> layer;
    std::optional<eng::CameraClear> clearFlags;
    std::optional<float> nearClip, farClip;
    std::optional<eng::Color> backgroundColor;
    std::optional<float> depth, fieldOfView;
};

class RenderTextureCamera {
  public:
    RenderTextureCamera(eng::Camera& camera, eng::Node& object,
                        std::shared_ptr<eng::RenderTarget> renderTexture, eng::RenderTextureDesc settings);

    void Activate(const CameraSettings* overrides);
    void Deactivate();

    bool isActive = false;
    std::shared_ptr<eng::RenderTarget> renderTexture;
    eng::RenderTextureDesc renderTextureSettings;
    int cameraLayer() const;
    eng::Node* GetAnchor() const;
    eng::Camera* camera() const { return _camera.get(); }
    eng::Node* object() const { return _object.get(); }

  private:
    eng::Ref<eng::Camera> _camera;
    eng::Ref<eng::Node> _object;
};
