#pragma once
// Stand-in for the mission manager until progression lands: it records every report in order and
// answers the few questions the run asks. Real mission sets, goals and completion come later.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "meta/progression/MissionTarget.h"

class MissionsManager {
  public:
    struct Report {
        MissionTarget target;
        int magnitude;
        bool operator==(const Report&) const = default;
    };

    static MissionsManager& Instance();

    // Ignored while a real-time race is in game, as the real manager does.
    void PlayerDidThis(MissionTarget myTask, int magnitude, bool forRestoreData = false);
    void RemoveProgressForThis(MissionTarget target);
    bool IsMissionTargetActive(MissionTarget target) const { return active_.count(target) > 0; }
    // Adds the current character to the used list; true when it grew.
    bool UpdateUsedCharacter(int character);

    // Test and stand-in controls.
    void SetMissionTargetActive(MissionTarget target, bool on);
    const std::vector<Report>& Reports() const { return reports_; }
    const std::vector<MissionTarget>& Removals() const { return removals_; }
    int Total(MissionTarget target) const;
    void Clear();

  private:
    std::vector<Report> reports_;
    std::vector<MissionTarget> removals_;
    std::set<MissionTarget> active_;
    std::set<int> usedCharacters_;
};
