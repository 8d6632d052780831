// The own friend system with a full friend list (100 friends, the server's limit):
// BM_FellowCollectRefresh: one friend-list reply taken in with the collect refresh (parse of the
//   "data" object, the rewards of every friend, the leaderboard, the cache rewritten), as each visit of
//   the friends screen or game over does outside the run's frame; the goal is well under a 16 ms frame.
// BM_FellowCacheSaveLoad: the fellows cache of 100 friends written and read back.
#include <benchmark/benchmark.h>

#include <string>

#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"
#include "meta/profile/PlayerInfo.h"
#include "online/friends/FellowCaches.h"
#include "online/friends/SocialSystemManager.h"
#include "testkit/TempDir.h"

namespace {

constexpr int kFriends = 100;

MyJsonData::Json FriendList(int round) {
    MyJsonData::Json list = MyJsonData::Json::array();
    list.push_back({{"userId", "bench-me"}, {"nick", "me"}});
    for (int i = 0; i < kFriends; ++i)
        list.push_back({{"userId", "f" + std::to_string(i)},
                        {"nick", "Friend, " + std::to_string(i)},
                        {"role", "slick"},
                        {"score", i * 37},
                        {"grade", (i + round) % 20},
                        {"games", i * 3 + round * 20},
                        {"award", i % 4},
                        {"Character", "1"}});
    return {{"week", 1}, {"day", 3}, {"list", std::move(list)}};
}

void BM_FellowCollectRefresh(benchmark::State& state) {
    testkit::ScopedDataPath data;
    eng::Log::setQuietInfo(true);
    PlayerInfo::Instance().dontSaveData = true;
    PlayerInfo::Instance().corvalaUserId("bench-me");
    SocialSystemManager::ResetForTests();
    SocialSystemManager& m = SocialSystemManager::Instance();
    const MyJsonData::Json replies[] = {FriendList(0), FriendList(1)};
    m.LoadFellowRankData(&replies[0], true);
    int round = 0;
    for (auto _ : state) {
        m.LoadFellowRankData(&replies[++round % 2], true);
        benchmark::DoNotOptimize(m._collectInfos.size());
    }
    SocialSystemManager::ResetForTests();
}
BENCHMARK(BM_FellowCollectRefresh)->Unit(benchmark::kMicrosecond);

void BM_FellowCacheSaveLoad(benchmark::State& state) {
    testkit::ScopedDataPath data;
    eng::Log::setQuietInfo(true);
    std::vector<GCollect> list(kFriends);
    for (int i = 0; i < kFriends; ++i) {
        list[i].userid = "f" + std::to_string(i);
        list[i].games = i * 3;
        list[i].CurrentMission = i % 20;
        if (i % 3 == 0) list[i].awardList = {{GCollect::AwardType::Key5, 5}, {GCollect::AwardType::Coin, 0}};
    }
    for (auto _ : state) {
        CachedFellowData::Save(list);
        auto back = CachedFellowData::Load();
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_FellowCacheSaveLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
