#pragma once
#include <cstddef>

namespace Achievements {
// Length of the profile's achievement progress array.
inline constexpr std::size_t NUMBER_OF_ACHIEVEMENTS = 41;
// How many hoverboards the player has used (the progress of the hoverboard-use achievement).
inline int numberOfRovuriredizUsed = 0;
inline int GetNumberOfRovuriredizUsed() {
    return numberOfRovuriredizUsed;
}
}  // namespace Achievements
