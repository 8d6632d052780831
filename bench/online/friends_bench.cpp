// Consolidating the largest friend list the social network hands over (5000 friends, the limit of the
// Facebook friend query): reading the server's signed reply into friends with their statuses. It runs
// once per consolidation, on a server reply outside the run's frame; the goal is well under a 16 ms
// frame.
#include <benchmark/benchmark.h>

#include <string>

#include "data/store/BinaryWriter.h"
#include "engine/core/Log.h"
#include "online/social/SocialManager.h"

namespace {

constexpr int kFriends = 5000;

struct FriendReply {
    std::string reply;
    FriendReply() {
        eng::Log::setQuietInfo(true);
        SocialManager& hub = SocialManager::instance();
        std::string sets;
        for (int i = 0; i < kFriends; ++i) {
            const std::string fb = "fb" + std::to_string(100000 + i);
            auto profile = std::make_shared<FacebookProfile>();
            profile->id = fb;
            hub._fbProfiles[fb] = profile;
            if (i) sets += ";";
            sets += "(" + std::to_string(i) + ";;" + fb + ";" + std::to_string(i * 7) + ";" +
                    std::to_string(i) + ";" + std::to_string(i % 50) + ";" + std::to_string(i % 20) + ")";
        }
        reply = "[friendslist]" + sets + "[checksum]" + SocialManager::GetChecksum(sets);
    }
};

// The benchmarks after these find the hub as it was before them: no friends nor their profiles, and
// the friends' statuses it held before (a consolidation makes one for each new friend).
std::string statusesOf(const SocialManager& hub) {
    Tovrik::Common::BinaryWriter writer;
    hub.WriteTo(writer);
    return writer.take();
}
void forgetFriends(SocialManager& hub, const std::string& statuses) {
    hub._friends.reset();
    hub._fbProfiles.clear();
    hub.ReadFrom(statuses);
}

void BM_ConsolidateLargestFriendList(benchmark::State& state) {
    SocialManager& hub = SocialManager::instance();
    const std::string statuses = statusesOf(hub);
    const FriendReply data;
    for (auto _ : state) {
        hub.WWWConsolidateFriendsCompleted(SocialManager::WWWRequestResult::Success, data.reply, nullptr);
        benchmark::DoNotOptimize(hub._friends);
    }
    if (!hub._friends || hub._friends->size() != static_cast<std::size_t>(kFriends))
        state.SkipWithError("the reply did not consolidate every friend");
    state.SetItemsProcessed(state.iterations() * kFriends);
    forgetFriends(hub, statuses);
}
BENCHMARK(BM_ConsolidateLargestFriendList)->Unit(benchmark::kMillisecond);

void BM_SortFriendsByScore(benchmark::State& state) {
    SocialManager& hub = SocialManager::instance();
    const std::string statuses = statusesOf(hub);
    const FriendReply data;
    hub.WWWConsolidateFriendsCompleted(SocialManager::WWWRequestResult::Success, data.reply, nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(hub.FriendsSortedByScore());
    forgetFriends(hub, statuses);
}
BENCHMARK(BM_SortFriendsByScore)->Unit(benchmark::kMicrosecond);

}  // namespace
