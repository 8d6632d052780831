#include "pvp/rooms/LeagueMatchMgr.h"

#include <utility>

#include "engine/core/Log.h"
#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"
#include "pvp/core/RealPVPManager.h"

void LeagueMatchMgr::GetMatchConfig(int type, std::function<void()> callback) {
    LeagueMatchMgr& m = Instance();
    if (m.loaded_) {
        if (type == 1 && callback) callback();
        return;
    }
    if (callback) m.waiting_.push_back(std::move(callback));
    if (m.loading_) return;
    m.loading_ = true;
    GenericNetworkManager::NetworkRequest request;
    request.url = MATCH_CONFIG_URL;
    request.wwwform = {{"type", std::to_string(type)}};
    request.checksumArray = {Corvala::_userid(), std::to_string(type)};
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [](const GenericNetworkManager::NetworkResult& result) {
            LeagueMatchMgr& mgr = Instance();
            mgr.loading_ = false;
            std::vector<std::function<void()>> waiting = std::move(mgr.waiting_);
            mgr.waiting_.clear();
            const auto* json = result.jsonData ? &*result.jsonData : nullptr;
            const auto data = json ? json->find("data") : MyJsonData::Json::const_iterator{};
            if (!result.succeeded() || !json || data == json->end() || !data->is_object()) {
                eng::Log::warning("LeagueMatchMgr: the league configuration did not arrive (result " +
                                  std::to_string(result.resultCode) + ")");
                return;
            }
            const auto red = data->find("redTip");
            mgr.needRedTip_ = red != data->end() && red->is_number_integer() && red->get<int>() == 1;
            mgr.loaded_ = true;
            for (auto& cb : waiting) cb();
        });
}

GenericNetworkManager::NetworkRequest LeagueMatchMgr::RealPVPnetword() const {
    const std::string roomId = RealPVPManager::Instance().MatchControl.RoomID();
    GenericNetworkManager::NetworkRequest r;
    r.url = SETTLE_URL;
    r.wwwform = {{"roomId", roomId}};
    r.checksumArray = {roomId, Corvala::_userid()};
    r.printResult = true;
    return r;
}
