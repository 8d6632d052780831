// The video rule when it says no before the SDK (tutorial not done, videos switched off): nanoseconds
// and heap allocations per question; and the coin roll of the coins-for-a-video offers.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/AllocCounter.h"

#include "data/settings/OnlineSettings.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/ProfileServices.h"
#include "online/platform/Corvala.h"
#include "shop/ads/AdManager.h"
#include "shop/ads/VideoAdPrize.h"

namespace {

// Gives the benchmark a profile in a temporary folder named after the process id, so that two runs
// at once do not share it. The folders are set before the tutorial flag is written through the
// profile. The destructor clears the settings and removes the folder.
struct AdsProfile {
    explicit AdsProfile(bool tutorialDone) {
        folder_ = std::filesystem::temp_directory_path() / ("velmor-ads-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        ProfileServices::SetFolders(folder_, folder_);
        PlayerInfo::Instance().Prompts().IsTutorialCompleted(tutorialDone);
        // Videos are switched off for both arguments, so the tutorial flag alone tells the two
        // cases apart.
        OnlineSettings::SetForTests({{"ShowVideoAd", "false"}});
    }
    ~AdsProfile() {
        OnlineSettings::SetForTests({});
        // With an error code, remove_all reports a failed removal through it instead of throwing
        // from a destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::filesystem::path folder_;
};

// Arg 0: the tutorial stops it; arg 1: the placement's switch does.
void BM_VideoRuleSaysNoEarly(benchmark::State& state) {
    AdsProfile profile(state.range(0) == 1);
    const std::string& placement = Corvala::videoAd_07;
    // Asked once before counting, so that first-use allocations are not charged to the questions.
    benchmark::DoNotOptimize(AdManager::Instance().ShouldShowVedioAd(placement));
    const long before = bench::allocationCount();
    long asks = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(AdManager::Instance().ShouldShowVedioAd(placement));
        benchmark::DoNotOptimize(AdManager::Instance().ShouldShowVedioAd(Corvala::videoAd_01));
        ++asks;
    }
    // Each pass asks about two placements, hence the 2: 3000 allocations over 500 passes would be
    // 3 per question.
    state.counters["allocs_per_ask"] = static_cast<double>(bench::allocationCount() - before) / (2.0 * asks);
}
BENCHMARK(BM_VideoRuleSaysNoEarly)->Arg(0)->Arg(1);

void BM_CoinsForVideoRoll(benchmark::State& state) {
    // Fetched before the count starts, so creating the manager is not charged to the rolls.
    CoinsForVideoManager& m = CoinsForVideoManager::instance();
    const long before = bench::allocationCount();
    long rolls = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(m.GetRewardAmount());
        ++rolls;
    }
    state.counters["allocs_per_roll"] = static_cast<double>(bench::allocationCount() - before) / rolls;
}
BENCHMARK(BM_CoinsForVideoRoll);

}  // namespace
