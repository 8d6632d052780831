/*
 * Stores mesh geometry, checks it as it is set, derives bounds and normals from it, bakes blend
 * shapes and supplies the built-in shapes. The vertex list governs the rest: attributes are either
 * empty or as long as it, and triangle indices must lie inside it, so vertices are set first. A
 * setter that refuses its input logs it, returns false and leaves the mesh as it was. Built-in
 * shapes are assembled in a small builder that feeds these same setters, and lookup by name ends
 * either there or in a model's mesh.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Model.h"

namespace eng {

namespace {

// An empty list is accepted and removes the attribute. On a mismatch `dst` keeps its old content.
template <typename T>
bool perVertex(std::vector<T>& dst, std::vector<T>&& src, std::size_t count, const char* what) {
    if (!src.empty() && src.size() != count) {
        Log::error(std::string("Mesh: ") + what + " count does not match the vertex count");
        return false;
    }
    dst = std::move(src);
    return true;
}

// Collects vertices with their normal and uv in step, so the three lists have equal length and one
// index serves them all.
struct Builder {
    std::vector<Vec3> v, n;
    std::vector<Vec2> uv;
    std::vector<std::uint16_t> idx;

    std::uint16_t add(Vec3 p, Vec3 normal, Vec2 t) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(t);
        return static_cast<std::uint16_t>(v.size() - 1);
    }
    // Splits the quad along the a-c diagonal. The corners must be given in order around the edge,
    // or the two triangles would overlap.
    void quad(std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
        idx.insert(idx.end(), {a, b, c, a, c, d});
    }
    // Vertices go in first because the other setters check against their count. The lists are
    // moved out, so a builder makes one mesh.
    std::shared_ptr<const Mesh> build(std::string name) {
        auto m = std::make_shared<Mesh>();
        m->name = std::move(name);
        m->setVertices(std::move(v));
        m->setNormals(std::move(n));
        m->setUV(std::move(uv));
        m->setTriangles(std::move(idx));
        return m;
    }
};

// Corners are not shared between faces, since each face needs its own normal and uv: 6 faces of 4
// give 24 vertices and 36 indices.
std::shared_ptr<const Mesh> makeBox() {
    Builder b;
    // Each face: its normal and two in-plane axes, so the corners come out in a consistent order.
    const Vec3 faces[6][3] = {{{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
                              {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
                              {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}};
    for (const auto& f : faces) {
        // The face centre lies half a unit along the normal and the half axes span the face, which
        // gives a cube of side 1 around the origin.
        const Vec3 c = f[0] * 0.5f, u = f[1] * 0.5f, w = f[2] * 0.5f;
        const auto a = b.add(c - u - w, f[0], {0, 0});
        const auto p = b.add(c + u - w, f[0], {1, 0});
        const auto q = b.add(c + u + w, f[0], {1, 1});
        const auto r = b.add(c - u + w, f[0], {0, 1});
        b.quad(a, p, q, r);
    }
    return b.build("@box");
}

// Radius 0.5 around the y axis from y0 to y1, with flat caps or (capsule) hemispheres.
std::shared_ptr<const Mesh> makeRound(bool capsule) {
    constexpr int kSeg = 20, kRings = 6;
    const float r = 0.5f;
    // Both shapes are 2 units tall: the cylinder runs from -1 to 1, while the capsule's straight
    // part runs from -0.5 to 0.5 and its hemispheres add the radius of 0.5 at either end.
    const float y0 = capsule ? -0.5f : -1.0f, y1 = capsule ? 0.5f : 1.0f;
    Builder b;
    // Unit direction of segment i around the y axis. With 20 segments, i = 5 is a quarter turn and
    // points along +z; i = 20 comes back to the start, so i + 1 needs no wrapping.
    auto dir = [](int i) {
        const float a = static_cast<float>(i) / kSeg * 2.0f * mathf::PI;
        return Vec3{mathf::cos(a), 0.0f, mathf::sin(a)};
    };
    // Segments do not share vertices, so the last one can end at u = 1 where the first starts at u
    // = 0. With shared seam vertices the texture would run backwards across that segment.
    for (int i = 0; i < kSeg; ++i) {
        const Vec3 d0 = dir(i), d1 = dir(i + 1);
        const float u0 = static_cast<float>(i) / kSeg, u1 = static_cast<float>(i + 1) / kSeg;
        const auto a = b.add(d0 * r + Vec3{0, y0, 0}, d0, {u0, 0});
        const auto c = b.add(d1 * r + Vec3{0, y0, 0}, d1, {u1, 0});
        const auto e = b.add(d1 * r + Vec3{0, y1, 0}, d1, {u1, 1});
        const auto g = b.add(d0 * r + Vec3{0, y1, 0}, d0, {u0, 1});
        b.quad(a, c, e, g);
    }
    if (!capsule) {
        // The caps add their own rim vertices, because the side's normals point outwards and not
        // along y. Their uv maps the disc to a circle of radius 0.5 around the middle of the
        // texture.
        for (int s = 0; s < 2; ++s) {
            const float y = s ? y1 : y0;
            const Vec3 n{0, s ? 1.0f : -1.0f, 0};
            const auto centre = b.add({0, y, 0}, n, {0.5f, 0.5f});
            for (int i = 0; i < kSeg; ++i) {
                const Vec3 d0 = dir(i), d1 = dir(i + 1);
                const auto p = b.add(d0 * r + Vec3{0, y, 0}, n, {0.5f + d0.x * 0.5f, 0.5f + d0.z * 0.5f});
                const auto q = b.add(d1 * r + Vec3{0, y, 0}, n, {0.5f + d1.x * 0.5f, 0.5f + d1.z * 0.5f});
                b.idx.insert(b.idx.end(), {centre, p, q});
            }
        }
        return b.build("@cylinder");
    }
    for (int s = 0; s < 2; ++s) {
        const float sign = s ? 1.0f : -1.0f, base = s ? y1 : y0;
        for (int k = 0; k < kRings; ++k) {
            // The angle climbs from 0 at the rim to 90 degrees at the pole, 15 degrees a ring. At
            // the rim the normal is horizontal and equals the side's, so shading runs on smoothly.
            // In the last ring the two upper corners meet at the pole and one triangle of each
            // quad has practically no area.
            const float a0 = static_cast<float>(k) / kRings * 0.5f * mathf::PI;
            const float a1 = static_cast<float>(k + 1) / kRings * 0.5f * mathf::PI;
            for (int i = 0; i < kSeg; ++i) {
                auto at = [&](int seg, float a) {
                    const Vec3 n = dir(seg) * mathf::cos(a) + Vec3{0, sign * mathf::sin(a), 0};
                    return b.add(n * r + Vec3{0, base, 0}, n, {static_cast<float>(seg) / kSeg, 0.5f});
                };
                b.quad(at(i, a0), at(i + 1, a0), at(i + 1, a1), at(i, a1));
            }
        }
    }
    return b.build("@capsule");
}

std::shared_ptr<const Mesh> makeQuad(bool plane) {
    Builder b;
    if (plane) {
        const Vec3 n = Vec3::up();
        // C++ leaves the order of these add calls open. Each returns the index of its own corner,
        // so the quad comes out the same and just the vertex numbering may differ.
        b.quad(b.add({-0.5f, 0, -0.5f}, n, {0, 0}), b.add({-0.5f, 0, 0.5f}, n, {0, 1}),
               b.add({0.5f, 0, 0.5f}, n, {1, 1}), b.add({0.5f, 0, -0.5f}, n, {1, 0}));
        return b.build("@plane");
    }
    const Vec3 n = Vec3::back();
    b.quad(b.add({-0.5f, -0.5f, 0}, n, {0, 0}), b.add({-0.5f, 0.5f, 0}, n, {0, 1}),
           b.add({0.5f, 0.5f, 0}, n, {1, 1}), b.add({0.5f, -0.5f, 0}, n, {1, 0}));
    return b.build("@quad");
}

}  // namespace

// Replaces the positions. Triangles are kept, so a list too short for their indices is refused; to
// shrink a mesh below them, call clear() first or set smaller triangles. Attributes and blend
// shapes of another length are dropped, while those of the same length stay, even if the new
// points mean something else.
bool Mesh::setVertices(std::vector<Vec3> v) {
    if (v.size() > static_cast<std::size_t>(kMaxVertices)) {
        Log::error("Mesh '" + name + "': " + std::to_string(v.size()) + " vertices, more than " +
                   std::to_string(kMaxVertices) + " fit 16-bit indices");
        return false;
    }
    for (const auto& sub : subMeshes_)
        for (std::uint16_t i : sub)
            if (i >= v.size()) {
                Log::error("Mesh '" + name + "': fewer vertices than the triangles use");
                return false;
            }
    vertices_ = std::move(v);
    const std::size_t n = vertices_.size();
    if (normals_.size() != n) normals_.clear();
    if (uv_.size() != n) uv_.clear();
    if (uv2_.size() != n) uv2_.clear();
    if (colors_.size() != n) colors_.clear();
    std::erase_if(blendShapes_, [n](const BlendShape& b) { return b.deltaVertices.size() != n; });
    recalculateBounds();
    return true;
}

// Names must be unique because lookup by name returns the first match. Normal deltas may be left
// out, but if given need one per vertex: baking indexes both lists without checking.
bool Mesh::addBlendShape(std::string shapeName, std::vector<Vec3> deltaVertices,
                         std::vector<Vec3> deltaNormals) {
    if (shapeName.empty() || blendShapeIndex(shapeName) >= 0) {
        Log::error("Mesh '" + name + "': blend shape name '" + shapeName + "' is empty or taken");
        return false;
    }
    if (deltaVertices.size() != vertices_.size() ||
        (!deltaNormals.empty() && deltaNormals.size() != vertices_.size())) {
        Log::error("Mesh '" + name + "': blend shape '" + shapeName + "' does not match the vertex count");
        return false;
    }
    blendShapes_.push_back({std::move(shapeName), std::move(deltaVertices), std::move(deltaNormals)});
    return true;
}

const Mesh::BlendShape* Mesh::blendShape(int index) const {
    if (index < 0 || index >= blendShapeCount()) return nullptr;
    return &blendShapes_[static_cast<std::size_t>(index)];
}

int Mesh::blendShapeIndex(std::string_view shapeName) const {
    for (std::size_t i = 0; i < blendShapes_.size(); ++i)
        if (blendShapes_[i].name == shapeName) return static_cast<int>(i);
    return -1;
}

// Writes a copy of this mesh with the weighted shapes added into `out`, which must be a different
// mesh. Copying by assign lets `out` keep its storage from one bake to the next.
void Mesh::bakeBlendShapes(const std::vector<float>& weights, Mesh& out) const {
    out.name = name;
    out.vertices_.assign(vertices_.begin(), vertices_.end());
    out.normals_.assign(normals_.begin(), normals_.end());
    out.uv_.assign(uv_.begin(), uv_.end());
    out.uv2_.assign(uv2_.begin(), uv2_.end());
    out.colors_.assign(colors_.begin(), colors_.end());
    out.subMeshes_.resize(subMeshes_.size());
    for (std::size_t s = 0; s < subMeshes_.size(); ++s)
        out.subMeshes_[s].assign(subMeshes_[s].begin(), subMeshes_[s].end());
    // The shapes are already baked in, so `out` carries none that could be applied twice.
    out.blendShapes_.clear();
    bool normalsMoved = false;
    // Shapes without a weight count as 0, and surplus weights are ignored.
    const std::size_t shapes = std::min(weights.size(), blendShapes_.size());
    for (std::size_t k = 0; k < shapes; ++k) {
        // Weights are percentages and are not clamped: 50 moves a vertex with delta (0, 2, 0) by
        // (0, 1, 0), and 150 moves it by (0, 3, 0).
        const float w = weights[k] / 100.0f;
        if (w == 0.0f) continue;
        const BlendShape& b = blendShapes_[k];
        for (std::size_t i = 0; i < out.vertices_.size(); ++i) out.vertices_[i] += b.deltaVertices[i] * w;
        if (!b.deltaNormals.empty() && !out.normals_.empty()) {
            for (std::size_t i = 0; i < out.normals_.size(); ++i) out.normals_[i] += b.deltaNormals[i] * w;
            normalsMoved = true;
        }
    }
    // Normalising waits until the deltas of all shapes are summed; doing it after each shape would
    // make the result depend on their order.
    if (normalsMoved)
        for (Vec3& n : out.normals_) n = n.normalized();
    out.recalculateBounds();
}

bool Mesh::setNormals(std::vector<Vec3> n) {
    return perVertex(normals_, std::move(n), vertices_.size(), "normal");
}
bool Mesh::setUV(std::vector<Vec2> uv) {
    return perVertex(uv_, std::move(uv), vertices_.size(), "uv");
}
bool Mesh::setUV2(std::vector<Vec2> uv) {
    return perVertex(uv2_, std::move(uv), vertices_.size(), "uv2");
}
bool Mesh::setColors(std::vector<Color32> c) {
    return perVertex(colors_, std::move(c), vertices_.size(), "colour");
}

// Shrinking discards the triangles of the sub-meshes cut off; added ones start empty. A negative
// count is taken as 0.
void Mesh::setSubMeshCount(int n) {
    subMeshes_.resize(static_cast<std::size_t>(std::max(0, n)));
}

// Replaces one sub-mesh's indices after checking the whole list. A sub-mesh index past the end
// grows the list: index 2 on a mesh without sub-meshes makes three, the first two empty.
bool Mesh::setTriangles(std::vector<std::uint16_t> indices, int subMesh) {
    if (subMesh < 0 || indices.size() % 3 != 0) {
        Log::error("Mesh '" + name + "': triangles need a sub-mesh index >= 0 and whole triangles");
        return false;
    }
    for (std::uint16_t i : indices)
        if (i >= vertices_.size()) {
            Log::error("Mesh '" + name + "': triangle index " + std::to_string(i) + " out of range");
            return false;
        }
    if (static_cast<std::size_t>(subMesh) >= subMeshes_.size()) subMeshes_.resize(subMesh + 1);
    subMeshes_[subMesh] = std::move(indices);
    return true;
}

// Checks the range before narrowing, as a cast would wrap 65536 to 0 and pass as a valid index.
// The 16-bit overload then does the remaining checks.
bool Mesh::setTriangles(const std::vector<int>& indices, int subMesh) {
    std::vector<std::uint16_t> narrow;
    narrow.reserve(indices.size());
    for (int i : indices) {
        if (i < 0 || i > kMaxVertices - 1) {
            Log::error("Mesh '" + name + "': index " + std::to_string(i) + " does not fit 16 bits");
            return false;
        }
        narrow.push_back(static_cast<std::uint16_t>(i));
    }
    return setTriangles(std::move(narrow), subMesh);
}

// Answers a shared empty list for an unknown sub-mesh. The reference points into the mesh, so
// changing the number of sub-meshes can invalidate it.
const std::vector<std::uint16_t>& Mesh::triangles(int subMesh) const {
    static const std::vector<std::uint16_t> none;
    if (subMesh < 0 || static_cast<std::size_t>(subMesh) >= subMeshes_.size()) return none;
    return subMeshes_[subMesh];
}

std::vector<std::uint16_t> Mesh::allTriangles() const {
    std::vector<std::uint16_t> out;
    for (const auto& s : subMeshes_) out.insert(out.end(), s.begin(), s.end());
    return out;
}

void Mesh::recalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starts from the first vertex and not from zero, which would pull the origin into the box of
    // a mesh that lies away from it.
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (const Vec3& p : vertices_) lo = Vec3::min(lo, p), hi = Vec3::max(hi, p);
    bounds_ = Bounds::fromMinMax(lo, hi);
}

void Mesh::recalculateNormals() {
    std::vector<Vec3> n(vertices_.size(), Vec3::zero());
    for (const auto& sub : subMeshes_)
        for (std::size_t t = 0; t + 2 < sub.size(); t += 3) {
            const Vec3 a = vertices_[sub[t]], b = vertices_[sub[t + 1]], c = vertices_[sub[t + 2]];
            // The cross product is left unnormalised: its length is twice the triangle's area, so
            // larger triangles weigh more in the normal of a shared vertex. Its direction follows
            // the index order.
            const Vec3 f = Vec3::cross(b - a, c - a);
            for (int k = 0; k < 3; ++k) n[sub[t + k]] += f;
        }
    for (Vec3& v : n) v = v.normalized();
    normals_ = std::move(n);
}

void Mesh::clear() {
    vertices_.clear();
    normals_.clear();
    uv_.clear();
    uv2_.clear();
    colors_.clear();
    subMeshes_.clear();
    blendShapes_.clear();
    bounds_ = {};
}

std::shared_ptr<const Mesh> Mesh::builtin(std::string_view name) {
    // Built once, at the first call, all shapes together. Both names of a shape hold the same
    // instance, so "@box" and "Cube" compare equal as pointers.
    static const std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> meshes = [] {
        std::map<std::string, std::shared_ptr<const Mesh>, std::less<>> m;
        m["@box"] = m["Cube"] = makeBox();
        m["@cylinder"] = m["Cylinder"] = makeRound(false);
        m["@capsule"] = m["Capsule"] = makeRound(true);
        m["@quad"] = m["Quad"] = makeQuad(false);
        m["@plane"] = m["Plane"] = makeQuad(true);
        return m;
    }();
    auto it = meshes.find(name);
    return it == meshes.end() ? nullptr : it->second;
}

// Unlike builtin(), which answers null silently, this logs a name it cannot find.
std::shared_ptr<const Mesh> Mesh::load(std::string_view name) {
    // A model's mesh by reference ("Models/Runner#Head"), as a renderer's mesh name takes it.
    if (Model::isReference(name)) {
        if (const Model::ModelMesh* m = Model::resolve(name); m && m->mesh) return m->mesh;
        Log::error("Mesh '" + std::string(name) + "' not found in its model");
        return nullptr;
    }
    auto m = builtin(name);
    if (!m)
        Log::error("Mesh '" + std::string(name) +
                   "' not found (built-in meshes: @box, @cylinder, @capsule, @quad, @plane)");
    return m;
}

}  // namespace eng
