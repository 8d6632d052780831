// A refresh of every VIP card and month card entry of the shops, from their row templates, headless:
// the looks worked out from the cards' state and the labels written.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "framework/events/Layers.h"
#include "meta/models/AvatarTypes.h"
#include "meta/profile/ProfileServices.h"
#include "shop/vip/MonthCardButtons.h"
#include "shop/vip/VipCardInShop.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

// One iteration refreshes the whole set: a card for each kind plus the two month card entries. The
// time is for the set, not for a single card.
void BM_VipShopCardsRefresh(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("velmor-vip-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    ProfileServices::SetFolders(folder, folder);
    eng::Log::setSink([](eng::LogLevel, std::string_view) {});
    Layers::RegisterEngineLayers();
    uiframework::registerTypes();
    avatartypes::registerTypes();
    playloop::registerTypes();
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    {
        eng::Engine engine;
        std::vector<VipCardInShop*> cards;
        // One loaded template serves all the cards; each clone is a node of its own.
        const auto row = eng::Resources::loadTemplate("Prefabs/UI/VipCardRow");
        // Walks the card types by number, from 0 up to but not including kKinds, so the enum's
        // values have to stay contiguous from 0 for each kind to be covered.
        for (int t = 0; t < VipCardInShop::kKinds; ++t) {
            VipCardInShop* card = engine.world().clone(*row).get<VipCardInShop>();
            card->Init(static_cast<VipCardInShop::CardType>(t));
            // The pointers do not own the cards. The world does, and both live in this block, with
            // the engine declared first so that the vector goes before it.
            cards.push_back(card);
        }
        // The month card entries are cloned without an Init call, unlike the cards above.
        MonthCardButton* month = engine.world()
                                     .clone(*eng::Resources::loadTemplate("Prefabs/UI/MonthCardRow"))
                                     .get<MonthCardButton>();
        CMMonthCardButton* carrier = engine.world()
                                         .clone(*eng::Resources::loadTemplate("Prefabs/UI/CMMonthCardRow"))
                                         .get<CMMonthCardButton>();
        // A frame with all the entries in place lets their first-time work finish before the
        // refreshes are timed.
        engine.runFrame();
        for (auto _ : state) {
            for (VipCardInShop* card : cards) card->Refresh();
            month->Refresh();
            carrier->Refresh();
            // Reads the first card's state after the refreshes, which relies on there being at
            // least one kind.
            benchmark::DoNotOptimize(cards.front()->buttonClickState);
        }
    }
    // With the block closed, the world and its cards are gone before the content root, the sink
    // and the folder are cleared away.
    eng::Resources::setContentRoot("");
    eng::Log::setSink({});
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_VipShopCardsRefresh)->Unit(benchmark::kMicrosecond);

}  // namespace
