#pragma once
// A top run's "info" as the game writes it (ActivityDataManager::GetUserInfo): the run's figures as
// "label:value" pairs in the game's order, then the device part. The local services bound a top run's
// score by the distance and length it reports.
#include <string>

namespace testkit {

inline std::string runInfo(const std::string& meters, const std::string& seconds) {
    return "Run coins:0 Distance:" + meters + " Score:0 Multiplier:1 Keys:0 Time:" + seconds +
           " Coins:0 Boards:0 Boards used:0 Revives:0||imei:";
}

// A run long enough for every score the tests upload (100 km in an hour).
inline const std::string kLongRunInfo = runInfo("100000", "3600");

}  // namespace testkit
