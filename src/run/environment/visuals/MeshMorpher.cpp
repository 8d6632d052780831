/*
 * Two scripts that change meshes at run time. The first copies the vertices of every key shape
 * once, then each frame turns elapsed time into a position along the shapes, blends the two
 * neighbours of that position and writes the result into a mesh of its own. Switching the script
 * on or off hands that mesh to the renderer or takes it away, so the mesh has to be built before
 * the script is enabled. The second enlarges the bounds of a mesh that several objects may share,
 * and a static map keeps it from doing so twice.
 */
#include "run/environment/visuals/MeshMorpher.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace NORVAK::Common::Visuals {

void MeshMorpher::Initialize() {
    // The first shape supplies the name, UVs, triangles and vertex count, so without it nothing is
    // built and earlier state stays.
    if (_morphTargets.empty() || !_morphTargets.front()) return;
    _morphTargetsVertices.clear();
    // A null shape still gets an empty entry, so that indices here match those in _morphTargets.
    // BuildMesh later turns such an entry away by its vertex count.
    for (const auto& m : _morphTargets)
        _morphTargetsVertices.push_back(m ? m->vertices() : std::vector<eng::Vec3>{});
    const eng::Mesh& first = *_morphTargets.front();
    _vertices = first.vertices();
    _mesh = std::make_shared<eng::Mesh>();
    _mesh->name = first.name;
    _mesh->setVertices(_vertices);
    _mesh->setUV(first.uv());
    _mesh->setTriangles(first.allTriangles());
}

void MeshMorpher::onEnable() {
    if (_targetMeshFilter) _targetMeshFilter->setMesh(_mesh);
    if (_wrapMode == WrapMode::Once) _animTime = 0.0f;
}

void MeshMorpher::onDisable() {
    if (_targetMeshFilter) _targetMeshFilter->setMesh(nullptr);
}

void MeshMorpher::Reset() {
    _animTime = 0.0f;
    SetMorph(0.0f);
}

void MeshMorpher::SetMorph(float t) {
    int n = ShapeCount();
    if (n == 0) return;
    // Stopping at n - 2 leaves a right-hand neighbour. With 3 shapes, t = 1.25 blends shapes 1 and
    // 2 by 0.25, and t = 2 gives i = 1, f = 1, which is exactly shape 2. A single shape is blended
    // with itself.
    int i = std::clamp(static_cast<int>(std::floor(t)), 0, std::max(0, n - 2));
    float f = std::clamp(t - static_cast<float>(i), 0.0f, 1.0f);
    BuildMesh(i, std::min(i + 1, n - 1), f);
}

void MeshMorpher::BuildMesh(int idx1, int idx2, float t) {
    // Covers a call made before the setup, or after the list changed its length.
    if (_morphTargetsVertices.size() != _morphTargets.size() || !_mesh) Initialize();
    int n = static_cast<int>(_morphTargetsVertices.size());
    if (idx1 < 0 || idx2 < 0 || idx1 >= n || idx2 >= n) return;
    const auto& a = _morphTargetsVertices[static_cast<size_t>(idx1)];
    const auto& b = _morphTargetsVertices[static_cast<size_t>(idx2)];
    // A key shape with another vertex count would read past its end; such a shape is left out.
    if (a.size() != _vertices.size() || b.size() != _vertices.size()) return;
    // Blends from the stored copies, not from the last result, so rounding errors do not build up
    // over the frames.
    for (size_t v = 0; v < _vertices.size(); ++v) _vertices[v] = a[v] + (b[v] - a[v]) * t;
    _mesh->setVertices(_vertices);
}

float MeshMorpher::WrapPosition(float animTime, int shapeCount, WrapMode mode) {
    // Positions count in shapes, so 3 shapes span 0 to 2. In Once mode a time of 2.5 stays at 2;
    // modes without a case of their own repeat.
    float last = static_cast<float>(shapeCount - 1);
    if (last <= 0.0f) return 0.0f;
    switch (mode) {
        case WrapMode::PingPong:
            return eng::mathf::pingPong(animTime, last);
        case WrapMode::Once:
            return std::clamp(animTime, 0.0f, last);
        default:
            return eng::mathf::repeat(animTime, last);
    }
}

void MeshMorpher::update() {
    int n = ShapeCount();
    if (n == 0) return;
    if (!DeviceInfo::Instance().IsDeviceCapablePerformance(_minPerformanceLevel)) return;
    if (!_animate) return;
    float shown = _animTime;
    if (_animationType == AnimationType::Auto) {
        // A zero loop duration would make the time infinite; it shows the first shape instead.
        if (_loopDuration > 0.0f) _animTime += eng::Time::delta() * static_cast<float>(n - 1) / _loopDuration;
        shown = WrapPosition(_animTime, n, _wrapMode);
    }
    SetMorph(shown);
}

}  // namespace NORVAK::Common::Visuals

void GrowMeshBounds::ClearGrown() {
    grownMeshes.clear();
}

void GrowMeshBounds::awake() {
    auto* r = node().get<eng::MeshRenderer>();
    if (!r || !r->sharedMesh) return;
    const eng::Mesh* key = r->sharedMesh.get();
    // Kept weakly: a mesh freed since must not make a new one at its address count as grown.
    if (auto it = grownMeshes.find(key); it != grownMeshes.end() && !it->second.expired()) {
        eng::Log::info(key->name + " allready grown.");
        return;
    }
    // The shared mesh itself grows, so every object drawing it culls with the larger box.
    const auto mesh = std::const_pointer_cast<eng::Mesh>(r->sharedMesh);
    // Growth starts from recomputed bounds, so growing the same mesh again after ClearGrown does
    // not multiply the factor.
    mesh->recalculateBounds();
    const eng::Bounds b = mesh->bounds();
    mesh->setBounds(eng::Bounds::fromCenterSize(b.center, b.extents * growFactor));
    grownMeshes[key] = r->sharedMesh;
}
