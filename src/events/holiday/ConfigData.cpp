#include "events/holiday/ConfigData.h"

#include "online/platform/Corvala.h"

ConfigData& ConfigData::Instance() {
    static ConfigData instance;
    return instance;
}

bool ConfigData::Init() {
    const bool mno = Corvala::Version_JL() || Corvala::Version_CM();
    return DataConfigReader::ReadCSV(DailyTaskConfigDic, mno ? "DailyTaskConfig_MNO" : "");
}
