// The coin shop: one fill of the standard list from the shipped layout (every pack row made and set
// up), and one set-up of a pack button drawn in its plain look again. Reports milliseconds or
// microseconds and heap allocations per operation once warm.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "support/AllocCounter.h"
#include "support/FreshStart.h"
#include "testkit/TempDir.h"
#include "velmor_source_dir.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "shop/iap/InAppData.h"
#include "shop/store/CoinButtonHelper.h"
#include "shop/store/CoinScreen.h"
#include "shop/store/ShopDiscountManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/ingame/PlayLoopTypes.h"

namespace {

// Iterations(1) gives each benchmark a single pass, so the averaging is done by these inner loops:
// 50 fills or 2000 set-ups are timed together and divided out.
constexpr int kFills = 50;
constexpr int kSetups = 2000;

// Everything a coin shop needs before it can be cloned. The members exist before the constructor
// body runs, so the data path and engine are already there when the profile is reset and the types
// are registered. On the way out the destructor body runs first, then the engine goes, then the
// data path, so the world is torn down while its data folder is still in place.
struct ShopScene {
    ShopScene() {
        PlayerInfo::Reset();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        Strings::SetLanguage("english");
        InAppData::Build();
        ShopDiscountManager::ResetForTests();
    }
    ~ShopScene() {
        PlayerInfo::Reset();
        eng::Resources::setContentRoot("");
    }
    testkit::ScopedDataPath data;
    eng::Engine engine;
};

// Clones the shop layout into the scene's world and fills its table over and over. An absent
// layout or component ends the benchmark with an error message instead of a time.
void BM_CoinShopFill(benchmark::State& state) {
    bench::FreshStart();
    ShopScene scene;
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Screens/CoinsUI_shop");
    if (!tpl) {
        state.SkipWithError("no coin shop layout");
        return;
    }
    CoinScreen* shop = scene.engine.world().clone(*tpl).get<CoinScreen>();
    if (!shop) {
        state.SkipWithError("the layout carries no coin shop");
        return;
    }
    shop->FillTable();  // loads the row templates
    double ms = 0;
    long allocations = 0;
    for (auto _ : state) {
        // The count is taken before the clock starts and read again after the clock has stopped,
        // so reading the counter is not part of the time.
        const long a0 = bench::allocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kFills; ++i) shop->FillTable();
        ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / kFills;
        // Whole-number division: 120 allocations over 50 fills report 2, and fewer than 50 in the
        // pass report 0.
        allocations = (bench::allocationCount() - a0) / kFills;
    }
    state.counters["ms_per_fill"] = ms;
    state.counters["allocs_per_fill"] = static_cast<double>(allocations);
}
BENCHMARK(BM_CoinShopFill)->Iterations(1)->Unit(benchmark::kMillisecond);

// Times _Setup(false) on one cloned pack row. Init comes first to give the button its pack, and
// one unmeasured _Setup(false) follows, so the timed calls redraw a look the button already has.
void BM_PackButtonPlainSetup(benchmark::State& state) {
    bench::FreshStart();
    ShopScene scene;
    const auto tpl = eng::Resources::loadTemplate("Prefabs/UI/CoinShop/CoinPackRow");
    if (!tpl) {
        state.SkipWithError("no pack row");
        return;
    }
    CoinButtonHelper* button = scene.engine.world().clone(*tpl).get<CoinButtonHelper>();
    button->Init(5, "com.tovrik.velmorglidders.keystier3", 0);
    button->_Setup(false);
    double us = 0;
    long allocations = 0;
    for (auto _ : state) {
        const long a0 = bench::allocationCount();
        const auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < kSetups; ++i) button->_Setup(false);
        // Dividing the pass by kSetups gives the time of one call: a pass of 5000 microseconds
        // reports 2.5.
        us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() /
             kSetups;
        allocations = (bench::allocationCount() - a0) / kSetups;
    }
    state.counters["us_per_setup"] = us;
    state.counters["allocs_per_setup"] = static_cast<double>(allocations);
}
BENCHMARK(BM_PackButtonPlainSetup)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
