/*
 * Sends the read and the update of the user record and turns their replies into state on the
 * device. An accepted update stores the avatar address and starts a read; the read's reply then
 * fills in nickname, address, rank and bound flag, and settles whether the local avatar or the
 * server's counts. Address and rank are read from the preferences at each call, so the picture
 * widget is the one thing cached here.
 */
#include "online/account/profile/BindWeChatNetworkManager.h"

#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "data/settings/MyJsonData.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Picture.h"
#include "meta/profile/PlayerInfo.h"
#include "online/account/profile/AvatarItem.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/platform/Corvala.h"
#include "online/transport/AsyncImageDownload.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
// The user record's texts are JSON strings and its numbers integers (or the text of one): a value of
// another kind (an array, an object, "high") is taken as missing rather than stored in its text form.
std::string textField(const MyJsonData::Json& data, std::string_view key) {
    const MyJsonData::Json* v = MyJsonData::Find(data, key);
    // Missing, of another kind and really empty all come back as an empty string, so callers need
    // one test.
    return v && v->is_string() ? v->get<std::string>() : std::string();
}
std::optional<int> integerField(const MyJsonData::Json& data, std::string_view key) {
    const MyJsonData::Json* v = MyJsonData::Find(data, key);
    if (!v) return std::nullopt;
    if (v->is_number_integer()) {
        // Read as 64 bits before narrowing: 2147483648 is dropped here, where a plain cast would
        // turn it into a negative number.
        const auto n = v->get<std::int64_t>();
        if (n >= INT32_MIN && n <= INT32_MAX) return static_cast<int>(n);
        return std::nullopt;
    }
    if (!v->is_string()) return std::nullopt;
    const std::string& t = v->get_ref<const std::string&>();
    int n = 0;
    // The whole text has to be the number: "12" gives 12, "12a" stops before its end and gives
    // none, and a value too large for int comes back as an error code.
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    return ec == std::errc() && end == t.data() + t.size() && !t.empty() ? std::optional<int>(n)
                                                                         : std::nullopt;
}
}  // namespace

BindWeChatManager& BindWeChatManager::Instance() {
    static BindWeChatManager m;
    return m;
}

std::string BindWeChatManager::ProfileUrl() const {
    return eng::Prefs::getString(ProfileUrlKey, "");
}

void BindWeChatManager::ProfileUrl(const std::string& url) {
    // Stores whatever it is given; the callers in this file test IsPictureAddress first, because
    // HasBoundWeChat takes a stored picture address as proof of a binding.
    eng::Prefs::setString(ProfileUrlKey, url);
}

bool BindWeChatManager::HasBoundWeChat() const {
    // Either sign is enough, so an account may count as bound while no address is stored;
    // DownloadProfile then fails at the address check and asks for nothing.
    return MyAvatarManager::IsPictureAddress(ProfileUrl()) || PlayerInfo::Instance().HasBoundWeChat();
}

int BindWeChatManager::PVPRewardType() const {
    return eng::Prefs::getInt(PVPRewardTypeKey, 5);
}

void BindWeChatManager::PVPRewardType(int v) {
    eng::Prefs::setInt(PVPRewardTypeKey, v);
}

ui::Picture* BindWeChatManager::texture() {
    if (texture_) return texture_.get();
    AsyncImageDownload* images = AsyncImageDownload::Instance;
    if (!images) images = &AsyncImageDownload::CreateSingleton();
    // The holder hangs under the downloader's node and stays inactive, so the widget only carries
    // the texture for others to read.
    eng::Node& holder = images->world().create("WeChatProfile", &images->node());
    holder.activate(false);
    texture_ = eng::Ref<ui::Picture>(&holder.add<ui::Picture>());
    return texture_.get();
}

std::shared_ptr<const eng::Texture2D> BindWeChatManager::MyWeChatProfile() const {
    // Null both before the widget is made and while its texture is still empty.
    return texture_ ? texture_->texture : nullptr;
}

bool BindWeChatManager::DownloadProfile() {
    // True means that a download was asked for, not that the picture has arrived.
    return HasBoundWeChat() && DownloadPicture(ProfileUrl());
}

bool BindWeChatManager::DownloadPicture(const std::string& url) {
    // The address comes from the server: only a well-formed one is fetched.
    if (!AvatarItem::IsWellFormedPictureAddress(url)) return false;
    // With a completion the downloader leaves the texture empty until the picture is there.
    ui::Picture* picture = texture();  // makes the downloader when there is none yet
    // The completion has nothing to do and is passed only for the behaviour described above.
    // texture() has to run before this line, since on a first download it creates the Instance
    // used here.
    AsyncImageDownload::Instance->SetAsyncImage(url + "96", picture, [] {});
    return true;
}

void BindWeChatManager::OnUpdateUserInfoCallback(const GenericNetworkManager::NetworkResult& nr) {
    const auto refused = [] {
        UIScreenController::QueueErrorMessageRestoreDataSlidein(Strings::Get("BIND_WECHAT_1"),
                                                                Strings::Get("BIND_WECHAT_2"));
    };
    try {
        if (nr.succeeded()) {
            PlayerInfo::Instance().hadChangeNickName(true);
            const std::string avatar = MyAvatarManager::Instance().CurrentAvatar();
            // A built-in avatar is no picture address and leaves the stored one as it was.
            if (MyAvatarManager::IsPictureAddress(avatar)) ProfileUrl(avatar);
            BindWeChatNetworkManager::Instance().ReadUserInfo();
            // Has to be set by the time the read's reply is applied: OnReadUserInfoCallback sends
            // the avatar again while this flag is false, and that upload would be answered here
            // once more.
            MyAvatarManager::Instance().HasUploadAvatar(true);
        } else {
            refused();
        }
    } catch (const std::exception& e) {
        // The answer still ends in the event: a popup waiting on the write must not wait for ever.
        refused();
        eng::Log::error(std::string("OnUpdateUserInfoCallback Exception=======================") + e.what());
    }
    onUpdateUserInfo_.invoke();
}

void BindWeChatManager::OnReadUserInfoCallback(const GenericNetworkManager::NetworkResult& nr) {
    try {
        // Null for a failed request, a reply without JSON or one without a "data" dictionary; the
        // stored values then stay as they are.
        const MyJsonData::Json* data =
            nr.succeeded() && nr.jsonData ? MyJsonData::GetDictionary(*nr.jsonData, "data") : nullptr;
        if (data) {
            PlayerInfo& p = PlayerInfo::Instance();
            // An empty or missing nickname never wipes the local one.
            if (const std::string nick = textField(*data, "nick"); !nick.empty()) p.playerNickName(nick);
            const std::string role = textField(*data, "role");
            if (MyAvatarManager::IsPictureAddress(role)) {
                ProfileUrl(role);
                DownloadPicture(role);
            }
            if (const auto rank = integerField(*data, "trophyRank")) PVPRewardType(*rank);
            // 1 marks the account bound and 0 unbound, while a missing or unreadable value leaves
            // the flag alone.
            if (const auto bound = integerField(*data, "wechat")) p.HasBoundWeChat(*bound > 0);
            MyAvatarManager& avatar = MyAvatarManager::Instance();
            // Until an upload is confirmed the server's avatar may be older than the player's
            // choice, so the local one is sent again instead of being overwritten.
            if (!avatar.HasUploadAvatar())
                avatar.UploadAvatar();
            else if (!role.empty())
                avatar.CurrentAvatar(role);
            // One save after all the setters, rather than one for each value.
            p.SaveIfDirty();
        }
        // Whatever the answer: the picture of a bound account is fetched again at every start.
        DownloadProfile();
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
    // The user id is put only into the checksum list here, not into a form field.
    request.checksumArray = {Corvala::_userid()};
    request.printResult = printResult;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [](const GenericNetworkManager::NetworkResult& nr) {
            BindWeChatManager::Instance().OnReadUserInfoCallback(nr);
        });
}

void BindWeChatNetworkManager::UpdateUserInfo(const std::string& nick, const std::string& imgUrl) {
    GenericNetworkManager::NetworkRequest request;
    request.url = "/user/updateUserInfo";
    request.wwwform = {{"nick", nick}, {"role", imgUrl}};
    // Repeats the form's values after the user id, in form order; a field added to the form has to
    // be added here by hand to be signed.
    request.checksumArray = {Corvala::_userid(), nick, imgUrl};
    request.printResult = printResult;
    GenericNetworkManager::Instance().GenericAPICall(
        std::move(request), [](const GenericNetworkManager::NetworkResult& nr) {
            BindWeChatManager::Instance().OnUpdateUserInfoCallback(nr);
        });
}
