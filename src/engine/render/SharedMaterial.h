#pragma once
// Changing a shared material itself, so that every renderer holding it shows the change (a flash over
// every object of one material), where MeshRenderer::material() changes one renderer's own copy.
// Every material the engine makes (loaded, from a model or a bundle, or a renderer's copy) is a
// writable object that renderers hold as const, so changing it through here is sound; the change
// lasts as long as the material (a loaded one until Material::unloadCache()).
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace eng {

// The renderer's first shared material (sharedMaterial()), for changes every holder sees; null when it
// has none.
Material* editableSharedMaterial(const MeshRenderer& renderer);
// The same for a material held directly (a loaded one: every renderer that loaded its path sees the
// change); null for none.
Material* editableSharedMaterial(const std::shared_ptr<const Material>& material);

}  // namespace eng
