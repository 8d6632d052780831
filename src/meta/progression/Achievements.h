#pragma once
#include <cstddef>

namespace Achievements {
// Length of the profile's achievement progress array.
inline constexpr std::size_t NUMBER_OF_ACHIEVEMENTS = 41;
}  // namespace Achievements
