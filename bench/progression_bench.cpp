// One mission report in a run with every tracked mission listening and the awards active: the report
// walks the 44 tracked entries (three set missions, 41 achievements) and the statistic the pickup raises
// reaches the award handlers. Heap allocations are counted per report: the run's frame must not allocate.
#include <benchmark/benchmark.h>

#include "support/AllocCounter.h"

#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "meta/progression/AwardsManager.h"
#include "meta/progression/MissionsManager.h"

namespace {

void BM_PlayerDidThis(benchmark::State& state) {
    PlayerInfo::Reset();
    AwardsManager::ResetForTests();
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.dontSaveData = true;
    MissionsManager& missions = MissionsManager::Instance();
    // Set 1 counts coins in one run, like the Banker achievement over all runs.
    profile.Missions().InitCurrentMissionSet(1, 3, true);
    AwardsManager::Instance().InitTrophies();
    missions.inRun(true);
    for (int i = 0; i < 1000; ++i) missions.PlayerDidThis(MissionTarget::EarnCoin, 1, false);  // warm
    long allocations = 0, reports = 0;
    for (auto _ : state) {
        const long before = bench::allocationCount();
        missions.PlayerDidThis(MissionTarget::EarnCoin, 1, false);
        missions.PlayerDidThis(MissionTarget::Jump, 1, false);
        allocations += bench::allocationCount() - before;
        reports += 2;
    }
    state.counters["allocs_per_report"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(reports));
    state.SetItemsProcessed(reports);
    AwardsManager::ResetForTests();
    PlayerInfo::Reset();
}
BENCHMARK(BM_PlayerDidThis);

}  // namespace
