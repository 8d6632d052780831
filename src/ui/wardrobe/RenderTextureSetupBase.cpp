/*
 * Clones a template into the scene and has it drawn for a picture widget by one of two routes.
 * Setup asks for the render-texture manager on each call: with one, the clone is handed to it and
 * its texture goes into the widget; without one, SetupOnStage stands the clone on the model stage.
 * The flag onStage_ records the second route, and ReleaseRenderTexture reads it to know who owns
 * the model.
 */
#include "ui/wardrobe/RenderTextureSetupBase.h"

#include <string>

#include "engine/anim/Clip.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/ClipState.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/ui/Picture.h"
#include "framework/scene/HTransformUtil.h"
#include "run/environment/geometry/RenderTextureManager.h"
#include "ui/ingame/UIModelStage.h"

namespace UI::RenderTexture {

bool RenderTextureSetupBase::SetupOnStage() {
    ui::Picture* widget = _texture.get();
    if (!_modelStage || !_modelStage->stage || !_prefab || !widget) return false;
    // Only a model on the stage is ours to destroy here; one made for the manager belongs to its
    // camera. It is hidden first because destroy waits for the end of the frame, and the old and
    // new models would otherwise show together.
    if (eng::Node* old = _objectInstance.get(); old && onStage_) {
        old->activate(false);
        old->world().destroy(*old);
    }
    eng::Node& stage = *_modelStage->stage;
    eng::Node& instance = stage.world().clone(*_prefab, &stage);
    HTransformUtil::SetLayerRecursively(instance, stage.layer());
    _objectInstance = &instance;
    onStage_ = true;
    if (_animationClip) {
        eng::ClipPlayer* animation = instance.get<eng::ClipPlayer>();
        if (!animation) animation = &instance.add<eng::ClipPlayer>();
        const std::string name = _animationClip->name();
        animation->addClip(_animationClip, name);
        animation->play(name);
        if (eng::ClipState* s = animation->state(name)) s->setWrapMode(eng::WrapMode::Loop);
    }
    _modelStage->SetShown(true);
    _modelStage->Place(instance, *widget, _position, _rotation, {_scale, _scale, _scale});
    return true;
}

void RenderTextureSetupBase::Setup(const CameraSettings* overrideCameraSettings, bool copySettings) {
    _renderTextureManager = RenderTextureManager::instance();
    ui::Picture* widget = _texture.get();
    if (!_renderTextureManager) {
        if (SetupOnStage()) OnSetup();
        return;
    }
    if (!_prefab || !widget) return;
    // The clone gets no parent, and its placement is set before the manager takes it over.
    eng::Node& instance = _renderTextureManager->world().clone(*_prefab);
    _objectInstance = &instance;
    instance.xform().setLocalPosition(_position);
    instance.xform().setLocalRotation(eng::Quat::euler(_rotation.x, _rotation.y, _rotation.z));
    instance.xform().setLocalScale({_scale, _scale, _scale});
    widget->setEnabled(true);
    widget->renderTarget = _renderTextureManager->GetRenderTextureFor(instance, _animationClip,
                                                                      overrideCameraSettings, copySettings);
    // No camera took the model: it would stand alone in the world, seen by the menu cameras.
    if (!widget->renderTarget) {
        instance.world().destroyNow(instance);
        _objectInstance = nullptr;
    }
    // The hook also runs when no camera was free; _objectInstance and the widget's renderTarget
    // are null then, so an override must test them.
    OnSetup();
}

void RenderTextureSetupBase::ReleaseRenderTexture() {
    if (onStage_) {
        // Out of sight at once, destroyed at the end of the frame: a release may come from a teardown.
        if (eng::Node* model = _objectInstance.get()) {
            model->activate(false);
            model->world().destroy(*model);
        }
        _objectInstance = nullptr;
        onStage_ = false;
        return;
    }
    ui::Picture* widget = _texture.get();
    if (!widget) return;
    if (_renderTextureManager && widget->renderTarget)
        _renderTextureManager->ReleaseTexture(
            std::const_pointer_cast<eng::RenderTarget>(widget->renderTarget));
    widget->renderTarget = nullptr;
    widget->setEnabled(false);
}

}  // namespace UI::RenderTexture
