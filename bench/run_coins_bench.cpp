// One frame of coin work: 500 live coins ahead of the runner (drawing and turning, the distance
// rule) and 200 more flying to the magnet. Reports microseconds per frame and heap allocations
// per frame (goal 0).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "support/AllocCounter.h"
#include "support/FreshStart.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/physics/Colliders.h"
#include "engine/render/MeshRenderer.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "run/control/Game.h"
#include "run/control/PvpBehaviour.h"
#include "run/control/PvpDirector.h"
#include "run/control/RunScene.h"
#include "run/pickups/Pickup.h"
#include "run/pickups/PickupRotate.h"
#include "run/pickups/coins/Coin.h"
#include "run/pickups/coins/CoinManager.h"
#include "run/routes/track/TrackObject.h"

namespace {

using NORVAK::Velmor::Coins::Coin;
using NORVAK::Velmor::Coins::CoinManager;
using NORVAK::Velmor::Coins::CoinRenderer;

constexpr int kFrames = 1000;

// Builds a root node at the given position with a child that carries all the components. The
// returned reference belongs to the world, so it must not be used after destroyAll.
Coin& MakeCoin(eng::World& w, eng::Vec3 pos) {
    eng::Node& root = w.create("Coin");
    root.xform().setPosition(pos);
    eng::Node& n = w.create("CoinModel", &root);
    n.setLayer(13);
    // The child stays inactive while components are added and wired, so the renderer pointers, the
    // trigger flag and the rotation target are all set before it is switched on.
    n.activate(false);
    n.add<TrackObject>();
    n.add<Pickup>();
    Coin& c = n.add<Coin>();
    auto& r = n.add<eng::MeshRenderer>();
    n.add<PickupDefault>().meshRenderer = &r;
    n.add<eng::SphereCollider>().isTrigger = true;
    n.add<CoinRenderer>()._renderer = &r;
    PickupRotate& rot = n.add<PickupRotate>();
    rot._isCoin = true;
    rot._target = &n;
    n.activate(true);
    return c;
}

void BM_CoinFrame500LiveAnd200Pulled(benchmark::State& state) {
    std::vector<double> us;
    // Room for one sample per frame is taken up front, so push_back in the counted loop makes no
    // heap allocation of its own.
    us.reserve(kFrames);
    long allocations = 0;
    for (auto _ : state) {
        bench::FreshStart();
        Layers::RegisterEngineLayers();
        eng::Engine engine;
        eng::World& world = engine.world();
        world.create("PvpDirector").add<PvpDirector>();
        RunScene::AddController(world.create("Game"), 42);
        CoinManager& manager = world.create("Coins").add<CoinManager>();
        engine.runFrame(1.0 / 60.0);
        std::vector<Coin*> coins;
        for (int i = 0; i < 700; ++i) {
            // Three columns at x = -20, 0 and 20, one coin every 4 units of z: i = 4 lands at x =
            // 0, z = 416, and the last, i = 699, at z = 3196.
            Coin& c = MakeCoin(
                world, {static_cast<float>((i % 3) * 20 - 20), 0, 400.0f + 4.0f * static_cast<float>(i)});
            c.Activate(false);
            coins.push_back(&c);
        }
        // Pulls the farthest coins, indices 500 to 699 (z from 2400), and leaves the first 500 in
        // place.
        for (int i = 0; i < 200; ++i) coins[static_cast<std::size_t>(500 + i)]->MoveToMagnet(150);
        manager.UpdateCoins(0.0f, 0.0f, 0.0f, false);  // the first update switches the renderers on
        // Drops the samples of an earlier iteration but keeps the capacity.
        us.clear();
        const long before = bench::allocationCount();
        for (int f = 0; f < kFrames; ++f) {
            const auto t0 = std::chrono::steady_clock::now();
            manager.UpdateCoins(static_cast<float>(f) / 60.0f, 0.0f, 0.0f, false);
            const auto t1 = std::chrono::steady_clock::now();
            us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
        }
        // Assigned, not summed, so it covers the same single iteration as the samples in us.
        allocations = bench::allocationCount() - before;
        benchmark::DoNotOptimize(manager.ActiveCoinCount());
        world.destroyAll();
        PlayerInfo::Reset();
    }
    double sum = 0;
    for (double v : us) sum += v;
    state.counters["mean_us_per_frame"] = us.empty() ? 0.0 : sum / static_cast<double>(us.size());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / kFrames;
}
// One iteration already plays all kFrames frames. The library's own time also includes building
// and destroying the scene, so the per-frame cost is in the counters.
BENCHMARK(BM_CoinFrame500LiveAnd200Pulled)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
