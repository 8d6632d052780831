/*
 * Bakes several scene meshes into new mesh data placed in a parent node's space. Both routines
 * gather and measure their sources before the first yield, then append one piece per step to
 * shared buffers: whole sources for a single mesh with many materials, or single sub-meshes for
 * one mesh per material. Indices are shifted or remapped as the vertices are appended. The
 * synchronous forms turn their input into a list of ObjectModelInfo and drive the single-mesh
 * routine until it ends. A combination that gives up shows only as a callback that does not run,
 * or as an empty optional.
 */
#include "run/environment/geometry/MeshUtil.h"

#include <string>

#include "engine/core/XformMatrix.h"
#include "framework/analytics/SDebug.h"
#include "run/environment/geometry/CombineableMesh.h"

namespace NORVAK::Common::Utilities {

namespace {

// An assigned sharedMesh wins over the mesh name. A renderer with neither gives null, which both
// combination routines treat as a source to skip.
std::shared_ptr<const eng::Mesh> SourceMesh(const eng::MeshRenderer* filter) {
    if (!filter) return nullptr;
    if (filter->sharedMesh) return filter->sharedMesh;
    if (filter->mesh.empty()) return nullptr;
    return eng::Mesh::builtin(filter->mesh);
}

// A source as recorded at the first step of a combination: its matrix, and its mesh, whose vertex
// count the limit was checked with. The materials are the renderer's when it merges (those recorded
// stand in once the renderer is gone).
struct Source {
    // Shared ownership keeps the mesh alive between steps even if its renderer is destroyed.
    std::shared_ptr<const eng::Mesh> mesh;
    eng::Ref<eng::MeshRenderer> renderer;
    std::vector<std::shared_ptr<const eng::Material>> materials;
    eng::Mat4 localToWorld;
    // The returned reference points into the renderer or into this record, so use it before the
    // next yield, during which the renderer may go.
    const std::vector<std::shared_ptr<const eng::Material>>& MaterialsNow() const {
        const eng::MeshRenderer* r = renderer.get();
        return r ? r->sharedMaterials : materials;
    }
};

}  // namespace

// Searches by pointer identity, so two separate materials that look alike get separate sub-meshes.
// The returned reference points into a growing vector and holds only until For adds another
// material.
std::vector<int>& MeshUtil::MaterialTriangles::For(const std::shared_ptr<const eng::Material>& m) {
    for (std::size_t i = 0; i < materials.size(); ++i)
        if (materials[i] == m) return triangles[i];
    // Both vectors grow together, so index i means the same material in each.
    materials.push_back(m);
    return triangles.emplace_back();
}

// Only columns 2 and 1 are read, so the translation never reaches the normals.
eng::Quat MeshUtil::RotationOf(const eng::Mat4& m) {
    return eng::Quat::lookRotation(m.column(2).xyz(), m.column(1).xyz());
}

void MeshUtil::MergeMeshInto(const eng::Mesh* mesh,
                             const std::vector<std::shared_ptr<const eng::Material>>& materials,
                             const eng::Mat4& m, std::vector<eng::Vec3>& cVertices,
                             std::vector<eng::Vec3>& cNormals, std::vector<eng::Color32>& cColors,
                             std::vector<eng::Vec2>& cUV1s, std::vector<eng::Vec2>& cUV2s,
                             MaterialTriangles& cSubMeshes, ChannelFill fill) {
    if (!mesh) return;
    // Taken before this mesh adds any vertex, because it is the shift for its indices: with 24
    // vertices already merged, source index 3 becomes 27.
    const int base = static_cast<int>(cVertices.size());
    const std::size_t n = mesh->vertices().size();
    for (const eng::Vec3& v : mesh->vertices()) cVertices.push_back(m.multiplyPoint3x4(v));

    // A channel that is missing here but present in another source is padded with n entries;
    // otherwise the values of later sources would land on the wrong vertices. The default fill
    // pads nothing, so a direct caller must set the flags when its sources differ.
    if (!mesh->colors().empty())
        cColors.insert(cColors.end(), mesh->colors().begin(), mesh->colors().end());
    else if (fill.colors)
        cColors.insert(cColors.end(), n, eng::Color32{255, 255, 255, 255});

    const eng::Quat rot = RotationOf(m);
    // Unlike the optional channels, normals are padded whatever fill says.
    if (!mesh->normals().empty())
        for (const eng::Vec3& nv : mesh->normals()) cNormals.push_back(rot * nv);
    else
        cNormals.insert(cNormals.end(), n, rot * eng::Vec3::up());

    if (!mesh->uv().empty())
        cUV1s.insert(cUV1s.end(), mesh->uv().begin(), mesh->uv().end());
    else if (fill.uv1)
        cUV1s.insert(cUV1s.end(), n, eng::Vec2::zero());
    if (!mesh->uv2().empty())
        cUV2s.insert(cUV2s.end(), mesh->uv2().begin(), mesh->uv2().end());
    else if (fill.uv2)
        cUV2s.insert(cUV2s.end(), n, eng::Vec2::zero());

    // Slots pair with sub-meshes by index: with three materials and two sub-meshes the third slot
    // is skipped. The empty check comes before For, which would otherwise register a material
    // without triangles and so create an empty sub-mesh.
    for (std::size_t s = 0; s < materials.size(); ++s) {
        if (!materials[s] || static_cast<int>(s) >= mesh->subMeshCount()) continue;
        const auto& tris = mesh->triangles(static_cast<int>(s));
        if (tris.empty()) continue;
        std::vector<int>& out = cSubMeshes.For(materials[s]);
        out.reserve(out.size() + tris.size());
        for (std::uint16_t i : tris) out.push_back(base + i);
    }
}

// The oldToNewVertIDs table belongs to one source mesh, and -1 marks a vertex not copied yet. It
// must be reset for each new source, or the new indices of the previous one would be reused. The
// caller also makes sure that submeshIndex exists.
void MeshUtil::MergeSubmeshInto(const eng::Mesh* mesh, int submeshIndex, const eng::Mat4& m,
                                std::vector<eng::Vec3>& cVertices, std::vector<eng::Vec3>& cNormals,
                                std::vector<eng::Vec2>& cUV1s, std::vector<eng::Vec2>& cUV2s,
                                std::vector<int>& cTriangles, std::vector<int>& oldToNewVertIDs) {
    if (!mesh) return;
    const auto& tris = mesh->triangles(submeshIndex);
    const eng::Quat rot = RotationOf(m);
    // This only grows the table; entries already there keep their values.
    if (oldToNewVertIDs.size() < mesh->vertices().size()) oldToNewVertIDs.resize(mesh->vertices().size(), -1);
    // The first pass copies each used vertex once, the second writes the triangles. With ten
    // vertices already present, source triangles 5 7 6 and 7 5 8 map 5 to 10, 7 to 11, 6 to 12 and
    // 8 to 13, giving 10 11 12 and 11 10 13.
    for (std::uint16_t old : tris) {
        if (oldToNewVertIDs[old] >= 0) continue;
        cVertices.push_back(m.multiplyPoint3x4(mesh->vertices()[old]));
        oldToNewVertIDs[old] = static_cast<int>(cVertices.size()) - 1;
        if (!mesh->normals().empty()) cNormals.push_back(rot * mesh->normals()[old]);
        if (!mesh->uv().empty()) cUV1s.push_back(mesh->uv()[old]);
        if (!mesh->uv2().empty()) cUV2s.push_back(mesh->uv2()[old]);
    }
    for (std::uint16_t old : tris) cTriangles.push_back(oldToNewVertIDs[old]);
}

// The parameters are taken by value because the routine outlives the call: its frame must own the
// list and the callback across yields.
eng::Routine MeshUtil::CombineMeshesAsync(eng::Ref<eng::Node> parentGO,
                                          std::vector<ObjectModelInfo> meshInfos,
                                          MeshReceiveCallback meshReceiveCallback) {
    if (!meshReceiveCallback) {
        SDebug::LogError("No callback specified to receive combined mesh", parentGO.get());
        co_return;
    }
    if (meshInfos.empty() || !parentGO) co_return;

    std::vector<Source> sources;
    long total = 0;
    // Must be complete before the first merge: if only the third source has colours, the first two
    // already need their white entries.
    ChannelFill fill;
    // The loop below does not yield, so the matrices all come from the same moment and these raw
    // pointers cannot go stale while they are compared.
    std::vector<const eng::MeshRenderer*> seen;
    for (const ObjectModelInfo& info : meshInfos) {
        const eng::MeshRenderer* filter = info.MeshFilter.get();
        auto mesh = SourceMesh(filter);
        if (!mesh) continue;
        // Matrices are recorded per filter: a filter listed twice merges once.
        if (std::find(seen.begin(), seen.end(), filter) != seen.end()) continue;
        seen.push_back(filter);
        Source s{mesh, info.MeshRenderer, {}, eng::localToWorldMatrix(filter->node())};
        if (const eng::MeshRenderer* r = info.MeshRenderer.get()) s.materials = r->sharedMaterials;
        total += mesh->vertexCount();
        fill.colors |= !mesh->colors().empty();
        fill.uv1 |= !mesh->uv().empty();
        fill.uv2 |= !mesh->uv2().empty();
        sources.push_back(std::move(s));
    }
    if (sources.empty()) co_return;
    // A total equal to MaxVertexCount still passes. Whole vertex counts are used, including
    // vertices that no copied triangle refers to.
    if (total > MaxVertexCount) co_return;

    // Taken once, and parentGO is not read again, so the parent may move or vanish between steps
    // without changing the result.
    const eng::Mat4 worldToLocal = eng::worldToLocalMatrix(*parentGO);
    std::vector<eng::Vec3> vertices, normals;
    std::vector<eng::Color32> colors;
    std::vector<eng::Vec2> uv1, uv2;
    vertices.reserve(static_cast<std::size_t>(total));
    normals.reserve(static_cast<std::size_t>(total));
    if (fill.colors) colors.reserve(static_cast<std::size_t>(total));
    if (fill.uv1) uv1.reserve(static_cast<std::size_t>(total));
    if (fill.uv2) uv2.reserve(static_cast<std::size_t>(total));
    MaterialTriangles subMeshes;

    // The matrix product applies source to world first, then world to parent. Each source ends
    // with a yield, the last one included, so the mesh is built in the step after the final merge.
    for (const Source& s : sources) {
        MergeMeshInto(s.mesh.get(), s.MaterialsNow(), worldToLocal * s.localToWorld, vertices, normals,
                      colors, uv1, uv2, subMeshes, fill);
        co_yield nullptr;
    }

    auto mesh = std::make_shared<eng::Mesh>();
    mesh->setVertices(std::move(vertices));
    mesh->setNormals(std::move(normals));
    mesh->setUV(std::move(uv1));
    mesh->setUV2(std::move(uv2));
    mesh->setSubMeshCount(static_cast<int>(subMeshes.materials.size()));
    mesh->setColors(std::move(colors));
    ModelInfo result;
    // One loop fills both lists, which keeps material i paired with sub-mesh i.
    for (std::size_t i = 0; i < subMeshes.materials.size(); ++i) {
        result.Materials.push_back(subMeshes.materials[i]);
        mesh->setTriangles(subMeshes.triangles[i], static_cast<int>(i));
    }
    result.Mesh = std::move(mesh);
    meshReceiveCallback(std::move(result));
}

// Unlike the single-mesh form, a filter listed twice is merged twice, and a source needs a live
// renderer as well as a mesh. Without a callback the routine runs through without yielding and
// drops the results.
eng::Routine MeshUtil::CombineMeshesAsync(eng::Ref<eng::Node> parentGO,
                                          std::vector<ObjectModelInfo> meshInfos,
                                          MeshArrayReceiveCallback meshReceiveCallback) {
    if (meshInfos.empty() || !parentGO) co_return;
    struct Entry {
        std::shared_ptr<const eng::Mesh> mesh;
        eng::Ref<eng::MeshRenderer> filter;
        int submesh;
    };
    std::vector<std::shared_ptr<const eng::Material>> order;
    std::vector<std::vector<Entry>> byMaterial;
    long total = 0;
    for (const ObjectModelInfo& info : meshInfos) {
        auto mesh = SourceMesh(info.MeshFilter.get());
        if (!mesh || !info.MeshRenderer) continue;
        total += mesh->vertexCount();
        const auto& mats = info.MeshRenderer->sharedMaterials;
        for (std::size_t i = 0; i < mats.size(); ++i) {
            // Finds the group of this material, or opens one at the end. Slots A, B on one source
            // and B, C on the next give the order A, B, C, with two entries under B. A null
            // material forms a group too.
            std::size_t k = 0;
            while (k < order.size() && order[k] != mats[i]) ++k;
            if (k == order.size()) order.push_back(mats[i]), byMaterial.emplace_back();
            byMaterial[k].push_back({mesh, info.MeshFilter, static_cast<int>(i)});
        }
    }
    // Sources that have vertices but no material slots pass this test and lead to a callback with
    // an empty list.
    if (total == 0 && order.empty()) co_return;
    if (total > MaxVertexCount) co_return;
    const eng::Mat4 worldToLocal = eng::worldToLocalMatrix(*parentGO);
    const std::size_t cap = static_cast<std::size_t>(total);
    std::vector<eng::Vec3> vertices, normals;
    std::vector<eng::Vec2> uv1, uv2;
    std::vector<int> triangles, oldToNew;
    vertices.reserve(cap), normals.reserve(cap), uv1.reserve(cap), uv2.reserve(cap), triangles.reserve(cap);
    std::vector<ModelInfo> results(order.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        vertices.clear(), normals.clear(), uv1.clear(), uv2.clear(), triangles.clear();
        for (const Entry& e : byMaterial[k]) {
            // Indices of one mesh mean nothing in another, so the table starts again at -1 for
            // each entry.
            oldToNew.assign(static_cast<std::size_t>(e.mesh->vertexCount()), -1);
            // A slot without a sub-mesh adds nothing, but its material still gets a result, so
            // results[k] keeps matching order[k].
            if (e.submesh >= e.mesh->subMeshCount()) continue;
            const eng::Mat4 m =
                e.filter ? worldToLocal * eng::localToWorldMatrix(e.filter->node()) : worldToLocal;
            MergeSubmeshInto(e.mesh.get(), e.submesh, m, vertices, normals, uv1, uv2, triangles, oldToNew);
            if (meshReceiveCallback) co_yield nullptr;
        }
        auto mesh = std::make_shared<eng::Mesh>();
        // The buffers are passed without a move because the next material clears and refills them.
        mesh->setVertices(vertices);
        mesh->setNormals(normals);
        mesh->setUV(uv1);
        mesh->setUV2(uv2);
        mesh->setTriangles(triangles, 0);
        results[k] = ModelInfo{std::move(mesh), {order[k]}};
    }
    if (meshReceiveCallback) meshReceiveCallback(std::move(results));
}

std::optional<ModelInfo> MeshUtil::CombineMeshes(eng::Node& parentGO,
                                                 const std::vector<ObjectModelInfo>& meshInfos) {
    // Capturing this local by reference works because the loop below finishes the routine before
    // the function returns. It stays empty if the callback did not run.
    std::optional<ModelInfo> received;
    eng::Routine r =
        CombineMeshesAsync(eng::Ref<eng::Node>(parentGO), meshInfos,
                           MeshReceiveCallback([&received](ModelInfo m) { received = std::move(m); }));
    while (r.step()) {
    }
    return received;
}

std::optional<ModelInfo> MeshUtil::CombineMeshes(
    eng::Node& parentGO, const std::vector<Visuals::CombineableMesh*>& combineableMeshes) {
    return CombineMeshes(parentGO, GetMeshInfos(combineableMeshes));
}

std::optional<ModelInfo> MeshUtil::CombineMeshes(eng::Node& parentGO,
                                                 const std::vector<eng::MeshRenderer*>& meshRenderers) {
    return CombineMeshes(parentGO, GetMeshInfos(meshRenderers));
}

std::optional<ModelInfo> MeshUtil::CombineMeshes(eng::Node& parentGO, bool combineInactive) {
    std::vector<Visuals::CombineableMesh*> meshes;
    parentGO.findAllInTree<Visuals::CombineableMesh>(meshes, combineInactive);
    return CombineMeshes(parentGO, meshes);
}

std::optional<ModelInfo> MeshUtil::CombineMeshes(eng::Node& go) {
    std::vector<eng::MeshRenderer*> renderers;
    go.findAllInTree<eng::MeshRenderer>(renderers, true);
    // The combined model is only returned, not put on go; showing it is up to the caller.
    std::optional<ModelInfo> result = CombineMeshes(go, renderers);
    for (eng::MeshRenderer* r : renderers)
        if (&r->node() != &go) r->setEnabled(false);
    return result;
}

std::vector<ObjectModelInfo> MeshUtil::GetMeshInfos(
    const std::vector<Visuals::CombineableMesh*>& combineableMeshes) {
    std::vector<ObjectModelInfo> out;
    out.reserve(combineableMeshes.size());
    for (Visuals::CombineableMesh* c : combineableMeshes)
        if (c) out.push_back(c->MeshInfo());
    return out;
}

std::vector<ObjectModelInfo> MeshUtil::GetMeshInfos(const std::vector<eng::MeshRenderer*>& meshRenderers) {
    std::vector<ObjectModelInfo> out;
    out.reserve(meshRenderers.size());
    // List order is kept, and it decides the order in which materials become sub-meshes.
    for (eng::MeshRenderer* r : meshRenderers)
        out.push_back({eng::Ref<eng::MeshRenderer>(r), eng::Ref<eng::MeshRenderer>(r)});
    return out;
}

}  // namespace NORVAK::Common::Utilities
