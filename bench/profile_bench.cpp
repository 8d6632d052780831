// Saving and loading a full profile: every key set, the server caches holding JSON of realistic size; and
// the same profile grown by a season of play (BM_ProfileSaveAndLoadOfASeasonsProfile: the save and the
// load together, the goal being under 2 ms; BM_SeasonsProfile*: its parts one by one).
#include <benchmark/benchmark.h>

#include <chrono>

#include <unistd.h>
#include <filesystem>

#include <algorithm>
#include <random>
#include <string>

#include "data/store/FileUtil.h"
#include "engine/core/Log.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoFile.h"
#include "meta/profile/ProfileServices.h"
#include "support/AllocCounter.h"
#include "ui/celebration/RewardManager.h"

namespace {

using Key = ProfileKey;

std::string JsonCache(int entries, int seed) {
    std::string json = "{\"list\":[";
    for (int i = 0; i < entries; ++i) {
        if (i) json += ',';
        json += "{\"id\":" + std::to_string(seed * 1000 + i) + ",\"name\":\"entry " + std::to_string(i) +
                "\",\"start\":1714900000,\"end\":1715900000,\"awards\":[1,2,3,4],\"text\":\"" +
                std::string(40, 'a' + i % 26) + "\"}";
    }
    return json + "]}";
}

class BenchProfile {
  public:
    // `season`: grown by a season of play on top of every key set (see Season).
    // `cacheEntries`: the entries of each server cache the profile holds (20 in a full profile; more
    // grow the profile towards the megabytes a long-lived player's caches reach).
    explicit BenchProfile(bool season = false, int cacheEntries = 20) {
        folder_ =
            std::filesystem::temp_directory_path() / ("velmor-profile-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        eng::Log::setQuietInfo(true);  // one info line per load would swamp the report
        ProfileServices::SetFolders(folder_, folder_);
        Fill(profile, cacheEntries);
        if (season) Season(profile);
    }
    ~BenchProfile() {
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    PlayerInfo profile;

  private:
    static void Fill(PlayerInfo& p, int cacheEntries) {
        for (std::size_t i = 0; i < kProfileKeyCount; ++i) {
            auto& slot = p.SlotOf(static_cast<Key>(i));
            if (auto* v = std::get_if<std::int32_t>(&slot)) *v = 1000 + static_cast<int>(i);
            if (auto* v = std::get_if<std::string>(&slot)) *v = "05/05/2024";
            if (auto* v = std::get_if<std::int64_t>(&slot))
                *v = 638'500'000'000'000'000LL + static_cast<int>(i);
        }
        int seed = 0;
        for (Key k : {Key::LuckyRollJsonData, Key::RealPvpConfigJsonData, Key::MailStateData,
                      Key::LotteryJsonData, Key::NoticeList, Key::NoticeDetials, Key::NoticePopupData,
                      Key::NewLoginJsonData, Key::FriendGiftMailData, Key::ActivityMD5Keys})
            std::get<std::string>(p.SlotOf(k)) = JsonCache(cacheEntries, ++seed);
        p.currentMissionSet(12);
        p._currentMissionSetProgress = std::vector<int>{3, 7, 1};
        for (int i = 0; i < 30; ++i)
            p._inappHistory["order" + std::to_string(i)] = "BundleTier" + std::to_string(i % 5);
        p._characterThemesUnlocked = {{Characters::CharacterType::slick, {0, 1, 2}},
                                      {Characters::CharacterType::lucy, {0, 3}}};
        for (int i = 0; i < 20; ++i) p._packageTryTimes[i] = i * 3;
        p._pendingRewards = RewardManager::GetRewardsFromString(
            "MysteryBox,coins,250,slick,0,normal,diamond,_notset,1;SuperMysteryBox,keys,3,slick,0,normal,"
            "diamond,_notset,2;"
            "Award,keys,5,slick,0,normal,diamond,_notset,3,Gold,Runner,1,0,0,None,False,");
        p._stats = std::make_unique<Statistics>();
        for (int i = 1; i < 56; ++i) p._stats->Set(static_cast<Stat>(i), i * 7777);
    }
    // A season of daily play: the mission sets far along, every character and board owned and seen with
    // their themes, hundreds of purchases, awards and collected items, and the server caches of a player
    // with a full mailbox and many friends.
    static void Season(PlayerInfo& p) {
        p.currentMissionSet(86);
        p._currentMissionSetProgress = std::vector<int>{14, 9, 22};
        for (int i = 0; i < 400; ++i)
            p._inappHistory["order" + std::to_string(100000 + i)] = "BundleTier" + std::to_string(i % 9);
        for (int c = 0; c < 99; ++c) {
            const auto type = static_cast<Characters::CharacterType>(c);
            p._hasCharacterBeenSeen[type] = true;
            p._characterThemesUnlocked[type] = {0, 1, 2, 3};
            p._characterThemesSeen[type] = {0, 1, 2, 3};
            p._lastSelectedThemes[type] = c % 4;
        }
        for (int b = 0; b <= 108; ++b) {
            const auto type = static_cast<Rovurirediz::BoardType>(b);
            p._hoverboardUnlockStatus[type] = true;
            p._hasHoverboardBeenSeen[type] = true;
        }
        for (int i = 0; i < 300; ++i) {
            p._collectedCharacterTokens.push_back(i % 40);
            p._collectedItemNumList.push_back(i * 3);
            p._achievementProgress.push_back(i * 11);
            p._unlockedTrophies.push_back(i % 3 != 0);
            p._treasureCollected.push_back(i % 7);
        }
        for (int i = 0; i < 200; ++i) {
            p._packageTryTimes[i] = i % 5;
            p._packageTryDate[i] = "2026-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10);
            p._shopDiscount["item" + std::to_string(i)] = i % 50;
        }
        std::string rewards;
        for (int i = 0; i < 40; ++i)
            rewards += "MysteryBox,coins," + std::to_string(250 + i) + ",slick,0,normal,diamond,_notset," +
                       std::to_string(i) + ";";
        p._pendingRewards = RewardManager::GetRewardsFromString(rewards);
        int seed = 100;
        for (Key k : {Key::MailStateData, Key::NoticeList, Key::NoticeDetials, Key::FriendGiftMailData,
                      Key::LotteryJsonData, Key::ActivityMD5Keys})
            std::get<std::string>(p.SlotOf(k)) = JsonCache(150, ++seed);
    }
    std::filesystem::path folder_;
};

void BM_ProfileSave(benchmark::State& state) {
    BenchProfile bench;
    const auto payloadSize = PlayerInfoFile::BuildPayload(bench.profile).size();
    bench.profile.Save();
    const long before = bench::allocationCount();
    for (auto _ : state) bench.profile.Save();
    state.counters["payload_bytes"] = static_cast<double>(payloadSize);
    state.counters["allocs_per_save"] =
        static_cast<double>(bench::allocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ProfileSave)->Unit(benchmark::kMicrosecond);

void BM_ProfileLoad(benchmark::State& state) {
    BenchProfile bench;
    bench.profile.Save();
    for (auto _ : state) {
        PlayerInfo loaded;
        loaded.Load();
        benchmark::DoNotOptimize(loaded.amountOfCoins());
    }
}
BENCHMARK(BM_ProfileLoad)->Unit(benchmark::kMicrosecond);

// The load against the profile's size: from a full profile's 40-odd kB to the megabytes of caches a
// long-lived player's profile holds. A load linear in its bytes keeps us_per_kb flat across the sizes.
void BM_ProfileLoadBySize(benchmark::State& state) {
    BenchProfile bench(false, static_cast<int>(state.range(0)));
    bench.profile.Save();
    const double kb = static_cast<double>(PlayerInfoFile::BuildPayload(bench.profile).size()) / 1024.0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        PlayerInfo loaded;
        loaded.Load();
        benchmark::DoNotOptimize(loaded.amountOfCoins());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    state.counters["payload_kb"] = kb;
    state.counters["us_per_kb"] = seconds * 1e6 / static_cast<double>(state.iterations()) / kb;
}
BENCHMARK(BM_ProfileLoadBySize)
    ->ArgName("cache_entries")
    ->Arg(20)
    ->Arg(200)
    ->Arg(1800)
    ->Unit(benchmark::kMicrosecond);

// What the profile of a season's player costs: one save and one load in each iteration.
void BM_ProfileSaveAndLoadOfASeasonsProfile(benchmark::State& state) {
    BenchProfile bench(true);
    bench.profile.Save();
    std::size_t payload = PlayerInfoFile::BuildPayload(bench.profile).size();
    int coins = 0;
    for (auto _ : state) {
        bench.profile.amountOfCoins(++coins);  // a changed profile, which must be written
        bench.profile.Save();
        PlayerInfo loaded;
        loaded.Load();
        benchmark::DoNotOptimize(loaded.amountOfCoins());
    }
    state.counters["payload_bytes"] = static_cast<double>(payload);
}
BENCHMARK(BM_ProfileSaveAndLoadOfASeasonsProfile)->Unit(benchmark::kMillisecond);

void BM_ProfileBuildPayload(benchmark::State& state) {
    BenchProfile bench;
    for (auto _ : state) benchmark::DoNotOptimize(PlayerInfoFile::BuildPayload(bench.profile));
}
BENCHMARK(BM_ProfileBuildPayload)->Unit(benchmark::kMicrosecond);

void BM_ProfileSaveIfDirtyWhenClean(benchmark::State& state) {
    BenchProfile bench;
    bench.profile.Save();
    for (auto _ : state) {
        bench.profile.SaveIfDirty();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ProfileSaveIfDirtyWhenClean);

// The season's save and load taken apart: building the payload, applying it, and the store's own write
// and read of its bytes.
void BM_SeasonsProfileBuildPayload(benchmark::State& state) {
    BenchProfile bench(true);
    PlayerInfoFile::SaveBuffers buffers;
    for (auto _ : state) {
        PlayerInfoFile::BuildPayload(bench.profile, buffers);
        benchmark::DoNotOptimize(buffers.payload.data());
    }
}
BENCHMARK(BM_SeasonsProfileBuildPayload)->Unit(benchmark::kMicrosecond);

void BM_SeasonsProfileApplyPayload(benchmark::State& state) {
    BenchProfile bench(true);
    const std::string payload = PlayerInfoFile::BuildPayload(bench.profile);
    for (auto _ : state) {
        PlayerInfo loaded;
        PlayerInfoFile::ApplyPayload(loaded, payload);
        benchmark::DoNotOptimize(loaded.amountOfCoins());
    }
}
BENCHMARK(BM_SeasonsProfileApplyPayload)->Unit(benchmark::kMicrosecond);

void BM_SeasonsProfileStoreSave(benchmark::State& state) {
    BenchProfile bench(true);
    const std::string payload = PlayerInfoFile::BuildPayload(bench.profile);
    const std::string path = (ProfileServices::SaveFolder() / "playerdata").string();
    Tovrik::Common::FileUtil::SaveRoom room;
    for (auto _ : state) Tovrik::Common::FileUtil::Save(room, path, payload, "secret", 1, 5);
}
BENCHMARK(BM_SeasonsProfileStoreSave)->Unit(benchmark::kMicrosecond);

void BM_SeasonsProfileStoreLoad(benchmark::State& state) {
    BenchProfile bench(true);
    const std::string payload = PlayerInfoFile::BuildPayload(bench.profile);
    const std::string path = (ProfileServices::SaveFolder() / "playerdata").string();
    for (int i = 0; i < 5; ++i) Tovrik::Common::FileUtil::Save(path, payload, "secret", 0, -1, 1, 5);
    for (auto _ : state)
        benchmark::DoNotOptimize(Tovrik::Common::FileUtil::Load(path, "secret", std::nullopt, true));
}
BENCHMARK(BM_SeasonsProfileStoreLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
