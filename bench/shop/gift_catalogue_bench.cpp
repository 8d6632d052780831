// The gift-package catalogue: the questions a front-screen refresh asks over a long package list, and
// the loader on a large "/game/gift" reply. Both must stay well under a frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/store/Globals.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileServices.h"
#include "shop/offers/CustomizationDataManager.h"

namespace {

// A scratch profile for one benchmark. The process id in the folder name keeps two runs at the
// same time from sharing, or deleting, each other's files.
struct GiftProfile {
    GiftProfile() {
        folder_ =
            std::filesystem::temp_directory_path() / ("velmor-gift-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        ProfileServices::SetFolders(folder_, folder_);
        // Stays in force until the destructor's Unpin(), so it cannot leak into the next benchmark
        // of the same process.
        Globals::hasSIM = true;
    }
    ~GiftProfile() {
        CustomizationDataManager::ResetForTests();
        Globals::hasSIM.Unpin();
        // With an error code, a folder that cannot be removed is passed over instead of throwing
        // out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    std::filesystem::path folder_;
};

// A reply of n packages of mixed kinds, on sale around now.
std::string Reply(int n) {
    // Local clock ticks since the Unix epoch, cut to seconds and moved back eight hours, which
    // gives Unix time for a clock at UTC+8: a local 08:00:00 on 1 January 1970 is 28800 - 28800 =
    // 0.
    const int64_t now = (ProfileClock::NowLocal().Ticks() - Tovrik::DateTime::UnixEpochTicks) /
                            Tovrik::TimeSpan::TicksPerSecond -
                        8 * 3600;
    // The kinds repeat every 14 packages, so package 14 has kind 0 again.
    static const int kinds[] = {0, 12, 14, 15, 16, 21, 22, 39, 40, 41, 45, 46, 54, 1001};
    std::string out = R"({"code":0,"systime":0,"data":[)";
    for (int i = 0; i < n; ++i) {
        if (i) out += ',';
        // The fields cycle with different periods, so that the packages differ in their mix.
        // Package 10, for instance, has type 45, weight 3 and giftStatus 1. The sale window runs
        // from an hour before to an hour after the base time, which leaves room for a long run.
        out += R"({"title":"Gift )" + std::to_string(i) + R"(","user":"1","type":)" +
               std::to_string(kinds[i % std::size(kinds)]) + R"(,"id":)" + std::to_string(i) +
               R"(,"showIcon":1,"popType":1,"weight":)" + std::to_string(i % 7) + R"(,"starttime":)" +
               std::to_string(now - 3600) + R"(,"endtime":)" + std::to_string(now + 3600) +
               R"(,"payType":["2","5"],"giftStatus":)" + std::to_string(i % 5 == 0 ? 1 : 0) +
               R"(,"actlist":[{"awardtype":3,"awardnum":100},{"awardtype":1,"awardnum":2},)"
               R"({"awardtype":13,"awardName":"ninja|frank"},{"awardtype":14,"awardName":"miami|rome"}]})";
    }
    return out + "]}";
}

// The reply is loaded once ahead of the loop, so the time covers the seven questions alone, asked
// one after another over the same list.
void BM_FrontRefreshQuestions(benchmark::State& state) {
    GiftProfile profile;
    CustomizationDataManager::HandleReply(Reply(static_cast<int>(state.range(0))));
    using M = CustomizationDataManager;
    for (auto _ : state) {
        // Each answer is handed to DoNotOptimize because nothing else uses it, and an unused
        // result could let the call be dropped.
        benchmark::DoNotOptimize(M::ShouldShowIcon_Super());
        benchmark::DoNotOptimize(M::ShouldShowIcon_Normal());
        benchmark::DoNotOptimize(M::GetFirstRechargeShowInButton());
        benchmark::DoNotOptimize(M::GetThirdGiftShowInButton());
        benchmark::DoNotOptimize(M::shouldShowPopupInFrontUI());
        benchmark::DoNotOptimize(M::AnyCCH());
        benchmark::DoNotOptimize(M::CustomizeNewPopupList_Normal());
    }
}
BENCHMARK(BM_FrontRefreshQuestions)->Arg(50)->Arg(300)->Unit(benchmark::kMicrosecond);

// The text is built once outside the loop. Each iteration then hands the same reply to
// HandleReply, so what is timed is a reload over the list the last one left.
void BM_LoadLargeReply(benchmark::State& state) {
    GiftProfile profile;
    const std::string reply = Reply(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(CustomizationDataManager::HandleReply(reply));
    // Iterations times the reply's length lets the library report throughput in bytes per second.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(reply.size()));
}
BENCHMARK(BM_LoadLargeReply)->Arg(500)->Unit(benchmark::kMicrosecond);

}  // namespace
