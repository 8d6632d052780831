/*
 * Sends friend gifts to the game server and handles the reply. Both public calls build the same
 * request through Request; ReqGiveFriendGift then updates the profile or queues a banner, and
 * raises the event with the outcome.
 */
#include "online/friends/FriendGiftManager.h"

#include "data/device/DeviceUtility.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoSocial.h"
#include "online/platform/Corvala.h"
#include "online/social/client/GenericNetworkManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

FriendGiftManager& FriendGiftManager::instance() {
    static FriendGiftManager manager;
    return manager;
}

GenericNetworkManager::NetworkRequest FriendGiftManager::Request(const std::string& friendID) {
    GenericNetworkManager::NetworkRequest request;
    request.url = SEND_GIFT_URL;
    request.wwwform = {{"userId", Corvala::_userid()},
                       {"targetId", friendID},
                       {"t", Corvala::ChannelId()},
                       {"version", Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion()}};
    request.checksumArray = {Corvala::_userid(), friendID};
    request.printResult = true;
    return request;
}

void FriendGiftManager::DebugGiveFriendGift(const std::string& friendID) {
    GenericNetworkManager::Instance().GenericAPICall(Request(friendID), [](const auto&) {});
}

void FriendGiftManager::ReqGiveFriendGift(const std::string& friendID) {
    // friendID is captured by value, since the caller's string may be gone when the reply arrives.
    GenericNetworkManager::Instance().GenericAPICall(
        Request(friendID), [friendID](const GenericNetworkManager::NetworkResult& nr) {
            // Both codes must be 0. A resultCode of 0 with contentCode 8001 shows the daily limit
            // tip; any other pair shows the network error.
            const bool ok = nr.resultCode == 0 && nr.contentCode == 0;
            if (ok)
                PlayerInfo::Instance().Social().GiveFriendGift(friendID);
            else if (nr.resultCode == 0 && nr.contentCode == kDailyLimitCode)
                UIScreenController::QueueSlideIn(
                    UIScreenController::SlideInType::TwoLineTip,
                    Strings::Get(std::string_view("FRIEND_GIFTS_TEN_A_DAY"), {"\n"}));
            else
                UIScreenController::QueueErrorMessageSlidein(
                    Strings::Get(std::string_view("NETWORK_ERROR_PLAIN")));
            // Raised last, so on success subscribers run after the gift was recorded in the
            // profile.
            onGiveFriendGift_(ok);
        });
}
