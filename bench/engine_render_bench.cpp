// Draw-list building and software rasterising of a track-like scene: 1,000 boxes spread over a
// 600-unit corridor in front of one camera, some on a layer with a short cull distance.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/present/DrawList.h"
#include "engine/present/SoftPresenter.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace {

struct Track {
    eng::Engine engine;
    explicit Track(int boxes) {
        eng::Node& c = engine.world().create("Cam");
        c.xform().setPosition({0, 30, -50});
        c.xform().setLocalEulerAngles({18, 0, 0});
        auto& cam = c.add<eng::Camera>();
        // Applies to layer 8, where the loop below puts every fourth box.
        cam.layerCullDistances[8] = 150;
        for (int i = 0; i < boxes; ++i) {
            eng::Node& n = engine.world().create("Box");
            // Boxes cycle through x = -20, 0 and 20 while z grows by one. Past 600 the places
            // repeat: box 600 gets the position and layer of box 0, so with 1,000 boxes 400 places
            // hold two.
            n.xform().setPosition({static_cast<float>((i % 3) * 20 - 20), 2, static_cast<float>(i % 600)});
            n.xform().setLocalScale({8, 4, 12});
            n.setLayer(i % 4 == 0 ? 8 : 0);
            n.add<eng::MeshRenderer>();
        }
    }
};

void BM_DrawListBuild(benchmark::State& state) {
    Track t(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(eng::DrawList::build(t.engine.world(), 1280, 720));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawListBuild)->Arg(1000);

void BM_SoftPresent(benchmark::State& state) {
    // With 200 boxes z runs from 0 to 199, a shorter scene than the one used for list building.
    Track t(200);
    eng::SoftPresenter soft(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)) * 9 / 16);
    // Built once, outside the loop and at the presenter's own size (320 by 180 or 1280 by 720), so
    // the timing covers present alone.
    const eng::DrawList list = eng::DrawList::build(t.engine.world(), soft.width(), soft.height());
    for (auto _ : state) soft.present(list);
}
BENCHMARK(BM_SoftPresent)->Arg(320)->Arg(1280)->Unit(benchmark::kMillisecond);

}  // namespace
