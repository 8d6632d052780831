#include "online/account/NoticeOnlineSetting.h"

#include <algorithm>
#include <random>

#include "data/device/DeviceUtility.h"
#include "data/settings/MyJsonData.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/account/profile/NickNamePopup.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
std::string requestIdentifier() {
    static std::mt19937_64 rng{std::random_device{}()};
    static const char* hex = "0123456789abcdef";
    std::string id;
    try {
        id = Tovrik::Plugins::DeviceUtility::DeviceUtility::GetDeviceUniqueIdentifier();
    } catch (const std::exception& e) {
        // without the device's identifier the random part alone identifies the request
        eng::Log::warning(std::string("changeUID: no device identifier: ") + e.what());
    }
    for (int i = 0; i < 8; ++i) id.push_back(hex[rng() % 16]);
    return id;
}
}  // namespace

void NoticeOnlineSetting::changeUID(const std::string& olduid, const std::string& newuid) {
    const std::string keep = olduid == "0" ? newuid : olduid;
    try {
        const std::string identifier = requestIdentifier();
        const std::string channel = Corvala::ChannelId();
        const net::FormFields form{
            {"identifier", identifier},
            {"newUserId", newuid},
            {"oldUserId", olduid},
            {"t", channel},
            {"version", Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion()},
            {"checksum", SocialManager::GetChecksum(identifier + newuid + olduid + channel)},
        };
        post(Globals::BASE_URL() + "/com/submitUid", form, {}, [keep](const net::WebTransfer& t) {
            if (!t.error().empty()) eng::Log::error("changeUID  upload failed: " + t.error());
            // Whatever the outcome, the player keeps the id this device adopted before.
            Corvala::OnSetNewUID(keep);
        });
    } catch (const std::exception& e) {
        // a report that cannot even start still ends in the id this device had
        eng::Log::error(std::string("changeUID  upload failed: ") + e.what());
        Corvala::OnSetNewUID(keep);
    }
}

void NoticeOnlineSetting::post(const std::string& url, const net::FormFields& form,
                               net::TransferOptions options,
                               std::function<void(const net::WebTransfer&)> handler) {
    std::unique_ptr<net::WebTransfer> transfer = net::WebTransfer::postForm(url, form, options);
    net::WebTransfer* raw = transfer.get();
    running_.push_back(std::move(transfer));
    raw->onDone([this, raw, handler = std::move(handler)](const net::WebTransfer& t) {
        handler(t);
        auto it =
            std::find_if(running_.begin(), running_.end(), [raw](const auto& p) { return p.get() == raw; });
        if (it != running_.end()) {
            // the handle goes once this completion has returned
            std::shared_ptr<net::WebTransfer> done(std::move(*it));
            running_.erase(it);
        }
    });
}

void NoticeOnlineSetting::SendNickName(const std::string& nickName, bool showSlideIn) {
    try {
        const std::string identifier = requestIdentifier();
        const std::string& user = Corvala::_userid();
        const net::FormFields form{{"userid", user},
                                   {"identifier", identifier},
                                   {"checksum", SocialManager::GetChecksum(identifier + user)},
                                   {"username", nickName}};
        post(Globals::BASE_URL() + "/user/register", form, {.timeoutMs = kNickNameWaitMs},
             [showSlideIn](const net::WebTransfer& t) {
                 int code = -1;
                 if (t.error().empty())
                     if (const auto reply = MyJsonData::Parse(t.text()))
                         code = MyJsonData::GetInt(*reply, "code");
                 OnNickNameReply(code, showSlideIn);
             });
    } catch (const std::exception& e) {
        eng::Log::error(std::string("SendNickName failed: ") + e.what());
        OnNickNameReply(-1, showSlideIn);
    }
}

void NoticeOnlineSetting::OnNickNameReply(int code, bool showSlideIn) {
    if (code == 0) {
        if (!showSlideIn) return;
        NickNamePopup::changedNickName().invoke();
        MyAvatarManager::Instance().UpdateNickName();
        UIScreenController::QueueSlideIn(SlideInType::TwoLineTip, Strings::Get("CHANGE_NICKNAME_SUCCESS"));
        return;
    }
    NickNamePopup::changedNickNameErr().invoke();
    if (UIScreenController::getTopPup() == "NickNamePopup") UIScreenController::ClosePopup();
    UIScreenController::QueueErrorMessageSlidein(Strings::Get(
        code >= 7001 && code <= 7003 ? "CHANGE_NICKNAME_FAILURE_ILLEGAL" : "CHANGE_NICKNAME_FAILURE_NOTNET"));
}
