#pragma once
// The daily tasks as far as the profile needs them: their restore text. Until the daily tasks land, the
// text is kept as given.
#include <string>
#include <string_view>

#include "data/settings/MyJsonData.h"
#include "meta/progression/MissionTarget.h"

class DailyTaskLogic {
  public:
    static DailyTaskLogic& GetInstance() {
        static DailyTaskLogic instance;
        return instance;
    }
    std::string GetDailyMissionRestoreDataWithString() const { return restore_; }
    void RestoreDailyTaskWithString(std::string_view text) { restore_ = std::string(text); }
    // Today's task ids with their progress, as the cloud backup carries them (an object; empty when
    // the kept text is not one).
    MyJsonData::Json GetDailyMissionRestoreData() const {
        if (restore_.empty()) return MyJsonData::Json::object();
        auto j = MyJsonData::Parse(restore_);
        if (!j || !j->is_object()) return MyJsonData::Json::object();
        return *j;
    }
    // Today's tasks from a backup; a value that is not an object marks them for a new draw instead.
    void RestoreDailyTask(const MyJsonData::Json& tasks) {
        if (!tasks.is_object()) {
            ResetDailyTask();
            return;
        }
        restore_ = tasks.dump();
    }
    // A new draw of today's tasks.
    void ResetDailyTask() {
        restore_.clear();
        ++resets;
    }
    int resets = 0;
    // Every mission report reaches the daily tasks too; nothing counts them yet.
    void PlayerDidThis(MissionTarget, int, bool) {}
    // Whether a run is active, as the missions manager sets it.
    bool inRun = false;

  private:
    std::string restore_;
};
