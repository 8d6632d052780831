// The shop's store data and offer rows: a store reply of many rows read whole, the premium shop's fill,
// the bonus mall's list, the level bar rebuilt, and the super gift's countdown frame (which allocates
// nothing while its second stands).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "events/welfare/LuckyRollManager.h"
#include "framework/events/Layers.h"
#include "meta/models/AvatarTypes.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileServices.h"
#include "meta/progression/UpgradeHelper.h"
#include "shop/iap/InAppData.h"
#include "shop/store/StoreDataManager.h"
#include "shop/store/StoreOfferPopups.h"
#include "shop/store/SuperGiftButton.h"
#include "support/AllocCounter.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

// Builds a store reply of n rows with the numbers written as JSON strings. Row 7 reads goodsType
// 2, price 13, num 107 and returnNum 0. Each fifth row from row 0 costs 68, the others 6 to 35.
// With n = 0 the shopping array is empty but the reply is still well formed.
std::string ManyRows(int n) {
    std::string reply = R"({"code":0,"data":[{"shopping":[)";
    for (int i = 0; i < n; ++i) {
        if (i) reply += ",";
        reply += R"({"goodsType":")" + std::to_string(1 + i % 2) + R"(","payType":"79","price":")" +
                 std::to_string(i % 5 == 0 ? 68 : 6 + i % 30) + R"(","num":")" + std::to_string(100 + i) +
                 R"(","returnNum":")" + std::to_string(i % 7) + R"(","name":"row"})";
    }
    return reply + "]}]}";
}

// Reads the same text into the static list again and again, so the time covers a whole load each
// time.
void BM_StoreReply(benchmark::State& state) {
    const std::string reply = ManyRows(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        StoreDataManager::LoadData(reply);
        benchmark::DoNotOptimize(StoreDataManager::cData.data());
    }
    // The list is static and would otherwise keep its rows for the benchmarks that follow.
    StoreDataManager::cData.clear();
}
BENCHMARK(BM_StoreReply)->Arg(50)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The game's types and content, a scratch profile folder, and the log quiet for one benchmark.
struct Scene {
    Scene()
        : folder(std::filesystem::temp_directory_path() /
                 ("velmor-store-bench-" + std::to_string(::getpid()))) {
        // The folder has to exist before ProfileServices is pointed at it.
        std::filesystem::create_directories(folder);
        ProfileServices::SetFolders(folder, folder);
        eng::Log::setSink([](eng::LogLevel, std::string_view) {});
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        avatartypes::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        InAppData::Build();
    }
    // The benchmarks declare their engine after the scene, so the engine is destroyed first and
    // this clean-up runs with no world left that could ask for content.
    ~Scene() {
        eng::Resources::setContentRoot("");
        eng::Log::setSink({});
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    // Makes a popup from its prefab, calls Init and runs one frame, so that first-time work is
    // done before any timing. The returned reference belongs to a node in the engine's world and
    // is valid only while that engine and node live.
    template <typename T>
    T& popup(eng::Engine& engine, const char* path) {
        const auto tpl = eng::Resources::loadTemplate(path);
        eng::Node& n = engine.world().clone(*tpl);
        T& screen = *n.get<T>();
        screen.Init();
        engine.runFrame();
        return screen;
    }
    std::filesystem::path folder;
};

// The popup is opened once and its table refilled in each iteration, so a fill includes dealing
// with the rows of the one before.
void BM_AdvanceShopFillTable(benchmark::State& state) {
    Scene scene;
    eng::Engine engine;
    AdvanceShopPopup& shop = scene.popup<AdvanceShopPopup>(engine, "Prefabs/Popups/AdvanceShopPopup");
    for (auto _ : state) {
        shop.FillTable();
        benchmark::DoNotOptimize(shop.numberOfObjects);
    }
}
BENCHMARK(BM_AdvanceShopFillTable)->Unit(benchmark::kMicrosecond);

void BM_BonusMallCreateList(benchmark::State& state) {
    Scene scene;
    eng::Engine engine;
    // Set before the popup is made, because the manager is a single shared instance and a value
    // left from elsewhere would change how the mall opens.
    LuckyRollManager::Instance().IsFromLuckyRollToBonusPointShop = false;
    BonusPointShopPopup& mall = scene.popup<BonusPointShopPopup>(engine, "Prefabs/Popups/BonusPointPopup");
    for (auto _ : state) {
        // Runs on the same open mall each time, so the list is created again over the last one.
        mall.CreateList();
        benchmark::DoNotOptimize(mall.GridTransform);
    }
}
BENCHMARK(BM_BonusMallCreateList)->Unit(benchmark::kMicrosecond);

// Needs no prefab: the bar is a bare node with the helper on it. SetupTiers runs once to choose
// the power-up, and ResetTiers then rebuilds the bar for it.
void BM_ResetTiers(benchmark::State& state) {
    Scene scene;
    eng::Engine engine;
    UITierHelper& bar = engine.world().create("bar").add<UITierHelper>();
    bar.SetupTiers(PowerupType::jetpack);
    for (auto _ : state) benchmark::DoNotOptimize(bar.ResetTiers());
}
BENCHMARK(BM_ResetTiers)->Unit(benchmark::kMicrosecond);

// Counts allocations per update as well as time. It does without a Scene, since a node with a
// label and the timer is all it uses.
void BM_SuperGiftTimerFrame(benchmark::State& state) {
    eng::Engine engine;
    eng::Node& n = engine.world().create("timer");
    // The label goes on the node before the timer is added and woken, so the timer finds it there.
    n.add<ui::Label>();
    UISuperGiftTimer& timer = n.add<UISuperGiftTimer>();
    timer.awake();
    // An end far ahead: the label changes once a second, and frames within a second write nothing.
    timer.endTime = Tovrik::DateTime::FromParts(9000, 1, 1);
    // This unmeasured update writes the label for the first time, which keeps that write out of
    // the count.
    timer.update();
    long allocations = 0, steps = 0;
    for (auto _ : state) {
        // The count is read around each single update, so allocations made by the benchmark loop
        // itself are left out.
        const long before = bench::allocationCount();
        timer.update();
        allocations += bench::allocationCount() - before;
        ++steps;
    }
    // The division is made in doubles, so rare allocations still show: 3 over 1000 frames give
    // 0.003. The lower bound of 1 avoids dividing by zero when no step ran.
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocations) / static_cast<double>(std::max(1L, steps));
}
BENCHMARK(BM_SuperGiftTimerFrame);

}  // namespace
