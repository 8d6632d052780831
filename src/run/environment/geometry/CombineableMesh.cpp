/*
 * Replaces a mesh of several sub-meshes with a merged one and shares the result between objects
 * that have the same source mesh. InitializeCheck sets the component up once, from awake or from
 * the first accessor that needs it, and on low-end devices may go on to MergeSubmeshes. That takes
 * a stored result, waits for a running combination or queues a new one. A result is shown through
 * UpdateToCombinedMesh, where the component that started the work also publishes it to the
 * MeshContainer.
 */
#include "run/environment/geometry/CombineableMesh.h"

#include "data/device/DeviceInfo.h"
#include "engine/core/Node.h"
#include "framework/events/WorkLoadQueue.h"
#include "run/environment/geometry/MeshContainer.h"
#include "run/environment/geometry/MeshUtil.h"
#include "run/environment/geometry/PerformanceLevelModelSwap.h"

namespace NORVAK::Common::Visuals {

using Utilities::MeshUtil;
using Utilities::ModelInfo;

namespace {

std::shared_ptr<const eng::Mesh> CurrentMesh(const eng::MeshRenderer* r) {
    if (!r) return nullptr;
    // A mesh set directly wins over a built-in one given by name; with neither, the result is
    // null.
    if (r->sharedMesh) return r->sharedMesh;
    return r->mesh.empty() ? nullptr : eng::Mesh::builtin(r->mesh);
}

// A result fresh from the combiner is not shared with anyone yet, so it can still be named.
void NameMesh(const ModelInfo& m, const std::string& name) {
    if (m.Mesh) std::const_pointer_cast<eng::Mesh>(m.Mesh)->name = name;
}

}  // namespace

void CombineableMesh::awake() {
    InitializeCheck();
}

void CombineableMesh::onDestroy() {
    // Withdraws the callback this object may have left while waiting for another's combination.
    // _originalMesh is the key it was registered under, so without one there is nothing to
    // withdraw.
    if (MeshContainer* c = _meshContainer.get(); c && _originalMesh)
        c->RemoveMeshCombinedCallback(_originalMesh.get(), this);
}

void CombineableMesh::InitializeCheck() {
    if (_initialized) return;
    _meshContainer = &MeshContainer::Instance();
    _meshRenderer = node().get<eng::MeshRenderer>();
    _meshFilter = _meshRenderer;
    // Read before the swap below, which may change the renderer's mesh. Objects with the same
    // source mesh then agree on the registry key.
    _originalMesh = CurrentMesh(_meshFilter);
    if (auto* swap = node().get<Velmor::Level::PerformanceLevelModelSwap>()) swap->SwapMaterials();
    if (_combineSubmeshesLowEndDevice &&
        DeviceInfo::Instance().performanceLevel == DeviceInfo::PerformanceLevel::Low) {
        // Read again, because the limit applies to the mesh shown after the swap: 3999 vertices
        // still merge, 4000 do not.
        auto mesh = CurrentMesh(_meshFilter);
        if (mesh && mesh->vertexCount() < CombineableMeshVertexLimit) MergeSubmeshes();
    }
    _initialized = true;
}

eng::MeshRenderer* CombineableMesh::MeshRenderer() {
    InitializeCheck();
    return _meshRenderer;
}

eng::MeshRenderer* CombineableMesh::MeshFilter() {
    InitializeCheck();
    return _meshFilter;
}

Utilities::ObjectModelInfo CombineableMesh::MeshInfo() {
    InitializeCheck();
    return {eng::Ref<eng::MeshRenderer>(_meshRenderer), eng::Ref<eng::MeshRenderer>(_meshFilter)};
}

const std::shared_ptr<const eng::Mesh>& CombineableMesh::OriginalMesh() {
    InitializeCheck();
    return _originalMesh;
}

void CombineableMesh::MergeSubmeshes() {
    if (!_originalMesh || _originalMesh->subMeshCount() <= 1) return;
    MeshContainer& container = *_meshContainer;
    ModelInfo stored;
    // The order matters: a finished result is used at once, a running combination is joined, and
    // only when there is neither does this object start one.
    if (container.TryGetMesh(_originalMesh.get(), stored)) {
        UpdateToCombinedMesh(&stored);
        return;
    }
    if (container.IsMeshCombineInProgress(_originalMesh.get())) {
        eng::Ref<CombineableMesh> self(this);
        container.AddMeshGroupCombinedCallback(_originalMesh.get(), this, [self](const ModelInfo* m) {
            if (CombineableMesh* s = self.get()) s->UpdateToCombinedMesh(m);
        });
        return;
    }
    // Both marks are set before the work is queued. Objects checked before it finishes then wait
    // instead of starting a second combination, and CombineMeshesAsync copies
    // _startedMeshCombining when it is called just below.
    container.NotifyMeshCombineInProgress(_originalMesh.get());
    _startedMeshCombining = true;
    // The work needs this object's check to be complete (the infos read the swapped mesh).
    _initialized = true;
    WorkLoadQueue::Instance().EnqueueWork(CombineMeshesAsync({this}));
}

eng::Routine CombineableMesh::CombineMeshesAsync(const std::vector<CombineableMesh*>& combineableMeshes) {
    // The infos are gathered now, in a plain function, because the caller's list may be a
    // temporary that is gone by the time the routine runs. CombineRoutine takes everything by
    // value for the same reason.
    return CombineRoutine(eng::Ref<CombineableMesh>(this), MeshUtil::GetMeshInfos(combineableMeshes),
                          _originalMesh, _startedMeshCombining);
}

eng::Routine CombineableMesh::CombineRoutine(eng::Ref<CombineableMesh> self,
                                             std::vector<Utilities::ObjectModelInfo> infos,
                                             std::shared_ptr<const eng::Mesh> original, bool started) {
    eng::Ref<eng::Node> parent = self ? eng::Ref<eng::Node>(self->node()) : eng::Ref<eng::Node>();
    eng::Ref<MeshContainer> container = self ? self->_meshContainer : eng::Ref<MeshContainer>();
    // Shared between this routine and the callback, so that after the yield the routine can tell
    // whether a result ever arrived.
    auto received = std::make_shared<bool>(false);
    MeshUtil::MeshReceiveCallback receive = [self, container, original, received](ModelInfo m) {
        *received = true;
        if (CombineableMesh* s = self.get()) {
            s->UpdateToCombinedMesh(&m);
        } else if (MeshContainer* c = container.get(); c && original) {
            // The starter is gone: its result still serves every object waiting for it.
            NameMesh(m, original->name + "_combined");
            c->AddMesh(original, m);
        }
    };
    // Built apart from the yield: temporaries inside a yield expression are not safe with every
    // compiler's coroutine support.
    eng::Routine inner = MeshUtil::CombineMeshesAsync(parent, std::move(infos), std::move(receive));
    co_yield std::move(inner);
    // Only the run that set the in-progress mark clears it; a combination started for other
    // purposes passes started as false and leaves the registry alone.
    if (!*received && started && original)
        if (MeshContainer* c = container.get()) c->NotifyMeshCombineFailed(original.get());
    // Without this reset, a later result shown on this object would be named and stored as if it
    // had made it.
    if (!*received)
        if (CombineableMesh* s = self.get()) s->_startedMeshCombining = false;
}

void CombineableMesh::UpdateToCombinedMesh(const ModelInfo* combinedMesh) {
    if (!combinedMesh) return;
    if (_meshFilter) _meshFilter->setMesh(combinedMesh->Mesh);
    if (_meshRenderer) _meshRenderer->sharedMaterials = combinedMesh->Materials;
    // Waiting components have this flag false, so they only show the result. The starter names the
    // mesh before AddMesh hands it out, and lowers the flag first so that it publishes once.
    if (_startedMeshCombining) {
        if (_originalMesh) NameMesh(*combinedMesh, _originalMesh->name + "_combined");
        _startedMeshCombining = false;
        if (MeshContainer* c = _meshContainer.get(); c && _originalMesh)
            c->AddMesh(_originalMesh, *combinedMesh);
    }
}

}  // namespace NORVAK::Common::Visuals
