#include "run/environment/CameraCulling.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "framework/events/Layers.h"

void CameraCulling::SetTransparentFXCullDistance(float distance) {
    _transparentFXCullDistance = distance;
    eng::Camera* cam = node().get<eng::Camera>();
    if (!cam) cam = eng::Camera::main(world());
    const int layer = Layers::FindLayer("TransparentFX");
    if (!cam || layer < 0 || layer >= eng::Camera::kLayerCount) return;
    if (static_cast<int>(cam->layerCullDistances.size()) < eng::Camera::kLayerCount)
        cam->layerCullDistances.resize(eng::Camera::kLayerCount, 0.0f);
    cam->layerCullDistances[static_cast<size_t>(layer)] = distance;
}
