// Route content work: the builder worker spawning, building, activating and tearing down pooled
// chunks (chunks per second of worker budget), and activating then deactivating a 4-block chunk with
// 100 track objects. Heap allocations per pass are counted.
#include <benchmark/benchmark.h>

#include "support/AllocCounter.h"
#include "support/FreshStart.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "framework/pools/PoolManager.h"
#include "run/environment/AssetManager.h"
#include "run/routes/RoutePrefabs.h"
#include "run/routes/RouteTypes.h"
#include "run/routes/builders/RouteBuilder.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/track/TrackObject.h"

namespace {

using namespace NORVAK::Velmor::Routes;
using NORVAK::Components::Utilities::PoolManager;
using NORVAK::Velmor::Level::EnvironmentBaseKind;
using NORVAK::Velmor::Level::EnvironmentKind;

struct RouteScene {
    bench::FreshProcess fresh;  // first: before the engine is made
    eng::Engine engine;
    eng::World& world = engine.world();
    eng::Node* chunkTemplate = nullptr;
    Builders::RouteBuilder builder;

    explicit RouteScene(int trackObjects) {
        RouteTypes::Register();
        eng::Node& tpl = world.create("BenchChunk");
        tpl.activate(false);
        tpl.add<RouteChunk>().SetBlockCount(4);
        for (int i = 0; i < trackObjects; ++i) {
            eng::Node& obj = world.create("Obstacle", &tpl);
            obj.xform().setLocalPosition({0, 0, static_cast<float>(i * 3)});
            obj.add<TrackObject>();
        }
        chunkTemplate = &tpl;
        eng::Node& base = world.create("Tracks3");
        base.activate(false);
        AssetManager::Instance().SetEnvironmentBaseModel({EnvironmentBaseKind::Tracks3, 2}, base);
    }
    ~RouteScene() {
        world.destroyAll();
        PoolManager::ResetForTests();
    }

    RouteChunk& spawnChunk(float z) {
        eng::Node* n = PoolManager::Spawn(*chunkTemplate);
        n->xform().setPosition({0, 0, z});
        RouteChunk& c = *n->get<RouteChunk>();
        c.Initialize(&builder, nullptr, chunkTemplate->get<RouteChunk>());
        return c;
    }
};

eng::Routine despawnAfter(RouteChunk& chunk) {
    co_yield chunk.DeactivateTrackObjects();
    co_yield chunk.Destruct();
    PoolManager::Despawn(chunk.node());
}

// One chunk per pass: spawned from its pool, built, its activation worked off by the worker within
// its 2 ms frames, then deactivated and torn down as despawn work.
void BM_WorkerSpawnBuildActivateDespawn(benchmark::State& state) {
    RouteScene scene(20);
    auto& worker = scene.builder.GetWorker();
    long allocs = 0;
    for (auto _ : state) {
        const long before = bench::allocationCount();
        RouteChunk& chunk = scene.spawnChunk(5000);
        chunk.Build(EnvironmentKind::FillersLow(), EnvironmentKind::FillersLow());
        worker.EnqueueSpawnWork(chunk, chunk.ActivateTrackObjectsASync(), false);
        while (worker.SpawnQueueCount() > 0) worker.UpdateWorker(0, -100000);
        worker.EnqueueDespawnWork(chunk, despawnAfter(chunk), false);
        while (worker.DespawnQueueCount() > 0) worker.UpdateWorker(0, -100000);
        allocs += bench::allocationCount() - before;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["allocs/chunk"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
}
BENCHMARK(BM_WorkerSpawnBuildActivateDespawn);

// Activating and deactivating every track object of a 4-block chunk with 100 of them, step by step.
void BM_ActivateFourBlockChunk100TrackObjects(benchmark::State& state) {
    RouteScene scene(100);
    RouteChunk& chunk = scene.spawnChunk(0);
    long allocs = 0;
    for (auto _ : state) {
        const long before = bench::allocationCount();
        eng::Routine on = chunk.ActivateTrackObjectsASync();
        while (on.step()) {
        }
        eng::Routine off = chunk.DeactivateTrackObjects();
        while (off.step()) {
        }
        allocs += bench::allocationCount() - before;
    }
    state.SetItemsProcessed(state.iterations() * 100);
    state.counters["allocs/pass"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
}
BENCHMARK(BM_ActivateFourBlockChunk100TrackObjects);

}  // namespace
