// One build of the gift package popup's content as shipped, headless and without its 3D models: the
// titles, buttons, countdown and the four-items-and-character layout (a frame lasts 16.7 ms).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "framework/events/Layers.h"
#include "framework/text/ProfileClock.h"
#include "meta/models/AvatarTypes.h"
#include "meta/profile/ProfileServices.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

// Sets up profile folder, types and content by hand, makes one popup from its prefab and rebuilds
// that same popup in each iteration. Cloning and the first frame stay outside the time.
void BM_GiftPopupBuildContent(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("velmor-gift-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ProfileServices::SetFolders(folder, folder);
    // A sink that drops its messages keeps log output out of the measured time and the report.
    eng::Log::setSink([](eng::LogLevel, std::string_view) {});
    Layers::RegisterEngineLayers();
    uiframework::registerTypes();
    avatartypes::registerTypes();
    playloop::registerTypes();
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    {
        using RT = CustomizationRewardType;
        // One package with four kinds of goods and a character, which fills the larger layout. The
        // prices agree with each other: a cost price of 30 at a discount of 0.6 gives 18.
        CustomizationDataStruct d;
        d.packageType = 13;
        d.productId = "com.tovrik.velmorglidders.bench";
        d.name = "Pack";
        d.price = 18;
        d.discount = 0.6f;
        d.clickTitle = 4;
        d.costPrice = "30";
        d.payType = {79};
        d.characterName = "tony";
        d.iHeadStartNum = 3, d.iKeyNum = 10, d.iHoverboardNum = 5, d.iGoldNum = 20000;
        d.currencyOrder = {RT::Headstarts, RT::Keys, RT::Rovurirediz, RT::Coins};
        // Two days ahead, so the countdown has time left for the whole run.
        d.activityEndTime = ProfileClock::NowLocal() + Tovrik::TimeSpan::FromDays(2);
        // The package reaches the popup through this static, so it is set before the popup is
        // cloned and has its first frame.
        CustomizeGiftNewPopup::data = d;
        eng::Engine engine;
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/CustomizeGiftNewPopup");
        eng::Node& n = engine.world().clone(*tpl);
        CustomizeGiftNewPopup& popup = *n.get<CustomizeGiftNewPopup>();
        // Set before the first frame, so that no frame runs with the models switched on.
        popup.withoutModels = true;
        engine.runFrame();
        for (auto _ : state) {
            popup.BuildContent();
            benchmark::DoNotOptimize(popup.numberOfProducts);
        }
        // The static outlives the engine, so it is emptied here and no package is left behind for
        // a later benchmark.
        CustomizeGiftNewPopup::data.reset();
    }
    // Runs after the inner block has closed: the engine and its popup are gone before the content
    // root and the log sink are put back.
    eng::Resources::setContentRoot("");
    eng::Log::setSink({});
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_GiftPopupBuildContent)->Unit(benchmark::kMicrosecond);

}  // namespace
