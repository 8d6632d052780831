#include "engine/render/SharedMaterial.h"

#include <memory>

namespace eng {

Material* editableSharedMaterial(const MeshRenderer& renderer) {
    // Sound only because no material is made as a const object (see the header).
    return std::const_pointer_cast<Material>(renderer.sharedMaterial()).get();
}

}  // namespace eng
