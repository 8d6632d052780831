#include "run/environment/CameraCulling.h"

#include "engine/core/Node.h"
#include "framework/events/Layers.h"

void CameraCulling::TransparentFXCullingDistance(float distance) {
    // Content may list fewer layers; the table the camera gets always has one entry per layer.
    distances.resize(eng::Camera::kLayerCount, 0.0f);
    const int layer = Layers::FindLayer("TransparentFX");
    if (layer >= 0 && layer < eng::Camera::kLayerCount) distances[static_cast<size_t>(layer)] = distance;
    if (eng::Camera* cam = node().get<eng::Camera>()) cam->layerCullDistances = distances;
}
