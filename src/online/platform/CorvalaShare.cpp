// The facade's sharing side: pictures, texts and links to WeChat, QQ and Weibo, invitation and
// feature links, the red-packet share and the fixed share texts.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <string>
#include <string_view>

#include "engine/platform/Application.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaBridge.h"
#include "ui/framework/Strings.h"

using corvala_detail::activity;
using corvala_detail::debugError;
using corvala_detail::gatedCall;

namespace {
using native::Bytes;

// The id is read from PlayerInfo at the moment of the call, so a message built here follows an
// account change; nothing is cached.
std::string withUserId(std::string_view textId) {
    return Strings::Get(textId, {PlayerInfo::Instance().corvalaUserId()});
}

// The local time as year-month-day hour:minute:second, four-digit year, 24-hour clock.
std::string localStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm tm{};
    // localtime_r fills the caller's own tm, where plain localtime would hand out a buffer shared
    // by the whole process.
    localtime_r(&now, &tm);
    char text[96];
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions: tm_year 124 with tm_mon
    // 0 prints as 2024-01. A four-digit year gives 19 characters, well inside the buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
    return text;
}

// The app check of the invitations: off the phone it answers yes and the gate then stops the call.
bool appInstalled(std::string_view package) {
    return Corvala::IsInstall(package, true);
}

// The share titles' text ids, shared in the chosen language.
constexpr std::string_view kShareTitle = "SHARE_TITLE";
// Goes with shareMessage() in the two plain invites; the custom, holiday and red-packet shares use
// kShareTitle.
constexpr std::string_view kShareTitleFriendGift = "SHARE_TITLE_FRIEND_GIFT";

// The title, message and link as the friend reads them, with a picture.
void invite(std::string_view package, const std::string& title, const std::string& message,
            const std::string& link, const std::string& picture) {
    // Without the app the share ends silently: no call goes out and the caller gets no sign of it.
    if (!appInstalled(package)) return;
    // The package is compared by content. Whatever is not QQ takes the Weixin method, so a third
    // app would need a branch of its own here.
    const char* method = package == Corvala::QQ ? "sendQQInvite" : "sendWeixinInvite";
    // Title, message, link and picture are all std::string here; wrapping the last in Bytes gives
    // it a type of its own, so it is told apart from the texts.
    gatedCall(true, "", nullptr, method, title, message, link, Bytes{picture});
}
}  // namespace

std::string Corvala::shareMessage() {
    return withUserId("SHARE_FRIEND_GIFT_MESSAGE");
}
std::string Corvala::shareMessage2() {
    return withUserId("SHARE_RACE_MESSAGE");
}
std::string Corvala::shareMessageIos() {
    return withUserId("SHARE_INVITE_MESSAGE");
}

// Only puts the path together; whether a picture exists there is not checked.
std::string Corvala::shareIconPath() {
    return eng::Application::persistentDataPath() + "/SharePicture.jpg";
}

// The texts are built once, on the first call, and kept for the run. Both the time stamp and the
// language are therefore those of that first call, and later calls return the same object.
const Corvala::SnsTexts& Corvala::Sns() {
    static const SnsTexts texts = [] {
        // Taken once before the texts are built, so the four dated ones carry the same second.
        const std::string at = localStamp();
        auto dated = [&](const char* id) { return Strings::Get(std::string_view(id), {at}); };
        auto plain = [](const char* id) { return Strings::Get(std::string_view(id)); };
        // Filled by position: the order here must match the order of the fields in SnsTexts. Texts
        // ONE to FOUR receive the stamp, the title and FIVE to EIGHT take no argument.
        return SnsTexts{plain("LOCAL_NOTIFICATION_TITLE"),     dated("SOCIAL_SHARE_MICRO_BLOG_ONE"),
                        dated("SOCIAL_SHARE_MICRO_BLOG_TWO"),  dated("SOCIAL_SHARE_MICRO_BLOG_THREE"),
                        dated("SOCIAL_SHARE_MICRO_BLOG_FOUR"), plain("SOCIAL_SHARE_MICRO_BLOG_FIVE"),
                        plain("SOCIAL_SHARE_MICRO_BLOG_SIX"),  plain("SOCIAL_SHARE_MICRO_BLOG_SEVEN"),
                        plain("SOCIAL_SHARE_MICRO_BLOG_EIGHT")};
    }();
    return texts;
}

// Yields the trimmed user id of the inviter, or an empty string when there is none to credit. For
// " 1042\n" first is 1 and last is 4, so four characters are kept: "1042".
std::string Corvala::InviterFrom(std::string_view data) {
    const auto first = data.find_first_not_of(" \t\r\n");
    // Empty or blank data must leave here, since substr with npos as its start would throw. Past
    // this point last is sure to be found.
    if (first == std::string_view::npos) return {};
    const auto last = data.find_last_not_of(" \t\r\n");
    std::string id(data.substr(first, last - first + 1));
    // A player who opens their own link is not their own inviter. Comparing after the trim lets
    // the id match even with a line break behind it.
    if (id == PlayerInfo::Instance().corvalaUserId()) return {};
    return id;
}

void Corvala::sendQQShareMessage(const std::string& msgTitle, const std::string& msgSummary,
                                 const std::string& path, const std::string& bufffers) {
    gatedCall(true, "", nullptr, "sendQQShareMessage", msgTitle, msgSummary, path, Bytes{bufffers});
}
void Corvala::sendWeixinMessage(const std::string& bufffers) {
    gatedCall(true, "", nullptr, "sendWeixinMessage", Bytes{bufffers});
}
void Corvala::ShareWechatImage(const std::string& bufffers, WechatShareType shareType) {
    // The enum crosses as its integer, so renumbering WechatShareType changes what the platform
    // method receives.
    gatedCall(true, "", nullptr, "shareWechatImage", Bytes{bufffers}, static_cast<int32_t>(shareType));
}
// Hands over the picture's bytes, while PostSnSMessage hands over a path to it.
void Corvala::PostSnSMessageBytes(int32_t snsType, const std::string& snsMessage,
                                  const std::string& bufffers) {
    gatedCall(true, "", nullptr, "postSnSMessageBytes", snsType, snsMessage, Bytes{bufffers});
}
void Corvala::PostSnSMessage(int32_t snsType, const std::string& snsMessage, const std::string& path) {
    gatedCall(true, "", nullptr, "postSnSMessage", snsType, snsMessage, path);
}
void Corvala::sendWeixinMessageByUrl() {
    gatedCall(true, "", nullptr, "sendWeixinMessageByWebUrl");
}
void Corvala::postSinaWeiboMsg() {
    // Goes through Sns(), so if this is its first use, the stamp of the dated texts is fixed here.
    gatedCall(true, "", nullptr, "postSinaWeiboMsg", Sns().SinaWeiboMsg);
}
void Corvala::UpdateSinaStatus(const std::string& message) {
    gatedCall(true, "", nullptr, "updateSinaStatus", message);
}
void Corvala::getSinaBilateral() {
    gatedCall(true, "", nullptr, "getSinaBilateral");
}
void Corvala::getShareUrl() {
    gatedCall(true, "", nullptr, "getShareUrl");
}
void Corvala::sendQQInvite(const std::string& path, const std::string& bufffers) {
    // The path argument lands in invite's link parameter, and the buffer is the picture; the other
    // invites built on this helper do the same.
    invite(QQ, Strings::Get(kShareTitleFriendGift), shareMessage(), path, bufffers);
}
void Corvala::sendWeixinInvite(const std::string& path, const std::string& bufffers) {
    invite(WEIXIN, Strings::Get(kShareTitleFriendGift), shareMessage(), path, bufffers);
}
void Corvala::OnQQShareCustom(const std::string& path, const std::string& bufffers) {
    invite(QQ, Strings::Get(kShareTitle), shareMessage2(), path, bufffers);
}
void Corvala::OnWeChatInviteCustom(const std::string& path, const std::string& bufffers) {
    invite(WEIXIN, Strings::Get(kShareTitle), shareMessage2(), path, bufffers);
}
void Corvala::LuckyHolidayQQShare(const std::string& path, const std::string& bufffers) {
    // The text's single argument is a line break, so the translation decides where the message
    // wraps.
    invite(QQ, Strings::Get(kShareTitle),
           Strings::Get(std::string_view("SHARE_LUCKY_HOLIDAY_MESSAGE"), {"\n"}), path, bufffers);
}
void Corvala::RedPacketQQShare(const std::string& path, const std::string& bufffers) {
    invite(QQ, Strings::Get(kShareTitle), Strings::Get(std::string_view("SHARE_RED_PACKET_MESSAGE")), path,
           bufffers);
}
// Title and content come ready from the caller and are not looked up, but the check for the
// installed app still applies.
void Corvala::ShareQQ(const std::string& title, const std::string& content, const std::string& url,
                      const std::string& icon) {
    invite(QQ, title, content, url, icon);
}
void Corvala::ShareWeChat(const std::string& title, const std::string& content, const std::string& url,
                          const std::string& icon) {
    invite(WEIXIN, title, content, url, icon);
}
void Corvala::OnQQShare() {
    gatedCall(true, "", nullptr, "qqShare_Corvala");
}
void Corvala::OnWeChatInvite() {
    // The braces fix the argument's type as int32_t, the same type the other integer arguments
    // here are passed as.
    gatedCall(true, "", nullptr, "wechatShare_Corvala", int32_t{2});
}
void Corvala::showInvitedFriendsView() {
    gatedCall(true, "", nullptr, "showInvitedFriendsView");
}
void Corvala::readInviteData() {
    gatedCall(true, "", nullptr, "readInviteData");
}
void Corvala::GetFeatureShareUrl(const std::string& key, const std::string& data) {
    gatedCall(true, "", nullptr, "getFeatureShareUrl", key, data);
}
void Corvala::ReadFeatureShareData(const std::string& key) {
    gatedCall(true, "", nullptr, "readFeatureShareData", key);
}
void Corvala::ClearFeatureShareData(const std::string& key) {
    gatedCall(true, "", nullptr, "clearFeatureShareData", key);
}
void Corvala::sendWXRedPackageMessage(int32_t type, int32_t num) {
    gatedCall(true, "", nullptr, "sendWXRedPackageMessage", type, num);
}
void Corvala::getWXRedPackageShareCount() {
    gatedCall(true, "", "Corvala.getWXRedPackageShareCount called: method will be ignored in simulator",
              "getWXRedPackageShareCount");
}
void Corvala::GoToWeChat() {
    // Checked ahead of the log line, so a disabled facade leaves no trace of a call that would not
    // happen.
    if (!IsEnabled()) return;
    corvala_detail::debugInfo("GoToWeChat call");
    gatedCall(true, "GoToWeChat", nullptr, "GoToWeChat");
}
void Corvala::JoinQQGroup(const std::string& groupId, const std::string& androidKey,
                          const std::string& iosKey) {
    (void)groupId;
    (void)iosKey;
    try {
        // Calls the activity directly and not through gatedCall, which is why this method needs
        // its own try. Of the three arguments only androidKey is sent.
        activity().call("JoinQQGroup", androidKey);
    } catch (const std::exception& e) {
        // The failure ends here as a log entry; the caller cannot tell it from success.
        debugError(e.what());
    }
}
