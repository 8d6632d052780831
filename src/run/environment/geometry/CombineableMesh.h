#pragma once
// A mesh marked for combining. On low-end devices it also merges the sub-meshes of its own mesh that
// share a material (after the performance-level swap), once per source mesh for the whole game: the
// first object that needs it starts the work on the work-load queue, later objects with the same mesh
// wait for it or take the stored result from the MeshContainer.
//
// CombineableMeshGroup marks a group whose combined model several placeholders share; the component
// itself is the group's identity.
//
// Ownership: components of their node. Work spread over frames holds only weak handles, so an object
// destroyed meanwhile is skipped; its result still reaches the registry and the waiting objects, and a
// combination that yields nothing clears the in-progress mark so a later request starts again.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/render/MeshRenderer.h"
#include "run/environment/geometry/ModelInfo.h"

namespace NORVAK::Common::Visuals {

class MeshContainer;

class CombineableMeshGroup : public eng::Script {};

class CombineableMesh : public eng::Script {
  public:
    // Sub-meshes are merged only for meshes with fewer vertices.
    static constexpr int CombineableMeshVertexLimit = 4000;

    bool _combineSubmeshesLowEndDevice = false;

    CombineableMesh() = default;
    // A copy carries the authored setting only; it finds its own renderer and registry.
    CombineableMesh(const CombineableMesh& o)
        : eng::Script(o), _combineSubmeshesLowEndDevice(o._combineSubmeshesLowEndDevice) {}

    // Each runs the one-time check first.
    eng::MeshRenderer* MeshRenderer();
    eng::MeshRenderer* MeshFilter();
    Utilities::ObjectModelInfo MeshInfo();
    // The mesh at the check, before any performance swap: the registry key.
    const std::shared_ptr<const eng::Mesh>& OriginalMesh();
    bool StartedMeshCombining() const { return _startedMeshCombining; }

    // Shows a result (nothing for null); the component that started the combination names the mesh
    // after the source with "_combined" and stores it, which hands it to every waiting component.
    void UpdateToCombinedMesh(const Utilities::ModelInfo* combinedMesh);
    // The work routine: combines the given components under this object into one model.
    eng::Routine CombineMeshesAsync(const std::vector<CombineableMesh*>& combineableMeshes);

    void awake() override;
    void onDestroy() override;

  private:
    void InitializeCheck();
    void MergeSubmeshes();
    static eng::Routine CombineRoutine(eng::Ref<CombineableMesh> self,
                                       std::vector<Utilities::ObjectModelInfo> infos,
                                       std::shared_ptr<const eng::Mesh> original, bool started);

    bool _initialized = false;
    std::shared_ptr<const eng::Mesh> _originalMesh;
    eng::MeshRenderer* _meshRenderer = nullptr;
    eng::MeshRenderer* _meshFilter = nullptr;
    eng::Ref<MeshContainer> _meshContainer;
    bool _startedMeshCombining = false;
};

}  // namespace NORVAK::Common::Visuals
