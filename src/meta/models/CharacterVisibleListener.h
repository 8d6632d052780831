#pragma once
// Put on a character mesh: when one of the renderers on its own object becomes visible to a camera, it
// asks the texture manager for the high-resolution textures of their materials (those of the skinned
// renderer first, then those of the plain one). Becoming invisible does nothing.
//
// The engine has one renderer kind: the first renderer on the object stands for the skinned one, a
// second one for the plain mesh renderer; either may be missing.
//
// Ownership: the renderers belong to the listener's own node; the subscriptions end with the listener.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"

namespace eng {
class Material;
class MeshRenderer;
}  // namespace eng

class CharacterVisibleListener : public eng::Script {
  public:
    eng::Ref<eng::MeshRenderer> skinnedMeshRenderer;
    eng::Ref<eng::MeshRenderer> meshRenderer;

    void start() override;
    // Waits for the end of the current frame, then asks for the textures of the given materials (held
    // until then, so a renderer dropping them meanwhile leaves nothing dangling).
    eng::Routine StartLoadTexture(std::vector<std::shared_ptr<eng::Material>> materials);
    static void registerType();

  private:
    void OnBecameVisible();

    eng::ScopedConnection _skinnedVisible, _meshVisible;
    std::vector<eng::Material*>
        _materials;  // room for the renderers' materials at each showing; empty between
};
