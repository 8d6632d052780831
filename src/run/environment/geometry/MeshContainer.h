#pragma once
// The game-wide registry of combined meshes: results by source mesh (sub-meshes merged by material)
// and by combinable-mesh group (placeholders that share one combined model), with in-progress marks
// and the callbacks waiting for a result. A key goes absent -> in progress (callback entry) -> stored;
// a failure or cancel notice removes the mark so a later request starts again. Stored results stay
// until RemoveMesh / RemoveGroup.
//
// Ownership: a scene singleton; it keeps every stored model (and the source mesh it was made from, so
// a key's address is never reused by another mesh while its entry lives). A group's entries go with the
// group: once it is destroyed, another group made at its address finds none. Waiting callbacks are
// identified by an owner pointer, which must stay valid until the callback ran or was removed.
// Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/core/SingletonMonobehavior.h"
#include "run/environment/geometry/ModelInfo.h"

namespace NORVAK::Common::Visuals {

class CombineableMeshGroup;

class MeshContainer : public Components::Singleton::SingletonMonobehavior<MeshContainer> {
  public:
    // Receives the result, or null when the combination failed or was cancelled.
    using MeshReceiveCallback = std::function<void(const Utilities::ModelInfo*)>;

    // By source mesh. AddMesh expects no stored result yet (a second one is ignored and logged); it
    // hands the result to the waiting callbacks and removes their entry.
    void AddMesh(const std::shared_ptr<const eng::Mesh>& originalMesh,
                 const Utilities::ModelInfo& combinedMeshInfo);
    void RemoveMesh(const eng::Mesh* originalMesh);
    bool TryGetMesh(const eng::Mesh* originalMesh, Utilities::ModelInfo& combinedMeshInfo) const;
    bool HasCombinedMesh(const eng::Mesh* originalMesh) const;
    void NotifyMeshCombineInProgress(const eng::Mesh* mesh);
    bool IsMeshCombineInProgress(const eng::Mesh* mesh) const;
    void AddMeshGroupCombinedCallback(const eng::Mesh* mesh, const void* owner, MeshReceiveCallback cb);
    void RemoveMeshCombinedCallback(const eng::Mesh* mesh, const void* owner);
    void NotifyMeshCombineFailed(const eng::Mesh* mesh);

    // By group. AddGroup keeps the first stored result but always hands the given one to the waiting
    // callbacks.
    void AddGroup(const CombineableMeshGroup* group, const Utilities::ModelInfo& combinedMeshInfo);
    void RemoveGroup(const CombineableMeshGroup* group);
    bool TryGetGroupMesh(const CombineableMeshGroup* group, Utilities::ModelInfo& combinedMeshInfo) const;
    bool HasGroupMesh(const CombineableMeshGroup* group) const;
    void NotifyMeshGroupCombineInProgress(const CombineableMeshGroup* group);
    bool IsMeshGroupCombineInProgress(const CombineableMeshGroup* group) const;
    void AddMeshGroupCombinedCallback(const CombineableMeshGroup* group, const void* owner,
                                      MeshReceiveCallback cb);
    void RemoveMeshGroupCombinedCallback(const CombineableMeshGroup* group, const void* owner);
    void NotifyMeshGroupCombineCanceled(const CombineableMeshGroup* group);

  protected:
    void Initialize() override;

  private:
    struct Waiter {
        const void* owner;
        MeshReceiveCallback fn;
    };
    struct Stored {
        std::shared_ptr<const eng::Mesh> source;
        Utilities::ModelInfo model;
    };
    // Drops the entries of a group destroyed since they were made.
    void ForgetGone(const CombineableMeshGroup* group);
    bool Alive(const CombineableMeshGroup* group) const;
    void Track(const CombineableMeshGroup* group);
    template <typename Key>
    static void Deliver(std::map<Key, std::vector<Waiter>>& callbacks, Key key,
                        const Utilities::ModelInfo* model);

    std::map<const eng::Mesh*, Stored> _combinedMeshes;
    std::map<const eng::Mesh*, std::vector<Waiter>> _combinedMeshCallbacks;
    std::map<const CombineableMeshGroup*, Utilities::ModelInfo> _combinedMeshesGroups;
    std::map<const CombineableMeshGroup*, std::vector<Waiter>> _combinedMeshGroupCallbacks;
    // The life of each group keyed above.
    std::map<const CombineableMeshGroup*, eng::Ref<const eng::Object>> _groupLives;
};

}  // namespace NORVAK::Common::Visuals
