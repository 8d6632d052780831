#pragma once
// The game server's user record of this player (nickname, avatar, WeChat binding) and the WeChat
// profile kept on the device.
//
// BindWeChatNetworkManager posts the record's update; BindWeChatManager keeps the WeChat picture
// address and the old PVP award frame in the preference store, holds the downloaded picture for the
// screens that show the own avatar, and applies the server's answers.
// Ownership: both are single objects living to the end of the app. The picture is held by a texture
// widget of the manager's own on the picture downloader's object (in no layout); it goes with that
// object and is made again with the next download. Main thread only.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture2D.h"
#include "online/social/client/GenericNetworkManager.h"

namespace ui {
class Picture;
}

class BindWeChatManager {
  public:
    static constexpr const char* ProfileUrlKey = "WeChatProfileUrl";  // text, default empty
    static constexpr const char* PVPRewardTypeKey = "PVPFrameRank";   // integer, default 5

    static BindWeChatManager& Instance();

    // The WeChat picture address, cut after its last "/" (the size is appended when it is fetched).
    std::string ProfileUrl() const;
    void ProfileUrl(const std::string& url);
    // The picture address is one, or the profile records WeChat as bound.
    bool HasBoundWeChat() const;
    int PVPRewardType() const;
    void PVPRewardType(int v);
    // The downloaded WeChat picture (the 96-pixel one); none before a download finished.
    std::shared_ptr<const eng::Texture2D> MyWeChatProfile() const;
    // Downloads the picture of ProfileUrl into the held texture when the account counts as bound and
    // the address is well formed; false when nothing was asked.
    bool DownloadProfile();

    // The answer to an update of the user record: on acceptance the nickname counts as set, the current
    // avatar, when it is a picture address, becomes the profile picture, the record is read back and
    // the upload is confirmed; otherwise the error banner. A failure while applying an acceptance shows
    // the same banner and logs an error line. Raises OnUpdateUserInfo in every case, last.
    void OnUpdateUserInfoCallback(const GenericNetworkManager::NetworkResult& nr);
    // The answer to a read of the user record: the nickname, the picture address (its picture fetched),
    // the trophy rank and the bound flag are stored; then an upload still to be confirmed is sent again,
    // or else the server's avatar becomes the current one. Whatever the answer, the picture of a bound
    // account is fetched. A picture address is fetched only when well formed.
    void OnReadUserInfoCallback(const GenericNetworkManager::NetworkResult& nr);
    eng::Event<>& OnUpdateUserInfo() { return onUpdateUserInfo_; }

  private:
    // Fetches the 96-pixel picture at the address into the held texture; false when the address is not
    // well formed.
    bool DownloadPicture(const std::string& url);
    ui::Picture* texture();
    eng::Event<> onUpdateUserInfo_;
    eng::Ref<ui::Picture> texture_;
};

class BindWeChatNetworkManager {
  public:
    static BindWeChatNetworkManager& Instance();
    // The replies of both requests are written to the debug log.
    bool printResult = true;
    // Reads the user record back ("/user/readUserInfo", signed over the user id).
    void ReadUserInfo();
    // Posts "/user/updateUserInfo" with "nick" and "role" (the avatar), signed over the user id, the
    // nickname and the avatar; BindWeChatManager applies the answer.
    void UpdateUserInfo(const std::string& nick, const std::string& imgUrl);
};
