// One fill of the item shop as shipped, headless: the clearing of the last fill, the title and the
// single-use rows made from their templates, the unlock row and the table's layout.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "framework/events/Layers.h"
#include "meta/models/AvatarTypes.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileServices.h"
#include "shop/store/UpgradeScreen.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

// Makes the shop once from its prefab, then fills the same screen again in each iteration, so each
// timed fill also clears the rows of the one before.
void BM_UpgradesShopFill(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("velmor-shop-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ProfileServices::SetFolders(folder, folder);
    eng::Log::setSink([](eng::LogLevel, std::string_view) {});
    // Types are registered before the template is loaded and cloned, since the clone is then asked
    // for its UpgradeScreen component.
    Layers::RegisterEngineLayers();
    uiframework::registerTypes();
    avatartypes::registerTypes();
    playloop::registerTypes();
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    {
        eng::Engine engine;
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Screens/UpgradesUI_shop");
        eng::Node& n = engine.world().clone(*tpl);
        UpgradeScreen& shop = *n.get<UpgradeScreen>();
        // Init and one frame come before the loop, so first-time work is not charged to the first
        // fill.
        shop.Init();
        engine.runFrame();
        for (auto _ : state) {
            shop.FillTable();
            // Reading the row count after each fill keeps its result in use.
            benchmark::DoNotOptimize(shop.numberOfObjects);
        }
    }
    // The engine's block has closed by now, so the screen is gone before the content root is
    // cleared and the folder removed.
    eng::Resources::setContentRoot("");
    eng::Log::setSink({});
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_UpgradesShopFill)->Unit(benchmark::kMicrosecond);

}  // namespace
