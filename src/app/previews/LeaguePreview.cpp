#include "app/previews/LeaguePreview.h"

#include <cstdint>

#include "data/settings/SampleReplies.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "online/account/clock/ServerTimeManager.h"
#include "pvp/chat/RoomChatBarComponent.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/league/LeagueMatchMainUI.h"
#include "pvp/league/LeagueMatchNewsUI.h"
#include "pvp/league/RealPVPLeagueFinalMatchScreen.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "ui/framework/UIScreenController.h"

namespace leaguepreview {

namespace {

using Json = MyJsonData::Json;

bool IsLeague(const std::string& name) {
    return name.rfind("RealPVPLeague", 0) == 0 || name.rfind("LeagueMatch", 0) == 0;
}

// The sample day's league, as the local services schedule one: the preliminary to 20:00, the second
// stage to 20:50 and the final of five rounds from 21:00 (UTC+8); `running` 3 for all ended.
Json Sample(int running, int64_t dayStart) {
    constexpr int64_t h = 3600, m = 60;
    const int64_t secondBegin = dayStart + 20 * h, finalBegin = dayStart + 21 * h;
    return SampleReplies::Get("League", "config",
                              {{"preBegin", dayStart},
                               {"secondBegin", secondBegin},
                               {"secondEnd", secondBegin + 50 * m},
                               {"finalBegin", finalBegin},
                               {"finalEnd", finalBegin + 30 * m},
                               {"secondRank", running >= 1 ? 2 : 0},
                               {"finalPlayed", running == 3 ? 1 : 0},
                               {"matchKey", running == 0   ? 11
                                            : running == 1 ? 20
                                                           : 32}});
}
}  // namespace

std::string LayoutOf(const std::string& name) {
    if (!IsLeague(name)) return name;
    const std::size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void Prepare(const std::string& name) {
    if (!IsLeague(name)) return;
    int running = 0;
    if (name.find(".Second") != std::string::npos) running = 1;
    if (name.find(".Final") != std::string::npos || name.rfind("RealPVPLeagueFinalMatch", 0) == 0)
        running = 2;
    if (name.find(".Ended") != std::string::npos || name.find(".Fame") != std::string::npos) running = 3;
    LeagueMatchMgr& m = LeagueMatchMgr::Instance();
    GenericNetworkManager::NetworkResult reply;
    reply.resultCode = 0;
    reply.contentCode = 0;
    // A fixed moment of the sample day for each stage, held as the tests hold the clock, so every capture
    // shows the same dates.
    constexpr int64_t kSampleDay = 1798560000;  // 30 December 2026, 00:00 UTC+8
    constexpr int64_t kNow[] = {10 * 3600, 20 * 3600 + 20 * 60, 21 * 3600 + 7 * 60, 22 * 3600};
    ServerTimeManager::pinnedForTests = kSampleDay + kNow[running];
    reply.jsonData = Sample(running, kSampleDay);
    std::string error;
    m.ReadConfigReply(reply, error);
    // The first tier is taken already; the second waits to be claimed.
    PlayerInfo::Instance().Pvp().leagueMatch1GotAward()[0] = 1;
    PlayerInfo::Instance().Pvp().leaguieMatch1Times(1);
    m.ReadBroadCast(SampleReplies::Get("League", "broadcast"));
    // The second stage's ranking: twelve racers, the player eighth.
    const std::string& self = PlayerInfo::Instance().corvalaUserId();
    m.ReadRank(SampleReplies::Get("League", "secondRanking", {{"self", self}}), 20, 0);
    m.RememberRankRequest(20, true);
    if (running == 3) {
        // The final's ranking for the hall of fame: the same racers, the player first.
        m.ReadRank(SampleReplies::Get("League", "finalRanking", {{"self", self}}), 3, 0);
        m.RememberRankRequest(3, true);
    }
    m.phoneNumForSubmit = "13800138000";
    m.nameForSubmit = SampleReplies::Pick("李明", "Sam Lee");
    m.addressForSubmit =
        SampleReplies::Pick("北京市海淀区中关村大街1号", "1 Zhongguancun Street, Haidian, Beijing");
    LeagueMatchNewsUI::nType = running == 3 ? 2 : 0;
}

void Finish(const std::string& name) {
    if (name == "RealPVPLeagueFinalMatch.Room" || name == "RealPVPLeagueFinalMatch.Words") {
        // The round's room has come: two finalists beside the player, one of them saying a word.
        const std::string& self = PlayerInfo::Instance().corvalaUserId();
        RealPVPManager::Instance().SetPvpMatchPlayersData(
            SampleReplies::Get("League", "finalRoom", {{"self", self}}), "final1", "p1",
            NetDirectorTypes::tLeagueType::League);
        HChatData chat;
        chat.uid = "p2";
        chat.chatType = RealPVPChatType::FreeWord;
        chat.content = SampleReplies::Pick("加油！", "Go for it!");
        HRealPVPRoomManager::instance().onRoomChat(chat);
        // The chat bar's word picker open over the room.
        if (name == "RealPVPLeagueFinalMatch.Words")
            if (UIScreen* s = UIScreenController::GetScreenFromCache(LeagueMatchMgr::FINAL_SCREEN))
                if (auto* lobby = s->node().get<RealPVPLeagueFinalMatchScreen>(); lobby && lobby->chatBar())
                    lobby->chatBar()->OnClickWordBtn();
        return;
    }
    auto* hub =
        dynamic_cast<LeagueMatchMainUI*>(UIScreenController::GetScreenFromCache("RealPVPLeagueMatch"));
    if (!hub) return;
    if (name == "RealPVPLeagueMatch.Fame") hub->ClickHallOfFame();
    if (name == "RealPVPLeagueMatch.Prizes") hub->OnClickRule_3();
}

}  // namespace leaguepreview
