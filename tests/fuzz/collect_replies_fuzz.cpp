// Takes arbitrary text as a collect-ranking reply: the first byte picks the reader (the ranking, the
// final reward, the friends' gift list, the ask and answer codes, the gold-box count, the server
// time). No reader throws; the gold-box count stays within −1..4, the tier count within 0..5, the
// collected total never drops below zero by a reply, and the day's gift counter never goes negative.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ScratchProfile.h"
#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "events/activities/ActivityDataManager.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "events/activities/CollectGreatWallManager.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "meta/profile/ProfileServices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzkit::prepare();
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const auto reply = MyJsonData::Parse(text);
    if (!reply) return 0;
    ActivityDataManager& server = ActivityDataManager::instance();
    CollectGreatWallManager& wall = CollectGreatWallManager::Instance();
    CollectGoldBoxManager& boxes = CollectGoldBoxManager::Instance();
    const int code = reply->is_object() ? MyJsonData::GetInt(*reply, "code") : 0;
    switch (data[0] % 7) {
        case 0:
            server.HandleRankReply(false, true, code, &*reply);
            break;
        case 1:
            server.HandleAwardReply(true, code, &*reply);
            break;
        case 2:
            server.HandleGiftListReply(0, code, &*reply);
            break;
        case 3:
            server.HandleSendRequestReply("f", data[0] & 0x10 ? 2 : 0, code);
            server.HandleBackRequestReply("f", data[0] & 0x20 ? 1 : 0, 0, code);
            server.HandleReceiveGiftReply(code, 0, code);
            break;
        case 4:
            boxes.HandleNumReply(boxes.LatestNumRequest(), data[0] & 0x10, &*reply);
            boxes.HandleNumReply(boxes.LatestNumRequest() - 1, true, &*reply);  // overtaken: dropped
            break;
        case 5:
            boxes.HandleTimeReply(data[0] & 0x40 ? "countdown" : "", true, &*reply);
            break;
        default:
            wall.LoadRankData(*reply);
            wall.LoadRewardData(*reply);
            break;
    }
    PlayerInfo& profile = PlayerInfo::Instance();
    if (boxes.GoldBoxNumFromServer < -1 || boxes.GoldBoxNumFromServer > 4) std::abort();
    const int mask = profile.Collect().RankCollectMaskAward();
    if (mask < 0 || mask > 5) std::abort();
    if (wall.greatWallReward.Amount < 0) std::abort();
    if (profile.Social().todaySendGiftAmount() < 0) std::abort();
    return 0;
}
