/*
 * Fills the race singletons with sample data so that the result screens, the multiplayer hub, the
 * season's home and the in-run HUD can be shown without a race. Prepare runs before the screen
 * opens and picks the sample by name; for the HUD it raises a flag on IngameScreen and creates two
 * dummy racers. Finish then works on the live panel and sets positions, labels, props, warnings
 * and chat by hand. The two halves are tied by the racers' ids, -1 and -2, and their user ids,
 * "-10000" and "-10001", so these must stay the same in both.
 */
#include "app/previews/RacePreview.h"

#include <cstdint>
#include <string>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "data/settings/SampleReplies.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "framework/text/DateTime.h"
#include "framework/text/ProfileClock.h"
#include "framework/text/TimeUtility.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/duel/PVPManager.h"
#include "pvp/net/IngameScreen_RealPVP.h"
#include "pvp/net/PVPHeadInformation.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/net/race/RaceProtocol.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HInGameScene.h"
#include "pvp/opponents/HPowerupManager.h"
#include "pvp/realtime/RealPVPNetworkManager.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "pvp/rooms/RealPVPGameChatPanel.h"
#include "run/character/Character.h"
#include "ui/ingame/IngameScreen.h"

namespace velmor_app::racepreview {

// The result, hub and season names are matched one by one in Prepare and are false here, which is
// why Finish leaves those screens alone.
bool Is(const std::string& name) {
    return name == "IngameUI.Race";
}

namespace {
// The result screens as after a race won over two robots: the settlement, its players and their looks.
void PrepareResult() {
    RealPVPManager& pvp = RealPVPManager::Instance();
    // The list belongs to the singleton and outlives this call, so it is emptied first; otherwise
    // a second call would add the same three players again.
    pvp.PvpRankPlayers.clear();
    RealPvpRankPlayer me;
    // The same id is handed to the settlement below as "self" and to its reader, so the player's
    // row and this entry refer to one user.
    me.uid = Corvala::_userid();
    me.nickName = SampleReplies::Pick("玩家", "Player");
    pvp.PvpRankPlayers.push_back(me);
    // At least two robot ids are needed: at() throws when the list is shorter.
    const std::vector<std::string>& robots = RealPVPManager::AIIds();
    for (const auto& robot :
         SampleReplies::Get("Race", "robots", {{"robot1", robots.at(0)}, {"robot2", robots.at(1)}}))
        pvp.PvpRankPlayers.push_back(RealPvpMatchControl::ReadPlayer(robot));
    std::vector<RealPVPSettlePlayer> list;
    for (const auto& place : SampleReplies::Get(
             "Race", "settlement", {{"self", me.uid}, {"robot1", robots.at(0)}, {"robot2", robots.at(1)}}))
        list.push_back(RealPVPSettlePlayer::Read(place, false, me.uid));
    // The players are in PvpRankPlayers before the settlement is shown, and the list is moved away
    // here, so it must not be used afterwards.
    pvp.ShowSettlement(std::move(list));
}

// The hub's cards as a player past the first run finds them while a season runs: the server's time,
// friend rooms switched on and the season's window from a week ago to three weeks on.
void PrepareHub() {
    // One reading of the clock serves both the server time and the season's window, so the two
    // cannot drift apart.
    const Tovrik::DateTime now = ProfileClock::NowLocal();
    OnlineSettings::SetForTests({{"share_systime", ProfileClock::GeneralDateTime(now)},
                                 {"isRealPVPRoomEnable", "true"},
                                 {"isRealPVPFriendMatchEnable", "true"}});
    PlayerInfo& profile = PlayerInfo::Instance();
    // The count is raised to the limit but never lowered, so a profile with more games keeps its
    // own number.
    if (profile.playGames() < PVPManager::PvpPlayGamesLimit())
        profile.playGames(PVPManager::PvpPlayGamesLimit());
    const int64_t at = Tovrik::Common::TimeUtility::ToUnixTime(now);
    // The window is in Unix seconds: it starts 604800 before now and ends 1814400 after it, 28
    // days in all with now inside.
    RealPVPManager::Instance().DataControl().SetPvpInfo(
        {{"starttime", at - 7 * 86400}, {"endtime", at + 21 * 86400}});
}
// The prop race's home as the season's reply leaves it, read by the game's own reader: the ranks of the
// ladder and the player in Bronze II with two of its three stars and 60 of the next star's 100 points.
void PrepareSeason() {
    RealPVPNetworkManager::NetworkResult reply;
    reply.resultCode = 0;
    reply.contentCode = 0;
    reply.jsonData = SampleReplies::Get("Race", "season");
    RealPVPNetworkManager::Instance().RealPvpInfo(reply);
    // The hub's settings come after the reply is read, so the season window set there is the last
    // one written.
    PrepareHub();
}
}  // namespace

// The first three names fill their data and then leave at the Is check; what follows it is for the
// in-run HUD.
void Prepare(const std::string& name) {
    if (name == "RealPVPResultData" || name == "RealPVPResultEntry") PrepareResult();
    if (name == "PvpSelection") PrepareHub();
    if (name == "RealPVPSinglePropScreen") PrepareSeason();
    if (!Is(name)) return;
    IngameScreen::previewRace = true;
    // Old dummies go first, so the map holds just the two racers that Finish places, one on each
    // side.
    DummyMgr::ClearDummy();
    // Finish finds this racer by the id -1 and sends a chat line under "-10000".
    DummyMgr::CreateDummy(-1, 3, 0, 0, SampleReplies::Pick("疾风少年", "Gale Kid"), true, "-10000", "")
        .ChangeCharacterState(DummyStateType::DummyRunning);
    DummyMgr::CreateDummy(-2, 8, 0, 0, SampleReplies::Pick("铁轨飞人", "Rail Flyer"), true, "-10001", "")
        .ChangeCharacterState(DummyStateType::DummyRunning);
}

// Expects Prepare to have run for the same name, as the racers it looks up by id are used without
// a null check. Without a panel nothing is touched.
void Finish(const std::string& name) {
    if (!Is(name)) return;
    IngameScreen_RealPVP* panel = IngameScreen_RealPVP::instance();
    if (panel == nullptr) return;
    // The racers stand up the track in front of the menu's camera, one each side.
    if (eng::Camera* cam = eng::Camera::main(eng::World::current())) {
        const eng::Vec3 at = cam->node().xform().position(), ahead = cam->node().xform().forward(),
                        right = cam->node().xform().right();
        int i = 0;
        for (const auto& [id, d] : DummyMgr::allDummy()) {
            // The first racer in the map's order stands 90 ahead and 18 to the left, the next 160
            // ahead and 22 to the right; a negative side is left because it scales the camera's
            // right vector.
            const float along = i == 0 ? 90.0f : 160.0f, side = i == 0 ? -18.0f : 22.0f;
            d->gamePosition = at + ahead * along + right * side;
            ++i;
        }
    }
    const float length = PVPModuleMgr::ROUTE_LEGNGTH;
    // This overwrites the z given in the loop above, so it has to follow it. On a track of 1000
    // the racer would be at 620 and the player, set below, at 480, which puts this racer ahead.
    DummyMgr::GetDummyByID(-1)->gamePosition.z = length * 0.62f;
    panel->HideCountdownCallback();
    // The runner's time and the label below use the same 42.17, so the two agree.
    if (auto* runner = NORVAK::Velmor::Characters::Character::Instance()) runner->runningTime = 42.17f;
    panel->UpdateProgress(length * 0.48f, false, false);
    if (panel->timeLabel != nullptr) panel->timeLabel->text = IngameScreen_RealPVP::RaceTimeText(42.17f);
    if (panel->speedLabel != nullptr) panel->speedLabel->text = "31.40";
    if (PVPHeadInformation* tags = PVPHeadInformation::Instan()) tags->ShowPhotoBar(true);
    HPowerupManager& props = HPowerupManager::instance();
    props.Prepare();
    props.CollectPowerupProp(HPowerupPropType::Missile);
    props.CollectPowerupProp(HPowerupPropType::Shield);
    for (int i = 0; i < 5; ++i) props.IncEnergy();
    if (HInGameScene* hud = HInGameScene::Instance()) hud->EnableUI();
    // Both effects start at the same moment; the devil ends after six seconds and the octopus
    // after four, so their countdowns differ.
    const float now = eng::Time::time();
    props.PushBUFF(HPowerupPropType::Devil, now, now + 6.0f, -1);
    props.PushBUFF(HPowerupPropType::Octopus, now, now + 4.0f, -2);
    props.RaiseOnTargetPowerupProp(HPowerupPropType::Missile, 30.0f);
    props.RaiseOnHitTarget(DummyMgr::GetDummyByID(-2), HPowerupPropType::Missile, 30.0f);
    if (panel->m_chatPanel != nullptr)
        panel->m_chatPanel->Show(RealPVPChatConfig::ChatInGamePlace::GameStart, false);
    // The three bubbles go to the player and to the two dummies, by the user ids the dummies were
    // created with.
    HRealPVPRoomManager::OnGameChat(RaceProtocol::Chat(Corvala::_userid(), 1, 105, ""));
    HRealPVPRoomManager::OnGameChat(RaceProtocol::Chat("-10000", 2, 304, ""));
    HRealPVPRoomManager::OnGameChat(RaceProtocol::Chat("-10001", 1, 102, ""));
}

}  // namespace velmor_app::racepreview
