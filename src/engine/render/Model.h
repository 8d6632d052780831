#pragma once
// A model read from a glTF 2.0 file (".glb" or ".gltf" beside its ".bin") through tinygltf: its node
// tree (names, poses, the mesh each node carries), its meshes (one run-time Mesh per glTF mesh, one
// sub-mesh and one material per primitive) and its animations as clip curves of the nodes' rotations,
// positions and scales.
//
// Axes: glTF is right-handed, the engine left-handed; x is mirrored on the way in (positions,
// normals and rotations), and triangles are turned so they keep facing out.
//
// Materials: the base colour factor becomes `color`, the base colour texture's image the main
// texture (its URI relative to the model's folder, as a resource path without ".png"). Embedded and
// data-URI images are not read (the tools write textures as files beside the models).
//
// References: "Models/Runner#Head" names the mesh "Head" of the model at "Models/Runner" (found as
// ".glb", else ".gltf"). Models are shared, loaded once per path (load time, never per frame), and
// their meshes and materials stay valid while anything holds them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Curve.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace eng {

class Node;
class World;

class Model {
  public:
    struct ModelNode {
        std::string name;
        int parent = -1;
        Vec3 position = Vec3::zero();
        Quat rotation = Quat::identity();
        Vec3 scale = Vec3::one();
        int mesh = -1;  // index into meshes(); -1: none
    };
    struct ModelMesh {
        std::shared_ptr<const Mesh> mesh;
        std::vector<std::shared_ptr<const Material>> materials;  // one per sub-mesh
    };
    // One animated number, as clips take it (ClipCurve): a property at a node path.
    struct Channel {
        std::string path;
        std::string property;
        Curve curve;
    };
    struct Animation {
        std::string name;
        float length = 0;
        std::vector<Channel> curves;  // paths from the model's top nodes ("Root/Hip/Spine")
    };

    const std::string& path() const { return path_; }
    const std::vector<ModelNode>& nodes() const { return nodes_; }
    const std::vector<ModelMesh>& meshes() const { return meshes_; }
    const std::vector<Animation>& animations() const { return animations_; }
    // By name; null when there is none.
    const ModelMesh* mesh(std::string_view name) const;
    const Animation* animation(std::string_view name) const;
    // "Root/Hip/Spine" of node i.
    std::string nodePath(int i) const;
    // Copies the node tree under `parent` (null: the world's roots) with a MeshRenderer on every node
    // that has a mesh, and answers the first top node (null for a model without nodes).
    Node* instantiate(World& world, Node* parent) const;

    // The shared model at a resource path; null, logged, when missing or unreadable.
    static std::shared_ptr<const Model> load(std::string_view path);
    // Reads glTF bytes (binary or text); `folder` is the resource folder its external files are in.
    // Null, logged with `source`, for anything that is not a model this loader understands.
    static std::shared_ptr<Model> fromBytes(std::string_view bytes, std::string_view folder,
                                            const std::string& source);
    // "path#mesh" references: the mesh and its materials; null (logged once per reference) when the
    // model or the mesh is missing. A name without '#' answers null without a log.
    static const ModelMesh* resolve(std::string_view reference);
    static bool isReference(std::string_view name) { return name.find('#') != std::string_view::npos; }
    static void unloadCache();

  private:
    std::string path_;
    std::vector<ModelNode> nodes_;
    std::vector<ModelMesh> meshes_;
    std::vector<Animation> animations_;
};

}  // namespace eng
