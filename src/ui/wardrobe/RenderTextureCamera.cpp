#include "ui/wardrobe/RenderTextureCamera.h"

#include <vector>

#include "engine/core/World.h"

RenderTextureCamera::RenderTextureCamera(eng::Camera& camera, eng::Node& object,
                                         std::shared_ptr<eng::RenderTarget> texture,
                                         eng::RenderTextureDesc settings)
    : renderTexture(std::move(texture)),
      renderTextureSettings(std::move(settings)),
      _camera(camera),
      _object(object) {
    object.activate(false);
}

void RenderTextureCamera::Activate(const CameraSettings* overrides) {
    if (eng::Camera* cam = _camera.get(); cam && overrides) {
        if (overrides->layer) cam->node().setLayer(*overrides->layer);
        if (overrides->clearFlags) cam->clearFlags = *overrides->clearFlags;
        if (overrides->nearClip) cam->nearClip = *overrides->nearClip;
        if (overrides->farClip) cam->farClip = *overrides->farClip;
        if (overrides->backgroundColor) cam->backgroundColor = *overrides->backgroundColor;
        if (overrides->depth) cam->depth = *overrides->depth;
        if (overrides->fieldOfView) cam->fieldOfView = *overrides->fieldOfView;
    }
    isActive = true;
    if (eng::Node* o = _object.get()) o->activate(true);
}

void RenderTextureCamera::Deactivate() {
    isActive = false;
    if (eng::Node* o = _object.get()) o->activate(false);
    if (eng::Node* anchor = GetAnchor()) {
        std::vector<eng::Node*> models;
        for (const auto& c : anchor->children()) models.push_back(c.get());
        for (eng::Node* m : models) anchor->world().destroyNow(*m);
    }
    if (renderTexture) renderTexture->clear(eng::Color{0, 0, 0, 0});
}

int RenderTextureCamera::cameraLayer() const {
    eng::Node* o = _object.get();
    return o ? o->layer() : 0;
}

eng::Node* RenderTextureCamera::GetAnchor() const {
    eng::Node* o = _object.get();
    return o && o->childCount() > 0 ? o->child(0) : nullptr;
}
