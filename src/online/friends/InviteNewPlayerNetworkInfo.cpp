/*
 * Keeps the server's invite state for this player and works out from it whether an inviter may
 * still be named and whether a reward is waiting. A fetch goes from GetgetComInfo through the
 * generic client to On_ComInfoBack, where TakeComInfo fills the fields and a loaded reward popup
 * is redrawn. The inviter's id takes a second path: GetInviteUserId subscribes to the platform's
 * event and asks for the data, its overload checks the answer and keeps it, and ShowInviterPopup
 * queues the popup. NeedGetInviteUserid guards both the asking and the popup; until a reply has
 * been taken, isInvite_ is 0 and counts as "no inviter named".
 */
#include "online/friends/InviteNewPlayerNetworkInfo.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "framework/analytics/CDebugLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "online/friends/ui/InviteNewPlayerPopup.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "ui/framework/UIScreenController.h"

namespace {

std::unique_ptr<InviteNewPlayerNetworkInfo>& slot() {
    static std::unique_ptr<InviteNewPlayerNetworkInfo> s;
    return s;
}

// A whole number as the server may send it: a JSON integer or a text of digits with an optional sign.
std::optional<long long> wholeNumber(const MyJsonData::Json& v) {
    if (v.is_number_integer()) return v.get<long long>();
    if (!v.is_string()) return std::nullopt;
    const std::string& t = v.get_ref<const std::string&>();
    long long n = 0;
    // from_chars takes a leading minus but neither a plus nor spaces, so "-3" reads while "+3" and
    // " 3" are refused.
    const auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    // The number must use up the whole text: "12a" stops at the "a" and is refused, as is a value
    // too large for long long.
    if (t.empty() || ec != std::errc() || p != t.data() + t.size()) return std::nullopt;
    return n;
}

// The text form of a value: a text as it is, a number in decimal.
std::optional<std::string> textForm(const MyJsonData::Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    return std::nullopt;
}

// A whole number held in an int field: clamped to the field's range.
int toInt(long long v) {
    // 3000000000, for example, becomes 2147483647, where a plain cast would give an unrelated
    // number.
    return static_cast<int>(
        std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

InviteNewPlayerNetworkInfo& InviteNewPlayerNetworkInfo::Instance() {
    if (!slot()) slot() = std::make_unique<InviteNewPlayerNetworkInfo>();
    return *slot();
}

// The event's handler holds a bare pointer to the object, so the subscription has to end before
// the object is destroyed. The settings handler is removed too, or a later download would call
// GetInviteUserId on a fresh object.
void InviteNewPlayerNetworkInfo::ResetForTests() {
    if (slot() && slot()->inviteData_)
        CorvalaSDKController::ReadInviteDataEvent.unsubscribe(slot()->inviteData_);
    if (slot()) slot()->StopWaitingForDownload();
    slot().reset();
}

// ---- server calls ----

void InviteNewPlayerNetworkInfo::SendGetComInfo(GenericNetworkManager::APICallback done) {
    GenericNetworkManager::NetworkRequest request;
    request.url = GET_COM_INFO;
    // The second checksum part is the same text as the form's "type"; the two have to change
    // together.
    request.checksumArray = {Corvala::_userid(), std::string("friend")};
    request.wwwform = {{"type", "friend"}};
    request.printResult = true;
    GenericNetworkManager::Instance().GenericAPICall(std::move(request), std::move(done));
}

// Shares its address with SendUpdateInviteFriend; the "type" field tells the two updates apart.
// The local fields stay as they are, so the caller has to act on the reply in `done`.
void InviteNewPlayerNetworkInfo::SendUpdateInviteAward(const std::string& inviteAward,
                                                       GenericNetworkManager::APICallback done) {
    GenericNetworkManager::NetworkRequest request;
    request.url = UPDATE_COM_INFO;
    request.checksumArray = {Corvala::_userid()};
    request.wwwform = {{"userId", Corvala::_userid()}, {"inviteAward", inviteAward}, {"type", "inviteAward"}};
    request.printResult = true;
    GenericNetworkManager::Instance().GenericAPICall(std::move(request), std::move(done));
}

void InviteNewPlayerNetworkInfo::SendUpdateInviteFriend(const std::string& inviteId,
                                                        GenericNetworkManager::APICallback done) {
    GenericNetworkManager::NetworkRequest request;
    request.url = UPDATE_COM_INFO;
    request.checksumArray = {Corvala::_userid()};
    request.wwwform = {{"userId", Corvala::_userid()}, {"inviteId", inviteId}, {"type", "inviteFriend"}};
    request.printResult = true;
    GenericNetworkManager::Instance().GenericAPICall(std::move(request), std::move(done));
}

void InviteNewPlayerNetworkInfo::GetgetComInfo() {
    // The reply looks the object up again through Instance() and holds no pointer to it, so it can
    // arrive after a reset.
    SendGetComInfo([](const NetworkResult& r) { Instance().On_ComInfoBack(r); });
}

// Reads inviteNum, isInvite and inviteAward in that order and stores each before looking at the
// next. A reply with a good count and a bad flag therefore changes the count, returns false and
// leaves the popup without a refresh.
bool InviteNewPlayerNetworkInfo::TakeComInfo(const NetworkResult& result) {
    if (result.resultCode != 0 || result.contentCode != 0 || !result.jsonData) {
        CDebugLog::instance().CDELog(READ_FAILED);
        return false;
    }
    const MyJsonData::Json* data = MyJsonData::Find(*result.jsonData, "data");
    if (!data || !data->is_object()) return false;
    const MyJsonData::Json* info = MyJsonData::Find(*data, "userComInfo");
    if (!info || !info->is_object()) return false;
    const MyJsonData::Json* num = MyJsonData::Find(*info, "inviteNum");
    const std::optional<long long> count = num ? wholeNumber(*num) : std::nullopt;
    if (!count) {
        CDebugLog::instance().CDLogException(
            std::runtime_error("userComInfo: inviteNum is not a whole number"));
        return false;
    }
    // Kept as the server sent it (within the field's range); the reward popup keeps its bar to 0..10.
    invitedPlayerCount_ = toInt(*count);
    const MyJsonData::Json* flag = MyJsonData::Find(*info, "isInvite");
    const std::optional<long long> invited = flag ? wholeNumber(*flag) : std::nullopt;
    if (!invited) {
        CDebugLog::instance().CDLogException(
            std::runtime_error("userComInfo: isInvite is not a whole number"));
        return false;
    }
    // Kept as the server sent it (within the field's range): 0 asks for an inviter, 1 hides the button.
    isInvite_ = toInt(*invited);
    const MyJsonData::Json* award = MyJsonData::Find(*info, "inviteAward");
    std::optional<std::string> text = award ? textForm(*award) : std::nullopt;
    // A null inviteAward means no tier is claimed and becomes an empty text; a missing one still
    // fails below.
    if (award && award->is_null()) text = std::string();
    if (!text) {
        CDebugLog::instance().CDLogException(
            std::runtime_error("userComInfo: inviteAward is not a claimed-tier text"));
        return false;
    }
    inviteAward_ = std::move(*text);
    return true;
}

void InviteNewPlayerNetworkInfo::On_ComInfoBack(const NetworkResult& result) {
    if (!TakeComInfo(result)) return;
    // The popup may not be loaded; the cast then gives null and only the fields are updated.
    if (auto* popup = dynamic_cast<InviteNewPlayerPopup*>(
            UIScreenController::GetScreenFromCache("InviteNewPlayerPopup")))
        popup->RefreshAllUI();
}

// ---- the inviter ----

bool InviteNewPlayerNetworkInfo::NeedGetInviteUserid() const {
    // All four must hold: the feature is switched on, the phone has a SIM, at most 5 mission sets
    // are completed, and no inviter is named. At 6 sets neither the question to the platform nor
    // the popup happens.
    return OnlineSettings::instance().InviteNewPlayer() && Globals::hasSIM &&
           PlayerInfo::Instance().Missions().missionCompletedSum() <= 5 && isInvite_ == 0;
}

void InviteNewPlayerNetworkInfo::GetInviteUserIdAfterDownload() {
    // Dropping the earlier handler first leaves one registered, however often this is called.
    StopWaitingForDownload();
    afterDownload_ = OnlineSettings::instance().AddOnFinishedDownloadingOnlineSettingsHandler(
        [] { Instance().GetInviteUserId(); });
}

void InviteNewPlayerNetworkInfo::StopWaitingForDownload() {
    if (afterDownload_)
        OnlineSettings::instance().RemoveOnFinishedDownloadingOnlineSettingsHandler(afterDownload_);
    // Zero stands for "no handler", which makes a second call harmless.
    afterDownload_ = 0;
}

void InviteNewPlayerNetworkInfo::GetInviteUserId() {
    StopWaitingForDownload();
    if (!NeedGetInviteUserid()) return;
    auto& event = CorvalaSDKController::ReadInviteDataEvent;
    // A request still unanswered has its handler replaced, so one answer is not handled twice.
    if (inviteData_) event.unsubscribe(inviteData_);
    // Subscribed before the platform is asked, so that an answer given during the call is heard as
    // well.
    inviteData_ = event.subscribe([this](const std::string& id) { GetInviteUserId(id); });
    ++inviteDataRequests;
    Corvala::readInviteData();
}

void InviteNewPlayerNetworkInfo::GetInviteUserId(const std::string& userid) {
    // One answer ends the subscription, whether or not its id turns out to be usable.
    if (inviteData_) CorvalaSDKController::ReadInviteDataEvent.unsubscribe(inviteData_);
    inviteData_ = 0;
    const std::string id = CheckedUserId(userid);
    // A bad id or the player's own leaves InviteUserid at its former value, "0" when none was
    // taken before.
    if (id.empty() || id == PlayerInfo::Instance().corvalaUserId()) return;
    InviteUserid = id;
}

std::string InviteNewPlayerNetworkInfo::CheckedUserId(const std::string& text) {
    // b and e close in on the text without its outer spaces: " 123 " gives b = 1 and e = 4, so
    // "123". The casts to unsigned char matter because isspace and isdigit are undefined for
    // negative values.
    std::size_t b = 0, e = text.size();
    while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
    if (e == b || e - b > kMaxUserId) return {};
    for (std::size_t i = b; i < e; ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) return {};
    return text.substr(b, e - b);
}

bool InviteNewPlayerNetworkInfo::CanShowInviteUserid() const {
    // "0" stands for no inviter id; any other id also needs its stored mark to be 0.
    return InviteUserid != "0" && IsInviteUserid() == 0;
}

int InviteNewPlayerNetworkInfo::IsInviteUserid() const {
    // The id is part of the key, so each inviter has a separate mark: for id 123 the key is
    // "IsInviteUserid123". InviteUserid must be set before reading or writing it.
    const int v = eng::Prefs::getInt("IsInviteUserid" + InviteUserid, 0);
    eng::Log::info("IsInviteUserid " + InviteUserid + ": " + std::to_string(v));
    return v;
}

void InviteNewPlayerNetworkInfo::IsInviteUserid(int value) {
    eng::Log::info("IsInviteUserid " + InviteUserid + " = " + std::to_string(value));
    eng::Prefs::setInt("IsInviteUserid" + InviteUserid, value);
}

void InviteNewPlayerNetworkInfo::ShowInviterPopup() {
    if (!NeedGetInviteUserid() || !CanShowInviteUserid() || HasShowInviterPopup) return;
    // Held in memory only, so the popup can be queued again after the next start.
    HasShowInviterPopup = true;
    UIScreenController::QueuePopup("InputInviterPopup");
}

// ---- the front screen's button ----

bool InviteNewPlayerNetworkInfo::TierClaimed(const std::string& award, int tier) {
    // The range check keeps '0' + tier a single digit. With "13", tiers 1 and 3 are claimed and
    // tier 2 is not.
    return tier >= 1 && tier <= 9 && award.find(static_cast<char>('0' + tier)) != std::string::npos;
}

// True once all five tiers are claimed, in whatever order their digits stand: "53142" counts as
// well as "12345".
bool InviteNewPlayerNetworkInfo::CanCloseDoor() const {
    for (int tier = 1; tier <= 5; ++tier)
        if (!TierClaimed(inviteAward_, tier)) return false;
    return true;
}

bool InviteNewPlayerNetworkInfo::CanShowHot() const {
    // With 4 invited players and "12" claimed, tier 3 needs 4 and is open, so the answer is true;
    // with "123" it is false, as tier 4 needs 7.
    for (int tier = 1; tier <= 5; ++tier)
        if (invitedPlayerCount_ >= kTierNeeds[tier - 1] && !TierClaimed(inviteAward_, tier)) return true;
    return false;
}
