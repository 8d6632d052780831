// Arbitrary input as one of the three treasure tables or as the odds reply's "data": the first byte
// picks which. The manager reloads the tables from the input and answers its catalogue, sort, bonus
// and draw queries without a crash; every kept record has a level 0 to 11 and a group S, A or B, and a
// draw is never drawn from a chest without a positive weight.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "data/settings/MyJsonData.h"
#include "data/store/DataConfigReader.h"
#include "engine/core/Log.h"
#include "events/lottery/TreasureMgr.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoTreasures.h"

namespace {
std::string g_table[3];
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        eng::Log::setSink([](eng::LogLevel, std::string_view) {});
        PlayerInfo::Instance().dontSaveData = true;
        DataConfigReader::SetTextLoader([](const std::string& path) -> std::optional<std::string> {
            if (path == "Config/treasure") return g_table[0];
            if (path == "Config/treasure_chest_prob") return g_table[1];
            if (path == "Config/treasure_upgrade_price") return g_table[2];
            return std::nullopt;
        });
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    TreasureMgr& m = TreasureMgr::Instance();
    const int which = data[0] % 4;
    if (which < 3) {
        for (auto& t : g_table) t.clear();
        g_table[which] = text;
        m.Reload();
    } else {
        m.Reload();
        if (auto j = MyJsonData::Parse(text)) m.On_TreqasureProbBack(0, 0, &*j);
    }
    for (const auto& [key, c] : m.Configs()) {
        if (c.GetLev() < 0 || c.GetLev() > 11 || static_cast<int>(c.Group) < 0 ||
            static_cast<int>(c.Group) > 2)
            __builtin_trap();
        (void)m.GetAdditionInfo(c.idlev);
        (void)m.IsMaxLevel(c.idlev);
    }
    (void)m.GetTreasureTujianConfig();
    (void)m.GetSortTreasureID(TreasureType::All);
    m.UpdateAddition();
    const int hero = m.RandomCoinLotteryID();
    const int myth = m.RandomKeyLotteryID();
    if ((m.coinProbSum <= 0 && hero != -1) || (m.keyProbSum <= 0 && myth != -1)) __builtin_trap();
    return 0;
}
