// One physics step with the runner (body, trigger capsule, mover) among about 300 colliders laid out
// like a stretch of track: ground boxes, barriers, trains and pickup triggers.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"

using namespace eng;

namespace {

struct Track {
    Engine engine;
    Node* runner = nullptr;
    CapsuleMover* mover = nullptr;

    Track() {
        World& w = engine.world();
        for (int i = 0; i < 300; ++i) {
            Node& n = w.create("c");
            float z = static_cast<float>(i) * 3.0f;
            auto& b = n.add<BoxCollider>();
            switch (i % 4) {
                case 0:
                    n.xform().setPosition({0, -0.5f, z}), b.size = {60, 1, 12};
                    break;  // ground
                case 1:
                    n.xform().setPosition({-20, 2, z}), b.size = {8, 4, 2};
                    break;  // barrier
                case 2:
                    n.xform().setPosition({20, 2.5f, z}), b.size = {8, 5, 30};
                    break;  // train
                default:
                    n.xform().setPosition({0, 1, z}), b.size = {1, 1, 1}, b.isTrigger = true;  // pickup
            }
        }
        Node& r = w.create("runner");
        r.add<Body>();
        auto& t = r.add<CapsuleCollider>();
        t.center = {0, 1, 0};
        t.isTrigger = true;
        mover = &r.add<CapsuleMover>();
        r.xform().setPosition({0, 0.05f, 0});
        runner = &r;
    }
};

void BM_PhysicsStepWithRunner(benchmark::State& state) {
    Track track;
    Physics& ph = Physics::of(track.engine.world());
    float z = 0;
    for (auto _ : state) {
        z += 4.4f;  // 220 units/s over a 0.02 s step
        if (z > 850) z = 0;
        track.runner->xform().setPosition({0, 0.05f, z});
        ph.step();
    }
}
BENCHMARK(BM_PhysicsStepWithRunner);

void BM_MoverMoveAmongColliders(benchmark::State& state) {
    Track track;
    for (auto _ : state) {
        if (track.runner->xform().position().z > 850) track.runner->xform().setPosition({0, 0.05f, 0});
        benchmark::DoNotOptimize(track.mover->move({0, -0.1f, 7.3f}));
    }
}
BENCHMARK(BM_MoverMoveAmongColliders);

}  // namespace
