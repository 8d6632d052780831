/*
 * Stores merged models by source mesh or by group and tells those waiting for one when it is ready
 * or will not come. A producer marks its work as in progress and ends it by adding the model or
 * reporting a failure; a consumer looks for a stored model first and otherwise leaves a callback.
 * Deliver closes both paths, for meshes and groups alike. Groups are keyed by address, so a weak
 * reference is kept beside them to show whether the group still exists.
 */
#include "run/environment/geometry/MeshContainer.h"

#include "framework/scene/HierarchyUtility.h"
#include "run/environment/geometry/CombineableMesh.h"

namespace NORVAK::Common::Visuals {

using Utilities::ModelInfo;

void MeshContainer::Initialize() {
    Utilities::HierarchyUtility::ReparentByHierarchyPathType(
        node(), Utilities::HierarchyPathType::DynamicManagers, false);
}

// A null model tells the waiters that none will come. They are called in the order they were
// added, and a key without an entry is ignored.
template <typename Key>
void MeshContainer::Deliver(std::map<Key, std::vector<Waiter>>& callbacks, Key key, const ModelInfo* model) {
    auto it = callbacks.find(key);
    if (it == callbacks.end()) return;
    // The entry goes before the calls: a callback may start a new combination of the same key.
    std::vector<Waiter> waiting = std::move(it->second);
    callbacks.erase(it);
    for (Waiter& w : waiting)
        if (w.fn) w.fn(model);
}

void MeshContainer::AddMesh(const std::shared_ptr<const eng::Mesh>& originalMesh,
                            const ModelInfo& combinedMeshInfo) {
    if (!originalMesh) return;
    // The first model stored for a mesh wins: a second call is logged, and any waiters receive the
    // stored one. Stored also holds the source mesh, so its address cannot be reused while it
    // serves as the key.
    auto [it, added] =
        _combinedMeshes.try_emplace(originalMesh.get(), Stored{originalMesh, combinedMeshInfo});
    if (!added)
        SDebug::LogError("MeshContainer: a combined mesh of '" + originalMesh->name + "' is stored already");
    Deliver(_combinedMeshCallbacks, originalMesh.get(), &it->second.model);
}

void MeshContainer::RemoveMesh(const eng::Mesh* originalMesh) {
    _combinedMeshes.erase(originalMesh);
}

bool MeshContainer::TryGetMesh(const eng::Mesh* originalMesh, ModelInfo& combinedMeshInfo) const {
    auto it = _combinedMeshes.find(originalMesh);
    if (it == _combinedMeshes.end()) return false;
    combinedMeshInfo = it->second.model;
    return true;
}

bool MeshContainer::HasCombinedMesh(const eng::Mesh* originalMesh) const {
    return _combinedMeshes.count(originalMesh) != 0;
}

void MeshContainer::NotifyMeshCombineInProgress(const eng::Mesh* mesh) {
    // The entry itself is the in-progress mark, even with no waiters; an entry already there keeps
    // its waiters.
    _combinedMeshCallbacks.try_emplace(mesh);
}

bool MeshContainer::IsMeshCombineInProgress(const eng::Mesh* mesh) const {
    return !HasCombinedMesh(mesh) && _combinedMeshCallbacks.count(mesh) != 0;
}

void MeshContainer::AddMeshGroupCombinedCallback(const eng::Mesh* mesh, const void* owner,
                                                 MeshReceiveCallback cb) {
    // Creates the entry if needed, so waiting for a mesh also marks it as in progress unless its
    // model is stored. A model already stored is not delivered here, so callers look it up first.
    _combinedMeshCallbacks[mesh].push_back({owner, std::move(cb)});
}

void MeshContainer::RemoveMeshCombinedCallback(const eng::Mesh* mesh, const void* owner) {
    auto it = _combinedMeshCallbacks.find(mesh);
    if (it == _combinedMeshCallbacks.end()) return;
    // The entry stays even when its last waiter goes, because the merge is still under way.
    std::erase_if(it->second, [owner](const Waiter& w) { return w.owner == owner; });
}

void MeshContainer::NotifyMeshCombineFailed(const eng::Mesh* mesh) {
    Deliver(_combinedMeshCallbacks, mesh, nullptr);
}

// A new group can be allocated at the address of a destroyed one. Dropping what was kept under
// that address stops the new group from receiving the old one's model or waiters.
void MeshContainer::ForgetGone(const CombineableMeshGroup* group) {
    auto it = _groupLives.find(group);
    if (it == _groupLives.end() || it->second.get()) return;
    _combinedMeshesGroups.erase(group);
    _combinedMeshGroupCallbacks.erase(group);
    _groupLives.erase(it);
}

bool MeshContainer::Alive(const CombineableMeshGroup* group) const {
    auto it = _groupLives.find(group);
    return it != _groupLives.end() && it->second.get();
}

void MeshContainer::Track(const CombineableMeshGroup* group) {
    if (group) _groupLives.try_emplace(group, eng::Ref<const eng::Object>(group));
}

void MeshContainer::AddGroup(const CombineableMeshGroup* group, const ModelInfo& combinedMeshInfo) {
    // Must come before Track, which does not replace an existing reference: a dead one left in
    // place would make the new group look dead.
    ForgetGone(group);
    Track(group);
    _combinedMeshesGroups.try_emplace(group, combinedMeshInfo);
    Deliver(_combinedMeshGroupCallbacks, group, &combinedMeshInfo);
}

void MeshContainer::RemoveGroup(const CombineableMeshGroup* group) {
    _combinedMeshesGroups.erase(group);
}

bool MeshContainer::TryGetGroupMesh(const CombineableMeshGroup* group, ModelInfo& combinedMeshInfo) const {
    auto it = _combinedMeshesGroups.find(group);
    // This const lookup cannot clean up, so the model of a destroyed group is simply treated as
    // absent.
    if (it == _combinedMeshesGroups.end() || !Alive(group)) return false;
    combinedMeshInfo = it->second;
    return true;
}

bool MeshContainer::HasGroupMesh(const CombineableMeshGroup* group) const {
    return _combinedMeshesGroups.count(group) != 0 && Alive(group);
}

void MeshContainer::NotifyMeshGroupCombineInProgress(const CombineableMeshGroup* group) {
    ForgetGone(group);
    Track(group);
    _combinedMeshGroupCallbacks.try_emplace(group);
}

bool MeshContainer::IsMeshGroupCombineInProgress(const CombineableMeshGroup* group) const {
    return !HasGroupMesh(group) && _combinedMeshGroupCallbacks.count(group) != 0 && Alive(group);
}

void MeshContainer::AddMeshGroupCombinedCallback(const CombineableMeshGroup* group, const void* owner,
                                                 MeshReceiveCallback cb) {
    ForgetGone(group);
    Track(group);
    _combinedMeshGroupCallbacks[group].push_back({owner, std::move(cb)});
}

void MeshContainer::RemoveMeshGroupCombinedCallback(const CombineableMeshGroup* group, const void* owner) {
    auto it = _combinedMeshGroupCallbacks.find(group);
    if (it == _combinedMeshGroupCallbacks.end()) return;
    std::erase_if(it->second, [owner](const Waiter& w) { return w.owner == owner; });
}

// Delivery removes the entry and with it the in-progress mark, so the group can be announced and
// combined again.
void MeshContainer::NotifyMeshGroupCombineCanceled(const CombineableMeshGroup* group) {
    Deliver(_combinedMeshGroupCallbacks, group, nullptr);
}

}  // namespace NORVAK::Common::Visuals
