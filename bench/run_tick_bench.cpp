// One logic tick of the run controller with ~50 registered run objects and active modifiers, and a
// whole engine frame of a real-time race that catches up ten 50 ms ticks. Heap allocations per pass are
// counted; the median and p99 are over the passes (ticks or frames) themselves.
#include <benchmark/benchmark.h>

#include "support/AllocCounter.h"
#include "support/FreshStart.h"
#include "velmor_source_dir.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include <time.h>

#include "app/GameTypes.h"
#include "app/HeadlessRun.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "framework/pools/PoolManager.h"
#include "meta/profile/PlayerInfo.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/opponents/DummyMgr.h"
#include "run/character/Character.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/character/states/RunningState.h"
#include "run/control/Game.h"
#include "run/control/GameStats.h"
#include "run/control/PvpBehaviour.h"
#include "run/control/PvpDirector.h"
#include "run/control/RunScene.h"
#include "run/environment/Theme.h"
#include "run/environment/ThemeManager.h"
#include "run/pickups/coins/CoinManager.h"
#include "run/routes/RouteManager.h"
#include "ui/framework/Strings.h"

using NORVAK::Velmor::Themes::Theme;
using NORVAK::Velmor::Themes::ThemeManager;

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
        // measures after the headless-run benchmarks.
        eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
        // The race's start tip and the run's labels read the string table, as in the game.
        Strings::SetLanguage("english");
        velmor_app::RegisterGameTypes();
        PvpBehaviour::Time::reset();
        eng::World& world = engine.world();
        // The run scene's theme, as the merge scene holds it: the track's ground beds are combined
        // from it, and a track laid without them is not the game's.
        world.create("ThemeManager").add<ThemeManager>().SetTheme(Theme::LoadCopy("Themes/Default"));
        director = &world.create("PvpDirector").add<PvpDirector>();
        // The racers' manager stands in the run scene too: without it every ask for the racers (the
        // prop boxes' ranks, the power-ups' targets) searches the world after each chunk wakes.
        world.create("DummyMgr").add<DummyMgr>();
        // And its coin manager, through which the track's coin curves and the flights place coins.
        NORVAK::Velmor::Coins::CoinManager::Instantiate();
        game = &RunScene::AddController(world.create("Game"), 42);
        for (int i = 0; i < 49; ++i) world.create("Busy").add<Busy>();
        frame(1.0f / 60.0f);
        startRun();
    }
    void startRun() {
        game->StartNewRun(GameType::Normal);
        for (int i = 0; i < 300 && game->GetCharacterState() == nullptr; ++i) frame(1.0f / 60.0f);
        game->SetCharacterState(game->Running());
        CharacterModifierCollection& m = *game->Modifiers();
        m.Add(m.CoinMagnet());
        m.Add(m.DoubleCoins());
    }
    bool running() const { return game->IsInGame.Value() && !game->isDead; }
    // After a crash: two seconds of the die sequence, then back to the menu (no one is there to answer
    // the revive offer) and the next run. False when the game does not get back to the menu.
    bool restartAfterCrash() {
        for (int i = 0; i < 2 * 60; ++i) frame(1.0f / 60.0f);
        if (game->IsInGame.Value()) game->StartTopMenu();
        for (int i = 0; i < 10 * 60 && game->IsInGame.Value(); ++i) frame(1.0f / 60.0f);
        if (game->IsInGame.Value()) return false;
        for (int i = 0; i < 30; ++i) frame(1.0f / 60.0f);
        startRun();
        return running();
    }
    // The world's destroy steps run, as at the game's quit: nothing of this scene stays registered
    // with what outlives it.
    ~Scene() {
        engine.world().destroyAll();
        eng::Resources::setContentRoot("");
    }
    // One engine frame: physics steps, input, starts, the director's pass, routines, destroys.
    void frame(float dt) { engine.runFrame(dt); }
    eng::Engine engine;
    PvpDirector* director = nullptr;
    Game* game = nullptr;
};

// Per-pass times, kept in place so the measurement itself allocates nothing while it runs. Beside the
// wall time, the thread's own CPU time: on a shared machine a pass also waits for a core, which the
// wall time counts and the CPU time does not, so the CPU percentiles compare across loads.
double threadCpuUs() {
    timespec ts{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e6 + static_cast<double>(ts.tv_nsec) / 1e3;
}
struct PassTimes {
    PassTimes() {
        us.reserve(1 << 20);
        cpuUs.reserve(1 << 20);
    }
    void add(std::chrono::steady_clock::time_point t0, std::chrono::steady_clock::time_point t1,
             double cpu0 = 0.0, double cpu1 = 0.0) {
        if (us.size() < us.capacity())
            us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        if (cpu1 > cpu0 && cpuUs.size() < cpuUs.capacity()) cpuUs.push_back(cpu1 - cpu0);
    }
    static double percentile(const std::vector<double>& v, double p) {
        std::vector<double> s = v;
        std::sort(s.begin(), s.end());
        return s.empty() ? 0.0 : s[static_cast<std::size_t>(p * static_cast<double>(s.size() - 1))];
    }
    static double mean(const std::vector<double>& v) {
        double sum = 0.0;
        for (double x : v) sum += x;
        return v.empty() ? 0.0 : sum / static_cast<double>(v.size());
    }
    void report(benchmark::State& state) const {
        state.counters["mean_us"] = mean(us);
        state.counters["median_us"] = percentile(us, 0.5);
        state.counters["p99_us"] = percentile(us, 0.99);
        if (!cpuUs.empty()) {
            state.counters["median_cpu_us"] = percentile(cpuUs, 0.5);
            state.counters["p99_cpu_us"] = percentile(cpuUs, 0.99);
        }
    }
    std::vector<double> us;
    std::vector<double> cpuUs;
};

void BM_GameLogicTick(benchmark::State& state) {
    bench::FreshStart();
    // A player past the tutorial, as the run frame's benchmark plays: the tutorial track's triggers
    // queue their lessons, once in a player's life.
    PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
    Scene scene;
    PassTimes times;
    long allocations = 0;
    long passes = 0;
    int runs = 1;
    // Warm: 20 simulated seconds of play first, as the run frame's benchmark does. Only ticks of a run
    // in progress are measured; a crash's way back to the next run is played outside the measurement.
    for (int i = 0; i < 20 * 60; ++i) {
        if (!scene.running() && !scene.restartAfterCrash()) break;
        scene.frame(1.0f / 60.0f);
    }
    for (auto _ : state) {
        if (!scene.running()) {
            state.PauseTiming();
            const bool restarted = scene.restartAfterCrash();
            ++runs;
            state.ResumeTiming();
            if (!restarted) {
                state.SkipWithError("the next run did not start");
                return;
            }
        }
        const long before = bench::allocationCount();
        bench::traceAllocationsIfAsked(true);
        const auto t0 = std::chrono::steady_clock::now();
        scene.frame(1.0f / 60.0f);
        times.add(t0, std::chrono::steady_clock::now());
        bench::traceAllocationsIfAsked(false);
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
    state.counters["runs"] = runs;
    times.report(state);
}
BENCHMARK(BM_GameLogicTick);

// Twenty-eight seconds of race: forty catch-up frames, each after a fifth of a second of ordinary
// frames.
constexpr long kCatchUpWarmUpFrames = 40;
// Ordinary 60 Hz frames of race between two catch-up frames: the stand-in player sees the track and
// swipes in these, as it does in the headless run; a catch-up frame is a hitch amid them.
constexpr int kFramesBetweenCatchUps = 12;

// A race from its start: the run scene in the race mode, the stand-in player of the headless run
// dodging, the race clock started at the present. With raceRoute the track is the race's own route,
// laid as the race's resource loading lays it, and the race starts once the pools have made what
// that route asked of them (the players wait in the room meanwhile); without it the run's route.
struct CatchUpRace {
    explicit CatchUpRace(bool raceRoute) {
        auto& player = scene.engine.world().create("HeadlessRun").add<velmor_app::HeadlessRun>();
        player.autopilot = true;
        scene.engine.time().realtime = 1.0;
        scene.game->type_ = GameType::RealPVP;
        // The race intro's set-up, as its routine starts a race's run.
        PVPModuleMgr::ChangeIntro(true);
        if (raceRoute && NORVAK::Velmor::Routes::RouteManager::IsInstantiated()) {
            NORVAK::Velmor::Routes::RouteManager::Instance().ReStart(NORVAK::Velmor::Routes::RouteType::PVP);
            scene.frame(1.0f / 60.0f);
            for (int i = 0; i < 600 && NORVAK::Components::Utilities::PoolManager::Working(); ++i)
                scene.frame(1.0f / 60.0f);
        }
        scene.director->StartRun();
        runner = NORVAK::Velmor::Characters::Character::Instance();
    }
    double z() const { return runner->GamePosition().z; }
    Scene scene;
    const NORVAK::Velmor::Characters::Character* runner = nullptr;
    long frames = 0;  // catch-up frames since the start
};

// Whole engine frames of a race (physics steps, which report the obstacle hits, input, the director's
// logic ticks, routines, destroys).
void RaceCatchUpFrames(benchmark::State& state, bool raceRoute) {
    // Once, not at each restart: a restarted race goes on with the generators where the last one left
    // them, so it plays another stretch of track.
    bench::FreshStart();
    // A racer has run the tutorial: a fresh profile's first run lays the tutorial track, whose
    // triggers show their lessons.
    PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
    auto race = std::make_unique<CatchUpRace>(raceRoute);
    PassTimes times;
    long allocations = 0, allocationsAfterWarmUp = 0;
    long passes = 0, restarts = 0, stalledFrames = 0;
    double distance = 0.0;
    double firstFrameUs = 0.0;  // each race's first catch-up frame, summed
    long firstFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const double zBefore = race->z();
        for (int i = 0; i < kFramesBetweenCatchUps; ++i) race->scene.frame(1.0f / 60.0f);
        // A race has no crash: a runner the stand-in player left against a train stays there. The
        // race starts again instead, in a fresh scene, outside the measurement (one engine at a time).
        if (race->z() <= zBefore) {
            ++restarts;
            race.reset();
            race = std::make_unique<CatchUpRace>(raceRoute);
        }
        const double z0 = race->z();
        state.ResumeTiming();
        const long before = bench::allocationCount();
        bench::traceAllocationsIfAsked(true);
        const double cpu0 = threadCpuUs();
        const auto t0 = std::chrono::steady_clock::now();
        // 500 ms of real time since the last frame: ten 50 ms logic ticks in this frame.
        race->scene.frame(0.5f);
        const auto t1 = std::chrono::steady_clock::now();
        const double cpu1 = threadCpuUs();
        bench::traceAllocationsIfAsked(false);
        times.add(t0, t1, cpu0, cpu1);
        bench::reportPassIfAsked(t0, t1);
        const long allocated = bench::allocationCount() - before;
        allocations += allocated;
        if (race->frames == 0) {
            firstFrameUs += std::chrono::duration<double, std::micro>(t1 - t0).count();
            ++firstFrames;
        }
        if (race->frames++ >= kCatchUpWarmUpFrames) allocationsAfterWarmUp += allocated;
        ++passes;
        const double dz = race->z() - z0;
        distance += dz;
        if (dz <= 0.0) ++stalledFrames;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(passes));
    // The first frames of each race start the power-ups and take the physics' first cells and spare
    // lists; the rest are the steady state.
    state.counters["allocs_after_warm_up"] = static_cast<double>(allocationsAfterWarmUp);
    // Where the runner stands at the end, and how far it ran in the measured frames alone (ten ticks
    // at the race speed are 55 m and more a frame): the frames measure a runner on the move, meeting
    // the track's obstacles; a frame that ends where it began is counted as stalled.
    state.counters["runner_z_m"] = race->z();
    state.counters["distance_m"] = distance;
    state.counters["distance_m_per_frame"] = distance / static_cast<double>(std::max(1L, passes));
    state.counters["stalled_frames"] = static_cast<double>(stalledFrames);
    state.counters["restarts"] = static_cast<double>(restarts);
    // Each race's first catch-up frame runs the race's first steps (the running state's start, the
    // power-ups'), so it is the slowest of a race; with a restart every hundred frames or so they are
    // about 1% of the frames and set the p99.
    state.counters["race_first_frame_us"] = firstFrameUs / static_cast<double>(std::max(1L, firstFrames));
    times.report(state);
}
void BM_RaceCatchUpFrame(benchmark::State& state) {
    RaceCatchUpFrames(state, false);
}
BENCHMARK(BM_RaceCatchUpFrame);
// The same frames on the race's own route, whose builder draws its chunks from a few templates.
void BM_RaceCatchUpFrameOnRaceRoute(benchmark::State& state) {
    RaceCatchUpFrames(state, true);
}
BENCHMARK(BM_RaceCatchUpFrameOnRaceRoute);

// The race's ordinary 60 Hz frames, the ones a racer plays all race long between catch-ups: the same
// race as above, 1,200 frames (20 s) left unmeasured for the race's start to settle, then 3,600
// measured frames (a minute of race). A runner the stand-in player leaves against a train starts a
// fresh race outside the measurement, warmed the same way.
constexpr int kRaceFrameWarmUp = 1200;
constexpr int kRaceFramesMeasured = 3600;
constexpr int kRaceFramesBeforeStall = 120;

void BM_RaceFrame(benchmark::State& state) {
    bench::FreshStart();
    PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
    std::unique_ptr<CatchUpRace> race;
    const auto freshRace = [&] {
        race.reset();
        race = std::make_unique<CatchUpRace>(false);
        for (int i = 0; i < kRaceFrameWarmUp; ++i) race->scene.frame(1.0f / 60.0f);
    };
    freshRace();
    PassTimes times;
    long allocations = 0, passes = 0, restarts = 0;
    double lastZ = race->z();
    int stillFrames = 0;
    for (auto _ : state) {
        const long before = bench::allocationCount();
        const double cpu0 = threadCpuUs();
        const auto t0 = std::chrono::steady_clock::now();
        bench::traceAllocationsIfAsked(true);
        race->scene.frame(1.0f / 60.0f);
        bench::traceAllocationsIfAsked(false);
        const auto t1 = std::chrono::steady_clock::now();
        const double cpu1 = threadCpuUs();
        allocations += bench::allocationCount() - before;
        times.add(t0, t1, cpu0, cpu1);
        ++passes;
        const double z = race->z();
        stillFrames = z > lastZ ? 0 : stillFrames + 1;
        lastZ = z;
        if (stillFrames >= kRaceFramesBeforeStall) {
            state.PauseTiming();
            ++restarts;
            freshRace();
            lastZ = race->z();
            stillFrames = 0;
            state.ResumeTiming();
        }
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(std::max(1L, passes)));
    state.counters["restarts"] = static_cast<double>(restarts);
    times.report(state);
}
BENCHMARK(BM_RaceFrame)->Iterations(kRaceFramesMeasured);

}  // namespace
