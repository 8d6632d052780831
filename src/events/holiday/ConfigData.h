#pragma once
// Holds the daily-task table read from the comma-separated configuration. One instance per process,
// created empty on first access; Init() fills it (the housekeeper calls it once at start-up).
#include <map>
#include <string>

#include "events/holiday/DailyTaskConfig.h"

class ConfigData {
  public:
    static ConfigData& Instance();

    // Reads "DailyTaskConfig_MNO" in the JL and CM editions, else "DailyTaskConfig". Returns false (and
    // logs) when the table is missing or malformed.
    bool Init();

    std::map<std::string, DailyTaskConfig> DailyTaskConfigDic;
};
