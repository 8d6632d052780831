#include "online/account/profile/BindWeChatNetworkManager.h"

#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/platform/Corvala.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

BindWeChatManager& BindWeChatManager::Instance() {
    static BindWeChatManager m;
    return m;
}

std::string BindWeChatManager::ProfileUrl() const {
    return eng::Prefs::getString(ProfileUrlKey, "");
}

void BindWeChatManager::ProfileUrl(const std::string& url) {
    eng::Prefs::setString(ProfileUrlKey, url);
}

bool BindWeChatManager::HasBoundWeChat() const {
    return MyAvatarManager::IsPictureAddress(ProfileUrl()) || PlayerInfo::Instance().HasBoundWeChat();
}

int BindWeChatManager::PVPRewardType() const {
    return eng::Prefs::getInt(PVPRewardTypeKey, 5);
}

void BindWeChatManager::PVPRewardType(int v) {
    eng::Prefs::setInt(PVPRewardTypeKey, v);
}

void BindWeChatManager::OnUpdateUserInfoReply(const GenericNetworkManager::NetworkResult& nr,
                                              const std::string& imgUrl) {
    if (nr.succeeded()) {
        PlayerInfo::Instance().hadChangeNickName(true);
        if (MyAvatarManager::IsPictureAddress(imgUrl)) ProfileUrl(imgUrl);
        BindWeChatNetworkManager::Instance().ReadUserInfo();
        MyAvatarManager::Instance().HasUploadAvatar(true);
    } else {
        UIScreenController::QueueErrorMessageRestoreDataSlidein(Strings::Get("BIND_WECHAT_1"),
                                                                Strings::Get("BIND_WECHAT_2"));
    }
    onUpdateUserInfo_.invoke();
}

void BindWeChatManager::OnReadUserInfoReply(const GenericNetworkManager::NetworkResult& nr) {
    try {
        const MyJsonData::Json* data =
            nr.succeeded() && nr.jsonData ? MyJsonData::GetDictionary(*nr.jsonData, "data") : nullptr;
        if (data) {
            PlayerInfo& p = PlayerInfo::Instance();
            if (const std::string nick = MyJsonData::GetString(*data, "nick"); !nick.empty())
                p.playerNickName(nick);
            const std::string role = MyJsonData::GetString(*data, "role");
            if (MyAvatarManager::IsPictureAddress(role)) ProfileUrl(role);
            if (MyJsonData::Find(*data, "trophyRank")) PVPRewardType(MyJsonData::GetInt(*data, "trophyRank"));
            if (MyJsonData::Find(*data, "wechat")) p.HasBoundWeChat(MyJsonData::GetInt(*data, "wechat") > 0);
            MyAvatarManager& avatar = MyAvatarManager::Instance();
            if (!avatar.HasUploadAvatar())
                avatar.UploadAvatar();
            else if (!role.empty())
                avatar.CurrentAvatar(role);
            p.SaveIfDirty();
        }
    } catch (const std::exception& e) {
        eng::Log::error(std::string("OnReadUserInfoCallback Exception=======================") + e.what());
    }
}

BindWeChatNetworkManager& BindWeChatNetworkManager::Instance() {
    static BindWeChatNetworkManager m;
    return m;
}

void BindWeChatNetworkManager::ReadUserInfo() {
    GenericNetworkManager::NetworkRequest request;
    request.url = "/user/readUserInfo";
    request.checksumArray = {Corvala::_userid()};
    request.printResult = true;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [](const GenericNetworkManager::NetworkResult& nr) {
            BindWeChatManager::Instance().OnReadUserInfoReply(nr);
        });
}

void BindWeChatNetworkManager::UpdateUserInfo(const std::string& nick, const std::string& imgUrl) {
    GenericNetworkManager::NetworkRequest request;
    request.url = "/user/updateUserInfo";
    request.wwwform = {{"nick", nick}, {"role", imgUrl}};
    request.checksumArray = {Corvala::_userid(), nick, imgUrl};
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [imgUrl](const GenericNetworkManager::NetworkResult& nr) {
            BindWeChatManager::Instance().OnUpdateUserInfoReply(nr, imgUrl);
        });
}
