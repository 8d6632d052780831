/*
 * Shows a placeholder's models as one mesh in place of separate instances. SpawnInstances takes
 * one of three paths, asking MeshContainer by the first prefab's group: show a stored mesh, wait
 * for a combine in progress, or spawn the instances and combine them here. A combine made here
 * ends in ReceiveCombinedMeshAndDespawn, at once or through the queued coroutine, which shows the
 * mesh, registers it and gives the instances back. DespawnInstances undoes whichever state was
 * reached, guided by _isCombiningMeshes, _usingCombinedMesh and _spawnedOnceOnStart, so these must
 * stay in step with the renderer and the queue.
 */
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "framework/analytics/SDebug.h"
#include "framework/events/WorkLoadQueue.h"
#include "framework/scene/GameObjectUtil.h"
#include "run/environment/geometry/CombineableMesh.h"
#include "run/environment/geometry/MeshContainer.h"
#include "run/environment/geometry/MeshUtil.h"
#include "run/routes/placeholders/Placeholder.h"
#include "run/routes/placeholders/PlaceholderLifecycle.h"
#include "run/routes/placeholders/PlaceholderPrefabProvider.h"
#include "run/routes/track/TrackObject.h"

namespace NORVAK::Velmor::Placeholders {

using ::NORVAK::Common::Utilities::MeshUtil;
using ::NORVAK::Common::Utilities::ModelInfo;
using ::NORVAK::Common::Visuals::CombineableMesh;
using ::NORVAK::Common::Visuals::CombineableMeshGroup;
using ::NORVAK::Common::Visuals::MeshContainer;

void ModelSelectionPlaceholderLifecycle::Initialize() {
    SelectionPlaceholderLifecycle::Initialize();
    _meshContainer = &MeshContainer::Instance();
    _meshRenderer = node().get<eng::MeshRenderer>();
    if (!_meshRenderer) {
        _meshRenderer = &node().add<eng::MeshRenderer>();
        _meshRenderer->mesh.clear();  // shows nothing until a combined mesh comes
    }
}

void ModelSelectionPlaceholderLifecycle::SpawnInstances(PlaceholderPrefabProviderBase& provider,
                                                        bool spawnInChildren, bool spawningOnStart,
                                                        bool locatedInIntro) {
    InitializeCheck();
    const auto& prefabs = provider.PrefabsToSpawn();
    // The first prefab alone decides the group. With none to spawn, the method leaves before
    // touching any state.
    if (prefabs.empty() || !prefabs.front()) return;
    const CombineableMeshGroup* group = prefabs.front()->get<CombineableMeshGroup>();
    if (!group) {
        // Without a group there is nothing to share a mesh under, so the instances themselves are
        // shown and _usingCombinedMesh is left alone.
        SelectionPlaceholderLifecycle::SpawnInstances(provider, spawnInChildren, spawningOnStart,
                                                      locatedInIntro);
        return;
    }
    MeshContainer* container = _meshContainer.get();
    if (!container) container = &MeshContainer::Instance(), _meshContainer = container;
    ModelInfo stored;
    if (container->TryGetGroupMesh(group, stored)) {
        ShowCombinedMesh(stored);
    } else if (container->IsMeshGroupCombineInProgress(group)) {
        // The combine may end after this placeholder is gone, so the callback holds a handle and
        // checks it. It calls UpdateToCombinedMesh, not ReceiveCombinedMeshAndDespawn: a waiting
        // placeholder has spawned nothing to give back and must not register the group again.
        eng::Ref<ModelSelectionPlaceholderLifecycle> self(this);
        container->AddMeshGroupCombinedCallback(group, this, [self](const ModelInfo* m) {
            // A cancelled combine calls back with no model, which the placeholder logs.
            if (auto* s = self.get()) s->UpdateToCombinedMesh(m);
        });
    } else {
        // Nested lifecycles spawn here whatever the caller asked for, since their meshes must be
        // in the tree before the search below collects them.
        SelectionPlaceholderLifecycle::SpawnInstances(provider, true, spawningOnStart, locatedInIntro);
        std::vector<CombineableMesh*> meshes;
        node().findAllInTree<CombineableMesh>(meshes, true);
        // With no meshes found the group is never marked in progress, so nobody waits for it and
        // the spawned instances stay visible.
        if (!meshes.empty()) {
            _spawnedCombineableMeshGroup = group;
            if (spawningOnStart || _combineModelsInstantly) {
                auto model = MeshUtil::CombineMeshes(node(), meshes);
                ReceiveCombinedMeshAndDespawn(model ? &*model : nullptr);
            } else {
                // Marked before the work is queued: a placeholder of the same group that spawns in
                // the meantime then waits instead of combining a second time.
                container->NotifyMeshGroupCombineInProgress(group);
                _isCombiningMeshes = true;
                // Each combine gets a flag of its own. Reusing one and resetting it to false would
                // revive an earlier, cancelled coroutine that still holds it.
                _meshCombiningCancelled = std::make_shared<bool>(false);
                eng::Routine work =
                    CombineMeshesAsync(eng::Ref<ModelSelectionPlaceholderLifecycle>(this),
                                       MeshUtil::GetMeshInfos(meshes), _meshCombiningCancelled);
                _meshCombiningRoutine =
                    ::NORVAK::Common::WorkLoadQueue::Instance().EnqueueWork(std::move(work));
            }
        }
    }
    // DespawnInstances reads this to tell start-time models, whose combined mesh stays shown, from
    // those laid by selection.
    _spawnedOnceOnStart = spawningOnStart;
}

// Static, with parameters taken by value: the coroutine's frame owns them across its suspensions
// and reaches the placeholder through the handle alone, which may have become empty by the time it
// resumes.
eng::Routine ModelSelectionPlaceholderLifecycle::CombineMeshesAsync(
    eng::Ref<ModelSelectionPlaceholderLifecycle> self,
    std::vector<::NORVAK::Common::Utilities::ObjectModelInfo> infos, std::shared_ptr<bool> cancelled) {
    eng::Ref<eng::Node> parent = self ? eng::Ref<eng::Node>(self->node()) : eng::Ref<eng::Node>();
    auto received = std::make_shared<bool>(false);
    MeshUtil::MeshReceiveCallback receive = [self, cancelled, received](ModelInfo m) {
        *received = true;
        if (*cancelled) return;
        if (auto* s = self.get()) s->ReceiveCombinedMeshAndDespawn(&m);
    };
    // Built apart from the yield: temporaries inside a yield expression are not safe with every
    // compiler's coroutine support.
    eng::Routine inner = MeshUtil::CombineMeshesAsync(parent, std::move(infos), std::move(receive));
    co_yield std::move(inner);
    // After a cancel DespawnInstances has already told the container. Telling it again here could
    // clear the mark of a newer combine for the same group.
    if (*received || *cancelled) co_return;
    // Nothing came: the waiting placeholders are told, and a later one may try again.
    if (auto* s = self.get()) {
        if (MeshContainer* c = s->_meshContainer.get(); c && s->_spawnedCombineableMeshGroup)
            c->NotifyMeshGroupCombineCanceled(s->_spawnedCombineableMeshGroup);
        s->_isCombiningMeshes = false;
        s->_meshCombiningRoutine = nullptr;
    }
}

// Ends a combine, with null meaning it failed. The in-progress state is cleared on both outcomes,
// so a later DespawnInstances does not cancel work that is finished.
void ModelSelectionPlaceholderLifecycle::ReceiveCombinedMeshAndDespawn(const ModelInfo* model) {
    UpdateToCombinedMesh(model);
    _isCombiningMeshes = false;
    _meshCombiningRoutine = nullptr;
    // Without a result the instances stay: hiding them would leave the decoration missing.
    if (!model) {
        if (MeshContainer* c = _meshContainer.get(); c && _spawnedCombineableMeshGroup)
            c->NotifyMeshGroupCombineCanceled(_spawnedCombineableMeshGroup);
        return;
    }
    if (MeshContainer* c = _meshContainer.get(); c && _spawnedCombineableMeshGroup)
        c->AddGroup(_spawnedCombineableMeshGroup, *model);
    std::vector<TrackObject*> tracks;
    NORVAK::Common::Utilities::GameObjectUtil::GetComponentsInChildrenBFS(node(), &tracks, true, false);
    // Walked backwards through a breadth-first list, so deeper objects are handled before those
    // above them. Deactivating an active one lets its own lifecycle despawn; an inactive one gets
    // no such event, so its placeholder is emptied directly.
    for (auto it = tracks.rbegin(); it != tracks.rend(); ++it) {
        TrackObject* t = *it;
        if (t->Active())
            t->Deactivate();
        else if (auto* p = t->node().get<Placeholder>(); p && p->HasSpawnedInstances())
            p->DespawnInstances();
    }
    // Goes to the placeholder and not to this class's DespawnInstances, which could take the mesh
    // just shown off the renderer again.
    if (_placeholder && _placeholder->HasSpawnedInstances()) _placeholder->DespawnInstances();
}

void ModelSelectionPlaceholderLifecycle::UpdateToCombinedMesh(const ModelInfo* model) {
    if (!model) {
        SDebug::Log("Did not receive a combined mesh. No child meshes to combine", &node());
        return;
    }
    // Named after whichever placeholder shows it last, the group's shared mesh included.
    if (model->Mesh) std::const_pointer_cast<eng::Mesh>(model->Mesh)->name = node().name() + "_combined";
    ShowCombinedMesh(*model);
}

// Counterpart of the last branch of DespawnInstances, which disables the renderer; hence the
// explicit enable.
void ModelSelectionPlaceholderLifecycle::ShowCombinedMesh(const ModelInfo& model) {
    if (_meshRenderer) {
        _meshRenderer->setMesh(model.Mesh);
        _meshRenderer->sharedMaterials = model.Materials;
        _meshRenderer->setEnabled(true);
    }
    _usingCombinedMesh = true;
}

// Gives up a running combine first, then removes what is visible. During a combine
// _usingCombinedMesh is normally still false, so the instances waiting to be replaced go back
// through the base method.
void ModelSelectionPlaceholderLifecycle::DespawnInstances() {
    if (_isCombiningMeshes) {
        if (MeshContainer* c = _meshContainer.get(); c && _spawnedCombineableMeshGroup)
            c->NotifyMeshGroupCombineCanceled(_spawnedCombineableMeshGroup);
        _isCombiningMeshes = false;
        _spawnedCombineableMeshGroup = nullptr;
        // Any step it still takes ignores its result.
        if (_meshCombiningCancelled) *_meshCombiningCancelled = true;
        // The queue is asked to cancel only if it exists already, so despawning does not call for
        // an instance just to cancel work.
        if (_meshCombiningRoutine && ::NORVAK::Common::WorkLoadQueue::IsInstantiated())
            ::NORVAK::Common::WorkLoadQueue::Instance().CancelWork(*_meshCombiningRoutine);
        _meshCombiningRoutine = nullptr;
    }
    if (!_usingCombinedMesh || _spawnedOnceOnStart) {
        PlaceholderLifecycle::DespawnInstances();
    } else {
        if (_meshRenderer) {
            _meshRenderer->setMesh(nullptr);
            _meshRenderer->setEnabled(false);
        }
        _usingCombinedMesh = false;
    }
}

}  // namespace NORVAK::Velmor::Placeholders
