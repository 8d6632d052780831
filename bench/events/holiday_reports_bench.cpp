// A run's mission reports with the daily tasks and the holiday calendar both on: six daily tasks and a
// day's holiday missions listening, two reports per pass (coins, which both count, and jumps). Budget
// 5 µs a report; heap allocations and profile file writes are counted per report (the run's frame
// must do neither).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/AllocCounter.h"

#include "data/settings/OnlineSettings.h"
#include "data/settings/SampleReplies.h"
#include "events/holiday/ConfigData.h"
#include "events/holiday/DailyTaskLogic.h"
#include "events/holiday/HolidayMissionManager.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/progression/MissionsManager.h"
#include "testkit/TempDir.h"

namespace {

// Files of the folder by their last write: a changed stamp is a write.
std::map<std::string, std::filesystem::file_time_type> Stamps(const std::string& folder) {
    std::map<std::string, std::filesystem::file_time_type> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(folder, ec))
        if (e.is_regular_file()) out[e.path().string()] = e.last_write_time();
    return out;
}

void BM_HolidayAndDailyReports(benchmark::State& state) {
    testkit::ScopedDataPath data;
    PlayerInfo::Reset();
    PlayerInfo& profile = PlayerInfo::Instance();
    OnlineSettings::SetForTests(
        {{"IsDailyMissionOn", "true"}, {"HolidayMission", "true"}, {"share_systime", "05/05/2024 10:00:00"}});
    ConfigData::Instance().Init();
    DailyTaskLogic::ResetForTests();
    DailyTaskLogic& daily = DailyTaskLogic::GetInstance();
    daily.RestoreDailyTaskWithString("d101,0|d102,0|d201,0|d202,0|d106,0|d206,0");
    HolidayMissionManager& holiday = HolidayMissionManager::Instance();
    holiday.ResetForTests();
    holiday.LoadTable();
    GenericNetworkManager::NetworkResult reply;
    reply.resultCode = reply.contentCode = 0;
    const long long start = ProfileClock::NowUtcMs() / 1000 - 3600;
    reply.jsonData =
        SampleReplies::Get("Holiday", "calendar", {{"start", start}, {"end", start + 7 * 86400}});
    holiday.MissionNetDate().OnReply(reply, {});
    holiday.MissionSaveData().GetData();
    MissionsManager& missions = MissionsManager::Instance();
    missions.inRun(true);
    for (int i = 0; i < 1000; ++i) missions.PlayerDidThis(MissionTarget::Jump, 1, false);  // warm
    profile.SaveIfDirty();
    const auto stampsBefore = Stamps(data.path());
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
    const auto stampsAfter = Stamps(data.path());
    int writes = 0;
    for (const auto& [file, stamp] : stampsAfter) {
        const auto was = stampsBefore.find(file);
        if (was == stampsBefore.end() || was->second != stamp) ++writes;
    }
    state.counters["files_written"] = benchmark::Counter(static_cast<double>(writes));
    state.SetItemsProcessed(reports);
    missions.inRun(false);
    holiday.ResetForTests();
    DailyTaskLogic::ResetForTests();
    OnlineSettings::SetForTests({});
    PlayerInfo::Reset();
}
BENCHMARK(BM_HolidayAndDailyReports)->Iterations(50000);

}  // namespace
