#include "shop/vip/VIPNetworkManager.h"

#include <string>
#include <utility>

#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"
#include "shop/vip/VIPManager.h"

void VIPNetworkManager::CheckVIP() {
    GenericNetworkManager::NetworkRequest request;
    request.url = "/vip/read";
    request.checksumArray = {Corvala::_userid()};
    request.printResult = printResult;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [](const GenericNetworkManager::NetworkResult& r) {
            VIPManager::Instance().OnCheckVIPCallback(r.resultCode, r.contentCode,
                                                      r.jsonData ? r.jsonData->dump() : std::string());
        });
}

void VIPNetworkManager::UpdateVIP(int type, int goodsId) {
    const std::string typeText = std::to_string(type), goodsText = std::to_string(goodsId);
    GenericNetworkManager::NetworkRequest request;
    request.url = "/vip/update";
    request.wwwform = {{"type", typeText}, {"goodsId", goodsText}};
    request.checksumArray = {Corvala::_userid(), typeText, goodsText};
    request.printResult = printResult;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [](const GenericNetworkManager::NetworkResult& r) {
            VIPManager::Instance().OnUpdateVIPCallback(r.resultCode, r.contentCode);
        });
}
