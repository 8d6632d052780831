// The treasure inventory's costs, on the shipped tables (content/Config/treasure*): the three tables
// read and indexed (budget 20 ms), the display order of a full grid of 320 treasures (budget 50 µs),
// and the grid manager's list rebuilt for that grid in its shipped layout (budget 3 ms).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "support/FreshStart.h"
#include "testkit/TempDir.h"
#include "velmor_source_dir.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Scenes.h"
#include "engine/platform/Screen.h"
#include "events/lottery/TreasureMgr.h"
#include "events/lottery/TreasurePopups.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/transport/LoadLevelCtrl.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"

namespace {

// A grid of 320 cells, every one holding a treasure of the shipped catalogue at some level.
void FillFullGrid() {
    auto& t = PlayerInfo::Instance().Treasures();
    // The grid size is raised to the maximum along with the cells, so the profile's unlocked count
    // and its cell contents describe the same full grid.
    t.treasureGridNum(TreasureMgr::TREASURENUMMAX);
    auto& cells = PlayerInfo::Instance()._treasureCollected;
    // Clears the cells and leaves ten more than the grid maximum; the loop below stops at the
    // maximum, so those last ten stay 0.
    cells.assign(TreasureMgr::TREASURENUMMAX + 10, 0);
    // The ids come from the loaded tables, so callers set the content root and call Reload before
    // this function.
    const auto& ids = TreasureMgr::Instance().GetTreasureTujianConfig();
    // Each cell packs id * 10000 + level, with levels cycling from 1 to 10: cell 13 holding id 7
    // would be 70000 + 1 + 3 = 70004. The empty test guards the modulo by ids.size(); with no ids
    // every cell stays 0.
    for (int i = 0; i < TreasureMgr::TREASURENUMMAX && !ids.empty(); ++i)
        cells[static_cast<std::size_t>(i)] =
            ids[static_cast<std::size_t>(i) % ids.size()] * 10000 + 1 + i % 10;
}

void BM_TreasureTablesLoad(benchmark::State& state) {
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    for (auto _ : state) {
        // Reload runs in every iteration because the singleton keeps its tables; asking Instance()
        // alone would time only an accessor.
        TreasureMgr::Instance().Reload();
        benchmark::DoNotOptimize(TreasureMgr::Instance().Configs().size());
    }
    state.counters["rows"] = static_cast<double>(TreasureMgr::Instance().Configs().size());
    eng::Resources::setContentRoot("");
}
BENCHMARK(BM_TreasureTablesLoad)->Unit(benchmark::kMillisecond);

void BM_TreasureSortOfAFullGrid(benchmark::State& state) {
    testkit::ScopedDataPath data;
    PlayerInfo::Reset();
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    TreasureMgr::Instance().Reload();
    FillFullGrid();
    // Kept outside the loop so that its storage can be reused from one pass to the next, leaving
    // mainly the sort itself in the timing.
    std::vector<int> order;
    for (auto _ : state) {
        TreasureMgr::Instance().GetSortTreasureID(TreasureType::All, order);
        benchmark::DoNotOptimize(order.data());
    }
    // Reports how many entries the last pass returned, which shows whether the timing really
    // covered a full grid.
    state.counters["cells"] = static_cast<double>(order.size());
    PlayerInfo::Reset();
    eng::Resources::setContentRoot("");
}
BENCHMARK(BM_TreasureSortOfAFullGrid)->Unit(benchmark::kMicrosecond);

// Setup order matters: the content root, layers and component types are in place before the scene
// loads, since loading relies on them. The tables and the grid are filled before the popup is
// queued, so its first build already sees all the cells.
void BM_TreasureManagerListRebuildOfAFullGrid(benchmark::State& state) {
    bench::FreshStart();
    eng::Log::setQuietInfo(true);
    testkit::ScopedDataPath data;
    PlayerInfo::Reset();
    eng::Screen::setSize(1280, 720);
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    auto engine = std::make_unique<eng::Engine>();
    Layers::RegisterEngineLayers();
    uiframework::registerTypes();
    playloop::registerTypes();
    Strings::SetLanguage("english");
    LoadLevelCtrl::FinishLoading();
    if (!engine->scenes().load("MenuUI")) {
        state.SkipWithError("the menu scene did not load");
        return;
    }
    TreasureMgr::Instance().Reload();
    FillFullGrid();
    UIScreenController::QueuePopup("TreasureMgrPop");
    // 120 frames of 1/60 s give the queued popup two simulated seconds to load and build. The cast
    // below yields null both when the cache has no such screen and when the screen is of another
    // type.
    for (int i = 0; i < 120; ++i) engine->runFrame(1.0 / 60.0);
    auto* popup = dynamic_cast<TreasureMgrPop*>(UIScreenController::GetScreenFromCache("TreasureMgrPop"));
    if (!popup) {
        state.SkipWithError("the treasure manager did not load");
        return;
    }
    for (auto _ : state) popup->UpdateUI();  // the cells exist after the first build: a rebuild
    engine->requestQuit();
    // The engine is held by pointer so that it can be destroyed here, while the profile and
    // content root it used are still set. As a plain local it would outlive the resets below.
    engine.reset();
    PlayerInfo::Reset();
    eng::Resources::setContentRoot("");
    eng::Screen::resetForTests();
}
BENCHMARK(BM_TreasureManagerListRebuildOfAFullGrid)->Unit(benchmark::kMillisecond);

}  // namespace
