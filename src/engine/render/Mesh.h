#pragma once
// A run-time mesh: positions, normals, two UV sets and vertex colours, with sub-meshes of triangles
// indexed by 16-bit indices. Index 65535 is kept free (it is the strip-restart value of GPU index
// buffers), so a mesh holds at most kMaxVertices = 65534 vertices; geometry beyond that must be split
// over several meshes by the caller. Setters that would break these rules change nothing and log.
//
// Blend shapes: named targets of per-vertex offsets (positions, and optionally normals) that a renderer
// mixes in by weight, 100 being the whole offset (MeshRenderer::setBlendShapeWeight). Vertices changed to
// another count drop them.
//
// Built-in meshes by name ("@box", "@cylinder", "@capsule", "@quad", "@plane") are shared: the box is
// the unit cube around the origin; cylinder and capsule have diameter 1 and height 2 (y -1..1); the
// quad is the unit square of the xy plane facing -z (towards a default camera); the plane is the unit
// square of the xz plane facing up.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace eng {

class Mesh {
  public:
    static constexpr int kMaxVertices = 65534;

    std::string name;

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<Vec3>& normals() const { return normals_; }
    const std::vector<Vec2>& uv() const { return uv_; }
    const std::vector<Vec2>& uv2() const { return uv2_; }
    const std::vector<Color32>& colors() const { return colors_; }

    // False (nothing changed) when there are more than kMaxVertices, or fewer than the current
    // indices need. Other per-vertex arrays that no longer match the count are dropped.
    bool setVertices(std::vector<Vec3> v);
    // Per-vertex arrays: empty, or exactly vertexCount() entries; false otherwise.
    bool setNormals(std::vector<Vec3> n);
    bool setUV(std::vector<Vec2> uv);
    bool setUV2(std::vector<Vec2> uv);
    bool setColors(std::vector<Color32> c);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Grows with empty sub-meshes or drops the last ones.
    void setSubMeshCount(int n);
    // Triangles of one sub-mesh (three indices each), growing the sub-mesh count as needed. False,
    // logged, when the count is not a multiple of three, an index is not below vertexCount(), or
    // the sub-mesh index is negative.
    bool setTriangles(std::vector<std::uint16_t> indices, int subMesh = 0);
    // Takes wider indices as a combiner produces them: false, logged, when one does not fit 16 bits.
    bool setTriangles(const std::vector<int>& indices, int subMesh = 0);
    const std::vector<std::uint16_t>& triangles(int subMesh = 0) const;
    // Every sub-mesh's triangles in order.
    std::vector<std::uint16_t> allTriangles() const;

    struct BlendShape {
        std::string name;
        std::vector<Vec3> deltaVertices;
        std::vector<Vec3> deltaNormals;  // empty, or one per vertex
    };
    int blendShapeCount() const { return static_cast<int>(blendShapes_.size()); }
    // Adds a shape after the others. False, logged, when the offsets are not one per vertex (normals:
    // none or one per vertex) or the name is empty or taken.
    bool addBlendShape(std::string shapeName, std::vector<Vec3> deltaVertices,
                       std::vector<Vec3> deltaNormals = {});
    // Null outside 0 .. blendShapeCount() - 1.
    const BlendShape* blendShape(int index) const;
    // The index of the shape of that name; -1 when there is none.
    int blendShapeIndex(std::string_view shapeName) const;
    void clearBlendShapes() { blendShapes_.clear(); }
    // Writes into `out` (a mesh the caller keeps, so a warm caller allocates nothing) this mesh with the
    // shapes mixed in by weight (weights in 0..100 per shape, missing weights 0; beyond 100 extrapolates).
    // Sub-meshes, uvs and colours are copied; the shapes are not.
    void bakeBlendShapes(const std::vector<float>& weights, Mesh& out) const;

    const Bounds& bounds() const { return bounds_; }
    void recalculateBounds();
    // Replaces the bounds until the vertices change (culling boxes wider than the geometry).
    void setBounds(const Bounds& b) { bounds_ = b; }
    // Area-weighted face normals averaged per vertex.
    void recalculateNormals();
    void clear();

    // The shared built-in mesh of that name ("@box", ...; also "Cube", "Cylinder", "Capsule", "Quad",
    // "Plane"); null for any other name.
    static std::shared_ptr<const Mesh> builtin(std::string_view name);
    // Template fields: a built-in name. Unknown names answer null, logged.
    static std::shared_ptr<const Mesh> load(std::string_view name);

  private:
    std::vector<Vec3> vertices_, normals_;
    std::vector<Vec2> uv_, uv2_;
    std::vector<Color32> colors_;
    std::vector<std::vector<std::uint16_t>> subMeshes_;
    std::vector<BlendShape> blendShapes_;
    Bounds bounds_;
};

}  // namespace eng
