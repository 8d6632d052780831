// Pool spawn/despawn pairs with 10,000 live instances over 200 templates, and one frame of 1,000
// running timers. Heap allocations during the timed loop are counted and reported per iteration.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "framework/events/Timer.h"
#include "framework/pools/PoolManager.h"
#include "support/AllocCounter.h"

using namespace NORVAK::Components::Utilities;

// Each timed pair takes an instance from one template's pool and gives it straight back, so the
// number of live instances is the same after every iteration and the cost does not drift with the
// run length.
static void BM_PoolSpawnDespawnPair(benchmark::State& state) {
    eng::Log::setSink([](eng::LogLevel, std::string_view) {});
    PoolManager::ResetForTests();
    eng::Engine engine;
    std::vector<eng::Node*> templates;
    for (int i = 0; i < 200; ++i) {
        eng::Node& t = engine.world().create("T" + std::to_string(i));
        t.activate(false);
        templates.push_back(&t);
        // Set before the first Spawn from this template, so preloading adds no instances beyond
        // those spawned below.
        PoolManager::GetPrefabPool(t).preloadAmount = 0;
    }
    std::vector<eng::Node*> live;
    // 10,000 instances over 200 templates leave 50 live in each pool.
    for (int i = 0; i < 10000; ++i)
        live.push_back(PoolManager::Spawn(*templates[static_cast<std::size_t>(i % 200)]));
    // One idle instance per template, so every spawn below is served from the idle list.
    for (int i = 0; i < 200; ++i)
        PoolManager::Despawn(*PoolManager::Spawn(*templates[static_cast<std::size_t>(i)]));
    // Lets work that the setup left for later frames finish before the allocation count is read.
    engine.runFrames(3);
    std::size_t k = 0;
    long before = bench::allocationCount();
    for (auto _ : state) {
        // Walks the templates in turn, so consecutive pairs hit different pools. A template comes
        // round again after 200 iterations, and its instance is idle again by then.
        eng::Node* n = PoolManager::Spawn(*templates[k % 200]);
        PoolManager::Despawn(*n);
        ++k;
    }
    state.counters["allocs_per_pair"] = benchmark::Counter(
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations()));
    // The pools are cleared while the engine still exists; as a local, it is destroyed only when
    // the function returns.
    PoolManager::ResetForTests();
    eng::Log::setSink({});
}
BENCHMARK(BM_PoolSpawnDespawnPair);

// Measures timers that run but do not fire: an interval of 1e9 is far beyond what frames of 1/60
// add up to here. The vector is declared after the engine, so the timers are destroyed first.
static void BM_ThousandTimersOneFrame(benchmark::State& state) {
    eng::Log::setSink([](eng::LogLevel, std::string_view) {});
    eng::Engine engine;
    std::vector<std::unique_ptr<Tovrik::Common::Timer>> timers;
    int fired = 0;
    for (int i = 0; i < 1000; ++i) {
        timers.push_back(std::make_unique<Tovrik::Common::Timer>(1e9f, false));
        timers.back()->intervalElapsed.subscribe([&] { ++fired; });
        timers.back()->Start();
    }
    // One untimed frame takes any first-frame work out of the measurement.
    engine.runFrame(1.0 / 60);
    for (auto _ : state) engine.runFrame(1.0 / 60);
    benchmark::DoNotOptimize(fired);
    eng::Log::setSink({});
}
BENCHMARK(BM_ThousandTimersOneFrame);
