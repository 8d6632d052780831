// Takes arbitrary text as a duel reply: the first byte picks the reader (the role text, the match,
// ranking or history reply). No reader throws; a reply that fails leaves the record, the standing and
// the lists exactly as they were, and one that reads changes them whole.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ScratchProfile.h"
#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileServices.h"
#include "pvp/duel/PVPManager.h"

namespace {
void prepare() {
    static const bool ready = [] {
        std::string pattern = fuzzkit::scratchFolder();
        ProfileServices::SetFolders(pattern, pattern);
        eng::Application::setPersistentDataPath(pattern);  // the season the ranking settles is a preference
        return true;
    }();
    (void)ready;
}

bool same(const MatchPlayerData::MatchPlayer& a, const MatchPlayerData::MatchPlayer& b) {
    return a.Id == b.Id && a.Score == b.Score && a.Role == b.Role && a.Nick == b.Nick &&
           a.AmountOfCups == b.AmountOfCups && a.IsEnd == b.IsEnd && a.EffectList == b.EffectList &&
           a.TreasureList == b.TreasureList;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepare();
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    PVPManager::ResetForTests();
    PVPManager& m = PVPManager::Instance();
    switch (data[0] % 4) {
        case 0: {
            const PVPManager::RoleParts r = PVPManager::ParseRole(text);
            if (r.role.size() > text.size() || r.effectList.size() > text.size()) std::abort();
            (void)PVPManager::ParseEffectList(r.effectList);
            (void)PVPManager::ParseTreasureWear(r.treasureList);
            return 0;
        }
        default:
            break;
    }
    GenericNetworkManager::NetworkResult reply;
    reply.resultCode = 0;
    reply.jsonData = MyJsonData::Parse(text);
    if (!reply.jsonData) return 0;
    reply.contentCode = MyJsonData::GetInt(*reply.jsonData, "code");
    m.MatchPlayer.Other.Nick = "before";
    m.MyPlayerData.AmountOfCups = 17;
    m.ListPlayerData.resize(2);
    m.ListRecordData.resize(3);
    int raised = 99, times = 0;
    auto listen = [&raised, &times](int v) {
        raised = v;
        ++times;
    };
    switch (data[0] % 4) {
        case 1: {
            const MatchPlayerData before = m.MatchPlayer;
            auto c = m.eventHeartbeatCallback.subscribeScoped(listen);
            m.OnHeartbeatCallback(reply);
            if (raised == -1 &&
                (!same(before.Other, m.MatchPlayer.Other) || before.SystemTime != m.MatchPlayer.SystemTime))
                std::abort();
            break;
        }
        case 2: {
            auto c = m.eventGetRankListCallback.subscribeScoped(listen);
            m.OnGetRankListCallback(reply, true, {});
            if (raised == -1 && (m.MyPlayerData.AmountOfCups != 17 || m.ListPlayerData.size() != 2))
                std::abort();
            break;
        }
        case 3: {
            auto c = m.eventGetRecordListCallback.subscribeScoped(listen);
            m.OnGetRecordListCallback(reply);
            if (raised == -1 && m.ListRecordData.size() != 3) std::abort();
            break;
        }
    }
    if (times > 1) std::abort();  // a reply raises its event at most once (none when it does not read)
    return 0;
}
