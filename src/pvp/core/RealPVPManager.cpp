#include "pvp/core/RealPVPManager.h"

#include <nlohmann/json.hpp>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileRead.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "online/platform/Corvala.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/opponents/PropRace.h"
#include "pvp/realtime/RealPVPNetworkManager.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/control/PvpDirector.h"
#include "shop/vip/VIPManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

using NetDirectorTypes::tLeagueType;

namespace {

// The PVP web servers of the server modes, from content/build/pvp.json; a missing or broken file
// leaves them empty (logged), and an empty one falls back to the game server's base address.
struct PvpServers {
    std::string testHttp, webHttp, webHttps, testIp, further;
};

const PvpServers& Servers() {
    static const PvpServers servers = [] {
        PvpServers s;
        const std::string path = eng::Application::contentPath() + "/build/pvp.json";
        std::string why;
        const std::optional<std::string> text = eng::readWholeFile(path, &why, 1u << 16);
        if (!text) {
            eng::Log::warning("RealPVPManager: no PVP web settings at build/pvp.json (" + why + ")");
            return s;
        }
        const nlohmann::ordered_json j = nlohmann::ordered_json::parse(*text, nullptr, false);
        auto read = [&j](const char* key, std::string& out) {
            if (const auto* v = PvpReply::Find(j, key); v && v->is_string()) out = v->get<std::string>();
        };
        if (!j.is_object()) eng::Log::error("RealPVPManager: build/pvp.json is not a JSON object");
        read("testServer", s.testHttp);
        read("webServer", s.webHttp);
        read("webServerHttps", s.webHttps);
        read("testServerIp", s.testIp);
        read("furtherServer", s.further);
        return s;
    }();
    return servers;
}

std::string OrGameServer(const std::string& address) {
    return address.empty() ? Globals::BASE_URL() : address;
}

}  // namespace

RealPVPManager& RealPVPManager::Instance() {
    static RealPVPManager m;
    return m;
}

RealPVPManager::RealPVPManager()
    : randomIndex(MatchControl.randomIndexRef()), PvpRankPlayers(MatchControl.PvpRankPlayers()) {
    NetDirector::OnRuleMessage().subscribe([this](std::int16_t, NetDirectorTypes::RuleType type,
                                                  const rt::Table& params) { OnRuleMessage(type, params); });
}

const std::vector<std::string>& RealPVPManager::AIIds() {
    static const std::vector<std::string> ids{"-10000", "-20000", "10000", "20000"};
    return ids;
}

bool RealPVPManager::IsAIId(const std::string& uid) {
    for (const std::string& id : AIIds())
        if (id == uid) return true;
    return false;
}

bool RealPVPManager::IsRealPvpOpen() const {
    const OnlineSettings& s = OnlineSettings::instance();
    if (!s.IsRealPvpOn() || !SeasonOpenByTime()) return false;
    PlayerInfo& profile = PlayerInfo::Instance();
    if (profile.Missions().missionCompletedSum() > 0) return true;
    return profile.playGames() >= s.PvpPlayGamesLimit();
}

void RealPVPManager::InPvpGame() {
    if (dataControl.HasGetPrfSeasonArard()) {
        RealPVPNetworkManager::Instance().GetRecieveSeasonAward();
        return;
    }
    UIScreenController::PushScreen(LOBBY_SCREEN);
}

void RealPVPManager::BackToRealPvpMain(tLeagueType leagueType) {
    if (leagueType == tLeagueType::None)
        UIScreenController::PushScreen(LOBBY_SCREEN);
    else if (leagueType == tLeagueType::FriendRoom)
        UIScreenController::PushScreen(SELECTION_SCREEN);
    else
        UIScreenController::PushScreen(LEAGUE_SCREEN);
}

void RealPVPManager::ErrorBackToRealPvpSingle(const std::string& msg, tLeagueType leagueType) {
    EndPhotoGame();
    UIScreenController::QueueSlideIn(SlideInType::TwoLineTip, msg);
    BackToRealPvpMain(leagueType);
}

void RealPVPManager::EndPhotoGame() {
    if (PvpDirector* director = PvpDirector::Shared()) director->LeaveBattle();
    EventLog::LogStr(EventLogType::RealPVP, "RealPVPDuanWeiOpen", "");
    Game* game = Game::Instance();
    if (game) {
        game->ChangeState(nullptr, Game::GameStateCoroutineType::TopMenu);
        game->canRevive = false;
    }
    // The race's prop usage goes to analytics before the prop state is cleared.
    HPowerupManager::instance().LogUsedCount();
    HSpawnerManager::Clear();
    HPowerupManager::instance().Clear();
    if (game && game->GetCharacter() && game->GetCharacter()->charSpeed())
        game->GetCharacter()->charSpeed()->End();
    HRealPVPRoomManager::ChangeState(HMemberState::Online);
}

bool RealPVPManager::ShowSecondRealPvpItem() const {
    const PvpDirector* director = PvpDirector::Shared();
    if (director && director->leagueType() == tLeagueType::League) return false;
    PlayerInfo& profile = PlayerInfo::Instance();
    return profile.DailyRecords().SuperVIP() == 1 && profile.DailyRecords().OpenSuperVIP3() &&
           VIPManager::CanShowSuperVip();
}

std::string RealPVPManager::PvpName() const {
    return FightType == PVPFightType::P3Props ? Strings::Get(std::string_view("REAL_PVP_TYPE_P3Props"))
                                              : std::string();
}

std::string RealPVPManager::GetFrameTexture(int index) {
    return "PVP_dwk_" + std::to_string(index);
}

std::string RealPVPManager::BASE_URL() {
    // The local services and the tests stand in for every server at one loopback address.
    if (!Globals::BaseUrlOverride.empty()) return Globals::BaseUrlOverride;
    const PvpServers& s = Servers();
    switch (Corvala::IsTestServer()) {
        case -1:
            return OrGameServer(s.testHttp);
        case 1:
            // Player data and season awards travel here: HTTPS whatever the SDK's commitUID flag says.
            return OrGameServer(s.webHttps);
        case 2:
            return OrGameServer(s.testIp);
        case 3:
            return OrGameServer(s.further);
        default:
            return Globals::BASE_URL();
    }
}

void RealPVPManager::SetPvpMatchPlayersData(const PvpReply::Json& data, const std::string& roomId,
                                            const std::string& master, tLeagueType leagueType) {
    MatchControl.SetPvpRankPlayersData(data, roomId, master, leagueType);
    MatchControl.MatchPlayerData.invoke(MatchControl.PvpRankPlayers(), roomId, master, leagueType);
}

NetDirectorTypes::tRoomType RealPVPManager::MatchRoomType(const std::vector<RealPvpRankPlayer>& players,
                                                          const std::string& selfUid, std::size_t slots) {
    std::size_t index = 1;
    bool robot = false;
    for (std::size_t i = 0; i < players.size() && i < slots; ++i) {
        const RealPvpRankPlayer& p = players[i];
        if (p.uid == selfUid) continue;
        if (index >= slots) continue;
        robot = robot || IsAIId(p.uid);
        ++index;
    }
    if (robot) return NetDirectorTypes::tRoomType::KP1;
    return index < 3 ? NetDirectorTypes::tRoomType::KP2 : NetDirectorTypes::tRoomType::KP3;
}

void RealPVPManager::SetRankStarConfig(const PvpReply::Json* data) {
    rankStarConfig = data ? ThresholdTable::FromJson(*data, true) : ThresholdTable();
    hasRankStarConfig = true;
}

int RealPVPManager::GetRankStarByIndex(int rankIndex) const {
    return hasRankStarConfig ? rankStarConfig.Lookup(rankIndex) : 0;
}

void RealPVPManager::ResetForTests() {
    dataControl.ResetForTests();
    rankControl.ResetForTests();
    rankStarConfig = ThresholdTable();
    hasRankStarConfig = false;
    FightType = PVPFightType::P3Props;
    MatchControl.PvpRankPlayers().clear();
    MatchControl.SetRoomID({});
    randomIndex = 0;
    MatchControl.ResetEnvironmentCursors();
    settlePlayers_.clear();
    pvpSettleSendNum_ = 0;
    settleOpen_ = false;
    settledRace_.clear();
    grantsTaken_.clear();
}
