// The authored main route under a runner at maximum speed (220 units per second, 30 frames per
// simulated second): simulated minutes of track per second of CPU, with heap allocations per
// simulated minute once the pools are warm.
#include <benchmark/benchmark.h>
#include "velmor_source_dir.h"

#include "support/AllocCounter.h"
#include "support/FreshStart.h"

#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "framework/pools/PoolManager.h"
#include "meta/profile/PlayerInfo.h"
#include "run/environment/EnvironmentTypes.h"
#include "run/environment/Theme.h"
#include "run/environment/ThemeManager.h"
#include "run/pickups/coins/CoinManager.h"
#include "run/routes/RouteManager.h"
#include "run/routes/RoutePrefabs.h"

using NORVAK::Velmor::Themes::Theme;
using NORVAK::Velmor::Themes::ThemeManager;

namespace {

using NORVAK::Components::Utilities::PoolManager;
using NORVAK::Velmor::Routes::RoutePrefabs;

void BM_TrackAtMaximumSpeed(benchmark::State& state) {
    bench::FreshStart();
    eng::Engine engine;
    eng::Resources::setContentRoot(std::string(VELMOR_SOURCE_DIR) + "/content");
    PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
    // The shipped theme names the ground and track pieces every block's bed is combined from.
    NORVAK::Velmor::Level::EnvironmentTypes::Register();
    Theme::Register();
    engine.world().create("Themes").add<ThemeManager>().SetTheme(Theme::LoadCopy("Themes/Default"));
    // The run scene's coin manager: the chunks' coin curves place their coins through it.
    NORVAK::Velmor::Coins::CoinManager::Instantiate();
    RouteManager::Instantiate();
    RouteManager& manager = RouteManager::Instance();
    manager.Reset();
    const float dt = 1.0f / 30.0f, speed = 220.0f;
    float z = 0;
    auto minute = [&] {
        for (int i = 0; i < 60 * 30; ++i) {
            z += speed * dt;
            manager.Step({0, 0, z});
            engine.runFrame(dt);
        }
    };
    for (int i = 0; i < 5; ++i) minute();  // warm the pools
    long allocs = 0;
    for (auto _ : state) {
        const long before = bench::allocationCount();
        minute();
        allocs += bench::allocationCount() - before;
    }
    state.counters["sim_minutes_per_cpu_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["allocs_per_sim_minute"] =
        static_cast<double>(allocs) / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    RouteManager::Destroy();
    NORVAK::Velmor::Coins::CoinManager::Destroy();
    engine.world().destroyAll();
    RoutePrefabs::Clear();
    PoolManager::ResetForTests();
    eng::Resources::setContentRoot("");
    PlayerInfo::Reset();
}
BENCHMARK(BM_TrackAtMaximumSpeed)->Unit(benchmark::kMillisecond);

}  // namespace
