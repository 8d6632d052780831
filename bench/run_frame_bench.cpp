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
// BM_HeadlessRun1800s: the same for 1800 simulated seconds, to tell growth that stops (pools reaching
// their high-water marks) from growth that keeps on: it reports the first and the last 300 s window.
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
#include "support/FreshStart.h"

#include "app/GameTypes.h"
#include "app/HeadlessRun.h"
#include "app/OnlineMode.h"
#include "app/StopwatchesOnEngineTime.h"
#include "data/store/FileUtil.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/net/Reach.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "engine/present/Presenter.h"
#include "framework/pools/PoolManager.h"
#include "meta/profile/PlayerInfo.h"
#include "run/control/Game.h"
#include "run/routes/RoutePrefabs.h"
#if VELMOR_HAVE_SDL2
#include "engine/present/gl/GlPresenter.h"
#endif

namespace {

using NORVAK::Components::Utilities::PoolManager;
using NORVAK::Velmor::Routes::RoutePrefabs;

constexpr int kFramesPerSecond = 60;  // the deterministic clock's frame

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
        // The run's seed (the shared generators are otherwise seeded from the system), a fresh profile,
        // pools and caches: what the benchmarks before left behind does not change this one.
        bench::FreshStart();
        data = fs::temp_directory_path() / ("velmor-bench-" + std::to_string(::getpid()));
        fs::remove_all(data);
        fs::create_directories(data);
        eng::Application::setPersistentDataPath(data.string());
        eng::Application::setContentPath(std::string(VELMOR_SOURCE_DIR) + "/content");
        eng::Log::setQuietInfo(true);
        // Offline, as `velmor --headless` plays without --online: the run's uploads at each game over
        // are refused at once, where a benchmark looking the game's hosts up waited on the name server.
        std::string said;
        velmor_app::ApplyOnlineMode(velmor_app::OnlineMode::Off, data.string(), said);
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
        net::ReachPolicy::set(net::Reach::LoopbackOnly);  // the process's reach for the next benchmark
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
    eng::Engine engine;
    // The content worker's and the pools' frame budgets on the engine's clock, as `velmor --headless`
    // plays them: on the machine's clock a busy benchmark machine laid its track on other frames.
    velmor_app::StopwatchesOnEngineTime stopwatches{engine};
    velmor_app::HeadlessRun* run = nullptr;
    bool loaded = false;
    int runs = 1;
};

// Threads of the process (Linux), 0 when unknown. Each thread has its own stack and, once it allocates,
// its own malloc arena: both count in resident memory.
long threadCount() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "Threads:") {
            long n = 0;
            status >> n;
            return n;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// What the game holds at one moment of play. The pools make many instances ahead and hold them aside,
// outside the world: their memory is made, but World::nodeCount and the pools' in-use and idle lists do
// not see them. When one enters the world, those counts grow though nothing new was made; so the totals
// here count what is held aside too, and the in-world figures are kept beside them.
struct HeadlessMemory {
    long liveBlocks = 0;
    long residentKb = 0;
    long threads = 0;
    long pooledInstances = 0;  // in use, idle and held aside: they grow to each template's high-water mark
    long pooledInWorld = 0;    // in use and idle
    long nodes = 0;            // in the world and in the instances held aside
    long nodesInWorld = 0;

    static HeadlessMemory now(const eng::World& world) {
        HeadlessMemory m;
        m.liveBlocks = bench::liveAllocationCount();
        m.residentKb = ::residentKb();
        m.threads = ::threadCount();
        m.nodesInWorld = world.nodeCount();
        m.nodes = m.nodesInWorld;
        for (const auto& [name, pool] : PoolManager::Pools.Entries())
            for (const auto* prefabPool : pool->prefabPools()) {
                m.pooledInWorld += prefabPool->totalCount();
                m.pooledInstances += prefabPool->totalCount() + prefabPool->reservedCount();
                m.nodes += prefabPool->reservedNodeCount();
            }
        return m;
    }
};

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

// One measured frame, kept out of line so that an instruction count can take these frames alone:
// `valgrind --tool=callgrind --toggle-collect='*measuredRunFrame*'`.
[[gnu::noinline]] void measuredRunFrame(eng::Engine& engine) {
    engine.runFrame();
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
    long threadAllocations = 0;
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
        const long threadBefore = bench::threadAllocationCount();
        bench::traceAllocationsIfAsked(true);
        const auto t0 = std::chrono::steady_clock::now();
        measuredRunFrame(game.engine);
        const auto t1 = std::chrono::steady_clock::now();
        bench::traceAllocationsIfAsked(false);
        bench::reportPassIfAsked(t0, t1);
        allocations += bench::allocationCount() - before;
        threadAllocations += bench::threadAllocationCount() - threadBefore;
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(seconds);
        if (us.size() < us.capacity()) us.push_back(seconds * 1e6);
    }
    double sum = 0.0;
    for (double x : us) sum += x;
    state.counters["mean_us"] = us.empty() ? 0.0 : sum / static_cast<double>(us.size());
    state.counters["median_us"] = percentile(us, 0.5);
    state.counters["p99_us"] = percentile(us, 0.99);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    // Every block of the measured frames, and those of this thread alone: blocks another thread made
    // meanwhile (the content worker, the save writer) count in the first only.
    state.counters["blocks"] = static_cast<double>(allocations);
    state.counters["blocks_this_thread"] = static_cast<double>(threadAllocations);
    state.counters["runs"] = game.runs;
}
// With --benchmark_repetitions, "_max" beside the mean: a block made in one repetition in five is a
// late path (a timer, a first use, a pool growing) that the mean hides.
BENCHMARK(BM_RunFrame)
    ->Iterations(3600)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->ComputeStatistics("max",
                        [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

// Plays `seconds` simulated seconds whole and reports speed and memory. Memory is sampled two ways:
// at fixed moments (60 s, 300 s, the end), which may fall anywhere in a run, so they carry that run's
// own state (its route, its chunks, what is on screen) and move by a few hundred blocks either way;
// and at like moments, the first frame of the first run begun after each multiple of 300 s, which
// compare like with like (for the last mark the play goes on past the end until a run begins,
// outside the timing).
void playHeadless(benchmark::State& state, int seconds) {
    // Boot and shutdown are inside the benchmark's own time; the counters time the played seconds alone.
    for (auto _ : state) {
        HeadlessGame game;
        const bool started = game.loaded && game.startRun();
        if (!started) {
            state.SkipWithError("the run did not start");
            return;
        }
        // Copies the checksummed store writes in the played seconds (profile slots and other store files):
        // each is a file created, flushed and renamed, on the game-over path.
        std::atomic<long> storeCopies{0};
        const auto previousHook = Tovrik::Common::FileUtil::SetWriteHook(
            [&storeCopies](Tovrik::Common::FileUtil::WriteStep step, const std::string&) {
                if (step == Tovrik::Common::FileUtil::WriteStep::Rename) ++storeCopies;
            });
        const eng::World& world = game.engine.world();
        const double simStart = game.engine.time().time;
        const std::clock_t cpu0 = std::clock();
        const auto wall0 = std::chrono::steady_clock::now();
        HeadlessMemory at60, at300;
        // At the first frame of the first run begun after each multiple of 300 s.
        std::vector<HeadlessMemory> atRunStarts;
        const int marks = seconds / 300;
        bool wasInGame = true;  // the run under way at the start is not a run begun
        auto sampleRunStart = [&](int frame) {
            const bool inGame = game.inGame() && !game.run->crashed();
            if (inGame && !wasInGame && static_cast<int>(atRunStarts.size()) < marks &&
                frame >= (static_cast<int>(atRunStarts.size()) + 1) * 300 * kFramesPerSecond)
                atRunStarts.push_back(HeadlessMemory::now(world));
            wasInGame = inGame;
        };
        int f = 0;
        for (; f < seconds * kFramesPerSecond && !game.engine.hasQuit(); ++f) {
            if (game.run->crashed()) game.playAgain();
            game.engine.runFrame();
            if (f == 60 * kFramesPerSecond) {
                at60 = HeadlessMemory::now(world);
                if (bench::liveGrowthTrackingAsked()) bench::trackLiveBlocks(true);
            }
            if (f == 300 * kFramesPerSecond) {
                at300 = HeadlessMemory::now(world);
                if (bench::liveBlockTrackingAsked()) bench::trackLiveBlocks(true);
                if (bench::liveGrowthTrackingAsked()) bench::countLiveBlocksByStack();
            }
            sampleRunStart(f);
        }
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        const double cpu = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
        const double simulated = game.engine.time().time - simStart;
        const HeadlessMemory atEnd = HeadlessMemory::now(world);
        if (bench::liveGrowthTrackingAsked()) bench::reportLiveBlockGrowth(200);
        if (bench::liveBlockTrackingAsked()) {
            bench::reportLiveBlocks(60);
            bench::trackLiveBlocks(false);
        }
        Tovrik::Common::FileUtil::SetWriteHook(previousHook);
        state.counters["store_copies_written"] = static_cast<double>(storeCopies.load());
        // Past the end until the last mark's run has begun (at most two minutes more).
        for (const int last = f + 120 * kFramesPerSecond;
             static_cast<int>(atRunStarts.size()) < marks && f < last && !game.engine.hasQuit(); ++f) {
            if (game.run->crashed()) game.playAgain();
            game.engine.runFrame();
            sampleRunStart(f);
        }
        state.counters["sim_s"] = simulated;
        state.counters["sim_s_per_wall_s"] = wall > 0 ? simulated / wall : 0.0;
        state.counters["sim_s_per_cpu_s"] = cpu > 0 ? simulated / cpu : 0.0;
        const std::string window = std::to_string(seconds);
        auto grew = [&](const std::string& name, long before, long after) {
            state.counters[name] = static_cast<double>(after - before);
        };
        grew("live_blocks_growth_60_" + window + "s", at60.liveBlocks, atEnd.liveBlocks);
        // The pools grow to their high-water mark while runs reach new stretches of route; a leak keeps
        // growing in the second half too.
        grew("live_blocks_growth_300_" + window + "s", at300.liveBlocks, atEnd.liveBlocks);
        // What the second half's growth is made of: each pooled instance is a whole chunk, obstacle or
        // coin with its nodes and scripts (some ten heap blocks a node). Held-aside instances count from
        // when they are made; the in-world figures also count those that merely entered the world.
        grew("pooled_instances_growth_300_" + window + "s", at300.pooledInstances, atEnd.pooledInstances);
        grew("pooled_in_world_growth_300_" + window + "s", at300.pooledInWorld, atEnd.pooledInWorld);
        grew("nodes_growth_300_" + window + "s", at300.nodes, atEnd.nodes);
        grew("nodes_in_world_growth_300_" + window + "s", at300.nodesInWorld, atEnd.nodesInWorld);
        grew("rss_kb_growth_60_" + window + "s", at60.residentKb, atEnd.residentKb);
        // What play holds once under way, stocks made ahead and held aside included: what making
        // stocks earlier (at boot or a scene's start) adds to memory shows here, not in the growth.
        state.counters["live_blocks_at_60s"] = static_cast<double>(at60.liveBlocks);
        state.counters["pooled_instances_at_60s"] = static_cast<double>(at60.pooledInstances);
        state.counters["nodes_at_60s"] = static_cast<double>(at60.nodes);
        state.counters["rss_kb_at_60s"] = static_cast<double>(at60.residentKb);
        // Threads the process gained: each keeps a stack and a malloc arena resident while it lives.
        grew("threads_growth_60_" + window + "s", at60.threads, atEnd.threads);
        // Like with like: the last 300 s window between run starts (the first one, too, in a longer play).
        if (static_cast<int>(atRunStarts.size()) == marks && marks >= 2) {
            auto windowGrew = [&](int from) {
                const std::string w =
                    std::to_string(300 * (from + 1)) + "_" + std::to_string(300 * (from + 2));
                grew("run_start_live_blocks_growth_" + w + "s", atRunStarts[from].liveBlocks,
                     atRunStarts[from + 1].liveBlocks);
                grew("run_start_pooled_instances_growth_" + w + "s", atRunStarts[from].pooledInstances,
                     atRunStarts[from + 1].pooledInstances);
            };
            windowGrew(0);
            if (marks > 2) windowGrew(marks - 2);
        }
        state.counters["runs"] = game.runs;
    }
}

void BM_HeadlessRun600s(benchmark::State& state) {
    playHeadless(state, 600);
}
BENCHMARK(BM_HeadlessRun600s)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same play three times as long: where the 600 s run's second half still grows, whether that growth
// stops (pools at their high-water marks) or keeps on (a leak).
void BM_HeadlessRun1800s(benchmark::State& state) {
    playHeadless(state, 1800);
}
BENCHMARK(BM_HeadlessRun1800s)->Iterations(1)->Unit(benchmark::kMillisecond);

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
