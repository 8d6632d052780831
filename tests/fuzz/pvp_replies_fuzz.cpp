// Takes in arbitrary JSON as the PVP web API's replies: the season, match and rank-list readers never
// throw or crash, the ladder they leave keeps only records with an id and a name, a match keeps only
// named players, and a rank list holds no place beyond its length.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ScratchProfile.h"
#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileServices.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/realtime/RealPVPNetworkManager.h"

namespace {
void prepare() {
    static const bool ready = [] {
        std::string pattern = fuzzkit::scratchFolder();
        ProfileServices::SetFolders(pattern, pattern);
        return true;
    }();
    (void)ready;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepare();
    GenericNetworkManager::NetworkResult reply;
    reply.resultCode = 0;
    reply.contentCode = 0;
    reply.jsonData = MyJsonData::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reply.jsonData) return 0;
    PlayerInfo::Reset();
    RealPVPManager& pvp = RealPVPManager::Instance();
    pvp.ResetForTests();
    RealPVPNetworkManager& net = RealPVPNetworkManager::Instance();
    try {
        net.RealPvpInfo(reply);
        for (const RealPvpRankConfig& c : pvp.DataControl().PvpRankConfigs())
            if (c.rank() == 0 || c.rankName().empty()) std::abort();
        (void)pvp.DataControl().CurrentRankName();
        (void)pvp.DataControl().AddRankIntergral(50);
        (void)pvp.DataControl().AddRankStar(pvp.GetRankStarByIndex(3));
        (void)pvp.DataControl().SeasonOpenByTime();
        net.RealPvpRandUser(reply, NetDirectorTypes::tLeagueType::None);
        for (const RealPvpRankPlayer& p : pvp.MatchControl.PvpRankPlayers())
            if (p.nickName.empty()) std::abort();
        (void)pvp.MatchControl.GetRandomEnvironmentInfoIndex(7);
        bool heard = false;
        net.RankListReply(reply, false, [&heard](const auto& self, const auto& rows) {
            heard = true;
            for (const RealPvpListPlayerConfig& row : rows)
                if (row.Rank() > RealPvpRankControl::MaxRankListNum && !row.isSpecial) std::abort();
            (void)self;
        });
        (void)heard;
    } catch (...) {
        std::abort();
    }
    return 0;
}
