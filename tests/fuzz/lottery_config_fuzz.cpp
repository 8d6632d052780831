// Checks arbitrary bytes as the treasure-hunt lottery's configuration reply ("/game/getDrawConfig"):
// applying it never throws, and afterwards the wheel is either off or eight goods whose cumulative draw
// weights climb from 0 to their sum; a draw lands on a good with a draw weight above 0 or on nothing.
#include <cstdint>
#include <string>

#include "data/settings/MyJsonData.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "events/lottery/LotteryMgr.h"
#include "meta/profile/PlayerInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        eng::Log::setSink([](eng::LogLevel, std::string_view) {});
        PlayerInfo::Instance().dontSaveData = true;
        OnlineSettings::SetForTests({{"share_systime", "12/31/2026 10:00:00"}});
        return true;
    }();
    (void)quiet;
    LotteryMgr::ResetForTests();
    LotteryMgr& m = LotteryMgr::Instance();
    const auto reply = MyJsonData::Parse(std::string(reinterpret_cast<const char*>(data), size));
    const MyJsonData::Json* payload = reply ? MyJsonData::GetDictionary(*reply, "data") : nullptr;
    m.OnConfigReply(0, 0, payload);
    if (!m.LotteryGoodsList.empty()) {
        if (m.LotteryGoodsList.size() != 8 || m.ProbabilitySet.size() != 9 || m.ProbabilitySet.front() != 0 ||
            m.ProbabilitySet.back() != m.mProbabilitySum)
            __builtin_trap();
        for (std::size_t i = 0; i + 1 < m.ProbabilitySet.size(); ++i)
            if (m.ProbabilitySet[i] > m.ProbabilitySet[i + 1]) __builtin_trap();
        const int cell = m.CalAwardGoodsId();
        if (cell >= 0 && m.LotteryGoodsList[static_cast<std::size_t>(cell)].probability <= 0)
            __builtin_trap();
    }
    return 0;
}
