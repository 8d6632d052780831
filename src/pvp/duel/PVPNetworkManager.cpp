#include "pvp/duel/PVPNetworkManager.h"

#include <utility>

#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"
#include "pvp/duel/PVPManager.h"

void PVPNetworkManager::Heartbeat(const std::string& pvpId, int score, bool isEnd) {
    const std::string season = PVPManager::Instance().seasonId;
    const std::string scoreText = std::to_string(score);
    const std::string endText = isEnd ? "1" : "0";
    GenericNetworkManager::NetworkRequest request;
    request.url = "/pvp/heart";
    request.wwwform = {{"pvpId", pvpId}, {"actId", season}, {"score", scoreText}, {"end", endText}};
    request.checksumArray = {Corvala::_userid(), pvpId, season, scoreText, endText};
    ++sent_;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [](const GenericNetworkManager::NetworkResult& result) {
            // Looked up again: the reply comes frames later.
            PVPManager::Instance().OnHeartbeatReply(
                result.resultCode == 0, result.jsonData ? result.jsonData->dump() : std::string());
        });
}
