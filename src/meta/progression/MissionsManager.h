#pragma once
// The missions singleton as far as the profile and the run need it, until progression lands: it
// records every report in order and answers the few questions the run asks. Real mission sets, goals
// and completion come later. Owned by the function-local static; lives for the whole process.
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "meta/progression/MissionTarget.h"

struct MissionInfo {
    bool complete = false;
};

class MissionsManager {
  public:
    struct Report {
        MissionTarget target;
        int magnitude;
        bool operator==(const Report&) const = default;
    };

    static MissionsManager& Instance() {
        static MissionsManager instance;
        return instance;
    }
    // Drops the manager's state so that the next use starts from a freshly made one.
    static void Reset() { Instance() = MissionsManager(); }
    // Number of storyline mission sets; positive.
    static int GetNumberOfBasicMission() { return Instance().basicMissionCount; }

    // Ignored while a real-time race is in game, as the real manager does.
    void PlayerDidThis(MissionTarget myTask, int magnitude, bool forRestoreData = false);
    void RemoveProgressForThis(MissionTarget target);
    bool IsMissionTargetActive(MissionTarget target) const { return active_.count(target) > 0; }
    // Adds the current character to the used list; true when it grew.
    bool UpdateUsedCharacter(int character);

    // Ids of the characters used today, joined by "|".
    std::string GetUsedCharacterSaveData() const;
    // Appends every id of the text; stops at the first part that is not an integer.
    void RestoreUsedCharacterData(std::string_view text);

    // Test and stand-in controls.
    void SetMissionTargetActive(MissionTarget target, bool on);
    const std::vector<Report>& Reports() const { return reports_; }
    const std::vector<MissionTarget>& Removals() const { return removals_; }
    int Total(MissionTarget target) const;
    void Clear();

    // The state of mission 0, 1 or 2 of the current set.
    MissionInfo GetMissionInfo(int missionNumber) const {
        return missionNumber >= 0 && missionNumber < 3 ? missions[missionNumber] : MissionInfo{};
    }
    MissionInfo missions[3];

    int basicMissionCount = 10;
    std::vector<int> UsedCharacterList;

  private:
    std::vector<Report> reports_;
    std::vector<MissionTarget> removals_;
    std::set<MissionTarget> active_;
    std::set<int> usedCharacters_;
};
