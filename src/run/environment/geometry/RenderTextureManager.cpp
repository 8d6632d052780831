/*
 * Lends out preview cameras with their render textures. A request goes from GetRenderTextureFor to
 * GetAvailableCamera, which builds a camera through CreateNewCamera and CreateRenderTexture only
 * when every existing record is active. The record list is the shared state: its size gives a new
 * camera its height and its texture's number, and each record's isActive decides reuse. The
 * texture is also the caller's key for giving the camera back.
 */
#include "run/environment/geometry/RenderTextureManager.h"

#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "framework/analytics/SDebug.h"

namespace {

eng::Ref<RenderTextureManager> registered;

void SetLayerRecursively(eng::Node& n, int layer) {
    n.setLayer(layer);
    for (const auto& c : n.children()) SetLayerRecursively(*c, layer);
}

}  // namespace

RenderTextureManager* RenderTextureManager::instance() {
    return registered.get();
}

void RenderTextureManager::awake() {
    registered = this;
    _renderTextureCameras.clear();
}

void RenderTextureManager::onDestroy() {
    // A manager that woke later has replaced this one, so only the registered manager may clear
    // the handle.
    if (registered.get() == this) registered = nullptr;
}

std::shared_ptr<eng::RenderTarget> RenderTextureManager::GetRenderTextureFor(
    eng::Node& model, std::shared_ptr<const eng::Clip> clip, const CameraSettings* overrides,
    bool copySettings) {
    // The camera is obtained before the model is touched, so on failure the model keeps its
    // parent, layer and components.
    RenderTextureCamera* cam = GetAvailableCamera(copySettings);
    if (!cam) return nullptr;
    cam->Activate(overrides);
    eng::Xform& x = model.xform();
    // The local placement is read before the parent changes and written back afterwards, so the
    // model has the same offsets under the anchor as it had under its old parent.
    const eng::Vec3 pos = x.localPosition(), scale = x.localScale();
    const eng::Quat rot = x.localRotation();
    if (eng::Node* anchor = cam->GetAnchor()) model.setParent(anchor);
    SetLayerRecursively(model, cam->cameraLayer());
    x.setLocalPosition(pos);
    x.setLocalRotation(rot);
    x.setLocalScale(scale);
    auto& animation = model.add<eng::ClipPlayer>();
    if (clip) {
        // Copied first because moving the clip empties the pointer; the same name then finds the
        // clip for play and its state.
        const std::string name = clip->name();
        animation.addClip(std::move(clip), name);
        animation.play(name);
        if (eng::ClipState* s = animation.state(name)) s->setWrapMode(eng::WrapMode::Loop);
    }
    return cam->renderTexture;
}

void RenderTextureManager::ReleaseTexture(const std::shared_ptr<eng::RenderTarget>& texture) {
    if (!texture) return;
    for (const auto& cam : _renderTextureCameras)
        if (cam->renderTexture == texture) {
            cam->Deactivate();
            return;
        }
}

RenderTextureCamera* RenderTextureManager::GetAvailableCamera(bool copySettings) {
    for (const auto& cam : _renderTextureCameras)
        if (!cam->isActive) return cam.get();
    // The flag matters only here: a reused camera keeps the texture and settings it was created
    // with.
    return CreateNewCamera(copySettings);
}

RenderTextureCamera* RenderTextureManager::CreateNewCamera(bool copySettings) {
    eng::Node* prefab = _cameraPrefab.get();
    if (!prefab) {
        SDebug::LogError("RenderTextureManager: no camera template", &node());
        return nullptr;
    }
    eng::Node* root = _renderTextureCamerasRoot.get() ? _renderTextureCamerasRoot.get() : &node();
    eng::Node& object = world().clone(*prefab, root);
    object.activate(true);
    eng::Camera* camera = object.findInTree<eng::Camera>(true);
    if (!camera) {
        SDebug::LogError("RenderTextureManager: the camera template has no camera", &node());
        // The clone goes too, so a failed attempt leaves neither an object nor a record behind.
        world().destroy(object);
        return nullptr;
    }
    eng::Xform& cx = camera->node().xform();
    // The size is read before the new record is added: the first camera sits at y 0, the second at
    // 10000, the third at 20000. The template's x and z stay.
    cx.setLocalPosition({cx.localPosition().x,
                         static_cast<float>(_renderTextureCameras.size()) * CAMERA_Y_OFFSET,
                         cx.localPosition().z});
    auto [texture, settings] = CreateRenderTexture(copySettings);
    // The camera takes its share of the texture before the record receives it by move.
    camera->targetTexture = texture;
    _renderTextureCameras.push_back(
        std::make_unique<RenderTextureCamera>(*camera, object, std::move(texture), std::move(settings)));
    return _renderTextureCameras.back().get();
}

std::pair<std::shared_ptr<eng::RenderTarget>, eng::RenderTextureDesc>
RenderTextureManager::CreateRenderTexture(bool copySettings) {
    eng::RenderTextureDesc desc;
    desc.width = _renderTexturePrefab.width;
    desc.height = _renderTexturePrefab.height;
    desc.depth = _renderTexturePrefab.depth;
    desc.format = _renderTexturePrefab.format;
    desc.name = "RenderTexture" + std::to_string(_renderTextureCameras.size());
    if (copySettings) CopyRenderTextureSettings(desc, _renderTexturePrefab);
    return {std::make_shared<eng::RenderTarget>(desc.width, desc.height, desc.depth), desc};
}

void RenderTextureManager::CopyRenderTextureSettings(eng::RenderTextureDesc& d,
                                                     const eng::RenderTextureDesc& s) {
    d.dimension = s.dimension;
    d.antiAliasing = s.antiAliasing;
    d.mipMapBias = s.mipMapBias;
    d.wrapMode = s.wrapMode;
    d.filterMode = s.filterMode;
    d.anisoLevel = s.anisoLevel;
    d.autoGenerateMips = s.autoGenerateMips;
    d.volumeDepth = s.volumeDepth;
}
