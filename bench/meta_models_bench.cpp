// The menu's avatar: building one front-screen avatar (the runner's template copied, dressed in an
// outfit with its in-game prop and outfit materials, standing on a board with a shown theme from the
// board preview factory), then destroying it. Reports microseconds and heap allocations per avatar.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "support/AllocCounter.h"
#include "velmor_source_dir.h"

#include "data/device/DeviceInfo.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "framework/events/Layers.h"
#include "meta/catalogue/HoverboardManager.h"
#include "meta/models/CharacterCustomization.h"
#include "meta/models/HoverboardModelPreviewFactory.h"
#include "meta/profile/PlayerInfo.h"
#include "run/rendering/CharacterRendering.h"
#include "ui/front/FrontScreenModel.h"

namespace {

constexpr int kRounds = 100;

void BM_BuildOneMenuAvatarWithOutfitAndBoard(benchmark::State& state) {
    std::vector<double> us;
    long allocations = 0;
    for (auto _ : state) {
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        DeviceInfo::ResetForTests();
        OnlineSettings::SetForTests({});
        PlayerInfo::Reset();
        Layers::RegisterEngineLayers();
        NORVAK::Velmor::Characters::CharacterRendering::registerType();
        HoverboardModelPreviewFactory::registerType();
        {
            eng::Engine engine;
            eng::World& world = engine.world();
            eng::Node& holder = world.create("Factory");
            holder.activate(false);
            auto& factory = holder.add<HoverboardModelPreviewFactory>();
            HoverboardModelPreviewFactory::HoverboardModelSetup setup;
            setup.name = setup.assetbundleName = "Hoverboard";
            setup.clipHangtimeAssetbundle = "Hoverboard_hangtime";
            setup.clipRunAssetbundle = "Hoverboard_idle";
            factory.rovurirediz = {setup};
            using S = HoverboardModelPreviewFactory::MenuCustomSet;
            const std::string themes = "Prefabs/Rovurirediz/Themes/";
            factory.menuCustomSets = {
                {Rovurirediz::BoardType::normal,
                 {S{Hoverboard::BoardAbility::None, "", themes + "BoardFins", "", "", true},
                  S{Hoverboard::BoardAbility::Vanity, "", themes + "BoardFlames", "", "", true}}}};
            holder.activate(true);
            HoverboardManager::Instance().DisplayCustomSet(0, true);
            eng::Node& stage = world.create("Stage");
            const FrontScreenModel::AvatarRequest request{"slick", 1, Rovurirediz::BoardType::normal};
            // The first build loads the templates, models, clips and materials; the measured ones reuse them.
            world.destroyNow(*FrontScreenModel::BuildMenuAvatar(stage, request, &factory));
            engine.runFrame();
            us.clear();
            const long before = bench::allocationCount();
            for (int i = 0; i < kRounds; ++i) {
                const auto t0 = std::chrono::steady_clock::now();
                eng::Node* avatar = FrontScreenModel::BuildMenuAvatar(stage, request, &factory);
                us.push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
                if (avatar) world.destroyNow(*avatar);
            }
            allocations = bench::allocationCount() - before;
            HoverboardManager::Instance().DisplayCustomSet(0, false);
            CharacterCustomization::DeleteSpecialAssets2();
        }
        PlayerInfo::Reset();
        eng::Resources::setContentRoot("");
    }
    double sum = 0;
    for (double v : us) sum += v;
    state.counters["mean_us_per_avatar"] = us.empty() ? 0.0 : sum / static_cast<double>(us.size());
    // Destroying the avatar is counted with it: what one build costs the heap over its life.
    state.counters["allocs_per_avatar"] = static_cast<double>(allocations) / kRounds;
}
BENCHMARK(BM_BuildOneMenuAvatarWithOutfitAndBoard)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
