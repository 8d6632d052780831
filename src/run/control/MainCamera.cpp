/*
 * Prepares the camera's scene objects on waking; in a copied node tree, remapReferences points the
 * three links at the copies, since the copy constructor takes over the originals' pointers.
 */
#include "run/control/MainCamera.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "run/control/DemoVideoModeManager.h"

namespace NORVAK::Velmor::Cameras {

void MainCamera::remapReferences(const eng::CloneMap& m) {
    _skyPlaneTransform = m.map(_skyPlaneTransform);
    _reviveEffectTransform = m.map(_reviveEffectTransform);
    _speedStripesTransform = m.map(_speedStripesTransform);
}

void MainCamera::awake() {
    // Looked up here since the copy constructor does not carry it over.
    _camera = node().get<eng::Camera>();
    for (eng::Node* n : {_skyPlaneTransform, _reviveEffectTransform, _speedStripesTransform})
        if (n != nullptr) n->activate(true);
    const bool demo = DemoVideoModeManager::IsEnabled();
    if (demo && _camera != nullptr) _camera->farClip = kDemoFarClip;
    if (_skyPlaneTransform == nullptr) return;
    // The plane is the backdrop: drawn before the track and scenery, whatever its material says.
    if (auto* r = _skyPlaneTransform->get<eng::MeshRenderer>()) {
        eng::Material& m = r->material();
        // Only ever lowers the value: 2000 becomes 1000, 500 stays.
        m.renderQueue = std::min(m.renderQueue, kSkyPlaneMaxRenderQueue);
    }
    if (!demo) return;
    // Position x and y and scale y and z keep their scene values.
    eng::Xform& x = _skyPlaneTransform->xform();
    eng::Vec3 p = x.localPosition();
    p.z = kDemoSkyPlaneZ;
    x.setLocalPosition(p);
    eng::Vec3 s = x.localScale();
    s.x = kDemoSkyPlaneWidth;
    x.setLocalScale(s);
}

}  // namespace NORVAK::Velmor::Cameras
