/*
 * Turns a room invitation into share text and back, and offers the room to a player who opened
 * such a link. A pass checks the room manager's gate, subscribes to the SDK's answer and asks for
 * the stored text; the answer is cleared, parsed, checked and shown as a join dialog. The gate is
 * asked again on the answer and on the join press, because the player can move on in between.
 * Passes start at the first menu call and, after it, at each resume.
 */
#include "pvp/rooms/HShareInviteToRoom.h"

#include <charconv>

#include "data/device/DeviceUtility.h"
#include "engine/codec/Base64.h"
#include "engine/core/Log.h"
#include "framework/analytics/EventLog.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
// A value must be printable ASCII without the separators (the name is Base64, the rest ids and numbers).
bool PlainValue(std::string_view v) {
    // The cap counts the encoded text: Base64 makes 4 characters of 3 bytes, so 128 characters
    // carry a name of at most 96 bytes.
    if (v.size() > RoomShareData::kMaxValueBytes) return false;
    // '=' passes, because Base64 padding needs it.
    for (unsigned char c : v)
        if (c <= 0x20 || c >= 0x7F || c == '&') return false;
    return true;
}
}  // namespace

// Only the name is encoded, since a player may type '&' or non-ASCII text: "Bob" travels as
// "Qm9i". The other fields go in as they stand, so they must satisfy PlainValue or Parse will skip
// them.
std::string RoomShareData::Build() const {
    const std::string name = playerName.empty() ? std::string() : codec::base64Encode(playerName);
    return "playerId=" + playerId + "&roomId=" + roomId + "&playerName=" + name +
           "&closeTime=" + std::to_string(closeTime) + "&bundleVersion=" + bundleVersion;
}

RoomShareData RoomShareData::Parse(const std::string& text) {
    RoomShareData d;
    // There is no error result: the default data has an empty roomId, which Offerable refuses.
    if (text.size() > kMaxTextBytes) return d;
    std::string_view rest(text);
    while (true) {
        const std::size_t amp = rest.find('&');
        const std::string_view part = rest.substr(0, amp);
        // The split is at the first '=', so padding stays in the value: "playerName=Qm8=" gives
        // "Qm8=".
        const std::size_t eq = part.find('=');
        if (eq != std::string_view::npos) {
            const std::string_view key = part.substr(0, eq);
            const std::string_view value = part.substr(eq + 1);
            if (PlainValue(value)) {
                if (key == "roomId") {
                    d.roomId = value;
                } else if (key == "playerId") {
                    d.playerId = value;
                } else if (key == "playerName") {
                    const std::optional<std::string> name = codec::base64Decode(value);
                    d.playerName = name ? *name : std::string();
                } else if (key == "closeTime") {
                    std::int64_t t = 0;
                    // The end check refuses "123x", and an overflow sets `ec`; the resulting 0
                    // then counts as a room long closed.
                    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), t);
                    d.closeTime = ec == std::errc() && end == value.data() + value.size() ? t : 0;
                } else if (key == "bundleVersion") {
                    d.bundleVersion = value;
                }
            }
        }
        if (amp == std::string_view::npos) break;
        rest.remove_prefix(amp + 1);
    }
    return d;
}

bool RoomShareData::Offerable(std::int64_t serverNow, const std::string& ownId,
                              const std::string& ownVersion) const {
    // The closing second itself is too late: with closeTime 1000, 999 passes and 1000 does not.
    return !roomId.empty() && !playerName.empty() && serverNow < closeTime && playerId != ownId &&
           bundleVersion == ownVersion;
}

HShareInviteToRoom& HShareInviteToRoom::instance() {
    static HShareInviteToRoom handler;
    return handler;
}

void HShareInviteToRoom::FirstTryRoomGameData() {
    if (!isFirstIn) return;
    // Cleared before the pass, because OnResume ignores returns to the foreground while it is
    // still set.
    isFirstIn = false;
    resumeHandler_ = UIScreenController::OnApplicationResumed().subscribeScoped([this] { OnResume(); });
    _TryRoomGameData();
}

void HShareInviteToRoom::OnResume() {
    if (!isFirstIn) _TryRoomGameData();
}

void HShareInviteToRoom::_TryRoomGameData() {
    // With the gate closed nothing is read or cleared, so the link waits for a later resume.
    if (!HRealPVPRoomManager::instance().CanShowInviteToRoomUIModal()) return;
    HRealPVPRoomManager::ChangeState(HMemberState::Online);
    // Subscribing comes before the read, so an answer given during the call is not missed.
    readHandler_ = CorvalaSDKController::OnReadFeatureShareDataEvent.subscribeScoped(
        [this](const std::string& data) { OnReadFeatureShareData(data); });
    Corvala::ReadFeatureShareData(RoomShareData::kShareKey);
}

void HShareInviteToRoom::OnReadFeatureShareData(const std::string& data) {
    readHandler_ = {};
    Corvala::ClearFeatureShareData(RoomShareData::kShareKey);
    if (data.empty() || !HRealPVPRoomManager::instance().CanShowInviteToRoomUIModal()) return;
    const RoomShareData d = RoomShareData::Parse(data);
    if (!d.Offerable(ServerTimeManager::instance().ServerTime(), Corvala::_userid(),
                     Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion()))
        return;
    _Offer(d);
}

void HShareInviteToRoom::_Offer(const RoomShareData& d) {
    UIScreenController* screens = UIScreenController::Instance();
    HUIModal* modal = HUIModal::instance();
    // Tested before the cameras go off, so this return leaves nothing to restore.
    if (screens == nullptr || modal == nullptr || screens->popupAnchor == nullptr) return;
    screens->Disable3DCameras();
    const std::string roomId = d.roomId;
    // Runs later, from a button or a network reply, so it looks both objects up again instead of
    // keeping pointers that may have gone stale.
    auto restore = [] {
        if (UIScreenController* c = UIScreenController::Instance()) c->Enable3DCameras();
        if (HUIModal* m = HUIModal::instance()) m->ClearModal();
    };
    modal->Show(
        *screens->popupAnchor, Strings::Get(std::string_view("REAL_PVP_ROOM_SHARED_INVITE_TITLE")),
        Strings::Get(std::string_view("REAL_PVP_ROOM_SHARED_INVITE"), {d.playerName, "\n", roomId}),
        [roomId, restore] {
            if (!HRealPVPRoomManager::instance().CanShowInviteToRoomUIModal()) {
                restore();
                UIScreenController::QueueSlideIn(
                    UIScreenController::SlideInType::TwoLineTip,
                    Strings::Get(std::string_view("REAL_PVP_ROOM_CANNOT_ENTER_NOW"), {"\n"}));
                return;
            }
            // The dialog stays up until the reply; success and failure both end in `restore`.
            HRealPVPRoomManager::instance().JoinRoom(roomId, [restore](bool ok) {
                if (ok) {
                    UIScreenController::CloseAllPopup();
                    EventLog::LogStr(EventLogType::RealPVP,
                                     std::string(ToString(EventLogTypeDetail::RealPVPRoom_BeSharedInRoom)),
                                     "");
                }
                restore();
            });
        },
        restore, Strings::Get(std::string_view("REAL_PVP_ROOM_JOIN")),
        Strings::Get(std::string_view("UI_LAYOUT_CANCEL")), false, true);
}

void HShareInviteToRoom::ResetForTests() {
    isFirstIn = true;
    readHandler_ = {};
    resumeHandler_ = {};
}
