// The shipped game as the headless executable plays it: the start-up scene, the gameplay scene and the
// stand-in player (the same work as `velmor --headless`, drawing excluded: there is no presenter), at a
// fixed seed.
//
// BM_RunFrame: one whole engine frame of a run in progress (logic ticks, track building, pickups,
// environment, rendering bookkeeping), after 20 simulated seconds of warm-up; median and p99 over the
// measured frames, heap allocations per frame. Only frames of a run in progress are measured: after a
// crash the frames back to the next run are played outside the measurement.
//
// BM_HeadlessRun600s: 600 simulated seconds of play, timed whole: simulated seconds per second of
// wall clock and of CPU, and whether memory stays flat (live heap blocks and resident memory after
// the first 60 s and after 300 s against the end). The stand-in player is a simple one and crashes
// within a minute or so; then it goes back to the menu and plays the next run, as a player would,
// until the 600 s are played.
//
// BM_BootToRun: a fresh start to the first frame of a run in progress, timed whole.
#include <benchmark/benchmark.h>
#include "velmor_source_dir.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "support/AllocCounter.h"

#include "app/GameTypes.h"
#include "app/HeadlessRun.h"
#include "app/SavesInBackground.h"
#include "app/StopwatchesOnEngineTime.h"
#include "data/store/FileUtil.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/math/Rng.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/present/Presenter.h"
#include "framework/pools/PoolManager.h"
#include "framework/random/KRandom.h"
#include "meta/profile/PlayerInfo.h"
#include "run/control/Game.h"
#include "run/control/PvpBehaviour.h"
#include "run/routes/RoutePrefabs.h"
#if VELMOR_HAVE_SDL2
#include "engine/present/gl/GlPresenter.h"
#endif

namespace {

using NORVAK::Components::Utilities::PoolManager;
using NORVAK::Velmor::Routes::RoutePrefabs;

constexpr int kFramesPerSecond = 60;  // the deterministic clock's frame
constexpr std::uint32_t kSeed = 20261228;

// Resident memory of the process in kB (Linux), 0 when unknown.
long residentKb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    if (!(statm >> pages >> resident)) return 0;
    return resident * 4;
}

struct HeadlessGame {
    HeadlessGame() {
        namespace fs = std::filesystem;
        data = fs::temp_directory_path() / ("velmor-bench-" + std::to_string(::getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        eng::Application::setPersistentDataPath(data.string());
        eng::Application::setContentPath(std::string(VELMOR_SOURCE_DIR) + "/content");
        eng::Log::setQuietInfo(true);
        // The run's seed: the shared generators are otherwise seeded from the system.
        eng::Rng::global().seed(kSeed);
        Tovrik::Common::Utility::KRandom::random().seed(kSeed);
        PvpBehaviour::Time::reset();
        PoolManager::ResetForTests();
        RoutePrefabs::Clear();
        PlayerInfo::Reset();
        // Every type the shipped scenes name, as the executable registers them.
        velmor_app::RegisterGameTypes();
        eng::AudioSource::setRecordCalls(false);  // as the executable does
        eng::Node& player = engine.world().create("HeadlessRun");
        engine.world().keepAcrossScenes(player);
        run = &player.add<velmor_app::HeadlessRun>();
        run->autopilot = true;
        loaded = engine.scenes().load("Boot");
    }
    ~HeadlessGame() {
        engine.requestQuit();
        engine.world().destroyAll();
        RoutePrefabs::Clear();
        PoolManager::ResetForTests();
        PlayerInfo::Reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    // Frames until the run is under way (at most ten simulated seconds).
    bool startRun() {
        for (int i = 0; i < 10 * kFramesPerSecond && !inGame(); ++i) engine.runFrame();
        return inGame();
    }
    bool inGame() const {
        return run->started() && Game::Instance() != nullptr && Game::Instance()->IsInGame.Value();
    }
    // After a crash: once the game-over screen is up, the stand-in player taps play again, as a player
    // would.
    void playAgain() {
        if (run->playAgain()) ++runs;
    }

    std::filesystem::path data;
    // As the executable saves: in the background (declared before the engine, so it outlives it).
    velmor_app::SavesInBackground saves;
    eng::Engine engine;
    // The content worker's and the pools' frame budgets on the engine's clock, as `velmor --headless`
    // plays them: on the machine's clock a busy benchmark machine laid its track on other frames.
    velmor_app::StopwatchesOnEngineTime stopwatches{engine};
    velmor_app::HeadlessRun* run = nullptr;
    bool loaded = false;
    int runs = 1;
};

// Instances the object pools hold, in use or idle: they grow to each template's high-water mark.
long pooledInstances() {
    long n = 0;
    for (const auto& [name, pool] : PoolManager::Pools.Entries())
        for (const auto* prefabPool : pool->prefabPools()) n += prefabPool->totalCount();
    return n;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

void BM_RunFrame(benchmark::State& state) {
    HeadlessGame game;
    if (!game.loaded || !game.startRun()) {
        state.SkipWithError("the run did not start");
        return;
    }
    for (int i = 0; i < 20 * kFramesPerSecond; ++i) {
        if (game.run->crashed()) game.playAgain();
        game.engine.runFrame();
    }
    std::vector<double> us;
    us.reserve(1 << 16);
    long allocations = 0;
    for (auto _ : state) {
        for (int waited = 0; game.run->crashed() || !game.inGame(); ++waited) {
            if (waited > 30 * kFramesPerSecond) {
                state.SkipWithError("the next run did not start");
                return;
            }
            if (game.run->crashed()) game.playAgain();
            game.engine.runFrame();
        }
        const long before = bench::allocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        game.engine.runFrame();
        const auto t1 = std::chrono::steady_clock::now();
        allocations += bench::allocationCount() - before;
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        if (us.size() < us.capacity()) us.push_back(seconds * 1e6);
    }
    state.counters["median_us"] = percentile(us, 0.5);
    state.counters["p99_us"] = percentile(us, 0.99);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.counters["runs"] = game.runs;
}
BENCHMARK(BM_RunFrame)->Iterations(3600)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_HeadlessRun600s(benchmark::State& state) {
    // Boot and shutdown are inside the benchmark's own time; the counters time the 600 s alone.
    for (auto _ : state) {
        HeadlessGame game;
        const bool started = game.loaded && game.startRun();
        if (!started) {
            state.SkipWithError("the run did not start");
            return;
        }
        // Copies the checksummed store writes in the 600 s (profile slots and other store files): each is a
        // file created, flushed and renamed, on the game-over path.
        std::atomic<long> storeCopies{0};
        // The hook runs on the writer's thread: set while nothing is being written.
        PlayerInfo::FinishBackgroundSaves();
        const auto previousHook = Tovrik::Common::FileUtil::SetWriteHook(
            [&storeCopies](Tovrik::Common::FileUtil::WriteStep step, const std::string&) {
                if (step == Tovrik::Common::FileUtil::WriteStep::Rename) ++storeCopies;
            });
        const double simStart = game.engine.time().time;
        const std::clock_t cpu0 = std::clock();
        const auto wall0 = std::chrono::steady_clock::now();
        long liveAt60 = 0, kbAt60 = 0, liveAt300 = 0, pooledAt300 = 0, nodesAt300 = 0;
        for (int f = 0; f < 600 * kFramesPerSecond && !game.engine.hasQuit(); ++f) {
            if (game.run->crashed()) game.playAgain();
            game.engine.runFrame();
            if (f == 60 * kFramesPerSecond) liveAt60 = bench::liveAllocationCount(), kbAt60 = residentKb();
            if (f == 300 * kFramesPerSecond)
                liveAt300 = bench::liveAllocationCount(), pooledAt300 = pooledInstances(),
                nodesAt300 = game.engine.world().nodeCount();
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        const double cpu = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
        const double simulated = game.engine.time().time - simStart;
        // The copies asked for in the 600 s, counted once they are written (after the timing; the wait
        // for the last ones is what a player's exit waits).
        const auto flush0 = std::chrono::steady_clock::now();
        PlayerInfo::FinishBackgroundSaves();
        state.counters["exit_wait_for_saves_ms"] =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - flush0).count();
        Tovrik::Common::FileUtil::SetWriteHook(previousHook);
        state.counters["store_writes_skipped_unchanged"] =
            static_cast<double>(game.saves.writer().writesSkipped());
        state.counters["store_copies_written"] = static_cast<double>(storeCopies.load());
        state.counters["sim_s"] = simulated;
        state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0.0;
        state.counters["sim_s_per_cpu_s"] = cpu > 0 ? simulated / cpu : 0.0;
        state.counters["live_blocks_growth_60_600s"] =
            static_cast<double>(bench::liveAllocationCount() - liveAt60);
        // The pools grow to their high-water mark while runs reach new stretches of route; a leak keeps
        // growing in the second half too.
        state.counters["live_blocks_growth_300_600s"] =
            static_cast<double>(bench::liveAllocationCount() - liveAt300);
        // What the second half's growth is made of: each pooled instance is a whole chunk, obstacle or
        // coin with its nodes and scripts (some ten heap blocks a node); nothing else keeps growing.
        state.counters["pooled_instances_growth_300_600s"] =
            static_cast<double>(pooledInstances() - pooledAt300);
        state.counters["nodes_growth_300_600s"] =
            static_cast<double>(game.engine.world().nodeCount() - nodesAt300);
        state.counters["rss_kb_growth_60_600s"] = static_cast<double>(residentKb() - kbAt60);
        state.counters["runs"] = game.runs;
    }
}
BENCHMARK(BM_HeadlessRun600s)->Iterations(1)->Unit(benchmark::kMillisecond);

// BM_BootToRun: from an empty data folder to the first frame of a run in progress, as the headless
// executable and the benchmarks above start (content loaded, scenes built, the track laid and
// pooled, the stand-in player's tap on the front screen): the time a player waits and every boot of
// a run frame benchmark pays.
void BM_BootToRun(benchmark::State& state) {
    for (auto _ : state) {
        HeadlessGame game;
        if (!game.loaded || !game.startRun()) {
            state.SkipWithError("the run did not start");
            return;
        }
    }
}
BENCHMARK(BM_BootToRun)->Iterations(5)->Unit(benchmark::kMillisecond);

// BM_GlRunFrame: one whole frame of a run in progress drawn in the window at 1280 x 720 with the full
// content (models, textures, light and fog; no vsync), after 20 simulated seconds of warm-up: median
// and p95 frame time (the goal: 60 fps, p95 under 16.7 ms) and heap allocations per frame. Needs a
// display: run it under xvfb-run (scripts/bench does where there is none); skipped without one.
void BM_GlRunFrame(benchmark::State& state) {
#if !VELMOR_HAVE_SDL2
    state.SkipWithError("built without the window backend");
#else
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        state.SkipWithError("no display (run under xvfb-run -s '-screen 0 1280x720x24')");
        return;
    }
    eng::GlOptions options;
    options.width = 1280;
    options.height = 720;
    options.vsync = false;
    options.resizable = false;
    std::string error;
    auto window = eng::openGlPresenter(options, &error);
    if (!window) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    eng::Screen::setSize(window->width(), window->height());
    HeadlessGame game;
    eng::PresentLink link(game.engine, *window);
    if (!game.loaded || !game.startRun()) {
        state.SkipWithError("the run did not start");
        return;
    }
    for (int i = 0; i < 20 * kFramesPerSecond; ++i) {
        if (game.run->crashed()) game.playAgain();
        game.engine.runFrame();
        window->pollEvents();
    }
    std::vector<double> ms;
    ms.reserve(1 << 14);
    long allocations = 0;
    for (auto _ : state) {
        while (game.run->crashed() || !game.inGame()) {
            if (game.run->crashed()) game.playAgain();
            game.engine.runFrame();
        }
        window->pollEvents();
        const long before = bench::allocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        game.engine.runFrame();
        const auto t1 = std::chrono::steady_clock::now();
        allocations += bench::allocationCount() - before;
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        if (ms.size() < ms.capacity()) ms.push_back(seconds * 1e3);
    }
    state.counters["median_ms"] = percentile(ms, 0.5);
    state.counters["p95_ms"] = percentile(ms, 0.95);
    state.counters["drawn"] = link.lastList().itemCount();
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
#endif
}
BENCHMARK(BM_GlRunFrame)->Iterations(1200)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
