// Scenery geometry costs: combining 65,534 vertices (the largest mesh a combination may make) from
// 22 sources of 2,979 vertices with two materials, and one time-for-z lookup on a curve parent
// (asked once per coin laid along a jump or jetpack curve).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "run/environment/geometry/CurveParent.h"
#include "run/environment/geometry/MeshUtil.h"

namespace {

// Builds one source mesh whose vertices fill rows of 40 in the z = 0 plane, so vertex 85 lands at
// x 5, y 2. Vertices are not shared between triangles, and the 16-bit indices limit how large a
// count may be passed.
std::shared_ptr<eng::Mesh> SourceMesh(int vertices) {
    auto m = std::make_shared<eng::Mesh>();
    std::vector<eng::Vec3> v, n;
    std::vector<eng::Vec2> uv;
    std::vector<std::uint16_t> idx;
    for (int i = 0; i < vertices; ++i) {
        v.push_back({static_cast<float>(i % 40), static_cast<float>(i / 40), 0});
        n.push_back(eng::Vec3::up());
        uv.push_back({0.5f, 0.5f});
    }
    // A remainder of one or two vertices stays in the mesh without a triangle: 2,975 vertices give
    // 991 triangles and leave two unreferenced.
    for (int i = 0; i + 2 < vertices; i += 3)
        idx.insert(idx.end(), {std::uint16_t(i), std::uint16_t(i + 1), std::uint16_t(i + 2)});
    m->setVertices(std::move(v));
    m->setNormals(std::move(n));
    m->setUV(std::move(uv));
    m->setTriangles(std::move(idx));
    return m;
}

void BM_CombineMeshes65534Vertices(benchmark::State& state) {
    eng::Engine engine;
    eng::World& world = engine.world();
    eng::Node& parent = world.create("parent");
    auto a = std::make_shared<eng::Material>(), b = std::make_shared<eng::Material>();
    std::vector<eng::MeshRenderer*> renderers;
    int total = 0;
    for (int i = 0; i < 22; ++i) {
        // Twenty-two full parts would make 65,538 vertices, four over the limit, so the last takes
        // what remains: 65,534 - 21 * 2,979 = 2,975.
        const int count = i == 21 ? 65534 - total : 2979;
        total += count;
        eng::Node& n = world.create("part", &parent);
        n.xform().setLocalPosition({0, 0, static_cast<float>(i) * 90});
        auto& r = n.add<eng::MeshRenderer>();
        r.setMesh(SourceMesh(count));
        // Neighbouring parts alternate materials, eleven parts each, so equal materials are never
        // adjacent in the input.
        r.sharedMaterials = {i % 2 ? a : b};
        renderers.push_back(&r);
    }
    // Gathered once outside the loop, so the timing covers the combination alone.
    const auto infos = NORVAK::Common::Utilities::MeshUtil::GetMeshInfos(renderers);
    for (auto _ : state) {
        auto model = NORVAK::Common::Utilities::MeshUtil::CombineMeshes(parent, infos);
        if (!model || model->Mesh->vertexCount() != 65534) state.SkipWithError("combination failed");
        benchmark::DoNotOptimize(model);
    }
    // Items are vertices, so the reported rate is vertices combined per second.
    state.SetItemsProcessed(state.iterations() * 65534);
}
BENCHMARK(BM_CombineMeshes65534Vertices)->Unit(benchmark::kMillisecond);

void BM_CurveParentTimeForLocalZ(benchmark::State& state) {
    eng::Engine engine;
    eng::World& world = engine.world();
    eng::Node& n = world.create("jump");
    CurveParent& cp = n.add<CurveParent>();
    // Pairs of curve time and local z, on the straight line z = 120 * t.
    const float points[][2] = {{0, 0}, {0.25f, 30}, {0.5f, 60}, {0.75f, 90}, {1, 120}};
    for (const auto& p : points) {
        eng::Node& c = world.create("point", &n);
        c.xform().setLocalPosition({0, p[1] * 0.1f, p[1]});
        c.add<CurvePoint>().t = p[0];
    }
    cp.GetTimeForLocalZ(1, false);  // the lookup table is built once per curve
    float z = 0;
    for (auto _ : state) {
        // The step spreads the queries over the curve: the 17th reaches 124.1 and wraps to 4.1.
        z += 7.3f;
        if (z > 120) z -= 120;
        benchmark::DoNotOptimize(cp.GetTimeForLocalZ(z, false));
    }
}
BENCHMARK(BM_CurveParentTimeForLocalZ);

// The same question answered by the plain scan, for comparison.
void BM_CurvePlainScanForZ(benchmark::State& state) {
    eng::Curve cz({eng::Keyframe{0, 0, 120, 120}, eng::Keyframe{1, 120, 120, 120}});
    float z = 0;
    for (auto _ : state) {
        z += 7.3f;
        if (z > 120) z -= 120;
        float found = 0;
        // Cost grows with z: z = 60 takes about 50,000 evaluations before t nears 0.5. If no step
        // reaches z, found stays 0.
        for (float t = 0; t <= 1; t += 0.00001f)
            if (z <= cz.evaluate(t)) {
                found = t;
                break;
            }
        benchmark::DoNotOptimize(found);
    }
}
// Reported in microseconds, while the lookup above uses the default nanoseconds; convert before
// comparing.
BENCHMARK(BM_CurvePlainScanForZ)->Unit(benchmark::kMicrosecond);

}  // namespace
