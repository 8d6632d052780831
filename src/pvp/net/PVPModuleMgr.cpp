/*
 * Keeps the finishing order of a race and turns room traffic into actions on the dummies. Outgoing
 * moves go through SendPVPLogicalOperation; incoming tables enter at OnPvpRoomEvent, which checks
 * who may speak for whom before it dispatches them, while streamed positions enter at OnRacerView.
 * OnGameEndCallBack fills the rank list that the finish queries read, and the first finisher
 * starts the closing countdown. ChangeIntro must run before a race, because it clears the ranks,
 * the end stage and the sent events left by the previous one.
 */
#include "pvp/net/PVPModuleMgr.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "data/store/EnumNames.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/random/MathUtil.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "online/platform/Corvala.h"
#include "pvp/net/IngameScreen_RealPVP.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/net/race/RaceProtocol.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/PropRace.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "run/character/Character.h"
#include "run/control/PvpDirector.h"

const char* LogicalOperationName(LogicalOperationType op) {
    // Indexed by the enum's numeric value, so a new operation needs its name at the matching
    // place. A value past the end gives an empty string.
    static constexpr const char* kNames[] = {"None",
                                             "Run",
                                             "DodgeLeft",
                                             "DodgeRight",
                                             "Jump",
                                             "Roll",
                                             "EndRoll",
                                             "Landing",
                                             "Stumble",
                                             "StumbleMix",
                                             "StumbleLeftSide",
                                             "StumbleLeftCorner",
                                             "StumbleRightSide",
                                             "StumbleRightCorner",
                                             "HitMid",
                                             "HitUpper",
                                             "OnHoverboard",
                                             "DisHoverboard"};
    const auto i = static_cast<std::size_t>(op);
    return i < std::size(kNames) ? kNames[i] : "";
}

int PVPModuleMgr::GetsexualAnim(int characterType) {
    if (!sexualAnimLoaded_) {
        // Set before reading, so a table that is missing or empty is not read again on later
        // calls.
        sexualAnimLoaded_ = true;
        CsvTable<sexualAnim> rows;
        DataConfigReader::ReadCSV(rows);
        for (const auto& [key, row] : rows) {
            int anim = 0;
            const char* end = row.anim.data() + row.anim.size();
            const auto [at, ec] = std::from_chars(row.anim.data(), end, anim);
            const bool known = Tovrik::Common::EnumFromExactName<Characters::CharacterType>(key).has_value();
            // The whole field must be a number of zero or more: "12x" stops before its end, "-3"
            // is negative and an empty field does not parse, so all three are refused. A refused
            // row is logged and its character falls back to 0.
            if (!known || ec != std::errc() || at != end || row.anim.empty() || anim < 0) {
                eng::Log::error("sexualAnim: row \"" + key + "\" refused (id \"" + key + "\", anim \"" +
                                row.anim + "\")");
                continue;
            }
            sexualAnimConfigDic.emplace(key, anim);
        }
    }
    const auto name = Tovrik::Common::EnumToName(static_cast<Characters::CharacterType>(characterType));
    // 0 answers both an unknown character type and one without a row, so callers cannot tell these
    // from a configured 0.
    if (!name) return 0;
    auto it = sexualAnimConfigDic.find(*name);
    return it == sexualAnimConfigDic.end() ? 0 : it->second;
}

namespace {
eng::Node* sceneObject(eng::Ref<eng::Node>& cache, const char* name) {
    // Searches by name only while the cached reference is empty. The result may be null, which
    // callers have to test.
    if (!cache && eng::Engine::hasCurrent()) cache = eng::World::current().findNode(name);
    return cache.get();
}
}  // namespace

void PVPModuleMgr::ChangeIntro(bool isRealPVP) {
    // Without this reset the next race's first finisher would start no countdown, and ranks kept
    // from before would make OnGameEndCallBack ignore players with the same ids.
    isEnterEndGameStage = false;
    if (eng::Node* intro = sceneObject(normalIntro, "normalIntro"))
        intro->xform().setPosition(isRealPVP ? eng::Vec3{0.0f, -1000.0f, 0.0f} : eng::Vec3::zero());
    if (eng::Node* marker = sceneObject(ingameHighScore, "ingameHighScore")) marker->activate(!isRealPVP);
    _ranks.clear();
    // The record of what this phone sent is the race's: kept across races it grew for the whole
    // session, and inside a race's frames (its room taken here instead).
    events_.clear();
    // The reserved room is no limit: events beyond it are still recorded, at the price of a
    // reallocation.
    if (isRealPVP) events_.reserve(kKeptRoomEvents);
}

void PVPModuleMgr::SendPVPLogicalOperation(LogicalOperationType op, const std::string& param1,
                                           const std::string& param2) {
    // The event is recorded whether or not the post goes out. operation_ is one table filled again
    // for each send, and the target Others keeps this phone from being sent its own move.
    events_.push_back(RoomEvent{kLogicalOperationCmd, op, param1, param2});
    RaceProtocol::FillLogicalOperation(operation_, op, param1, param2);
    NetDirector::PostPvpRoomEvent(operation_, rt::RpcTarget::Others);
}

void PVPModuleMgr::OnGameEndCallBack(int playerID, double endTime, double postMsgTime,
                                     const std::string& userId) {
    // The time spent racing, without the wait and the ready countdown: a message at 130 with a
    // start at 100 and 3 seconds of readiness gives 27.
    const double raceTime = postMsgTime - NetDirector::GameStartTime - NetDirector::GameReadyTime();
    CDebugLog::instance().CDELog("OnGameEndCallBack playerID:" + std::to_string(playerID) +
                                 " endTime:" + std::to_string(endTime) + " userId:" + userId + " time:" +
                                 std::to_string(eng::Time::time()) + " raceTime:" + std::to_string(raceTime));
    // The first report of a player counts and repeats are ignored. Ranks follow the order in which
    // reports arrive, not the race times: with two items present the next gets rankIndex 3.
    if (!ExistRankItem(playerID)) {
        PVPRankItem item;
        item.id = playerID;
        item.time = static_cast<float>(raceTime);
        item.uID = userId;
        item.isFinsh = true;
        item.rankIndex = static_cast<int>(_ranks.size()) + 1;
        _ranks.push_back(std::move(item));
    }
    // Only the first report fixes the closing time; later finishers neither move it nor restart
    // the countdown.
    if (!isEnterEndGameStage) {
        isEnterEndGameStage = true;
        enterEndGameTime = endTime;
        // Whole seconds of an int: a close time far from the server's clock counts no further than that.
        const double left = std::clamp(NetDirector::SubNextNetTime(endTime), -1.0e9, 1.0e9);
        // The cast drops the fraction, so 9.8 seconds left start the countdown at 9. The limits
        // above fit an int, and converting a larger double would be undefined.
        IngameScreen_RealPVP::StartGameOverCountdown(static_cast<int>(left));
    }
}

bool PVPModuleMgr::ExistRankItem(int playerID) {
    return GetGameEndRankIndex(playerID) >= 0;
}

bool PVPModuleMgr::IsFinishGame(int playerID) {
    const int i = GetGameEndRankIndex(playerID);
    return i >= 0 && _ranks[static_cast<std::size_t>(i)].isFinsh;
}

int PVPModuleMgr::GetGameEndRankIndex(int playerID) {
    // The answer is a position counted from 0, whereas rankIndex in the item counts from 1: the
    // first finisher has 0 here and 1 there.
    for (std::size_t i = 0; i < _ranks.size(); ++i)
        if (_ranks[i].id == playerID) return static_cast<int>(i);
    return -1;
}

PVPModuleMgr::PVPRankItem PVPModuleMgr::GetGameEndRankItem(int playerID) {
    const int i = GetGameEndRankIndex(playerID);
    // Returns a copy. An unknown player gets a default item, so ask ExistRankItem first where the
    // difference matters.
    return i >= 0 ? _ranks[static_cast<std::size_t>(i)] : PVPRankItem{};
}

int PVPModuleMgr::GetRankIndex(const std::string& uid) {
    // The same search by user id instead of room player id, also counted from 0.
    for (std::size_t i = 0; i < _ranks.size(); ++i)
        if (_ranks[i].uID == uid) return static_cast<int>(i);
    return -1;
}

PVPModuleMgr::PVPRankItem PVPModuleMgr::GetRank(const std::string& uid) {
    const int i = GetRankIndex(uid);
    return i >= 0 ? _ranks[static_cast<std::size_t>(i)] : PVPRankItem{};
}

bool PVPModuleMgr::IsAllFinishGame() {
    // The local player is checked apart from the dummies. With no dummies its own finish is
    // enough; otherwise one dummy without a finished item, robots included, keeps the answer
    // false.
    if (!IsFinishGame(NetDirector::PlayerID())) return false;
    for (const auto& [id, d] : DummyMgr::allDummy())
        if (!IsFinishGame(id)) return false;
    return true;
}

PVPStateInfo PVPModuleMgr::GetCharacterPVPStateInfo() {
    PVPStateInfo info;
    auto* runner = NORVAK::Velmor::Characters::Character::Instance();
    // Without a runner, or a runner without a speed object, the default info goes out.
    if (runner == nullptr) return info;
    if (const HCharSpeedBase* speed = runner->charSpeed()) {
        info.speedState = static_cast<uint8_t>(speed->state());
        // One byte travels, so just the low eight bits survive: a level of 300 becomes 44.
        info.speedAccLevel = static_cast<uint8_t>(speed->accLevel() & 0xff);
        info.speed = speed->speed();
    }
    return info;
}

void PVPModuleMgr::UpdateDummyPVPStateInfo(int playerID, const PVPStateInfo& info) {
    // An id without a dummy is ignored, so a state may arrive before its dummy exists or after it
    // has gone.
    if (Dummy* d = DummyMgr::GetDummyByID(playerID))
        d->charSpeedDummy().UpdateState(static_cast<HCharSpeedState>(info.speedState), info.speedAccLevel,
                                        info.speed);
}

void PVPModuleMgr::OnRacerView(int ownerId, int viewId, const PVPStateInfo& info, eng::Vec3 position,
                               double sentAt) {
    Dummy* d = DummyMgr::GetDummyByID(ownerId);
    // The view id must match as well as the owner, so a stream meant for another view of the same
    // player does not move this dummy.
    if (d == nullptr || !d->netPlayerBehavior || d->netPlayerBehavior->m_viewId != viewId) return;
    // A late or repeated read is older than what the dummy shows: neither its state nor its place.
    const float forward = info.speed * HCharSpeedBase::SPEED_CONVERT_PARAM;
    // The position decides for the whole packet: when the dummy refuses it, the speed state is
    // left alone too, and place and speed stay from the same moment.
    if (!d->TakeStreamedPosition(position, sentAt, forward, NetDirector::ServerTime(),
                                 NetDirector::RoundTripTime()))
        return;
    d->netPlayerBehavior->m_tmpStateInfo = info;
    UpdateDummyPVPStateInfo(ownerId, info);
}

namespace {
int intField(const rt::Table& t, const char* key) {
    // A missing key and a value of another type both read as 0. An event that lacks its racer
    // field therefore names player 0 and fails the sender check for any other sender.
    const std::int32_t* v = t.get<std::int32_t>(rt::Value(key));
    return v != nullptr ? *v : 0;
}
const std::string& textField(const rt::Table& t, const char* key) {
    // Static, so that the fallback reference stays valid after the return. A found text is owned
    // by the table and lives no longer than it does.
    static const std::string empty;
    const std::string* v = t.get<std::string>(rt::Value(key));
    return v != nullptr ? *v : empty;
}
}  // namespace

namespace {
// A trap contact names the racer who ran into the trap; only that racer's own phone sees it, and in a
// one-player room that phone also reports its AI racers (negative ids). Any other phone claiming a
// contact for someone else is not believed.
bool TrapContactFromItsPhone(int senderPlayerId, int racer) {
    if (racer == senderPlayerId) return true;
    const PvpDirector* d = PvpDirector::Shared();
    // In a one-player room a report from player 1 about racer -2 passes, while one about racer 3
    // is dropped. Without a director the room type is unknown, and negative ids are refused as
    // well.
    if (racer < 0 && d != nullptr && d->roomType() == NetDirectorTypes::tRoomType::KP1) return true;
    eng::Log::warning("PVPModuleMgr: a trap contact for player " + std::to_string(racer) + " from player " +
                      std::to_string(senderPlayerId) + " dropped");
    return false;
}
}  // namespace

namespace {
// A bump, a stumble or a speed state is its sender's own: the racer it names must be the one the room
// says sent it. An event naming another racer is not believed.
bool ForItsSender(int senderPlayerId, int racer, const char* what) {
    if (racer == senderPlayerId) return true;
    eng::Log::warning(std::string("PVPModuleMgr: a ") + what + " for player " + std::to_string(racer) +
                      " from player " + std::to_string(senderPlayerId) + " dropped");
    return false;
}

// The user id of a player of the room by its player id: this phone's own, another's by the name the
// room knows it by (its platform user id), or that of the dummy standing for it; empty for anyone else.
std::string RacerUserId(int playerId) {
    // The sources are tried in order: this phone's own id, the room's name for the player, then
    // the dummy. A robot yields an empty id, so chat cannot be shown in its name.
    if (playerId == NetDirector::PlayerID()) return Corvala::_userid();
    std::string uid = NetDirector::PlayerIDToUserID(playerId);
    if (!uid.empty()) return uid;
    const Dummy* d = DummyMgr::GetDummyByID(playerId);
    return d != nullptr && !d->isAIMode() ? d->UID() : std::string();
}
}  // namespace

void PVPModuleMgr::OnPvpRoomEvent(int senderPlayerId, const rt::Table& table) {
    // A table whose command is missing or not a 32-bit integer is ignored; unknown commands end in
    // the default case in the same way.
    const std::int32_t* cmd = table.get<std::int32_t>(rt::Value(PtConst::KEY_CMD));
    if (cmd == nullptr) return;
    switch (*cmd) {
        case RaceProtocol::kCmdBumpHit:
            if (ForItsSender(senderPlayerId, intField(table, "bumper"), "bump hit"))
                HSpawnerManager::instance().DoBump(table);
            return;
        case RaceProtocol::kCmdPropBox:
            HSpawnerManager::instance().DoPowerup(table);
            return;
        case RaceProtocol::kCmdPeel:
            if (TrapContactFromItsPhone(senderPlayerId, intField(table, "peelPlayer")))
                HPowerupManager::instance().TriggerPeel(table);
            return;
        case RaceProtocol::kCmdBubble:
            if (TrapContactFromItsPhone(senderPlayerId, intField(table, "bubblePlayer")))
                HPowerupManager::instance().TriggerBubble(table);
            return;
        case RaceProtocol::kCmdStumble:
            if (ForItsSender(senderPlayerId, intField(table, "stumbler"), "stumble"))
                HSpawnerManager::instance().DoStumble(table);
            return;
        case RaceProtocol::kCmdBumpState: {
            if (!ForItsSender(senderPlayerId, intField(table, "id"), "speed state")) return;
            PVPStateInfo info;
            // Narrowed to a byte as on the sending side, so 257 would arrive as 1.
            info.speedState = static_cast<uint8_t>(intField(table, "state") & 0xff);
            info.speedAccLevel = static_cast<uint8_t>(intField(table, "accLevel") & 0xff);
            const float* speed = table.get<float>(rt::Value("speed"));
            info.speed = speed != nullptr ? *speed : 0.0f;
            // The sender's id can stand for the racer's here, because the check above has proved
            // them equal.
            UpdateDummyPVPStateInfo(senderPlayerId, info);
            return;
        }
        case kLogicalOperationCmd:
            _DoLogicalOperation(senderPlayerId, table);
            return;
        case RaceProtocol::kCmdChat: {
            // Chat speaks in its sender's name only: one from a player this phone cannot name, or
            // naming another user, is dropped.
            const std::string speaker = RacerUserId(senderPlayerId);
            if (speaker.empty()) {
                eng::Log::warning("PVPModuleMgr: race chat from player " + std::to_string(senderPlayerId) +
                                  ", who is no racer here, dropped");
                return;
            }
            // The name resolved from the room goes along with the table, so the receiver need not
            // rely on the name written in it.
            HRealPVPRoomManager::OnGameChatFrom(speaker, table);
            return;
        }
        default:
            return;
    }
}

void PVPModuleMgr::_DoLogicalOperation(int senderPlayerId, const rt::Table& table) {
    // The dummy is looked up by the sender, not by anything in the table, so a move can affect
    // only its sender's dummy.
    Dummy* d = DummyMgr::GetDummyByID(senderPlayerId);
    if (d == nullptr) return;
    // Only the low byte is used: 258 would be read as operation 2.
    const auto op = static_cast<LogicalOperationType>(intField(table, "op") & 0xff);
    const std::string& param1 = textField(table, "param1");
    if (op == LogicalOperationType::OnHoverboard) {
        // The board type by its member name; an unknown name puts no board on.
        if (const auto board = Tovrik::Common::EnumFromExactName<Rovurirediz::BoardType>(param1))
            d->OnHoverboard(static_cast<int>(*board));
        else
            eng::Log::warning("PVPModuleMgr: board \"" + param1 + "\" unknown, no board put on");
    } else if (op == LogicalOperationType::DodgeLeft || op == LogicalOperationType::DodgeRight) {
        // The network director has checked both: a lane 0 to 2 and a finite position.
        int lane = d->trackIndexTarget;
        float at = d->trackIndexPosition;
        const std::string& param2 = textField(table, "param2");
        // from_chars leaves its target alone when it cannot parse, so unreadable text keeps the
        // dummy's present lane and position. With "2" and "13.5" the dummy heads for lane 2 at
        // 13.5.
        std::from_chars(param1.data(), param1.data() + param1.size(), lane);
        std::from_chars(param2.data(), param2.data() + param2.size(), at);
        d->trackIndexTarget = lane;
        d->trackIndexPosition = at;
    }
    // Comes last so that the state change finds the new lane target and position in place. It also
    // runs when the board name was unknown.
    d->ChangeAniState(op);
}
