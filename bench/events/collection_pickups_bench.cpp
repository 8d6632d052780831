// The activity pickups on the run's path and the fragment collection's game-over steps. Each pickup is
// armed by its controller and collected by its notifier, as in a run, away from the in-run screen
// (no tip is drawn): budget 50 µs a pickup, and nothing allocated but the tip's texts (the red packet's
// is a short literal, the debris shows none off the in-run screen). The game-over
// steps resolve an award list of 30 steps against its stored record, pay the reached ones (marked and
// saved first) and write the record: budget 10 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "support/AllocCounter.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "events/collection/CollectionRunHooks.h"
#include "events/collection/PickupCollectModel.h"
#include "events/collection/PickupHongBao.h"
#include "events/collection/PickupMoonCake.h"
#include "events/collection/PickupRorizDebris.h"
#include "events/collection/PickupYuanBao.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "run/pickups/Pickup.h"
#include "testkit/TempDir.h"

namespace {

template <typename T>
T& Make(eng::World& w, const char* name) {
    eng::Node& n = w.create(name);
    n.add<PickupEvent>();
    n.add<PickupController>();
    return n.add<T>();
}

template <typename T>
void Collect(T& p) {
    p.node().template get<PickupController>()->Activate();
    p.node().template get<PickupEvent>()->NotifyPickup(nullptr);
}

void BM_ActivityPickupHandlers(benchmark::State& state) {
    testkit::ScopedDataPath data;
    const eng::LogSink previous = eng::Log::setSink([](eng::LogLevel, std::string_view) {});
    eng::Engine engine;
    eng::World& w = engine.world();
    PlayerInfo::Instance().dontSaveData = true;
    auto& packet = Make<PickupHongBao>(w, "HongBao");
    auto& ingot = Make<PickupYuanBao>(w, "YuanBao");
    auto& cake = Make<PickupMoonCake>(w, "MoonCake");
    auto& debris = Make<PickupRorizDebris>(w, "Debris");
    auto& fragment = Make<PickupCollectModel>(w, "Fragment");
    fragment.collectModelType = CollectActivityType::CollectModel2;
    CollectActivityAssets::CollectModelList = {
        {1, "a", 0.5f}, {2, "b", 0.5f}, {3, "c", 0.5f}, {4, "d", 0.5f}};
    ActivityData::ActivityPrize[4]._ModelsNum = 1 << 30;
    engine.runFrame(1.0 / 60);
    PlayerInfoCollect& c = PlayerInfo::Instance().Collect();
    // Warm: the first pickup of each kind.
    Collect(packet), Collect(ingot), Collect(cake), Collect(debris);
    double us = 0;
    long allocs = 0, pickups = 0;
    for (auto _ : state) {
        c.curPickHongBaoNum(0);
        c.curPickYuanBaoNum(0);
        const long before = bench::threadAllocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        Collect(packet);
        Collect(ingot);
        Collect(cake);
        Collect(debris);
        us += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
        allocs += bench::threadAllocationCount() - before;
        pickups += 4;
    }
    // Each kind apart, the fragment with its banners' texts.
    auto blocks = [&](auto& p) {
        const long before = bench::threadAllocationCount();
        Collect(p);
        return static_cast<double>(bench::threadAllocationCount() - before);
    };
    c.curPickHongBaoNum(0);
    c.curPickYuanBaoNum(0);
    state.counters["packet_allocs"] = blocks(packet);
    state.counters["ingot_allocs"] = blocks(ingot);
    state.counters["cake_allocs"] = blocks(cake);
    state.counters["debris_allocs"] = blocks(debris);
    state.counters["fragment_allocs"] = blocks(fragment);
    state.counters["us_per_pickup"] = us / static_cast<double>(pickups);
    state.counters["allocs_per_pickup"] = static_cast<double>(allocs) / static_cast<double>(pickups);
    CollectActivityManager::ResetForTests();
    ActivityData::ActivityPrize.fill({});
    eng::Log::setSink(previous);
}
BENCHMARK(BM_ActivityPickupHandlers)->Unit(benchmark::kMicrosecond);

void BM_FragmentGameOverSteps(benchmark::State& state) {
    testkit::ScopedDataPath data;
    const eng::LogSink previous = eng::Log::setSink([](eng::LogLevel, std::string_view) {});
    using M = CollectActivityManager;
    std::string awards, record;
    for (int i = 1; i <= 30; ++i) {
        awards += std::to_string(i * 10) + "#" + std::to_string(1 + i % 5) + "#" + std::to_string(i) + "\n";
        if (i <= 10) record += (record.empty() ? "" : "*") + std::to_string(i * 10) + "#True";
    }
    PlayerInfo::firstPlay = false;
    double ms = 0;
    long rounds = 0;
    for (auto _ : state) {
        eng::Prefs::setString(M::kAwardLastIdKey, "a1");
        eng::Prefs::setString(M::kAwardFilesKey, record);
        M::collectActivityFragment1 = 150;
        const auto t0 = std::chrono::steady_clock::now();
        M::ResolveAwardList(awards, "a1");
        int paid = 0;
        for (const auto& step : M::GetCollectActivityAward())
            paid += M::MarkStepReceived(step.awardLevel) ? 1 : 0;
        ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        ++rounds;
        if (paid != 5) state.SkipWithError("not the five steps from 110 to 150");
    }
    state.counters["ms_per_game_over"] = ms / static_cast<double>(rounds);
    PlayerInfo::firstPlay = true;
    M::ResetForTests();
    eng::Log::setSink(previous);
}
BENCHMARK(BM_FragmentGameOverSteps)->Unit(benchmark::kMillisecond);

}  // namespace
