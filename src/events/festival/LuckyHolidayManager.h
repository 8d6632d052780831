#pragma once
#include <vector>

// The lucky-holiday draw as far as the profile reads it: its static list of awards.
namespace LuckyHolidayManager {
struct Award {
    int id = 0;
};
inline std::vector<Award> AwardList;
// A lucky-holiday entry runs, whether all its awards are taken, and whether its data arrived.
inline bool HasActivity = false;
inline bool IsAllAwardGet = false;
inline bool IsNetworkConnected = false;
// The running entry's id (0 for none) and whether a prize can be drawn now.
inline int ActId = 0;
inline bool CanGetAward = false;
}  // namespace LuckyHolidayManager
