/*
 * Builds the meshes, materials and renderers that the geometry tests feed to the combining code.
 * MakeMesh gives each vertex its own index as x, so a test can tell from a position or an index
 * which source vertex ended up where. MakeRenderer then hangs such a mesh and its materials on a
 * new node of the given world.
 */
#pragma once
// Small meshes and scene objects for the mesh-combining tests.
#include <memory>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace geometrytest {

// With the defaults a mesh has positions and normals only; a test switches on the other channels
// it needs.
struct Channels {
    bool normals = true, colors = false, uv = false, uv2 = false;
};

// `vertices` points along x (a multiple of 3), one triangle per three vertices, split evenly over
// `subMeshes` sub-meshes.
inline std::shared_ptr<eng::Mesh> MakeMesh(int vertices, int subMeshes = 1, Channels ch = {}) {
    auto m = std::make_shared<eng::Mesh>();
    m->name = "mesh" + std::to_string(vertices);
    std::vector<eng::Vec3> v;
    for (int i = 0; i < vertices; ++i) v.push_back({static_cast<float>(i), 0, 0});
    m->setVertices(std::move(v));
    if (ch.normals)
        m->setNormals(std::vector<eng::Vec3>(static_cast<std::size_t>(vertices), eng::Vec3::forward()));
    if (ch.colors)
        m->setColors(std::vector<eng::Color32>(static_cast<std::size_t>(vertices), eng::Color32{1, 2, 3, 4}));
    if (ch.uv) m->setUV(std::vector<eng::Vec2>(static_cast<std::size_t>(vertices), eng::Vec2{0.5f, 0.5f}));
    if (ch.uv2) m->setUV2(std::vector<eng::Vec2>(static_cast<std::size_t>(vertices), eng::Vec2{1, 1}));
    const int tris = vertices / 3;
    for (int s = 0; s < subMeshes; ++s) {
        std::vector<std::uint16_t> idx;
        // Integer division shares out the triangles without gaps or overlaps: 9 vertices in 3
        // sub-meshes give one triangle each, indices 0 to 2, 3 to 5 and 6 to 8. Indices are 16
        // bits wide, so a mesh must not exceed 65536 vertices.
        for (int t = s * tris / subMeshes; t < (s + 1) * tris / subMeshes; ++t)
            for (int k = 0; k < 3; ++k) idx.push_back(static_cast<std::uint16_t>(t * 3 + k));
        m->setTriangles(std::move(idx), s);
    }
    return m;
}

inline std::shared_ptr<const eng::Material> MakeMaterial(std::string name) {
    auto m = std::make_shared<eng::Material>();
    m->name = std::move(name);
    return m;
}

// The position is local to the parent; tests pass a null parent for a node outside the tree under
// test.
inline eng::MeshRenderer& MakeRenderer(eng::World& world, eng::Node* parent,
                                       std::shared_ptr<const eng::Mesh> mesh,
                                       std::vector<std::shared_ptr<const eng::Material>> materials,
                                       eng::Vec3 pos = eng::Vec3::zero()) {
    eng::Node& n = world.create("part", parent);
    n.xform().setLocalPosition(pos);
    auto& r = n.add<eng::MeshRenderer>();
    r.setMesh(std::move(mesh));
    r.sharedMaterials = std::move(materials);
    return r;
}

}  // namespace geometrytest
