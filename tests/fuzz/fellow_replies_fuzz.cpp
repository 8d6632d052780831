// The own friend system's replies and cache records from arbitrary bytes: the friend list, the request
// list, a search result, the nearby answers and one record of each cache. None may crash or throw; a
// reply that does not read leaves the fellows as they were, and no collect entry is the own player's.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/settings/MyJsonData.h"
#include "meta/profile/PlayerInfo.h"
#include "online/friends/FellowCaches.h"
#include "online/friends/SocialSystemManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = [] {
        PlayerInfo::Instance().dontSaveData = true;
        PlayerInfo::Instance().corvalaUserId("me");
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        SocialSystemManager& m = SocialSystemManager::Instance();
        const std::size_t before = m.SocialSystem.GFellows.size();
        const auto reply = MyJsonData::Parse(text);
        const MyJsonData::Json* json = reply ? &*reply : nullptr;
        if (!m.LoadFellowRankData(json, false) && m.SocialSystem.GFellows.size() != before) std::abort();
        m.LoadRequestListData(json);
        m.LoadCheckIdData(json);
        m.LoadNearIdAndDistance(json);
        if (json) m.CheckNearInfos(MyJsonData::Find(*json, "data"));
        m.SetToLeaderboard();
        for (const GCollect& c : m._collectInfos)
            if (c.userid == "me") std::abort();
        if (auto c = CachedFellowData::ParseFriend("0", text)) {
            // What reads writes back to the same record.
            if (!CachedFellowData::ParseFriend("0", CachedFellowData::RecordText(*c))) std::abort();
        }
        if (auto a = CachedActivityFData::ParseFriend("0", text))
            if (CachedActivityFData::ParseFriend("0", CachedActivityFData::RecordText(*a))->name != a->name)
                std::abort();
        // The cache stands a comma as the byte 0xFF, which no UTF-8 text holds (server texts come parsed).
        if (text.find('\xff') == std::string::npos && fellowcache::Unescape(fellowcache::Escape(text)) != text)
            std::abort();
    } catch (...) {
        std::abort();
    }
    return 0;
}
