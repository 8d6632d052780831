// Physics with the runner (body, trigger capsule, mover) among colliders laid out like a stretch of
// track (ground boxes, barriers, trains and pickup triggers): a step, a mover move, a pose sync.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "support/AllocCounter.h"

using namespace eng;

namespace {

struct Track {
    Engine engine;
    Node* runner = nullptr;
    CapsuleMover* mover = nullptr;

    explicit Track(int colliders = 300) {
        World& w = engine.world();
        for (int i = 0; i < colliders; ++i) {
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

// The runner's downward ray each step (ground tag, train jumps) into a list it keeps: the cast, the
// sync it asks for and the hits, with the allocations per cast (none once the list has grown).
void BM_RaycastDownIntoKeptList(benchmark::State& state) {
    Track track;
    Physics& ph = Physics::of(track.engine.world());
    std::vector<RaycastHit> hits;
    float z = 0;
    ph.raycastAll({0, 0.55f, z}, {0, -1, 0}, hits);
    const long before = bench::threadAllocationCount();
    for (auto _ : state) {
        z += 4.4f;
        if (z > 850) z = 0;
        ph.raycastAll({0, 0.55f, z}, {0, -1, 0}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["allocs_per_cast"] = static_cast<double>(bench::threadAllocationCount() - before) /
                                        static_cast<double>(state.iterations());
}
BENCHMARK(BM_RaycastDownIntoKeptList);

// Moves the runner down the track once per iteration, then asks physics to catch up, and reports how
// many proxies each catch-up rebuilt.
template <typename CatchUp>
void moveRunnerEachIteration(benchmark::State& state, Track& track, Physics& ph, const char* counter,
                             CatchUp catchUp) {
    const std::uint64_t before = ph.proxiesRebuilt();
    float z = 0;
    for (auto _ : state) {
        z += 4.4f;
        if (z > 850) z = 0;
        track.runner->xform().setPosition({0, 0.05f, z});
        catchUp();
    }
    state.counters[counter] =
        static_cast<double>(ph.proxiesRebuilt() - before) / static_cast<double>(state.iterations());
}

// One pose sync when only the runner moved, among a growing number of standing colliders: a frame
// asks for several (every mover move, every step), so it should not grow with the track.
void BM_PhysicsSyncAmongStandingColliders(benchmark::State& state) {
    Track track(static_cast<int>(state.range(0)));
    Physics& ph = Physics::of(track.engine.world());
    ph.syncTransforms();
    moveRunnerEachIteration(state, track, ph, "proxies_rebuilt_per_sync", [&ph] { ph.syncTransforms(); });
}
BENCHMARK(BM_PhysicsSyncAmongStandingColliders)->Arg(300)->Arg(3000);

// A physics step when the track's colliders sit under route chunks that carry a Body (as the game's
// do) and only the runner moves: idle body colliders should cost about what standing ones do.
// Route chunks of idle body colliders (coins) around the runner; with `trains`, one standing box (a
// train without a body) also moves every step.
Node* buildIdleBodyChunks(Track& track, int colliders, bool trains) {
    World& w = track.engine.world();
    Node* chunk = nullptr;
    for (int i = 0; i < colliders; ++i) {
        if (i % 30 == 0) {
            chunk = &w.create("chunk");
            chunk->add<Body>();
            chunk->xform().setPosition({0, 0, static_cast<float>(i) * 3.0f});
        }
        Node& n = w.create("coin", chunk);
        n.xform().setLocalPosition(
            {static_cast<float>(i % 3) * 2.0f - 2.0f, 1, static_cast<float>(i % 30) * 3.0f});
        auto& c = n.add<SphereCollider>();
        c.isTrigger = true;
    }
    if (!trains) return nullptr;
    Node& train = w.create("train");
    train.add<BoxCollider>().size = {3, 4, 30};
    train.xform().setPosition({2, 2, 40});
    return &train;
}

void BM_PhysicsStepAmongIdleBodyChunks(benchmark::State& state) {
    Track track(0);
    buildIdleBodyChunks(track, static_cast<int>(state.range(0)), false);
    Physics& ph = Physics::of(track.engine.world());
    ph.step();
    moveRunnerEachIteration(state, track, ph, "proxies_rebuilt_per_step", [&ph] { ph.step(); });
}
BENCHMARK(BM_PhysicsStepAmongIdleBodyChunks)->Arg(300)->Arg(3000);

// The same with a standing collider that changes every step: only the pairs near it are worked out
// again, so the step should cost about what it does without it.
void BM_PhysicsStepAmongIdleBodyChunksWithAMovingTrain(benchmark::State& state) {
    Track track(0);
    Node* train = buildIdleBodyChunks(track, static_cast<int>(state.range(0)), true);
    Physics& ph = Physics::of(track.engine.world());
    ph.step();
    float z = 40;
    moveRunnerEachIteration(state, track, ph, "proxies_rebuilt_per_step", [&] {
        z = z > 800 ? 40 : z + 1.5f;
        train->xform().setPosition({2, 2, z});
        ph.step();
    });
}
BENCHMARK(BM_PhysicsStepAmongIdleBodyChunksWithAMovingTrain)->Arg(300)->Arg(3000);

}  // namespace
