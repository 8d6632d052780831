// The frame driver's race side: entering a race through the network director's enter sequence,
// building the racers from the room logic's announcement, placing timed power-up uses on the logic
// clock, and what happens when a player leaves or the connection drops.
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "meta/models/CharacterModel.h"
#include "online/platform/Corvala.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/home/RealPVPMatchPopUp.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/net/race/SerializationUnit.h"
#include "pvp/opponents/PropRace.h"
#include "pvp/realtime/RealPVPNetworkManager.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/control/PvpBehaviour.h"
#include "run/control/PvpDirector.h"
#include "run/routes/RouteManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"
#include "ui/ingame/SaveMeManager.h"

using NetDirectorTypes::RuleType;
using NetDirectorTypes::tEnterReturnCode;
using NetDirectorTypes::tLeagueType;

namespace {
// The matching screen's tip line (it shows none of the enter sequence's texts) and the front screen's
// PVP tip.
void tip(const std::string& text) {
    RealPVPMatchPopUp::ShowPVPTips(text);
}
// The banner of a lost connection, on two lines.
std::string NetworkError() {
    return Strings::Get(std::string_view("REAL_PVP_NETWORK_ERROR"), {"\n"});
}
void hideFrontTip() {
    FrontScreen::HidePVPTips(1);
}
}  // namespace

// Called by awake and undone by FreeMoudle in onDestroy. Each handler captures this, and the
// scoped connections end when the vector is cleared, so no network event can reach a destroyed
// director. The clear at the top keeps a second call from subscribing the handlers twice.
void PvpDirector::InitModuleLogic() {
    netHandlers_.clear();
    netHandlers_.push_back(
        NetDirector::OnPlayerDisconnected().subscribeScoped([this](int id) { OnPlayerDisconnected(id); }));
    netHandlers_.push_back(NetDirector::OnActJoinedRoom().subscribeScoped([this] { OnActJoinedRoom(); }));
    netHandlers_.push_back(NetDirector::OnDisconnected().subscribeScoped([this] { OnDisconnected(); }));
    netHandlers_.push_back(NetDirector::OnRuleEvent().subscribeScoped(
        [this](RuleType type, const rt::Table& p) { OnRuleEvent(type, p); }));
}

void PvpDirector::FreeMoudle() {
    netHandlers_.clear();
}

void PvpDirector::LeaveBattle() {
    if (auto* runner = NORVAK::Velmor::Characters::Character::Instance()) runner->FreePhotonModule();
    Free();
}

// The flag falls before the room is left, so a disconnect event raised from the leaving on finds
// no run in progress: OnPlayerDisconnected returns at once and OnDisconnected does not touch the
// game state.
void PvpDirector::Free() {
    m_isPlaying = false;
    NetDirector::LeaveRoom();
}

// Wipes the dummies and packets of an earlier race and stores the new race's settings before the
// enter sequence is queued, since OnEnterPvp and ResourceLoad read m_roomType and m_leagueType
// when its codes arrive. Do only queues the sequence; the task pump advances it on later phases.
void PvpDirector::OnClickPvp(NetDirectorTypes::tRoomType roomType, tLeagueType leagueType,
                             const std::string& roomName) {
    tip(Strings::Get(std::string_view("REAL_PVP_CONNECTING")));
    DummyMgr::ClearDummy();
    m_initParams.clear();
    m_roomType = roomType;
    m_leagueType = leagueType;
    m_roomName = roomName;
    // The callback looks the director up through Shared() instead of capturing this: a code that
    // arrives after the director is destroyed is then dropped.
    Do(NetDirector::EnterPVP(roomType, roomName, [](tEnterReturnCode code, const std::string&) {
        if (PvpDirector* self = PvpDirector::Shared()) self->OnEnterPvp(code);
    }));
}

void PvpDirector::OnEnterPvp(tEnterReturnCode code) {
    switch (code) {
        case tEnterReturnCode::kConnectToMasterFailed:
            tip(Strings::Get(std::string_view("REAL_PVP_CONNECT_FAILED")));
            hideFrontTip();
            return;
        case tEnterReturnCode::kConnectSucceed:
            tip(Strings::Get(std::string_view("REAL_PVP_CONNECTED_STAY")));
            return;
        case tEnterReturnCode::kMatchFailed:
            UIScreenController::QueueSlideIn(SlideInType::TwoLineTip, NetworkError());
            RealPVPManager::BackToRealPvpMain(m_leagueType);
            return;
        case tEnterReturnCode::kMatchTimeOut:
            tip(Strings::Get(std::string_view("REAL_PVP_MATCH_TIMED_OUT")));
            hideFrontTip();
            return;
        case tEnterReturnCode::kMatchSucceed:
            tip(Strings::Get(std::string_view("REAL_PVP_BUILDING_WORLD")));
            return;
        // Runs to its end inside the callback and needs the packets that OnRuleEvent stored from
        // kInit.
        case tEnterReturnCode::kResLoad:
            eng::Log::info("开始初始化资源");
            ResourceLoad();
            eng::Log::info("资源初始化完毕");
            return;
        case tEnterReturnCode::kWaitForPlayers:
            tip(Strings::Get(std::string_view("REAL_PVP_RACE_STARTS")));
            hideFrontTip();
            HRealPVPRoomManager::ChangeState(HMemberState::InGame);
            RealPVPMatchPopUp::HideForRace();
            if (m_leagueType == tLeagueType::FriendRoom) UIScreenController::CloseAllPopup();
            if (Game* game = Game::Instance()) game->StartNewRun(GameType::RealPVP);
            SaveMeManager::ResetSaveMeForNewRun();
            // From here on a lost player or connection is handled as an event of a running race;
            // until then OnDisconnected just closes the matching popup.
            m_isPlaying = true;
            if (NetDirector* net = NetDirector::Shared()) net->InPvpRoom();
            return;
        case tEnterReturnCode::kSynBattle:
            // The race clock is reset before the state change, so the ready state begins with the
            // new race's time and frame count rather than those left from loading.
            StartRun();
            if (Game* game = Game::Instance())
                game->ChangeState(nullptr, Game::GameStateCoroutineType::ReadyRealPVP);
            return;
        default:
            eng::Log::info(NetDirectorTypes::ToString(code));
            return;
    }
}

std::vector<std::uint8_t> PvpDirector::GenInitParams() {
    Package_InitParams p;
    p.Request();
    return SerializationUnit::SerializeObject(p);
}

// Sends this phone's packet to the room logic. It comes back among the others in the kInit
// announcement, where ResourceLoad looks it up by the same PlayerID.
void PvpDirector::OnActJoinedRoom() {
    NetDirector::Rule_PlayerInitInfo(Corvala::_userid(), NetDirector::PlayerID(), GenInitParams());
}

// Works in two passes over m_initParams: the first only makes sure the own packet is there and
// decodes, the second builds the racers. Giving up therefore happens before the route is restarted
// or any racer is made.
void PvpDirector::ResourceLoad() {
    DummyMgr::ClearDummy();
    const int self = NetDirector::PlayerID();
    // An own packet that does not decode counts as missing: the phone could not build its racer.
    bool own = false;
    // Once own is true the || skips further decoding, so the other players' packets are not
    // decoded in this pass.
    for (const auto& [id, packet] : m_initParams)
        own = own ||
              (id == self && SerializationUnit::DeserializeObject<Package_InitParams>(packet).has_value());
    if (!own) {
        LeaveBattle();
        RealPVPManager::BackToRealPvpMain(m_leagueType);
        return;
    }
    if (RouteManager::IsInstantiated())
        RouteManager::Instance().ReStart(NORVAK::Velmor::Routes::RouteType::PVP);
    RealPVPManager& pvp = RealPVPManager::Instance();
    // Returns a pointer into PvpRankPlayers, valid only while that list is unchanged, or null when
    // no entry has the uid.
    auto matchPlayer = [&](const std::string& uid) -> const RealPvpRankPlayer* {
        for (const RealPvpRankPlayer& p : pvp.PvpRankPlayers)
            if (p.uid == uid) return &p;
        return nullptr;
    };
    for (const auto& [id, packet] : m_initParams) {
        const auto init = SerializationUnit::DeserializeObject<Package_InitParams>(packet);
        // A peer's bad packet costs only that peer its dummy; the race goes on with the rest.
        if (!init) {
            eng::Log::warning("ResourceLoad: init packet of player " + std::to_string(id) +
                              " does not decode");
            continue;
        }
        const Package_Asset& asset = init->m_assetPlayer.m_assetData;
        // The local racer is the existing Character, not a dummy, so it only gets its network
        // module and its start pose here.
        if (id == self) {
            if (auto* runner = NORVAK::Velmor::Characters::Character::Instance()) {
                runner->InitPhotonModule(asset.m_viewId, asset.m_ownPlayerId);
                if (CharacterModel* model = CharacterModel::Runner()) {
                    model->IsVisibleShadow(true);
                    model->StartIdleAnimations_RealPVP(CharacterModel::CharacterIdleTypeInRealPVP::Start, {});
                }
            }
            // AI opponents send no packets, so they are made from the rank list while the own
            // entry is handled, and only in KP1 rooms. n counts AI entries alone: with a human, an
            // AI, a human and an AI listed, the two dummies get the ids AIId and 2 * AIId.
            if (m_roomType != NetDirectorTypes::tRoomType::KP1) continue;
            int n = 0;
            for (const RealPvpRankPlayer& p : pvp.PvpRankPlayers) {
                if (!RealPVPManager::IsAIId(p.uid)) continue;
                ++n;
                DummyMgr::CreateDummy(n * DummyMgr::AIId, p, true).InitAILevel(p.aiLevel);
            }
            continue;
        }
        // A peer on the rank list is built from that list's data; its packet supplies just the
        // view and owner ids for the network module.
        if (const RealPvpRankPlayer* p = matchPlayer(NetDirector::PlayerIDToUserID(id))) {
            Dummy& d = DummyMgr::CreateDummy(id, *p, false);
            d.InitPhotonModule(asset.m_viewId, asset.m_ownPlayerId);
            if (!d.EffectList.empty()) d.ResetEffectSkill(d.EffectList);
            continue;
        }
        // Fallback for a peer missing from the rank list: the dummy takes its character, version,
        // name and effects from the packet itself, and the case is logged as an error.
        Dummy& d = DummyMgr::CreateDummy(id, asset.m_characterID, 0, asset.m_customizedVersion, asset.m_name,
                                         false, std::string(), std::string());
        d.EffectList = RealPVPNetworkManager::EffectListOrNone(asset.m_EffectList);
        d.InitPhotonModule(asset.m_viewId, asset.m_ownPlayerId);
        eng::Log::error("-------------这里是为了容错处理，但是实际是不应该存在的逻辑！！！ ：pID : " +
                        std::to_string(id));
    }
    m_initParams.clear();
}

void PvpDirector::OnPlayerDisconnected(int playerId) {
    // A racer who has already finished keeps its dummy and leaves without a notice.
    if (!m_isPlaying || PVPModuleMgr::ExistRankItem(playerId)) return;
    // Null for an id without a dummy, such as a player whose packet did not decode; there is
    // nothing to end then.
    Dummy* d = DummyMgr::GetDummyByID(playerId);
    if (d == nullptr) return;
    d->FreePhotonModule();
    d->ChangeCharacterState(DummyStateType::PVPEnd);
    // The notice needs the nickname from the rank list, so a dummy whose uid is not on it ends
    // silently. The break limits it to one notice.
    for (const RealPvpRankPlayer& p : RealPVPManager::Instance().PvpRankPlayers)
        if (p.uid == d->UID()) {
            UIScreenController::QueueSlideIn(
                SlideInType::TwoLineTip,
                Strings::Get(std::string_view("REAL_PVP_PLAYER_LEFT"), {p.nickName, "\n"}));
            break;
        }
}

// During a run the game moves to its disconnected state only while still in the room; a run whose
// room was already left ignores the event. Outside a run the matching popup is closed.
void PvpDirector::OnDisconnected() {
    if (NetDirector::inPvpRoom) UIScreenController::QueueSlideIn(SlideInType::TwoLineTip, NetworkError());
    if (m_isPlaying) {
        if (Game* game = Game::Instance(); game != nullptr && NetDirector::inPvpRoom)
            game->ChangeState(nullptr, Game::GameStateCoroutineType::RealPVPDisconnected);
        return;
    }
    if (RealPVPMatchPopUp* popup = RealPVPMatchPopUp::Instance()) popup->CloseUI();
}

void PvpDirector::OnPlayerEnter(int senderId, const std::vector<std::uint8_t>&) {
    if (senderId != NetDirector::PlayerID())
        eng::Log::info("接受到玩家:" + std::to_string(senderId) + " 的初始化数据包");
}

// Gives a fractional frame in this phone's own count, negative for a time before the race start.
// With a start at 100.0 s, a server time of 100.175 s gives about 3.5.
float PvpDirector::ServerTimeToFrame(double serverTime) {
    return static_cast<float>(NetDirector::SubgEarlierTime(serverTime, raceStartServerTime) * 1000.0 / 50.0);
}

void PvpDirector::OnRuleEvent(RuleType type, const rt::Table& parameters) {
    if (type == RuleType::kInit) {
        // Checked by the network director: a table of int ids to packets and a finite double start.
        m_initParams.clear();
        for (const rt::Entry& e : parameters.get<rt::Table>(rt::key(1))->entries)
            m_initParams.emplace_back(*e.key.as<std::int32_t>(), *e.value.as<rt::Bytes>());
        // Packets and start time are stored before JoinRoomSucceed lets the join proceed:
        // ResourceLoad reads the packets and StartRun lays the frame grid from this time.
        NetDirector::GameStartTime = *parameters.get<double>(rt::key(2));
        if (NetDirector* net = NetDirector::Shared()) net->JoinRoomSucceed();
        return;
    }
    if (type == RuleType::kTimerAction) {
        const double t = *parameters.get<double>(rt::key(2));
        auto package =
            SerializationUnit::DeserializeObject<Package_UseSkill>(*parameters.get<rt::Bytes>(rt::key(1)));
        if (!package) {
            eng::Log::warning("OnRuleEvent: kTimerAction package does not decode, dropped");
            return;
        }
        package->m_triggerFpsSender = package->m_triggerFps;
        // The sender's own frame is kept in m_triggerFpsSender, and m_triggerFps is recomputed
        // from the shared server time, because phones may number their frames differently. The
        // later cast drops the fraction, so 3.5 becomes frame 3. The 2.0e9 bound lies below the
        // int limit of about 2.147e9, which keeps that cast in range.
        const float frame = ServerTimeToFrame(t);
        // A frame index outside int is no frame of this race.
        if (!std::isfinite(frame) || std::fabs(frame) > 2.0e9f) {
            eng::Log::warning("OnRuleEvent: kTimerAction time outside the race, dropped");
            return;
        }
        package->m_triggerFps = static_cast<int32_t>(frame);
        // The seconds logged are negative when the agreed time has already passed; the use is
        // still handed on, with its past frame.
        eng::Log::info("触发时间在:" + std::to_string(t - NetDirector::ServerTime()) +
                       "秒后  帧数:" + std::to_string(package->m_triggerFps) +
                       " 当前帧:" + std::to_string(PvpBehaviour::Time::frameCount()));
        HPowerupManager::instance().OnUsePowerupProp(*package);
    }
}
