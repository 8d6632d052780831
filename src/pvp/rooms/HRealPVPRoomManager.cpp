/*
 * Runs the friend room for real-time PvP: creating, joining and leaving a room, keeping its member
 * list, ready flags, chat, invitations and race start, and listing friends and past opponents to
 * invite. Entering a room publishes this player's record first, then opens or joins a session, and
 * then fills room_. After that the handlers registered in Init change the room as messages come in
 * and tell the UI through events. Requests are answered later by callback, so roomEpoch_ is raised
 * whenever room_ is replaced or dropped, and callbacks that captured an older value give up. Race
 * chat goes over the race connection instead and needs no room.
 */
#include "pvp/rooms/HRealPVPRoomManager.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "engine/codec/Base64.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/rt/Value.h"
#include "engine/ui/Panel.h"
#include "framework/analytics/EventLog.h"
#include "meta/catalogue/EffectSkillManager.h"
#include "meta/catalogue/HoverboardCustomizationData.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/account/profile/BindWeChatNetworkManager.h"
#include "online/account/profile/MyAvatarManager.h"
#include "online/friends/SocialSystemManager.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "online/social/client/GenericNetworkManager.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/net/im/HPhotonServiceManager.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/net/race/RaceProtocol.h"
#include "pvp/realtime/PvpReply.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"

namespace {
constexpr const char* kReadRoomRoute = "/photon/readRoomRoute";

void Tip(const std::string& text) {
    UIScreenController::QueueSlideIn(UIScreenController::SlideInType::TwoLineTip, text);
}

// The server's clock, not the device's. closeTime and lastPurchaseEndTime are both measured
// against it, so a wrong device clock does not shift them.
std::int64_t ServerNow() {
    return ServerTimeManager::instance().ServerTime();
}

// May be null, so callers test it. Callbacks ask for it again instead of holding the pointer from
// when the request was sent.
HPhotonServiceManager* Im() {
    return HPhotonServiceManager::Instance();
}
}  // namespace

// Both switches must be on: turning off rooms also turns off friend matches, and with them the
// invitation dialog.
bool HRealPVPRoomManager::isRealPVPFriendMatchEnable() {
    const OnlineSettings& s = OnlineSettings::instance();
    return s.isRealPVPRoomEnable() && s.isRealPVPFriendMatchEnable();
}

std::string HRealPVPRoomManager::MyId() {
    return Corvala::_userid();
}

// Can be called again: the handlers of the previous call are taken off first, so a message is not
// handled twice. With no service client it returns early and keeps the stored ids for the next
// call. The handlers capture this, so the manager has to outlive them.
void HRealPVPRoomManager::Init() {
    HPhotonServiceManager* im = Im();
    if (im == nullptr) return;
    // commands_ holds only ids, not the message each belongs to, so each id is tried against the
    // whole range. A handler added below for a message outside SessionMemberChanged to RoomChat
    // would not be taken off here.
    for (std::uint64_t id : commands_) {
        // Handlers of an earlier client went with it; unregistering unknown ids does nothing.
        for (std::int32_t msg = HMsgID::SessionMemberChanged; msg <= HMsgID::RoomChat; ++msg)
            im->UnregistCmd(msg, id);
    }
    commands_.clear();
    using B = std::optional<Bytes>;
    commands_.push_back(im->RegistCmd(HMsgID::SessionMemberChanged, [this](const std::string& s, const B& b) {
        OnSessionMemberChanged(s, b);
    }));
    commands_.push_back(
        im->RegistCmd(HMsgID::StartRoomRun, [this](const std::string& s, const B&) { OnStartRoomRun(s); }));
    commands_.push_back(im->RegistCmd(HMsgID::RoomMemberReady,
                                      [this](const std::string& s, const B& b) { OnRoomMemberReady(s, b); }));
    commands_.push_back(im->RegistCmd(HMsgID::KnockoutFromSession,
                                      [this](const std::string& s, const B&) { OnKnockout(s); }));
    commands_.push_back(
        im->RegistCmd(HMsgID::Disconnect, [this](const std::string&, const B&) { OnDisconnect(); }));
    commands_.push_back(im->RegistCmd(HMsgID::InviteMember,
                                      [this](const std::string& s, const B& b) { OnInviteMember(s, b); }));
    commands_.push_back(im->RegistCmd(HMsgID::RoomChat,
                                      [this](const std::string& s, const B& b) { OnRoomChatMessage(s, b); }));
}

// Sends the state to the service only when it really changes. No text is passed along, so this
// call carries the state alone; the member record goes out through _ChangeData.
void HRealPVPRoomManager::ChangeState(HMemberState s) {
    if (s == state) return;
    state = s;
    if (HPhotonServiceManager* im = Im()) im->CommitState({}, static_cast<std::int32_t>(s), std::nullopt);
}

// Joins the indexes of the effects that are turned on with commas: with effects 0 and 3 on the
// result is "0,3", and with none on it is an empty string.
std::string HRealPVPRoomManager::GetHasTurnedOnEffectString() {
    std::string out;
    for (std::size_t i = 0; i < EffectSkillManager::EffecsSkillData.size(); ++i) {
        if (!EffectSkillManager::HasTurnedOnEffectSkill1(static_cast<int>(i))) continue;
        if (!out.empty()) out += ",";
        out += std::to_string(i);
    }
    return out;
}

// Takes a snapshot of the profile at the time of the call. _ChangeData publishes it for the other
// players, and CreateRoom and JoinMatchRoom use a fresh one as the player's own slot.
HMemberData HRealPVPRoomManager::BuildMyMemberData() {
    PlayerInfo& profile = PlayerInfo::Instance();
    RealPVPManager& pvp = RealPVPManager::Instance();
    HMemberData m;
    m.uid = MyId();
    m.role = static_cast<std::int32_t>(profile.Collection().currentCharacter());
    // Read once and used for both skids and hbd, so the customization sent always belongs to the
    // board sent.
    const auto board = profile.Boards().currentHoverboard();
    m.skids = static_cast<std::int32_t>(board);
    m.rank = pvp.PvpRankData();
    m.nick = profile.playerNickName();
    m.theme = profile.Collection().currentThemeIndex();
    m.hbd = profile.Boards().hoverboardCustomizationData().GetSingleRovurirediZerializedString(board);
    // An absent avatar manager and an empty avatar end the same way: the photo falls back to
    // DefaultAvatar and is not sent empty.
    m.photo = MyAvatarManager::HasInstance() ? MyAvatarManager::Instance().CurrentAvatar() : std::string();
    if (m.photo.empty()) m.photo = MyAvatarManager::DefaultAvatar;
    m.trophyRank = BindWeChatManager::Instance().PVPRewardType();
    m.isVip = profile.DailyRecords().SuperVIP() == 1;
    m.effectList = GetHasTurnedOnEffectString();
    m.treasureID = profile.Treasures().treasureIDInWear(3);
    m.allRank = pvp.RankControl().allRank;
    m.areaRank = pvp.RankControl().areaRank;
    m.areaIndex = pvp.RankControl().areaIndex;
    return m;
}

// False without a room and also while the master is not known yet, so master-only actions stay
// closed until masterID is set.
bool HRealPVPRoomManager::IsMaster() const {
    return room_ && room_->masterID && *room_->masterID == MyId();
}

// ---- rooms ---------------------------------------------------------------------------------------------

void HRealPVPRoomManager::_ChangeData(Done next) {
    // Set directly and not through ChangeState, because the state has to travel with the record in
    // the single CommitState below. ChangeState would send a separate commit without the record,
    // or none at all if the state was Online already.
    state = HMemberState::Online;
    const Bytes record = RoomRecords::EncodeMember(BuildMyMemberData());
    const std::string text =
        codec::base64Encode(std::string_view(reinterpret_cast<const char*>(record.data()), record.size()));
    HPhotonServiceManager* im = Im();
    // next is called without a check here, so callers must pass a real function. It gets false at
    // once when there is no client, and otherwise the service's answer.
    if (im == nullptr) {
        next(false);
        return;
    }
    im->CommitState(std::move(next), static_cast<std::int32_t>(HMemberState::Online), text);
}

// Works in steps: publish the record, open the session, fill room_, report, show the screen, then
// refresh the members. A failure before the room exists goes through report, which shows the tip
// and passes false on, so callers need no message of their own.
void HRealPVPRoomManager::CreateRoom(Done onCreateComplete, int memberCount) {
    auto report = [cb = std::move(onCreateComplete)](bool ok) {
        if (!ok) Tip(Strings::Get(std::string_view("REAL_PVP_ROOM_CREATE_FAILED")));
        if (cb) cb(ok);
    };
    // The record is committed before the session opens, so that members who ask for this player's
    // data once the room exists can find it.
    _ChangeData([this, report, memberCount](bool ok) {
        HPhotonServiceManager* im = Im();
        if (!ok || im == nullptr) return report(false);
        im->OpenSession(
            [this, report](bool opened, const std::string& sessionId, std::int32_t remaining) {
                if (!opened || sessionId.empty()) return report(false);
                room_ = std::make_unique<HRoomData>();
                // Raised together with the new room, so answers still on their way for an earlier
                // room no longer match and are dropped.
                ++roomEpoch_;
                room_->roomID = sessionId;
                room_->masterID = MyId();
                // The service gives the time left, which is turned into a fixed moment on the
                // server clock: 600 left at server time 1000 gives 1600.
                room_->closeTime = ServerNow() + remaining;
                // The creator's own slot is added at once, so the room is not empty while the
                // member request below is still running.
                room_->members.push_back(std::make_unique<HRoomMemberInRoom>(BuildMyMemberData()));
                report(true);
                UIScreenController::PushScreen("RealPVPRoom");
                ChangeState(HMemberState::InRoom);
                // A player who joined while this answer was on its way had his notice dropped (there
                // was no room yet): the session's own list brings him in.
                _RefreshMembers(MyId(), std::nullopt, {});
            },
            memberCount);
    });
}

// Joins by room id, and reports success only after the member list has been read, unlike
// CreateRoom, which reports as soon as the session is open. The tips for a failed commit or a
// refused join are shown here, so a caller only has to undo its own UI.
void HRealPVPRoomManager::JoinRoom(std::string roomID, Done onJoinComplete) {
    // Ids are compared in upper case, so "ab12" typed by hand is sent as "AB12". The cast to
    // unsigned char matters, since toupper is undefined for negative char values.
    std::transform(roomID.begin(), roomID.end(), roomID.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    Done done = [cb = std::move(onJoinComplete)](bool ok) {
        if (cb) cb(ok);
    };
    _ChangeData([this, roomID, done](bool ok) {
        HPhotonServiceManager* im = Im();
        if (!ok || im == nullptr) {
            Tip(Strings::Get(std::string_view("REAL_PVP_ROOM_JOIN_FAILED")));
            return done(false);
        }
        im->JoinSession(
            [this, roomID, done](std::int32_t code, std::int32_t remaining) {
                // Code 0 means joined and 1 means full; any other code is shown as a room that was
                // not found.
                if (code != 0) {
                    Tip(Strings::Get(
                        std::string_view(code == 1 ? "REAL_PVP_ROOM_FULL" : "REAL_PVP_ROOM_NOT_FOUND")));
                    return done(false);
                }
                room_ = std::make_unique<HRoomData>();
                ++roomEpoch_;
                room_->roomID = roomID;
                room_->closeTime = ServerNow() + remaining;
                ChangeState(HMemberState::InRoom);
                // Four bytes long on purpose or not, this payload is no one-byte notice, so
                // _RefreshMembers reads it as kind 0 and always asks for the list. The player is
                // not in room_->members yet, and a one-byte 1 would be dropped for that reason.
                const Bytes join{'j', 'o', 'i', 'n'};
                _RefreshMembers(MyId(), join, [done](bool refreshed) {
                    // The player may have been removed or have left while the list was loading, so
                    // the state is checked again before the room screen is shown.
                    if (refreshed && state == HMemberState::InRoom) {
                        // The callback runs before the screen is pushed. For an invitation it
                        // calls Enable3DContent(true), which looks up the top screen at that
                        // moment; with the room screen already on top, the overlays of the
                        // character or board screen below would stay off.
                        done(true);
                        UIScreenController::PushScreen("RealPVPRoom");
                    } else {
                        done(false);
                    }
                });
            },
            roomID);
    });
}

// Enters the session named by matchRoomId, creating it if needed. It shows no tip, pushes no
// screen and asks for no member list, so the caller handles all UI. Only the own slot is filled
// and no master is set, so IsMaster() is false right after joining.
void HRealPVPRoomManager::JoinMatchRoom(std::string matchRoomId, Done onComplete, int memberCount) {
    Done done = [cb = std::move(onComplete)](bool ok) {
        if (cb) cb(ok);
    };
    _ChangeData([this, matchRoomId, done, memberCount](bool ok) {
        HPhotonServiceManager* im = Im();
        if (!ok || im == nullptr) return done(false);
        im->JoinOrCreateNamedSession(
            [this, matchRoomId, done](bool joined, const std::string& sessionId, std::int32_t remaining) {
                if (!joined || sessionId.empty()) return done(false);
                room_ = std::make_unique<HRoomData>();
                ++roomEpoch_;
                // roomID is the service's session id, which later calls need, while matchID keeps
                // the name the match was asked for under.
                room_->roomID = sessionId;
                room_->matchID = matchRoomId;
                room_->closeTime = ServerNow() + remaining;
                room_->members.push_back(std::make_unique<HRoomMemberInRoom>(BuildMyMemberData()));
                ChangeState(HMemberState::InRoom);
                done(true);
            },
            matchRoomId, memberCount);
    });
}

// Leaves locally first and tells the service afterwards, so the player is out at once even if the
// request fails or there is no client. Calling it without a room does nothing.
void HRealPVPRoomManager::QuitRoom() {
    if (!room_) return;
    // Copied before _DropRoom, because the request further down still needs the id.
    const std::string id = room_->roomID;
    _DropRoom();
    ++roomEpoch_;
    // Only an InRoom state is taken back to Online; another state is left as it is.
    if (state == HMemberState::InRoom) ChangeState(HMemberState::Online);
    HPhotonServiceManager* im = Im();
    if (im == nullptr) return;
    im->CloseSession(
        [](bool ok) {
            // The leave's own answer: a plain leave has set Online already, so a success is logged, and
            // the banner shows only when another room was entered meanwhile.
            if (ok && state == HMemberState::InRoom)
                Tip(Strings::Get(std::string_view("REAL_PVP_ROOM_LEFT")));
            else if (ok)
                eng::Log::info("HRealPVPRoomManager: left the room");
            else
                eng::Log::error("退出房间失败");
        },
        id);
}

// Uses the same CloseSession call as leaving, but with a user id, which makes it remove that
// player. Only the master may do this and not to himself; QuitRoom is the way out for him. The
// slot is not removed here: the list changes when the service's notice reaches OnKnockout.
void HRealPVPRoomManager::Knockout(Done done, const std::string& userId) {
    HPhotonServiceManager* im = Im();
    if (!room_ || im == nullptr || !IsMaster() || userId == MyId()) {
        if (done) done(false);
        return;
    }
    im->CloseSession(
        [done](bool ok) {
            if (done) done(ok);
        },
        room_->roomID, userId);
}

// Toggles the own ready flag by sending the opposite of the present one: a ready member sends 0,
// one who is not ready sends 1. The local flag is left alone here and changes in
// OnRoomMemberReady. The master has no ready state to send.
void HRealPVPRoomManager::CommitRoomMemberReadyState() {
    if (!room_ || IsMaster()) return;
    HRoomMemberInRoom* own = room_->find(MyId());
    HPhotonServiceManager* im = Im();
    if (own == nullptr || im == nullptr) return;
    im->SendSessionMsg(HMsgID::RoomMemberReady, Bytes{static_cast<std::uint8_t>(own->isReady ? 0 : 1)},
                       room_->roomID);
}

// Only sends the start message, and only for a master with at least two members. The race itself
// is prepared in OnStartRoomRun, which makes the same checks on the receiving side.
void HRealPVPRoomManager::StartRoomRun() {
    HPhotonServiceManager* im = Im();
    if (!room_ || room_->memberCount() < 2 || !IsMaster() || im == nullptr) return;
    im->SendSessionMsg(HMsgID::StartRoomRun, std::nullopt, room_->roomID);
}

// Fetches records for any ids, with no room needed. Records that cannot be decoded are left out
// while ok stays true, so the result can be shorter than ids and must be matched by uid, not by
// position. A failure gives false and an empty list.
void HRealPVPRoomManager::RequestMemberData(std::function<void(bool, std::vector<HMemberData>)> done,
                                            std::vector<std::string> ids) {
    HPhotonServiceManager* im = Im();
    if (im == nullptr) {
        if (done) done(false, {});
        return;
    }
    im->RequestPlayersData(
        [done](bool ok, std::vector<Bytes> records) {
            std::vector<HMemberData> out;
            if (ok)
                for (const Bytes& b : records)
                    if (auto m = RoomRecords::DecodeMember(b)) out.push_back(std::move(*m));
            if (done) done(ok, ok ? std::move(out) : std::vector<HMemberData>{});
        },
        std::move(ids));
}

// ---- messages ------------------------------------------------------------------------------------------

void HRealPVPRoomManager::OnSessionMemberChanged(const std::string& sender,
                                                 const std::optional<Bytes>& payload) {
    _RefreshMembers(sender, payload, {});
}

// Brings room_->members in line with the service in two requests: first the session's ids, then
// the records for those ids. The notice is only a reason to ask; its content is never applied to
// the list directly. That way a lost or repeated notice is made good by the next refresh.
void HRealPVPRoomManager::_RefreshMembers(const std::string& sender, std::optional<Bytes> payload,
                                          Done done) {
    auto report = [done](bool ok) {
        if (done) done(ok);
    };
    if (!room_) return;
    // Only a payload of exactly one byte names a kind. No payload, or a longer one such as "join",
    // gives 0, which is never filtered out below.
    const int kind = payload && payload->size() == 1 ? (*payload)[0] : 0;
    const bool holds = room_->find(sender) != nullptr;
    // Notices that would change nothing cost no request: kind 1, a leave, for someone not in the
    // list, and kind 2 for someone already in it.
    if ((kind == 1 && !holds) || (kind == 2 && holds)) return;
    HPhotonServiceManager* im = Im();
    if (im == nullptr) return report(false);
    const std::uint64_t epoch = roomEpoch_;
    im->GetSessionMembers(
        [this, epoch, report](bool ok, std::vector<std::string> ids) {
            // Checked after each of the two answers, because the room can be dropped or replaced
            // during either request. Applying an old answer would put one room's members into
            // another.
            if (!room_ || epoch != roomEpoch_) return report(false);
            if (!ok) {
                eng::Log::error("获取房间成员失败");
                return report(false);
            }
            HPhotonServiceManager* im2 = Im();
            if (im2 == nullptr) return report(false);
            im2->RequestPlayersData(
                [this, epoch, report, ids](bool got, std::vector<Bytes> records) {
                    if (!room_ || epoch != roomEpoch_) return report(false);
                    if (!got) {
                        eng::Log::error("获取房间成员信息失败");
                        return report(false);
                    }
                    std::vector<HMemberData> fresh;
                    // records[i] is taken as the answer for ids[i]. A record that fails costs only
                    // that member his place in fresh; the others are still applied.
                    for (std::size_t i = 0; i < records.size(); ++i) {
                        std::optional<HMemberData> m = RoomRecords::DecodeMember(records[i]);
                        // A record must be the one asked for: a peer cannot stand in for another.
                        if (m && i < ids.size() && m->uid == ids[i])
                            fresh.push_back(std::move(*m));
                        else
                            eng::Log::warning(
                                "HRealPVPRoomManager: a member record that does not read was skipped");
                    }
                    const RoomRefreshOutcome outcome = ApplyMemberRefresh(*room_, fresh);
                    if (room_->members.size() >= 4) eng::Log::error("房间人数过多");
                    report(true);
                    onRoomMemberUpdate.invoke();
                    // report and the event above run outside code that may leave the room, so
                    // room_ is tested once more before the text is built from it.
                    if (room_) {
                        const std::string text = outcome.Text(*room_);
                        if (!text.empty()) Tip(text);
                    }
                },
                ids);
        },
        room_->roomID);
}

// A sender without a slot is ignored and raises no event, so listeners can count on finding the
// member they are told about.
void HRealPVPRoomManager::OnRoomMemberReady(const std::string& sender, const std::optional<Bytes>& payload) {
    if (!room_) {
        eng::Log::info("房间不存在");
        return;
    }
    HRoomMemberInRoom* slot = room_->find(sender);
    if (slot == nullptr) return;
    // Only a first byte of 1 means ready; a missing or empty payload, or another value, means not
    // ready.
    slot->isReady = payload && !payload->empty() && (*payload)[0] == 1;
    onMemberReadyStateUpdate.invoke(sender);
}

// Runs on each member that gets the master's message. It asks the web API for the race server and
// the shared random number, then hands the server address and the player list to the race code.
void HRealPVPRoomManager::OnStartRoomRun(const std::string& sender) {
    // Only the master starts the race: anyone else's start message is dropped.
    if (!room_ || room_->memberCount() < 2 || !room_->masterID || *room_->masterID != sender) {
        eng::Log::info("启动房间比赛失败");
        return;
    }
    GenericNetworkManager::NetworkRequest r;
    r.url = kReadRoomRoute;
    r.printResult = true;
    const std::string roomId = room_->roomID;
    r.wwwform.emplace_back("channel", Corvala::ChannelId());
    r.wwwform.emplace_back("version", Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion());
    r.wwwform.emplace_back("roomId", roomId);
    r.wwwform.emplace_back("userId", MyId());
    // A single string, the room id directly followed by the user id, not two entries.
    r.checksumArray = {roomId + MyId()};
    const std::uint64_t epoch = roomEpoch_;
    GenericNetworkManager::Instance().GenericAPICall_RealPVP(
        std::move(r), [this, epoch](const GenericNetworkManager::NetworkResult& nr) {
            // A failed call, a reply without data and a missing field all end as a null server or
            // an empty rand, so one check below covers them all.
            const PvpReply::Json* data =
                nr.succeeded() && nr.jsonData ? PvpReply::Find(*nr.jsonData, "data") : nullptr;
            const PvpReply::Json* server = data != nullptr ? PvpReply::Find(*data, "serverId") : nullptr;
            const std::optional<int> rand = data != nullptr && PvpReply::Find(*data, "pvpRand")
                                                ? PvpReply::Int(*PvpReply::Find(*data, "pvpRand"))
                                                : std::nullopt;
            // Comes before the failure branch on purpose: a late failure for an earlier room must
            // not throw the player out of the present one.
            if (!room_ || epoch != roomEpoch_) return;
            if (server == nullptr || !server->is_string() || !rand) {
                eng::Log::info("启动房间比赛失败");
                // A member who cannot get the server cannot race with the others, so he leaves the
                // room locally and the UI hears of it through the same event as a kick.
                _DropRoom();
                ++roomEpoch_;
                onKnockoutFromRoom.invoke();
                return;
            }
            NetDirector::SetServerIP(server->get<std::string>());
            PvpReply::Json players = PvpReply::Json::array();
            // Players are taken from the member list as it stands when the answer arrives, not
            // when the start message came. Each entry carries the same pvpRand from the reply.
            for (const auto& slot : room_->members) {
                if (!slot) continue;
                const HMemberData& m = slot->member;
                // The match list drops nameless players: a member without a nickname races under one
                // made of the user id, as the race web API names its own nameless searchers.
                players.push_back({{"uid", m.uid},
                                   {"rank", m.rank},
                                   {"hbd", m.hbd},
                                   {"nick", Strings::Nickname(m.nick, m.uid)},
                                   {"webChat", m.photo},
                                   {"theme", m.theme},
                                   {"role", m.role},
                                   {"skids", m.skids},
                                   {"pvpRand", *rand},
                                   {"extraInfo", m.isVip ? 1 : 0},
                                   {"effect", m.effectList}});
            }
            const std::string master = room_->masterID.value_or("");
            // Kept outside the room, so it can still be read when room_ is gone.
            isMasterInRun = master == MyId();
            RealPVPManager::Instance().SetPvpMatchPlayersData(players, room_->roomID, master,
                                                              NetDirectorTypes::tLeagueType::FriendRoom);
        });
}

// Handles a kick of this player and of others. Only when the named player is this one is the room
// dropped and the event raised.
void HRealPVPRoomManager::OnKnockout(const std::string& sender) {
    if (!room_) {
        eng::Log::info("被踢出，房间不存在");
        return;
    }
    // The service tells the remaining members of a kick too, naming the removed player: for them it
    // is a member leaving.
    if (sender != MyId()) {
        // A one-byte 1 is the leave kind in _RefreshMembers, so a notice about someone already
        // gone from the list causes no request.
        OnSessionMemberChanged(sender, Bytes{1});
        return;
    }
    _DropRoom();
    ++roomEpoch_;
    onKnockoutFromRoom.invoke();
}

void HRealPVPRoomManager::OnDisconnect() {
    if (!room_) {
        eng::Log::info("离线，房间不存在");
        return;
    }
    _DropRoom();
    ++roomEpoch_;
    onDisconnectFromRoom.invoke();
}

// Drops a message without payload, one that does not decode, and one whose inner uid differs from
// the sender, all without telling the listeners.
void HRealPVPRoomManager::OnRoomChatMessage(const std::string& sender, const std::optional<Bytes>& payload) {
    if (!payload) return;
    const std::optional<HChatData> chat = RoomRecords::DecodeChat(*payload);
    if (!chat) return;
    // A member speaks in its own name only: the service names who sent the message.
    if (chat->uid != sender) {
        eng::Log::warning("HRealPVPRoomManager: room chat from " + RoomRecords::CutUtf8(sender, 64) +
                          " in the name of " + chat->uid + " dropped");
        return;
    }
    if (!onRoomChat.empty()) onRoomChat.invoke(*chat);
}

// Goes to the given receivers and not to the room as a whole, so the caller chooses who reads it.
// The text is cut to kMaxChatTextBytes before it is encoded.
void HRealPVPRoomManager::CommitRoomChat(std::vector<std::string> receivers, RealPVPChatType type,
                                         std::int32_t chatId, const std::string& content) {
    HPhotonServiceManager* im = Im();
    if (im == nullptr) return;
    HChatData c{MyId(), type, chatId, RoomRecords::CutUtf8(content, kMaxChatTextBytes)};
    im->SendCustomMsg(HMsgID::RoomChat, RoomRecords::EncodeChat(c), std::move(receivers));
}

// ---- invitations ---------------------------------------------------------------------------------------

double HRealPVPRoomManager::Now() {
    // Tests can set realTime to control the invitation wait and the state refresh intervals;
    // otherwise it is the engine's time since startup, which has nothing to do with the server
    // clock.
    return realTime ? realTime() : eng::Time::realtimeSinceStartup();
}

// Decides whether an invitation may interrupt the player. The list names the screens where it may,
// so a new screen blocks invitations until it is added. Asked when the invitation arrives and
// again when it is accepted.
bool HRealPVPRoomManager::CanShowInviteToRoomUIModal() const {
    static const char* const kScreens[] = {"FrontUI",
                                           "FriendsUI",
                                           "RealRankUI",
                                           "TopRunUI",
                                           "CharacterScreen",
                                           "BoardScreen",
                                           "AwardsScreen",
                                           "UpgradesUI_shop",
                                           "UpgradesUI_shop_Permanent",
                                           "CoinsUI_shop",
                                           "TreasureScreen",
                                           "PvpSelection",
                                           "PVPEntry",
                                           "RealPVPSinglePropScreen",
                                           "GameoverUI",
                                           "PVPResultScreen2",
                                           "RealPVPResultEntry",
                                           "RealPVPLeagueMatch"};
    if (!isRealPVPFriendMatchEnable()) return false;
    // Holds invitations back up to and including the stored moment: with 100 stored, server time
    // 100 still blocks and 101 does not. The reset value 0 blocks nothing.
    if (lastPurchaseEndTime >= ServerNow()) return false;
    const std::string top = UIScreenController::GetTopScreenName();
    if (std::find(std::begin(kScreens), std::end(kScreens), top) == std::end(kScreens)) return false;
    UIScreen* screen = UIScreenController::GetScreenFromCache(top);
    // The top name alone is not enough: the screen must also be in the cache and active in the
    // tree.
    if (screen == nullptr || !screen->node().isActiveInTree()) return false;
    return UIScreenController::getTopPup() != "WelfarePopup";
}

// Sends the room id, the nickname and the app version to all given players in one message. The
// version goes along because OnInviteMember ignores an invitation from a different one. There is
// no wait between calls here; InviteSingleMemberToRoom adds that.
void HRealPVPRoomManager::InviteMemberToRoom(std::vector<std::string> memberIDs) {
    HPhotonServiceManager* im = Im();
    if (!room_ || im == nullptr || memberIDs.empty()) return;
    HInviteMemberData d{room_->roomID, PlayerInfo::Instance().playerNickName(),
                        Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion()};
    im->SendCustomMsg(HMsgID::InviteMember, RoomRecords::EncodeInvite(d), std::move(memberIDs));
    EventLog::LogStr(EventLogType::RealPVP, std::string(ToString(EventLogTypeDetail::RealPVPRoom_Invite)),
                     "");
}

// Limits how often one player can be invited, with a separate wait for each id.
void HRealPVPRoomManager::InviteSingleMemberToRoom(const std::string& memberID) {
    const auto now = static_cast<std::int64_t>(Now());
    // A new id gets 0, so the first invitation goes out at once. The reference writes straight
    // back into the map.
    std::int64_t& next = invitedTime[memberID];
    // Works in whole seconds. If next is 130, an invitation at 127 shows a wait of 3, and at 130
    // it is sent and next moves on by kInviteWaitSeconds.
    if (now >= next) {
        next = now + kInviteWaitSeconds;
        InviteMemberToRoom({memberID});
    } else {
        Tip(Strings::Get(std::string_view("REAL_PVP_ROOM_INVITE_WAIT"), {std::to_string(next - now)}));
    }
}

namespace {
// The screen's overlay group "Overlayparent": its child of that name, else the nearest one below
// (the character and board screens keep it inside their list's frame, which the screen scales).
eng::Node* FindOverlays(const eng::Node& screen) {
    constexpr std::string_view kName = "Overlayparent";
    // Holds the nodes of one depth at a time, so a direct child is found before any deeper node of
    // the same name. The screen itself is never matched. The pointers own nothing and are used
    // only during this walk.
    std::vector<const eng::Node*> level{&screen};
    while (!level.empty()) {
        std::vector<const eng::Node*> next;
        for (const eng::Node* n : level)
            for (const auto& c : n->children()) {
                if (c->name() == kName) return c.get();
                next.push_back(c.get());
            }
        level = std::move(next);
    }
    return nullptr;
}
}  // namespace

// Calls come in pairs, off when the invitation dialog opens and on when it goes. The top screen is
// looked up each time, so the second call must come while the same screen is still on top.
void HRealPVPRoomManager::Enable3DContent(bool on) {
    UIScreenController* c = UIScreenController::Instance();
    if (c == nullptr) return;
    if (on)
        c->Enable3DCameras();
    else
        c->Disable3DCameras();
    // The character and board screens draw their list's overlays over the 3D models, under their own
    // panel: it goes off and on with the cameras, or the dialog would stand among floating overlays.
    const std::string top = UIScreenController::GetTopScreenName();
    if (top != "CharacterScreen" && top != "BoardScreen") return;
    UIScreen* screen = UIScreenController::GetScreenFromCache(top);
    eng::Node* overlays = screen != nullptr ? FindOverlays(screen->node()) : nullptr;
    ui::Panel* panel = overlays != nullptr ? overlays->get<ui::Panel>() : nullptr;
    if (panel == nullptr) return;
    panel->setEnabled(on);
}

// Shows the dialog only to a player who is online, outside a room, on a suitable screen and
// without another dialog; otherwise the invitation is dropped, not queued. Accepting goes through
// JoinRoom.
void HRealPVPRoomManager::OnInviteMember(const std::string& sender, const std::optional<Bytes>& payload) {
    if (state != HMemberState::Online || !CanShowInviteToRoomUIModal() || HUIModal::IsShown() || !payload)
        return;
    const std::optional<HInviteMemberData> invite = RoomRecords::DecodeInvite(*payload);
    if (!invite || invite->bundleVersion != Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion())
        return;
    UIScreenController* screens = UIScreenController::Instance();
    HUIModal* modal = HUIModal::instance();
    if (screens == nullptr || modal == nullptr || screens->popupAnchor == nullptr) return;
    eng::Log::info("HRealPVPRoomManager: invitation from " + sender);
    // Done only after all checks have passed, because an early return after this point would leave
    // the cameras off with no dialog to turn them on again.
    Enable3DContent(false);
    const std::string roomId = invite->roomId;
    auto clearModal = [] {
        if (HUIModal* m = HUIModal::instance()) m->ClearModal();
    };
    auto close = [clearModal] {
        Enable3DContent(true);
        clearModal();
    };
    modal->Show(
        *screens->popupAnchor,
        Strings::Get(std::string_view("REAL_PVP_ROOM_INVITED_BY"), {invite->senderName, "\n"}),
        [this, roomId, close, clearModal] {
            // Time has passed since the dialog opened, so the conditions are tested again. If they
            // no longer hold, the content comes back, a tip explains it and the dialog goes,
            // without a join being tried.
            if (!CanShowInviteToRoomUIModal()) {
                Enable3DContent(true);
                Tip(Strings::Get(std::string_view("REAL_PVP_ROOM_CANNOT_ENTER_NOW"), {"\n"}));
                clearModal();
                return;
            }
            // The dialog stays up until the join is answered. On failure it is only closed, since
            // JoinRoom shows its own tips; on success the other popups are closed as well and the
            // event is logged.
            JoinRoom(roomId, [close](bool ok) {
                if (!ok) return close();
                UIScreenController::CloseAllPopup();
                close();
                EventLog::LogStr(EventLogType::RealPVP,
                                 std::string(ToString(EventLogTypeDetail::RealPVPRoom_BeInvitedInRoom)), "");
            });
        },
        close, Strings::Get(std::string_view("UI_MODAL_YES")), Strings::Get(std::string_view("UI_MODAL_NO")),
        false, true);
    EventLog::LogStr(EventLogType::RealPVP, std::string(ToString(EventLogTypeDetail::RealPVPRoom_BeInvited)),
                     "");
}

// Serves both friends_ and history_, fills in each entry's state and sorts the list. The callback
// holds a reference to the list, so members must be a field of the manager and never a local
// vector. onComplete runs on success, on failure and when there is nothing to ask.
template <class M>
void HRealPVPRoomManager::_RequestMembersState(std::function<void()> onComplete,
                                               std::vector<std::unique_ptr<M>>& members) {
    HPhotonServiceManager* im = Im();
    std::vector<std::string> ids;
    for (const auto& m : members) ids.push_back(m->id());
    if (im == nullptr || ids.empty()) {
        onComplete();
        return;
    }
    // A second copy, because the callback and the request each take one by move. Argument
    // evaluation order is not fixed, so one vector could not serve both.
    std::vector<std::string> asked = ids;
    im->RequestPlayersState(
        [&members, onComplete, ids = std::move(asked)](bool ok, std::vector<std::int32_t> states) {
            // The list may have been replaced meanwhile: the states belong to the ids asked for.
            if (ok) {
                for (auto& m : members) {
                    // Looked up by id, not by position. With ids A, B, C and only two states in
                    // the reply, C sits at index 2 and becomes Offline, as does an entry that was
                    // not asked for.
                    const auto at = std::find(ids.begin(), ids.end(), m->id());
                    const std::size_t i = static_cast<std::size_t>(at - ids.begin());
                    // A reply shorter than the list leaves the rest Offline.
                    m->state = at != ids.end() && i < states.size() ? ReportedState(states[i])
                                                                    : HMemberState::Offline;
                }
                // Orders by the number of the state, lowest first. The sort is stable, so entries
                // with equal states keep their order from the list.
                std::stable_sort(members.begin(), members.end(), [](const auto& a, const auto& b) {
                    return static_cast<int>(a->state) < static_cast<int>(b->state);
                });
            } else {
                eng::Log::warning("HRealPVPRoomManager: the candidates' states could not be read");
            }
            onComplete();
        },
        std::move(ids));
}

// Downloads the list of past opponents once per room, and after that refreshes only their states.
// onHistoryComplete is raised in each case, also on failure, so a waiting panel always gets its
// answer.
void HRealPVPRoomManager::RequestHistroy() {
    auto complete = [this] { onHistoryComplete.invoke(); };
    if (hasHistory_ && room_ && room_->isHistoryRequested) {
        // Repeated asks within kStateRefreshSeconds are answered from the cached list without a
        // request. The time is stored before the request goes out, so asks during it do not start
        // another.
        if (Now() - lastRequestHistoryStateTime > kStateRefreshSeconds) {
            lastRequestHistoryStateTime = Now();
            _RequestMembersState(complete, history_);
        } else {
            complete();
        }
        return;
    }
    GenericNetworkManager::NetworkRequest r;
    r.url = "/photon/getUserPvpList";
    r.printResult = true;
    r.wwwform.emplace_back("channel", Corvala::ChannelId());
    r.wwwform.emplace_back("version", Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion());
    r.checksumArray = {MyId()};
    GenericNetworkManager::Instance().GenericAPICall_RealPVP(
        std::move(r), [this, complete](const GenericNetworkManager::NetworkResult& nr) {
            // Set on failure too. A cached list then serves the rest of this room; without one,
            // hasHistory_ is still false and the next ask downloads again.
            if (room_) room_->isHistoryRequested = true;
            const PvpReply::Json* data =
                nr.succeeded() && nr.jsonData ? PvpReply::Find(*nr.jsonData, "data") : nullptr;
            const PvpReply::Json* list = data != nullptr ? PvpReply::Find(*data, "list") : nullptr;
            if (list != nullptr && list->is_array()) {
                std::vector<std::unique_ptr<HRoomMemberHistory>> fresh;
                for (const PvpReply::Json& e : *list) {
                    // Keeps at most 100 entries and passes over anything that is not an object, so
                    // one odd entry does not spoil the list.
                    if (!e.is_object() || fresh.size() >= 100) continue;
                    // Reads a field as text with a byte limit. A missing key gives an empty
                    // string, so for all fields but uid the entry is kept.
                    auto text = [&e](const char* key, std::size_t cap) {
                        const PvpReply::Json* v = PvpReply::Find(e, key);
                        return v != nullptr ? RoomRecords::CutUtf8(PvpReply::Text(*v), cap) : std::string();
                    };
                    auto h = std::make_unique<HRoomMemberHistory>();
                    h->uid = text("uid", RoomRecords::kMaxIdBytes);
                    if (h->uid.empty()) continue;
                    h->state = HMemberState::Offline;
                    h->role = text("role", 16);
                    h->skids = text("skids", 16);
                    h->nick = text("nick", RoomRecords::kMaxNickBytes);
                    h->theme = text("theme", 16);
                    h->hbd = text("hbd", RoomRecords::kMaxBoardDataBytes);
                    h->best = text("best", 32);
                    h->rank = PvpReply::IntOr(e, "rank", 0);
                    // Read with a limit one byte above the allowed length, so a plain ASCII
                    // address that is too long reaches SafePhoto still too long, and not cut to a
                    // length that would look allowed.
                    h->photo =
                        RoomRecords::SafePhoto(text("webChat", RoomRecords::kMaxPictureAddressBytes + 1));
                    fresh.push_back(std::move(h));
                }
                // Replaced only once the new list is complete. A state request still running for
                // the old list does no harm, because it matches by id.
                history_ = std::move(fresh);
                hasHistory_ = true;
                lastRequestHistoryStateTime = Now();
                _RequestMembersState(complete, history_);
                return;
            }
            // A failure, or a "list" that is no list: the cached list (or nothing) completes the panel.
            if (hasHistory_)
                _RequestMembersState(complete, history_);
            else
                complete();
        });
}

// Follows the same pattern as the history: cached list, states refreshed after
// kStateRefreshSeconds, download once per room. The download reports through the social system's
// change event, not through its own callback.
void HRealPVPRoomManager::RequestFriends() {
    auto complete = [this] { onFriendsComplete.invoke(); };
    if (hasFriends_ && room_ && room_->isFriendsRequested) {
        if (Now() - lastRequestFriendStateTime > kStateRefreshSeconds) {
            lastRequestFriendStateTime = Now();
            _RequestMembersState(complete, friends_);
        } else {
            complete();
        }
        return;
    }
    // A download under way answers this ask too.
    if (friendListPending_) return;
    // The flag and the subscription are set before the download starts, so a list that arrives at
    // once is not missed.
    friendListPending_ = true;
    friendListChange_ =
        SocialSystemManager::Instance().mListChange.subscribeScoped([this] { _TakeFriendList(true); });
    SocialManager::StartCoroutineSocialSystemGetFriendList(false, [this](bool taken) {
        // A failed download completes the list with the friends known so far; the next ask downloads
        // again, as the room has not had its list.
        if (!taken && friendListPending_) _TakeFriendList(false);
    });
}

// Rebuilds friends_ from the social system's list, whether it is new or the one already known.
// Ending the subscription here means later list changes do not rebuild it; the next download
// subscribes again.
void HRealPVPRoomManager::_TakeFriendList(bool downloaded) {
    friendListPending_ = false;
    friendListChange_ = {};
    if (downloaded && room_) room_->isFriendsRequested = true;
    std::vector<std::unique_ptr<HRoomMemberFriend>> fresh;
    for (const auto& fellow : SocialSystemManager::Instance().SetToLeaderboard()) {
        // The list can hold the player himself, who is no one to invite, and entries without an
        // id, whose state could not be asked for.
        if (fellow.Id.empty() || fellow.Id == MyId()) continue;
        auto f = std::make_unique<HRoomMemberFriend>();
        f->member = fellow;
        // Offline until the state request at the end answers, and it stays so if that request
        // fails.
        f->state = HMemberState::Offline;
        fresh.push_back(std::move(f));
    }
    friends_ = std::move(fresh);
    hasFriends_ = true;
    lastRequestFriendStateTime = Now();
    _RequestMembersState([this] { onFriendsComplete.invoke(); }, friends_);
}

// Looks in the social system's list and not in friends_, so it also works before RequestFriends
// has run. The player is never his own friend here.
bool HRealPVPRoomManager::IsFriend(const std::string& id) {
    if (id.empty() || id == MyId()) return false;
    for (const auto& fellow : SocialSystemManager::Instance().SetToLeaderboard())
        if (fellow.Id == id) return true;
    return false;
}

// Friends are searched first, so someone in both lists comes back as the friend entry. The pointer
// belongs to that list and is invalid once the list is replaced, so it should not be kept. Null
// when the id is in neither.
const HRoomMember* HRealPVPRoomManager::GetMemberByID(const std::string& id) const {
    for (const auto& f : friends_)
        if (f->id() == id) return f.get();
    for (const auto& h : history_)
        if (h->id() == id) return h.get();
    return nullptr;
}

// The refresh times need no reset: with hasHistory_ and hasFriends_ false they are not read before
// a new list sets them.
void HRealPVPRoomManager::ResetForTests() {
    history_.clear();
    friends_.clear();
    hasHistory_ = hasFriends_ = false;
    friendListPending_ = false;
    friendListChange_ = {};
    invitedTime.clear();
    realTime = {};
    room_.reset();
    // Raised and not set to zero, so answers still on their way from before the reset do not match
    // the next room.
    ++roomEpoch_;
    state = HMemberState::None;
    isMasterInRun = false;
    lastPurchaseEndTime = 0;
    commands_.clear();
}

// ---- race chat -----------------------------------------------------------------------------------------

eng::Event<const HChatData&>& HRealPVPRoomManager::onGameChat() {
    // A local static is built on first use, so it is ready whichever code subscribes first, and
    // all callers share the one event.
    static eng::Event<const HChatData&> event;
    return event;
}

// Goes through the race connection and not the session service, so it works during a race without
// room_.
void HRealPVPRoomManager::CommitGameChat(RealPVPChatType type, std::int32_t chatId,
                                         const std::string& content) {
    NetDirector::PostPvpRoomEvent(
        RaceProtocol::Chat(Corvala::_userid(), static_cast<int>(type), chatId, content), rt::RpcTarget::All);
}

// Compares the uid inside the message with the player the connection names as sender, and drops it
// if they differ. OnGameChat makes no such check, so messages from the network should come in
// here. Both ids are cut to 64 bytes for the log.
void HRealPVPRoomManager::OnGameChatFrom(const std::string& senderUid, const rt::Table& table) {
    const std::string* uid = table.get<std::string>(rt::Value("uid"));
    if (uid == nullptr) return;
    if (*uid != senderUid) {
        eng::Log::warning("HRealPVPRoomManager: race chat from " + RoomRecords::CutUtf8(senderUid, 64) +
                          " in the name of " + RoomRecords::CutUtf8(*uid, 64) + " dropped");
        return;
    }
    OnGameChat(table);
}

// Turns the table into an HChatData and raises the event. With no listeners it returns before
// reading anything.
void HRealPVPRoomManager::OnGameChat(const rt::Table& table) {
    if (onGameChat().empty()) return;
    const std::int32_t* type = table.get<std::int32_t>(rt::Value("chatType"));
    const std::int32_t* id = table.get<std::int32_t>(rt::Value("chatId"));
    const std::string* uid = table.get<std::string>(rt::Value("uid"));
    if (type == nullptr || id == nullptr || uid == nullptr) return;
    // Checked on the plain number, before the cast: a value outside Emoji to FreeWord would become
    // an enum value that no listener knows.
    if (*type < static_cast<std::int32_t>(RealPVPChatType::Emoji) ||
        *type > static_cast<std::int32_t>(RealPVPChatType::FreeWord)) {
        eng::Log::warning("HRealPVPRoomManager: race chat of unknown type " + std::to_string(*type) +
                          " dropped");
        return;
    }
    HChatData chat;
    chat.uid = RoomRecords::CutUtf8(*uid, RoomRecords::kMaxIdBytes);
    chat.chatType = static_cast<RealPVPChatType>(*type);
    chat.chatId = *id;
    // The text is optional: a message without it still goes out, with empty content. It is cut
    // here on receipt, so listeners never get more than kMaxChatTextBytes whatever the sender
    // passed.
    if (const std::string* content = table.get<std::string>(rt::Value("content")))
        chat.content = RoomRecords::CutUtf8(*content, kMaxChatTextBytes);
    onGameChat().invoke(chat);
}
