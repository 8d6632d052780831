#pragma once
// The 41 achievements of the outside achievement service: the id each is reported under and the mission
// that measures it. The missions manager tracks them beside the current set; the profile keeps their
// progress in its achievement array (element k for achievement k).
#include <array>
#include <cstddef>
#include <string_view>

#include "meta/progression/MissionsData.h"

class Achievements {
  public:
    static constexpr std::size_t NUMBER_OF_ACHIEVEMENTS = 41;

    // Built on first use; the last goal is read from the character table at that moment.
    static Achievements& Instance();

    const std::array<std::string_view, NUMBER_OF_ACHIEVEMENTS>& achievementIds() const {
        return _achievementIds;
    }
    const std::array<Mission, NUMBER_OF_ACHIEVEMENTS>& achievementArray() const { return _achievementArray; }

    // The first achievement measured by that kind, or -1.
    int getAchievementIndexInArray(MissionType type) const;
    // Stored progress of the hoverboard-use achievement (how many hoverboards the player has used).
    static int GetNumberOfRovuriredizUsed();

  private:
    Achievements();
    std::array<std::string_view, NUMBER_OF_ACHIEVEMENTS> _achievementIds;
    std::array<Mission, NUMBER_OF_ACHIEVEMENTS> _achievementArray;
};
