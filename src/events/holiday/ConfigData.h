#pragma once
// Holds the daily-task table read from the comma-separated configuration. One instance per process,
// created empty on first access; Init() fills it (the housekeeper calls it once at start-up).
#include <string>

#include "data/store/DataConfigReader.h"
#include "events/holiday/DailyTaskConfig.h"

class ConfigData {
  public:
    static ConfigData& Instance();

    // Reads "DailyTaskConfig_MNO" in the JL and CM editions, else "DailyTaskConfig". Returns false (and
    // logs) when the table is missing or malformed.
    bool Init();

    // Rows in the order the table lists them.
    CsvTable<DailyTaskConfig> DailyTaskConfigDic;
};
