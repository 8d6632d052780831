// Takes arbitrary text as a league reply: the first byte picks the reader (the configuration with its
// stage rows, the ticker, a rank reply for the second stage or the final). No reader throws; a
// configuration is either three readable rows or none, and the ticker queue stays bounded and never
// hands out a line of an entry with fewer than three parts.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ScratchProfile.h"
#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "meta/profile/ProfileServices.h"
#include "pvp/rooms/LeagueMatchMgr.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::prepare();
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    auto reply = MyJsonData::Parse(text);
    if (!reply) return 0;
    LeagueMatchMgr& m = LeagueMatchMgr::Instance();
    m.ResetForTests();
    switch (data[0] % 3) {
        case 0: {
            GenericNetworkManager::NetworkResult nr;
            nr.resultCode = 0;
            nr.contentCode = MyJsonData::GetInt(*reply, "code");
            nr.jsonData = std::move(*reply);
            std::string error;
            m.ReadConfigReply(nr, error);
            if (!m.hasConfig() && !m.leagueMatchConfig.empty()) std::abort();
            // Every reader of the rows copes with what was read, however many rows that was.
            for (int i = -1; i < 4; ++i) (void)m.CanJoinMatch(i);
            (void)m.GetOngoingMatchType();
            (void)LeagueMatchMgr::IsNeedRedTip();
            if (const LeagueMatchConfig* pre = m.GetMacthConfig(0))
                for (int p = 0; p < 12; ++p) (void)pre->PriceOfPaidEntry(p);
            return 0;
        }
        case 1:
            m.ReadBroadCast(*reply);
            m.ReadBroadCast(*reply);
            if (m.broadCastData.size() > 200) std::abort();
            return 0;
        default:
            m.ReadRank(*reply, data[0] & 8 ? 20 : 3, data[0] & 16 ? 1 : 0);
            return 0;
    }
}
