#pragma once
// Combines every combinable mesh under its object into holder objects below a child "combinedMeshes",
// each holder one mesh of at most 65534 vertices. Over the limit the sources are sorted by world z (so
// each batch covers a compact stretch of track) and split into even shares: a batch closes once its
// count exceeds the share, so it may pass the share by its last source; a batch that ends up over the
// limit gives no mesh and its sources stay visible. DestroyCombined shows the sources again and empties
// the holders; the next combination reuses them in batch order.
//
// OnStartMeshCombineLauncher combines (switched-off objects included) when its object starts;
// OnActivationMeshCombineLauncher combines each time the object's track object activates and undoes it
// when it deactivates.
//
// Ownership: components of their node; the holders are child objects of the combiner's object.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "framework/util/PositionWrappers.h"
#include "run/environment/geometry/ModelInfo.h"

class TrackObject;

namespace NORVAK::Common::Visuals {

class CombineableMesh;

class MeshCombiner : public eng::Script {
  public:
    static constexpr int MAX_MESH_VERTEX_COUNT = 65534;
    static constexpr int MAX_BATCH_VERTEX_COUNT = 65534;

    MeshCombiner() = default;
    // A copy starts uncombined, with holders of its own.
    MeshCombiner(const MeshCombiner& o) : eng::Script(o) {}

    void Combine(bool combineInactive);
    void Combine() { Combine(false); }
    void CombineInactive() { Combine(true); }
    void DestroyCombined();
    void SortCombineableMeshes();
    // The holder of the next batch: an existing holder in batch order, else a new child
    // "combinedMeshes_<n>" of the holder root at local position zero.
    eng::Node& GetCombinedMeshGO();
    // One batch into one holder; false (nothing changed) when the batch gives no result.
    bool Combine(eng::Node& combinedMeshAssignGO, const std::vector<CombineableMesh*>& batch);

    int CombinedMeshesCount() const { return _combinedMeshesCount; }
    eng::Node* CombinedMeshRoot() const { return _combinedMeshRootTransform; }
    const std::vector<CombineableMesh*>& CombineableMeshes() const { return combineableMeshes; }

  private:
    void EnsureRoot();

    bool _initialized = false;
    std::vector<CombineableMesh*> combineableMeshes;
    // The meshes with the positions they had when sorting began; kept for its room.
    std::vector<NORVAK::Common::Utilities::ComponentPositionWrapper<CombineableMesh>> _sortedByPosition;
    std::vector<eng::Ref<CombineableMesh>> _lastSources;  // weak: a source may go before the undo
    eng::Node* _combinedMeshRootTransform = nullptr;      // a child of this object, so it lives as long
    int _combinedMeshesCount = 0;
};

class OnStartMeshCombineLauncher : public eng::Script {
  public:
    MeshCombiner* _meshCombiner = nullptr;
    void start() override;
    void remapReferences(const eng::CloneMap& map) override { _meshCombiner = map.map(_meshCombiner); }
};

}  // namespace NORVAK::Common::Visuals

namespace NORVAK::Velmor::Visuals {

class OnActivationMeshCombineLauncher : public eng::Script {
  public:
    TrackObject* _trackObject = nullptr;
    ::NORVAK::Common::Visuals::MeshCombiner* _meshCombiner = nullptr;

    OnActivationMeshCombineLauncher() = default;
    OnActivationMeshCombineLauncher(const OnActivationMeshCombineLauncher& o)
        : eng::Script(o), _trackObject(o._trackObject), _meshCombiner(o._meshCombiner) {}
    void remapReferences(const eng::CloneMap& map) override;
    void awake() override;
    void onDestroy() override;

  private:
    eng::ScopedConnection _activate, _deactivate;
};

}  // namespace NORVAK::Velmor::Visuals
