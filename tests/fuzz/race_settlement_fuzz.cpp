// Takes arbitrary text as a race's settlement or match: the first byte picks the reader (a settlement
// reply's entries, the friend room's ranking message, a match reply's players). No reader throws;
// every entry reads into a result whatever it holds, a ranking that does not read gives nothing, and
// the room kind of any player list is one of the three.
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/rt/Value.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/realtime/RealPVPSettlePlayer.h"
#include "pvp/realtime/RealPvpMatchControl.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = [] {
        eng::Log::setSink([](eng::LogLevel, std::string_view) {});
        return true;
    }();
    (void)quiet;
    if (size == 0) return 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
        case 0: {
            const auto json = PvpReply::Json::parse(text, nullptr, false);
            if (json.is_discarded()) return 0;
            const PvpReply::Json* list = PvpReply::Find(json, "settle");
            if (list == nullptr || !list->is_array()) return 0;
            for (const PvpReply::Json& entry : *list) {
                int preRank = 0;
                const RealPVPSettlePlayer p = RealPVPSettlePlayer::Read(entry, false, "me", &preRank);
                if (!RealPVPSettlePlayer::Usable(entry) && (p.PosZ() != 0.0f || p.RunTime() != 0.0f))
                    __builtin_trap();
                if (!p.Finsh() && p.RealRunTime() != -1.0f) __builtin_trap();
            }
            return 0;
        }
        case 1: {
            const std::size_t cut = text.find('\n');
            rt::Table t;
            t.set(rt::key(3), rt::Value(text.substr(0, cut)));
            if (cut != std::string::npos) t.set(rt::key(4), rt::Value(text.substr(cut + 1)));
            if (const auto list = RealPVPManager::ReadFriendRoomRanking(t))
                for (const RealPVPSettlePlayer& p : *list)
                    if (p.UID().empty() || (p.Finsh() && p.RankIndex() < 1)) __builtin_trap();
            return 0;
        }
        default: {
            const auto json = PvpReply::Json::parse(text, nullptr, false);
            if (json.is_discarded() || !json.is_array()) return 0;
            std::vector<RealPvpRankPlayer> players;
            for (const PvpReply::Json& entry : json)
                players.push_back(RealPvpMatchControl::ReadPlayer(entry));
            const auto kind = RealPVPManager::MatchRoomType(players, "me");
            if (static_cast<int>(kind) < 1 || static_cast<int>(kind) > 3) __builtin_trap();
            return 0;
        }
    }
}
