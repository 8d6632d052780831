#pragma once
#include <vector>

// The lucky-holiday draw as far as the profile reads it: its static list of awards.
namespace LuckyHolidayManager {
struct Award {
    int id = 0;
};
inline std::vector<Award> AwardList;
}  // namespace LuckyHolidayManager
