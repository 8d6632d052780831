#include "pvp/realtime/RealPVPNetworkManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"
#include "pvp/core/RealPVPManager.h"

void RealPVPNetworkManager::GetAllRealPvpInfo(std::function<void()> callBack, std::function<void()> failed) {
    GenericNetworkManager::NetworkRequest request;
    request.url = PVP_INFO_URL;
    request.wwwform = {{"type", "1"}};
    request.checksumArray = {Corvala::_userid(), std::string("1")};
    ++sent_;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [callBack = std::move(callBack),
                             failed = std::move(failed)](const GenericNetworkManager::NetworkResult& result) {
            bool read = false;
            if (result.succeeded() && result.jsonData) {
                const auto data = result.jsonData->find("data");
                read =
                    data != result.jsonData->end() && RealPVPManager::Instance().ReadSeasonInfo(data->dump());
            }
            if (read) {
                if (callBack) callBack();
                return;
            }
            eng::Log::warning("RealPVPNetworkManager: the season info did not arrive (result " +
                              std::to_string(result.resultCode) + ", code " +
                              std::to_string(result.contentCode) + ")");
            if (failed) failed();
        });
}
