#include "ui/wardrobe/RenderTextureSetupBase.h"

#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/ui/Picture.h"
#include "run/environment/geometry/RenderTextureManager.h"

namespace UI::RenderTexture {

void RenderTextureSetupBase::Setup(const CameraSettings* overrideCameraSettings, bool copySettings) {
    _renderTextureManager = RenderTextureManager::instance();
    ui::Picture* widget = _texture.get();
    if (!_renderTextureManager || !_prefab || !widget) return;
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
    OnSetup();
}

void RenderTextureSetupBase::ReleaseRenderTexture() {
    ui::Picture* widget = _texture.get();
    if (!widget) return;
    if (_renderTextureManager && widget->renderTarget)
        _renderTextureManager->ReleaseTexture(
            std::const_pointer_cast<eng::RenderTarget>(widget->renderTarget));
    widget->renderTarget = nullptr;
    widget->setEnabled(false);
}

}  // namespace UI::RenderTexture
