// Reads arbitrary "/game/getUserInfo" reply text the way the profile cache does: the record is read
// or the reading is refused with an exception the cache logs, and a record read keeps its corrections.
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"
#include "online/account/profile/PlayerInfoManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        eng::Log::setSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    const auto reply = MyJsonData::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply) return 0;
    const MyJsonData::Json* record = MyJsonData::Find(*reply, "data");
    try {
        const PlayerInfoData d = PlayerInfoManager::ReadPlayerInfoData(record ? *record : *reply);
        if (d.hasCharacters < 1 || d.hasRovurirediz < 1 || d.realPvpLevel < 1 ||
            d.realPvpMaxLevel < d.realPvpLevel)
            __builtin_trap();
        if (d.topRunWeekTrophy < 0 || (d.pvpSeasonGrade > d.pvpMaxGrade && d.pvpMaxGrade != 0))
            __builtin_trap();
        if (d.wearTreasure && d.wearTreasure->empty()) __builtin_trap();
    } catch (const std::runtime_error&) {
        // refused: the cache logs it and stores nothing
    }
    return 0;
}
