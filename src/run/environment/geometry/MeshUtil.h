#pragma once
// Merges the meshes of many scene objects into one mesh in the space of a parent object, one sub-mesh
// per material across all sources, in the order each material is first used. The merge is a
// resumable routine that handles one source mesh per step (to spread it over frames on the work-load
// queue); the synchronous forms run the same routine to its end at once.
//
// Limits: a result holds at most 65534 vertices (16-bit indices with the restart value kept free);
// a larger total gives no result and logs a warning, so callers keep their sources visible. Sources
// without colours or texture coordinates get white / zero entries when other sources of the same
// combination carry that channel, so every channel of the result matches the vertex count.
//
// Source matrices (and meshes and materials) are taken at the first step: an object moved during a
// spread-out combination is merged where it stood then. Main thread only.
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "run/environment/geometry/ModelInfo.h"

namespace NORVAK::Common::Visuals {
class CombineableMesh;
}

namespace NORVAK::Common::Utilities {

// Channels to fill for a source that lacks them.
struct ChannelFill {
    bool colors = false, uv1 = false, uv2 = false;
};

class MeshUtil {
  public:
    static constexpr int MaxVertexCount = eng::Mesh::kMaxVertices;

    using MeshReceiveCallback = std::function<void(ModelInfo)>;
    using MeshArrayReceiveCallback = std::function<void(std::vector<ModelInfo>)>;

    // Triangle lists by material in first-use order (the order numbers the sub-meshes).
    struct MaterialTriangles {
        std::vector<std::shared_ptr<const eng::Material>> materials;
        std::vector<std::vector<int>> triangles;
        std::vector<int>& For(const std::shared_ptr<const eng::Material>& m);
    };

    // Calls back once with the result when it succeeds; never otherwise. Logs an error without a
    // callback; ends silently for an empty list or no usable mesh; logs a warning over the limit.
    static eng::Routine CombineMeshesAsync(eng::Ref<eng::Node> parentGO,
                                           std::vector<ObjectModelInfo> meshInfos,
                                           MeshReceiveCallback meshReceiveCallback);
    // One single-material model per material (only the vertices each sub-mesh uses, no colours).
    static eng::Routine CombineMeshesAsync(eng::Ref<eng::Node> parentGO,
                                           std::vector<ObjectModelInfo> meshInfos,
                                           MeshArrayReceiveCallback meshReceiveCallback);

    static std::optional<ModelInfo> CombineMeshes(eng::Node& parentGO,
                                                  const std::vector<ObjectModelInfo>& meshInfos);
    static std::optional<ModelInfo> CombineMeshes(
        eng::Node& parentGO, const std::vector<Visuals::CombineableMesh*>& combineableMeshes);
    static std::optional<ModelInfo> CombineMeshes(eng::Node& parentGO,
                                                  const std::vector<eng::MeshRenderer*>& meshRenderers);
    // Every combinable mesh under parentGO (switched-off objects too when asked).
    static std::optional<ModelInfo> CombineMeshes(eng::Node& parentGO, bool combineInactive);
    // Every mesh renderer under go, switched-off objects included; then disables every one of them
    // that is not on go itself, whether or not the combination succeeded.
    static std::optional<ModelInfo> CombineMeshes(eng::Node& go);

    static std::vector<ObjectModelInfo> GetMeshInfos(
        const std::vector<Visuals::CombineableMesh*>& combineableMeshes);
    static std::vector<ObjectModelInfo> GetMeshInfos(const std::vector<eng::MeshRenderer*>& meshRenderers);

    // Appends one source mesh: positions as points, normals rotated (the rotated up direction for a
    // mesh without normals), colours and both uv sets when present (or filled as asked), and the
    // triangles of each material slot that has a sub-mesh, offset by the vertices already there.
    static void MergeMeshInto(const eng::Mesh* mesh,
                              const std::vector<std::shared_ptr<const eng::Material>>& materials,
                              const eng::Mat4& transformMatrix, std::vector<eng::Vec3>& cVertices,
                              std::vector<eng::Vec3>& cNormals, std::vector<eng::Color32>& cColors,
                              std::vector<eng::Vec2>& cUV1s, std::vector<eng::Vec2>& cUV2s,
                              MaterialTriangles& cSubMeshes, ChannelFill fill = {});
    // Appends the vertices one sub-mesh uses (each once) and its remapped triangles.
    static void MergeSubmeshInto(const eng::Mesh* mesh, int submeshIndex, const eng::Mat4& transformMatrix,
                                 std::vector<eng::Vec3>& cVertices, std::vector<eng::Vec3>& cNormals,
                                 std::vector<eng::Vec2>& cUV1s, std::vector<eng::Vec2>& cUV2s,
                                 std::vector<int>& cTriangles, std::vector<int>& oldToNewVertIDs);

    // The rotation of a transform matrix: looking along its third column with its second as up.
    static eng::Quat RotationOf(const eng::Mat4& m);
};

}  // namespace NORVAK::Common::Utilities
