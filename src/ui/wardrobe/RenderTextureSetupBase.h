#pragma once
// What a picture widget declares to show a live 3D model: which template, at what local placement and
// scale, with which looping clip. Setup makes the model, borrows a pooled model camera of the
// render-texture manager for it and shows that camera's texture in the widget; ReleaseRenderTexture
// hands the texture back (the camera is freed and the model destroyed) and switches the widget off.
// Where the scene has no render-texture manager, a setup that names a model stage stands the model on
// that stage over the widget instead (the widget is only its guide then); releasing destroys it.
//
// Ownership: a value embedded in the widget's owner; the widget, the manager and the stage are links
// into the scene; the model instance belongs to the borrowed camera (or to the stage) once Setup
// returns.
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
class UIModelStage;

namespace UI::RenderTexture {

class RenderTextureSetupBase {
  public:
    RenderTextureSetupBase() = default;
    // A copy takes the settings only: a model the original shows stays the original's.
    RenderTextureSetupBase(const RenderTextureSetupBase& o)
        : _texture(o._texture),
          _position(o._position),
          _rotation(o._rotation),
          _scale(o._scale),
          _prefab(o._prefab),
          _animationClip(o._animationClip),
          _modelStage(o._modelStage) {}
    RenderTextureSetupBase& operator=(const RenderTextureSetupBase&) = default;
    virtual ~RenderTextureSetupBase() = default;

    eng::Ref<ui::Picture> _texture;
    eng::Vec3 _position;
    eng::Vec3 _rotation;  // Euler angles in degrees
    float _scale = 1.0f;
    std::shared_ptr<const eng::Template> _prefab;
    std::shared_ptr<const eng::Clip> _animationClip;
    eng::Ref<eng::Node> _objectInstance;
    RenderTextureManager* _renderTextureManager = nullptr;
    // The stage that stands the model when the scene has no render-texture manager.
    UIModelStage* _modelStage = nullptr;

    // Nothing is shown (and the widget stays as it was) without a manager or a stage, a template or a
    // widget; a manager that has no free camera to lend leaves the widget without a texture. A model
    // of an earlier Setup still standing on the stage is destroyed first.
    void Setup(const CameraSettings* overrideCameraSettings, bool copySettings);
    // A texture that no pooled camera owns only clears and disables the widget; a model on the stage
    // is destroyed and the widget left as it is.
    void ReleaseRenderTexture();
    // Whether the model stands on the stage (not drawn by a pooled camera).
    bool onStage() const { return onStage_; }

  protected:
    virtual void OnSetup() {}
    // Not called by ReleaseRenderTexture.
    virtual void OnReleaseRenderTexture() {}

  private:
    bool SetupOnStage();
    bool onStage_ = false;
};

// The plain setup: the model as its template makes it.
class DefaultRenderTextureSetup : public RenderTextureSetupBase {};

}  // namespace UI::RenderTexture
