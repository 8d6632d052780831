#include "events/holiday/ConfigData.h"

#include <string>

#include "engine/core/Log.h"
#include "framework/util/EnumNames.h"
#include "meta/progression/MissionsData.h"
#include "online/platform/Corvala.h"

ConfigData& ConfigData::Instance() {
    static ConfigData instance;
    return instance;
}

bool ConfigData::Init() {
    const bool mno = Corvala::Version_JL() || Corvala::Version_CM();
    const bool read = DataConfigReader::ReadCSV(DailyTaskConfigDic, mno ? "DailyTaskConfig_MNO" : "");
    // A task of a kind without mission rules could never be tracked: the row is left out, not drawn.
    for (auto it = DailyTaskConfigDic.begin(); it != DailyTaskConfigDic.end();) {
        if (MissionsData::HasTemplate(it->second.TaskType)) {
            ++it;
            continue;
        }
        eng::Log::error("DailyTaskConfig: task " + it->first + " has a kind without mission rules (" +
                        std::string(NameOf(it->second.TaskType)) + ")");
        it = DailyTaskConfigDic.erase(it);
    }
    return read;
}
