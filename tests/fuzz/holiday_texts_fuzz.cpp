// Arbitrary input as the holiday calendar's server reply, its saved profile text and the daily tasks'
// saved text: the first byte picks which. Each is read without a crash; a state read saves again in
// its own form (the calendar's keys in their order, at most six distinct daily tasks).
#include <cstdint>
#include <string>
#include <string_view>

#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"
#include "events/holiday/DailyTaskLogic.h"
#include "events/holiday/HolidayMissionManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoEvents.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        eng::Log::setSink([](eng::LogLevel, std::string_view) {});
        PlayerInfo::Instance().dontSaveData = true;
        HolidayMissionManager::Instance().LoadTable();
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    HolidayMissionManager& m = HolidayMissionManager::Instance();
    switch (data[0] % 3) {
        case 0: {
            GenericNetworkManager::NetworkResult r;
            r.jsonData = MyJsonData::Parse(text);
            r.resultCode = r.jsonData ? 0 : 1;
            r.contentCode = r.jsonData ? static_cast<int>(MyJsonData::GetInt(*r.jsonData, "code")) : -9999;
            m.MissionNetDate().OnReply(r, [&m] { m.MissionSaveData().GetData(); });
            if (m.MissionNetDate().GetDayMissionNum(0) != 0) __builtin_trap();
            break;
        }
        case 1: {
            PlayerInfo::Instance().Events().HolidayMission(std::string(text));
            m.MissionSaveData().GetData();
            m.MissionSaveData().SaveData();
            const std::string& saved = PlayerInfo::Instance().Events().HolidayMission();
            if (saved.rfind("missions,", 0) != 0) __builtin_trap();
            break;
        }
        default: {
            DailyTaskLogic& d = DailyTaskLogic::GetInstance();
            d.RestoreDailyTaskWithString(text);
            if (d.TodayDailyMissionList.size() > DailyTaskLogic::NUMBER_OF_DAILYTASK) __builtin_trap();
            const std::string again = d.GetDailyMissionRestoreDataWithString();
            d.RestoreDailyTaskWithString(again);
            if (d.GetDailyMissionRestoreDataWithString() != again) __builtin_trap();
            break;
        }
    }
    return 0;
}
