#pragma once
// The missions singleton as far as the profile needs it. Owned by the function-local static; lives for
// the whole process.
#include <string>
#include <string_view>
#include <vector>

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

    int basicMissionCount = 10;
    std::vector<int> UsedCharacterList;
};
