/*
 * Merges the meshes below an object into a few holder nodes and can undo it. Combine collects the
 * sources, splits them into batches and passes each batch with a holder to the two-argument
 * Combine, which hides the sources once their merged mesh exists. The sources are remembered in
 * _lastSources so that DestroyCombined can show them again. Two launchers drive this, one from its
 * start and one from a track object's activation and deactivation.
 */
#include "run/environment/geometry/MeshCombiner.h"

#include <algorithm>
#include <string>

#include "engine/core/World.h"
#include "framework/scene/GameObjectUtil.h"
#include "run/environment/geometry/CombineableMesh.h"
#include "run/environment/geometry/MeshUtil.h"
#include "run/routes/track/TrackObject.h"

namespace NORVAK::Common::Visuals {

namespace {

// Zero for a source without a renderer or mesh: it joins a batch without adding to the count.
int VertexCount(CombineableMesh* c) {
    const eng::MeshRenderer* f = c->MeshFilter();
    const eng::Mesh* m = f ? f->drawnMesh() : nullptr;
    return m ? m->vertexCount() : 0;
}

}  // namespace

void MeshCombiner::EnsureRoot() {
    // A root that has been destroyed is replaced by a new one, which starts without holders.
    if (_initialized && _combinedMeshRootTransform && !_combinedMeshRootTransform->isDestroyed()) return;
    eng::Node& root = world().create("combinedMeshes", &node());
    root.xform().setLocalPosition(eng::Vec3::zero());
    _combinedMeshRootTransform = &root;
    _initialized = true;
}

void MeshCombiner::SortCombineableMeshes() {
    _sortedByPosition.clear();
    for (CombineableMesh* c : combineableMeshes) _sortedByPosition.emplace_back(*c);
    // Stable, so sources at the same z keep the order in which the tree search found them.
    std::stable_sort(_sortedByPosition.begin(), _sortedByPosition.end(), [](const auto& a, const auto& b) {
        return NORVAK::Common::Utilities::GameObjectUtil::ComparePositionZ(a.Position, b.Position) < 0;
    });
    for (std::size_t i = 0; i < combineableMeshes.size(); ++i)
        combineableMeshes[i] = _sortedByPosition[i].Component.get();
    _sortedByPosition.clear();
}

void MeshCombiner::Combine(bool combineInactive) {
    EnsureRoot();
    combineableMeshes.clear();
    node().findAllInTree<CombineableMesh>(combineableMeshes, combineInactive);
    long sum = 0;
    for (CombineableMesh* c : combineableMeshes) sum += VertexCount(c);
    if (sum > MAX_MESH_VERTEX_COUNT) SortCombineableMeshes();
    // The share per batch: a sum of 150000 gives 150000 / 65534 + 1 = 3 shares of 50000. A sum of
    // 40000 gives one share of 40000, which the count cannot exceed, so a single batch results.
    // The added 1 also keeps the divisor above zero when nothing was found.
    const long target = sum / (sum / MAX_MESH_VERTEX_COUNT + 1);
    // Holders are reused batch by batch, so combining again does not add holders.
    _combinedMeshesCount = 0;
    std::vector<CombineableMesh*> batch;
    long batchCount = 0;
    auto flush = [&] {
        if (batch.empty()) return;
        Combine(GetCombinedMeshGO(), batch);
        // Counted whatever Combine returns, so a batch without a result still uses up its holder.
        ++_combinedMeshesCount;
        batch.clear();
        batchCount = 0;
    };
    for (std::size_t i = 0; i < combineableMeshes.size(); ++i) {
        CombineableMesh* c = combineableMeshes[i];
        const int count = VertexCount(c);
        batch.push_back(c);
        batchCount += count;
        // With a share of 50000, sources of 30000 and 20000 leave the batch open, and the next one
        // with vertices closes it.
        if (i + 1 == combineableMeshes.size() || batchCount > target) flush();
    }
    _lastSources.assign(combineableMeshes.begin(), combineableMeshes.end());
}

eng::Node& MeshCombiner::GetCombinedMeshGO() {
    EnsureRoot();
    eng::Node& root = *_combinedMeshRootTransform;
    // With two holders present, a count of 1 reuses the second child and a count of 2 creates
    // combinedMeshes_3.
    if (root.childCount() > _combinedMeshesCount) return *root.child(_combinedMeshesCount);
    eng::Node& holder = world().create("combinedMeshes_" + std::to_string(root.childCount() + 1), &root);
    holder.xform().setLocalPosition(eng::Vec3::zero());
    return holder;
}

bool MeshCombiner::Combine(eng::Node& holder, const std::vector<CombineableMesh*>& batch) {
    auto result = Utilities::MeshUtil::CombineMeshes(node(), batch);
    if (!result) return false;
    if (result->Mesh)
        std::const_pointer_cast<eng::Mesh>(result->Mesh)->name = node().name() + "_combinedMesh";
    for (CombineableMesh* c : batch)
        if (eng::MeshRenderer* r = c->MeshRenderer()) r->setEnabled(false);
    eng::MeshRenderer* target = holder.get<eng::MeshRenderer>();
    if (!target) {
        target = &holder.add<eng::MeshRenderer>();
        target->mesh.clear();  // no built-in stand-in while the holder is empty
    }
    target->sharedMaterials = result->Materials;
    target->setMesh(result->Mesh);
    return true;
}

void MeshCombiner::DestroyCombined() {
    // A deactivation may come before any combination, and then there is nothing to undo.
    if (!_initialized || !_combinedMeshRootTransform || _combinedMeshRootTransform->isDestroyed()) return;
    for (const auto& ref : _lastSources)
        if (CombineableMesh* c = ref.get())
            if (eng::MeshRenderer* r = c->MeshRenderer()) r->setEnabled(true);
    combineableMeshes.clear();
    _lastSources.clear();
    for (const auto& holder : _combinedMeshRootTransform->children())
        if (eng::MeshRenderer* f = holder->get<eng::MeshRenderer>()) {
            f->setMesh(nullptr);
            f->mesh.clear();
        }
}

void OnStartMeshCombineLauncher::start() {
    if (!_meshCombiner)
        _meshCombiner =
            &NORVAK::Common::Utilities::GameObjectUtil::AddComponentIfMissing<MeshCombiner>(node());
    _meshCombiner->CombineInactive();
}

}  // namespace NORVAK::Common::Visuals

namespace NORVAK::Velmor::Visuals {

// A clone must work with its own track object and combiner; the copied pointers still refer to
// those of the original.
void OnActivationMeshCombineLauncher::remapReferences(const eng::CloneMap& map) {
    _trackObject = map.map(_trackObject);
    _meshCombiner = map.map(_meshCombiner);
}

void OnActivationMeshCombineLauncher::awake() {
    if (!_trackObject) _trackObject = node().get<TrackObject>();
    if (!_meshCombiner)
        _meshCombiner =
            &NORVAK::Common::Utilities::GameObjectUtil::AddComponentIfMissing<Common::Visuals::MeshCombiner>(
                node());
    // Both callbacks use _meshCombiner without a check, so it has to be filled in before
    // subscribing.
    if (_trackObject) {
        _activate = _trackObject->SubscribeActivate([this] { _meshCombiner->CombineInactive(); });
        _deactivate = _trackObject->SubscribeDeactivate([this] { _meshCombiner->DestroyCombined(); });
    }
}

// The callbacks capture this, so the connections must not outlive the launcher.
void OnActivationMeshCombineLauncher::onDestroy() {
    _activate = {};
    _deactivate = {};
}

}  // namespace NORVAK::Velmor::Visuals
