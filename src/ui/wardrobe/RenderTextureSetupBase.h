#pragma once
// What a picture widget declares to show a live 3D model: which template, at what local placement and
// scale, with which looping clip. Setup makes the model, borrows a pooled model camera of the
// render-texture manager for it and shows that camera's texture in the widget; ReleaseRenderTexture
// hands the texture back (the camera is freed and the model destroyed) and switches the widget off.
//
// Ownership: a value embedded in the widget's owner; the widget and the manager are links into the
// scene; the model instance belongs to the borrowed camera once Setup returns.
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "ui/wardrobe/CameraSettings.h"

namespace eng {
class Clip;
class Node;
class Template;
}  // namespace eng
namespace ui {
class Picture;
}
class RenderTextureManager;

namespace UI::RenderTexture {

class RenderTextureSetupBase {
  public:
    virtual ~RenderTextureSetupBase() = default;

    eng::Ref<ui::Picture> _texture;
    eng::Vec3 _position;
    eng::Vec3 _rotation;  // Euler angles in degrees
    float _scale = 1.0f;
    std::shared_ptr<const eng::Template> _prefab;
    std::shared_ptr<const eng::Clip> _animationClip;
    eng::Ref<eng::Node> _objectInstance;
    RenderTextureManager* _renderTextureManager = nullptr;

    // Nothing is shown (and the widget stays as it was) without a manager, a template or a widget;
    // a manager that has no free camera to lend leaves the widget without a texture.
    void Setup(const CameraSettings* overrideCameraSettings, bool copySettings);
    // A texture that no pooled camera owns only clears and disables the widget.
    void ReleaseRenderTexture();

  protected:
    virtual void OnSetup() {}
    // Not called by ReleaseRenderTexture.
    virtual void OnReleaseRenderTexture() {}
};

// The plain setup: the model as its template makes it.
class DefaultRenderTextureSetup : public RenderTextureSetupBase {};

}  // namespace UI::RenderTexture
