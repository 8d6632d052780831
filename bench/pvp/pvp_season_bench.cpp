// A full season reply of the PVP web API (21 major ranks with their tables and race rewards, the star
// table and both rank-list reward tables) read into the model: time and heap allocations per reply.
// It runs on a server reply outside the run's frame; the goal is well under a 16 ms frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileServices.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/realtime/RealPVPNetworkManager.h"
#include "support/AllocCounter.h"

namespace {

// Returns the reply as text, as a server would send it. The caller builds and parses it once
// before timing starts, so neither cost is in the result. ordered_json keeps the keys in the order
// written here.
std::string FullSeasonReply() {
    using Json = nlohmann::ordered_json;
    Json ranks = Json::array();
    for (int r = 1; r <= 21; ++r) {
        Json rewards = Json::array();
        // The prize grows with the place number: 100, 200 and 300 coins for places 1, 2 and 3.
        for (int place = 1; place <= 3; ++place)
            rewards.push_back(
                {{"rank", place}, {"type", "Currencys"}, {"award", "COIN"}, {"num", 100 * place}});
        // The ranks form a chain through preRank and newRank, with 0 marking both ends: rank 1 has
        // 0 and 2, rank 21 has 20 and 0. In these brace lists, a list made up wholly of pairs that
        // start with a string becomes a JSON object, which is how winConfig and rankIntegral get
        // their keys.
        ranks.push_back({{"rank", r},
                         {"smallRank", 5},
                         {"rankName", "Rank " + std::to_string(r)},
                         {"stars", 5},
                         {"integralMax", 100},
                         {"icon", "icon" + std::to_string(r)},
                         {"preRank", r - 1},
                         {"newRank", r < 21 ? r + 1 : 0},
                         {"winConfig", {{"2", 5}, {"3", 10}, {"5", 20}}},
                         {"rankIntegral", {{"1", 30}, {"2", 20}, {"3", 10}}},
                         {"finish", 5},
                         {"victory", 10},
                         {"settleReward", "COIN#Currencys#1000-KEY#Currencys#5"},
                         {"reward", rewards}});
    }
    Json awards = Json::array();
    // Ten ranges that join without gaps, from "1-10" at i = 0 to "91-100" at i = 9. Json::array
    // spells out the one-element list, since bare braces around a single value can be taken for
    // the value itself.
    for (int i = 0; i < 10; ++i)
        awards.push_back(
            {{"rankRange", std::to_string(i * 10 + 1) + "-" + std::to_string(i * 10 + 10)},
             {"rankAward", Json::array({{{"type", "Currencys"}, {"award", "COIN"}, {"num", 1000}}})}});
    Json config = {
        {"id", "S8"},
        {"preId", "S7"},
        {"starttime", 1700000000},
        {"endtime", 1702592000},
        {"title", "Season 8"},
        {"content", "rules"},
        {"rankConfig", ranks},
        {"userInfo",
         {{"rank", 500000000}, {"userIntegral", 120}, {"winTimes", 1}, {"top", 5}, {"best", 42.5}}},
        {"rankStar", {{"1", 2}, {"2", 1}, {"3", -1}}},
        {"unDrop", 3},
        {"rankAwards", awards},
        {"rankAreaAwards", awards}};
    return Json{
        {"code", 0},
        {"data", {{"isOpen", 1}, {"topRank", 12}, {"areaRank", 3}, {"area", 19}, {"matchConfig", config}}}}
        .dump();
}

void BM_FullSeasonReply(benchmark::State& state) {
    // The process id in the name keeps two runs at the same time out of each other's folder.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velmor-pvp-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    eng::Log::setQuietInfo(true);
    // The folders are set before the profile is reset and the reply is read, so the profile
    // services already point at the temporary folder by then.
    ProfileServices::SetFolders(folder, folder);
    PlayerInfo::Reset();
    GenericNetworkManager::NetworkResult reply;
    reply.resultCode = 0;
    reply.contentCode = 0;
    reply.jsonData = MyJsonData::Parse(FullSeasonReply());
    RealPVPNetworkManager& net = RealPVPNetworkManager::Instance();
    long allocations = 0;
    // Each pass hands the same parsed reply to the same singleton. From the second pass on the
    // model has already taken this season in, so the average is mostly that of a repeated read.
    for (auto _ : state) {
        const long before = bench::allocationCount();
        benchmark::DoNotOptimize(net.RealPvpInfo(reply));
        allocations += bench::allocationCount() - before;
    }
    state.counters["allocs_per_reply"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    RealPVPManager::Instance().ResetForTests();
    PlayerInfo::Reset();
    ProfileServices::ResetForTests();
    std::error_code ec;
    // The overload with an error code doesn't throw, so a folder that can't be removed doesn't end
    // the benchmark run.
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK(BM_FullSeasonReply)->Unit(benchmark::kMicrosecond);

}  // namespace
