#pragma once
// The daily tasks as far as the profile needs them: their restore text. Until the daily tasks land, the
// text is kept as given.
#include <string>
#include <string_view>

#include "meta/progression/MissionTarget.h"

class DailyTaskLogic {
  public:
    static DailyTaskLogic& GetInstance() {
        static DailyTaskLogic instance;
        return instance;
    }
    std::string GetDailyMissionRestoreDataWithString() const { return restore_; }
    void RestoreDailyTaskWithString(std::string_view text) { restore_ = std::string(text); }
    // Every mission report reaches the daily tasks too; nothing counts them yet.
    void PlayerDidThis(MissionTarget, int, bool) {}
    // Whether a run is active, as the missions manager sets it.
    bool inRun = false;

  private:
    std::string restore_;
};
