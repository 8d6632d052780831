#include "engine/render/SharedMaterial.h"

#include <memory>

namespace eng {

Material* editableSharedMaterial(const MeshRenderer& renderer) {
    // Sound only because no material is made as a const object (see the header).
    return editableSharedMaterial(renderer.sharedMaterial());
}

Material* editableSharedMaterial(const std::shared_ptr<const Material>& material) {
    return std::const_pointer_cast<Material>(material).get();
}

}  // namespace eng
