/*
 * Switches a pooled model camera on for a model and cleans it up for the next one. The constructor
 * leaves the object off; Activate applies the settings before the object goes on, and Deactivate
 * works in the order object off, models destroyed, texture cleared.
 */
#include "ui/wardrobe/RenderTextureCamera.h"

#include <vector>

#include "engine/core/World.h"

namespace UI::ModelCamera {

RenderTextureCamera::RenderTextureCamera(eng::Camera& camera, eng::Node& object,
                                         std::shared_ptr<eng::RenderTarget> texture,
                                         eng::RenderTextureDesc settings)
    : renderTexture(std::move(texture)),
      renderTextureSettings(std::move(settings)),
      _camera(camera),
      _cameraGo(object) {
    object.activate(false);
}

void RenderTextureCamera::Activate(const CameraSettings* overrideCameraSettings) {
    if (eng::Camera* cam = _camera.get())
        CameraSettings::ApplyRenderTextureCameraSettings(*cam, overrideCameraSettings);
    isActive = true;
    if (eng::Node* o = _cameraGo.get()) o->activate(true);
}

void RenderTextureCamera::Deactivate() {
    isActive = false;
    if (eng::Node* o = _cameraGo.get()) o->activate(false);
    if (eng::Node* anchor = GetAnchor()) {
        // The children are copied into a list of their own first, because destroyNow removes nodes
        // from children() at once and would upset a loop running over it.
        std::vector<eng::Node*> models;
        for (const auto& c : anchor->children()) models.push_back(c.get());
        for (eng::Node* m : models) anchor->world().destroyNow(*m);
    }
    ClearRenderTexture(renderTexture);
}

void RenderTextureCamera::ClearRenderTexture(const std::shared_ptr<eng::RenderTarget>& renderTextureToClear) {
    // Our targets are cleared directly: there is no active render target to change and restore.
    if (renderTextureToClear) renderTextureToClear->clear(eng::Color{0, 0, 0, 0});
}

int RenderTextureCamera::cameraLayer() const {
    eng::Node* o = _cameraGo.get();
    return o ? o->layer() : 0;
}

eng::Node* RenderTextureCamera::GetAnchor() const {
    eng::Node* o = _cameraGo.get();
    // With the camera object gone or childless the anchor is null; Deactivate then skips the
    // models but still clears the texture.
    return o && o->childCount() > 0 ? o->child(0) : nullptr;
}

}  // namespace UI::ModelCamera
