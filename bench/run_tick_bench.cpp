// One logic tick of the run controller with ~50 registered run objects and active modifiers, and a
// real-time race frame that catches up ten 50 ms ticks. Heap allocations per pass are counted; the
// median and p99 are over the passes (ticks or frames) themselves.
#include <benchmark/benchmark.h>

#include "support/AllocCounter.h"
#include "velmor_source_dir.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "run/character/Character.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/character/states/RunningState.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "run/control/PvpBehaviour.h"
#include "run/control/PvpDirector.h"
#include "run/control/RunScene.h"

namespace {

struct Busy : PvpBehaviour {
    void LogicHeaderUpdate(int n) override { acc += n; }
    void LogicUpdate(int n) override { acc += n * 3; }
    void LogicLateUpdate(int n) override { acc ^= n; }
    void RenderUpdate(float dt) override { acc += static_cast<long>(dt * 1000.0f); }
    long acc = 0;
};

struct Scene {
    Scene() {
        // The shipped content and types, named here: run alone, the benchmark measures what it
        // measures after the headless-run benchmarks (which leave both in place for the process).
        eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
        velmor_app::RegisterGameTypes();
        PvpBehaviour::Time::reset();
        eng::World& world = engine.world();
        director = &world.create("PvpDirector").add<PvpDirector>();
        game = &RunScene::AddController(world.create("Game"), 42);
        for (int i = 0; i < 49; ++i) world.create("Busy").add<Busy>();
        frame(1.0f / 60.0f);
        game->StartNewRun(GameType::Normal);
        for (int i = 0; i < 300 && game->GetCharacterState() == nullptr; ++i) frame(1.0f / 60.0f);
        game->SetCharacterState(game->Running());
        CharacterModifierCollection& m = *game->Modifiers();
        m.Add(m.CoinMagnet());
        m.Add(m.DoubleCoins());
    }
    ~Scene() { eng::Resources::setContentRoot(""); }
    // One engine frame: physics steps, input, starts, the director's pass, routines, destroys.
    void frame(float dt) { engine.runFrame(dt); }
    eng::Engine engine;
    PvpDirector* director = nullptr;
    Game* game = nullptr;
};

// Per-pass times, kept in place so the measurement itself allocates nothing while it runs.
struct PassTimes {
    PassTimes() { us.reserve(1 << 20); }
    void add(std::chrono::steady_clock::time_point t0, std::chrono::steady_clock::time_point t1) {
        if (us.size() < us.capacity())
            us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    double percentile(double p) const {
        std::vector<double> s = us;
        std::sort(s.begin(), s.end());
        return s.empty() ? 0.0 : s[static_cast<std::size_t>(p * static_cast<double>(s.size() - 1))];
    }
    void report(benchmark::State& state) const {
        state.counters["median_us"] = percentile(0.5);
        state.counters["p99_us"] = percentile(0.99);
    }
    std::vector<double> us;
};

void BM_GameLogicTick(benchmark::State& state) {
    Scene scene;
    PassTimes times;
    long allocations = 0;
    long passes = 0;
    for (auto _ : state) {
        const long before = bench::allocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        scene.frame(1.0f / 60.0f);
        times.add(t0, std::chrono::steady_clock::now());
        allocations += bench::allocationCount() - before;
        ++passes;
        if (passes % 1000 == 0) {
            // Keep the modifiers alive for the whole measurement.
            CharacterModifierCollection& m = *scene.game->Modifiers();
            state.PauseTiming();
            m.Add(m.CoinMagnet());
            m.Add(m.DoubleCoins());
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_pass"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(passes));
    state.counters["behaviours"] = 51;
    times.report(state);
}
BENCHMARK(BM_GameLogicTick);

// Twenty seconds of race at ten ticks a frame.
constexpr long kCatchUpWarmUpFrames = 40;

void BM_RaceCatchUpFrame(benchmark::State& state) {
    Scene scene;
    scene.game->type_ = GameType::RealPVP;
    scene.engine.time().realtime = 1.0;
    scene.director->StartRun();
    PassTimes times;
    long allocations = 0, allocationsAfterWarmUp = 0;
    long passes = 0;
    for (auto _ : state) {
        // 500 ms of real time since the mark: ten 50 ms logic ticks in this frame.
        scene.engine.time().realtime += 0.5;
        const long before = bench::allocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        scene.director->Update();
        times.add(t0, std::chrono::steady_clock::now());
        allocations += bench::allocationCount() - before;
        if (passes >= kCatchUpWarmUpFrames) allocationsAfterWarmUp += bench::allocationCount() - before;
        ++passes;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(passes));
    // The first frames start the power-ups and take the physics' first cells and spare lists; the
    // rest are the steady state.
    state.counters["allocs_after_warm_up"] = static_cast<double>(allocationsAfterWarmUp);
    // Where the runner stands at the end: the frames measure whatever the runner meets on the way.
    const auto* runner = NORVAK::Velmor::Characters::Character::Instance();
    state.counters["runner_z_m"] = runner != nullptr ? runner->GamePosition().z : -1.0;
    times.report(state);
}
BENCHMARK(BM_RaceCatchUpFrame);

}  // namespace
