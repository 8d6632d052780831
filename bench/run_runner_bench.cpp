// A headless run of the runner, the guard and the following camera for 10,000 engine frames (one logic
// tick each) on a fixture track: a long floor with pass-detection triggers every 200 units. The runner
// changes lane and jumps on a fixed pattern. Reports microseconds per tick (mean and p99) and heap
// allocations per tick.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "support/AllocCounter.h"
#include "support/FreshStart.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "run/character/Character.h"
#include "run/character/FollowingGuard.h"
#include "run/character/states/RunningState.h"
#include "run/control/CharacterCamera.h"
#include "run/control/Game.h"
#include "run/control/PvpBehaviour.h"
#include "run/control/PvpDirector.h"
#include "run/control/RunScene.h"

namespace {

constexpr int kTicks = 10000;

struct RunnerScene {
    RunnerScene() {
        Layers::RegisterEngineLayers();
        PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
        eng::World& world = engine.world();
        eng::Node& ground = world.create("Ground");
        ground.setTag("Ground");
        ground.xform().setPosition({0, -1, 19000});
        ground.add<eng::BoxCollider>().size = {200, 2, 40000};
        for (int i = 1; i < 100; ++i) {
            eng::Node& t = world.create("jump_trigger");
            t.setTag("JumpBarrier");
            t.xform().setPosition(
                {static_cast<float>((i % 3) * 20 - 20), 10, 200.0f * static_cast<float>(i)});
            eng::BoxCollider& c = t.add<eng::BoxCollider>();
            c.size = {18, 20, 6};
            c.isTrigger = true;
        }
        world.create("PvpDirector").add<PvpDirector>();
        game = &RunScene::AddController(world.create("Game"), 42);
        game->currentSpeedInfo = Game::SpeedInfo{160, 160, 200};
        frame();
        game->StartNewRun(GameType::Normal);
        for (int i = 0; i < 300 && game->GetCharacterState() == nullptr; ++i) frame();
        runner = game->GetCharacter();
    }
    ~RunnerScene() {
        engine.world().destroyAll();
        PlayerInfo::Reset();
    }
    void frame() { engine.runFrame(1.0 / 60.0); }
    // The fixed input pattern: a lane change every 45 ticks (back and forth), a jump every 70.
    void input(int tick) {
        if (runner == nullptr) return;
        if (tick % 45 == 0) runner->ChangeTrackBy((tick / 45) % 2 == 0 ? -1 : 1, 30.0f / 160.0f);
        if (tick % 70 == 0) runner->Jump();
    }
    bench::FreshProcess fresh;  // first: before the engine is made
    eng::Engine engine;
    Game* game = nullptr;
    Character* runner = nullptr;
};

void BM_RunnerGuardCameraTicks(benchmark::State& state) {
    std::vector<double> us;
    us.reserve(kTicks);
    long allocations = 0;
    for (auto _ : state) {
        RunnerScene scene;
        us.clear();
        const long before = bench::allocationCount();
        for (int i = 0; i < kTicks; ++i) {
            scene.input(i);
            const auto t0 = std::chrono::steady_clock::now();
            scene.frame();
            const auto t1 = std::chrono::steady_clock::now();
            us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
        allocations = bench::allocationCount() - before;
        benchmark::DoNotOptimize(scene.runner->GamePosition());
    }
    std::vector<double> sorted = us;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double v : us) sum += v;
    state.counters["mean_us_per_tick"] = sorted.empty() ? 0.0 : sum / static_cast<double>(sorted.size());
    state.counters["p99_us_per_tick"] =
        sorted.empty() ? 0.0
                       : sorted[static_cast<std::size_t>(0.99 * static_cast<double>(sorted.size() - 1))];
    state.counters["allocs_per_tick"] = static_cast<double>(allocations) / kTicks;
}
BENCHMARK(BM_RunnerGuardCameraTicks)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
