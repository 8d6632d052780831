/*
 * Builds the requests for reading, recording and spending VIP goods and routes their replies.
 * Reads, buys and updates answer through VIPManager, while SpendFreeGoods judges its reply itself
 * and then starts a status read. Wherever a request has form values, the checksum list repeats
 * them after the user id in the same order, so a change to one must be made in the other.
 */
#include "shop/vip/VIPNetworkManager.h"

#include <string>
#include <utility>

#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"
#include "shop/vip/VIPManager.h"

void VIPNetworkManager::CheckVIP(std::function<void(int)> then) {
    GenericNetworkManager::NetworkRequest request;
    request.url = "/vip/read";
    request.checksumArray = {Corvala::_userid()};
    request.printResult = printResult;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [then = std::move(then)](const GenericNetworkManager::NetworkResult& r) {
            VIPManager::Instance().OnCheckVIPCallback(r, then);
        });
}

void VIPNetworkManager::BuyVIP(int type) {
    const std::string typeText = std::to_string(type);
    GenericNetworkManager::NetworkRequest request;
    request.url = "/vip/buy";
    request.wwwform = {{"type", typeText}};
    request.checksumArray = {Corvala::_userid(), typeText};
    request.printResult = printResult;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request),
        [](const GenericNetworkManager::NetworkResult& r) { VIPManager::Instance().OnBuyVIPCallback(r); });
}

void VIPNetworkManager::UpdateVIP(int type, int goodsId, std::function<void(int)> answer) {
    const std::string typeText = std::to_string(type), goodsText = std::to_string(goodsId);
    GenericNetworkManager::NetworkRequest request;
    request.url = "/vip/update";
    request.wwwform = {{"type", typeText}, {"goodsId", goodsText}};
    request.checksumArray = {Corvala::_userid(), typeText, goodsText};
    request.printResult = printResult;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request),
        [answer = std::move(answer)](const GenericNetworkManager::NetworkResult& r) mutable {
            VIPManager::Instance().OnUpdateVIPCallback(r, std::move(answer));
        });
}

void VIPNetworkManager::SpendFreeGoods(int type, int goodsId, std::function<void(Spend)> answer) {
    const std::string typeText = std::to_string(type), goodsText = std::to_string(goodsId);
    GenericNetworkManager::NetworkRequest request;
    request.url = "/vip/update";
    request.wwwform = {{"type", typeText}, {"goodsId", goodsText}};
    request.checksumArray = {Corvala::_userid(), typeText, goodsText};
    request.printResult = printResult;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [answer = std::move(answer)](const GenericNetworkManager::NetworkResult& r) {
            // Starts as Unknown and leaves it only on clear evidence. A transfer error, or content
            // code -9999, stays Unknown, since the goods may have been taken; another failing code
            // that came with resultCode 0 is a refusal.
            Spend spend = Spend::Unknown;
            if (r.succeeded())
                spend = Spend::Taken;
            else if (r.resultCode == 0 && r.contentCode != -9999)
                spend = Spend::Refused;
            if (answer) answer(spend);
            // Comes after the answer, so the caller's grant does not wait for the read. Nothing is
            // read again after a refused or unknown spend.
            if (spend == Spend::Taken) Instance().CheckVIP();
        });
}
