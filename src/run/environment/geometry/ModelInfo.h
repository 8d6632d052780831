#pragma once
// A model as a mesh with its materials, and the source records of mesh combining.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace NORVAK::Common::Utilities {

// Material i belongs to sub-mesh i. An empty Mesh means "no model" (a performance level without its
// own model keeps the object's).
// Content names the mesh as a renderer's "mesh" is named (a built-in such as "@box", or a model's
// "Models/Train#Car") and the materials by resource path.
struct ModelInfo {
    std::shared_ptr<const eng::Mesh> Mesh;
    std::vector<std::shared_ptr<const eng::Material>> Materials;
    // The "Mesh" field: null or a name the renderer knows; an unknown name fails the load.
    static eng::RecordField<ModelInfo> MeshField();
    ENG_RECORD(ModelInfo, MeshField(), ENG_FIELD(ModelInfo, Materials))
};

// One source object. The engine's mesh renderer also carries the mesh, so both roles name the same
// component: MeshRenderer gives the materials, MeshFilter the mesh and (through its node) the
// transform. Weak handles: a source may vanish while a combination is spread over frames.
struct ObjectModelInfo {
    eng::Ref<eng::MeshRenderer> MeshRenderer;
    eng::Ref<eng::MeshRenderer> MeshFilter;
};

// One sub-mesh of a source (the per-material variant).
struct SubMeshInfo {
    eng::Ref<eng::MeshRenderer> MeshFilter;
    int SubmeshIndex = 0;
    std::shared_ptr<const eng::Material> Material;
};

}  // namespace NORVAK::Common::Utilities
