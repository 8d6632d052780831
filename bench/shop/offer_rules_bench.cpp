// The offer manager over a long package list: the rebuild after a package load (Init) and the front
// screen's hook asking every trigger, both per call; the front hook must stay far under a frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/store/Globals.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileServices.h"
#include "shop/giftpacks/rules/GiftManager.h"
#include "shop/offers/CustomizationDataManager.h"

namespace {

// Fills the package list directly, without a reply to parse, and undoes its changes to the static
// managers when it goes. It must outlive the calls being timed, since they work on that shared
// list.
struct OfferProfile {
    explicit OfferProfile(int packages) {
        folder_ =
            std::filesystem::temp_directory_path() / ("velmor-offer-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        ProfileServices::SetFolders(folder_, folder_);
        Globals::hasSIM = true;
        // A fixed draw makes each run take the same path. At 0.5 it lies below the 0.7 given to
        // popOne and popTwo further down.
        GiftManager::random = [] { return 0.5f; };
        // One reading of the clock serves all packages, so they share the same window of a day
        // either side.
        const Tovrik::DateTime now = ProfileClock::NowLocal();
        static const int kinds[] = {0, 1, 2, 3, 4, 5, 11, 12, 13, 21, 22, 27, 39, 40, 45, 63};
        static const int frequencies[] = {1, 2, 3, 4, 5};
        for (int i = 0; i < packages; ++i) {
            CustomizationDataStruct d;
            d.productId = "com.tovrik.velmorglidders.gift" + std::to_string(i);
            // Kind, area, frequency and weight cycle with periods 16, 3, 5 and 7. Package 17 gets
            // kind 1, area 2, frequency 3 and weight 3.
            d.packageType = kinds[i % std::size(kinds)];
            d.popArea = i % 3;
            d.frequency = frequencies[i % std::size(frequencies)];
            d.weight = i % 7;
            d.popOne = d.popTwo = 0.7f;
            d.daypopNum = d.loginpopNum = 3;
            d.activityStartTime = now - Tovrik::TimeSpan::FromDays(1);
            d.activityEndTime = now + Tovrik::TimeSpan::FromDays(1);
            // Each package owns a separate screen list, so none is shared between entries.
            d.popScreen = std::make_shared<std::vector<int>>(std::vector<int>{1, 2, 3, 5});
            CustomizationDataManager::mData.push_back(d);
        }
    }
    ~OfferProfile() {
        GiftManager::ResetForTests();
        CustomizationDataManager::ResetForTests();
        Globals::hasSIM.Unpin();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::filesystem::path folder_;
};

// Init is repeated over an unchanged list, so from the second iteration on it rebuilds a manager
// that was already built.
void BM_GiftManagerInit(benchmark::State& state) {
    OfferProfile profile(static_cast<int>(state.range(0)));
    for (auto _ : state) GiftManager::Init();
    // Counting packages as items gives a rate that can be compared between the runs of 50 and 500.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_GiftManagerInit)->Arg(50)->Arg(500);

// Init runs once before the loop because the hook works on what the manager built from the
// packages. State that the hook itself changes carries over from one iteration to the next.
void BM_OnFrontUIShow(benchmark::State& state) {
    OfferProfile profile(static_cast<int>(state.range(0)));
    GiftManager::Init();
    for (auto _ : state) GiftManager::OnFrontUIShow();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OnFrontUIShow)->Arg(50)->Arg(500);

}  // namespace
