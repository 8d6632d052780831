#pragma once
// The missions singleton as far as the profile needs it. Owned by the function-local static; lives for
// the whole process.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class MissionTarget { UnLockRole = 0, DailyQuests = 1, DailyQuestInRow = 2 };

struct MissionInfo {
    bool complete = false;
};

class MissionsManager {
  public:
    static MissionsManager& Instance() {
        static MissionsManager instance;
        return instance;
    }
    // Number of storyline mission sets; positive.
    static int GetNumberOfBasicMission() { return Instance().basicMissionCount; }

    // Ids of the characters used today, joined by "|".
    std::string GetUsedCharacterSaveData() const;
    // Appends every id of the text; stops at the first part that is not an integer.
    void RestoreUsedCharacterData(std::string_view text);

    // Reports a player action for mission progress; kept as a list until the missions land.
    void PlayerDidThis(MissionTarget task, int magnitude, bool forRestoreData) {
        (void)forRestoreData;
        reported.push_back({task, magnitude});
    }
    void RemoveProgressForThis(MissionTarget task) { removed.push_back(task); }
    MissionInfo GetMissionInfo(int missionNumber) const {
        return missionNumber >= 0 && missionNumber < 3 ? missions[missionNumber] : MissionInfo{};
    }

    int basicMissionCount = 10;
    MissionInfo missions[3];
    std::vector<std::pair<MissionTarget, int>> reported;
    std::vector<MissionTarget> removed;
    std::vector<int> UsedCharacterList;
};
