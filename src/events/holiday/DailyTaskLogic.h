#pragma once
// The daily tasks: six extra missions drawn from the daily-task table once per server day, counted
// from the same player actions as the missions, each paying its reward (keys, coins or hoverboards)
// once, the moment it completes. The online switch "IsDailyMissionOn" turns the counting on.
//
// The day is the server's date text "share_systime" of the online settings; its date part decides
// (the services send a date and time, and the time of day must not start a new draw). Progress lives
// in the profile, one integer per mission; the profile saves the missions in the text form under
// "DailyMissionProgress", the cloud backup in the map form.
//
// Ownership: one process-wide object, made on first use. Main thread only. A report allocates nothing:
// the per-run array is made when a run starts, and only a completion builds texts.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "engine/core/Event.h"
#include "events/holiday/DailyTaskConfig.h"
#include "meta/progression/MissionTarget.h"
#include "meta/progression/MissionsManager.h"

class DailyTaskLogic {
  public:
    static constexpr int NUMBER_OF_DAILYTASK = 6;

    static DailyTaskLogic& GetInstance();

    // The day check: with a server day known, draws a new set when the day changed, a map restore
    // asked for one, or there is no set; returns true. Without a server day returns whether the set
    // was restored from the profile text since the start.
    bool Init();
    // Draws a new set (two key tasks and a board task of big type 1, two coin tasks and a board task
    // of big type 2, at most one task per sub type) and zeroes the stored progress. Logs
    // "填表错误，符合条件的只有N个" when fewer than six were found.
    void ResetDailyTask();
    // Counts one action (see the rules at the definition); forRestoreData moves progress but never
    // completes.
    void PlayerDidThis(MissionTarget myTask, int magnitude, bool forRestoreData);
    bool inRun() const { return _currentRunProgress.has_value(); }
    // True starts a run (new per-run counts); false ends it: unless "PauseUI" is on top, open
    // single-run limit missions still under their goal complete.
    void inRun(bool value);
    // Completes mission i when the factor is exactly 1: the banner text, the reward, the event.
    void Complete(int mission, float completedFactor);
    void GiveAward(int mission);
    void RemoveProgressForThis(MissionTarget myTask);
    void ResetDailyProgressForMissionIndex(int questIndex);

    MissionInfo GetDailyMissionInfo(int missionNumber);
    std::vector<MissionInfo> GetDailyMissionInfo();

    // "id,progress|id,progress|..." in list order; empty without missions.
    std::string GetDailyMissionRestoreDataWithString();
    // Entries that do not have two fields or name no task are skipped; an id named twice, and any
    // entry beyond the sixth, are dropped too (the day has at most six distinct tasks).
    void RestoreDailyTaskWithString(std::string_view str);
    // Task id to progress, in list order.
    MyJsonData::Json GetDailyMissionRestoreData();
    // A value that is not an object asks the next Init for a new draw.
    void RestoreDailyTask(const MyJsonData::Json& dic);

    // The templates of today's missions, refreshed on every read.
    const std::array<MissionTemplate, NUMBER_OF_DAILYTASK>& dailyTemplates();

    std::vector<Mission> TodayDailyMissionList;
    std::vector<DailyTaskConfig> TodayDailyMissionConfigList;
    bool bDailyTaskReset = false;
    bool bRestore = false;
    // Raised with the completed mission's banner text (not for TimeDeath).
    eng::Event<const std::string&> onDailyMissionComplete;

    // A fresh object (tests).
    static void ResetForTests();

  private:
    std::optional<DailyTaskConfig> RandomTask(int bigType, TASKAWARDTYPE rewardType);
    void CreateTodayMissionList();
    int StoredProgress(int i) const;
    void SetStoredProgress(int i, int value);
    void SetRunProgress(int i, int value, MissionTarget target);

    std::vector<DailyTaskConfig> LeftDailyTaskDic;
    std::array<MissionTemplate, NUMBER_OF_DAILYTASK> _dailyTemplates{};
    std::optional<std::array<int, NUMBER_OF_DAILYTASK>> _currentRunProgress;
};
