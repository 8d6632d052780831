/*
 * Fills the league's managers and static fields with one consistent sample day, so that its
 * screens show a chosen stage without a server. The name carries the choice: Prepare reads a stage
 * number from it, which sets the pinned clock, the config reply and the rankings, and LayoutOf
 * strips the suffix to give the layout to open. Prepare has to run before that layout opens;
 * Finish comes after, as it presses buttons on screens it finds in the controller's cache.
 */
#include "app/LeaguePreview.h"

#include <cstdint>
#include <utility>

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

// rfind with position 0 can match only at the start, so this is a prefix test.
bool IsLeague(const std::string& name) {
    return name.rfind("RealPVPLeague", 0) == 0 || name.rfind("LeagueMatch", 0) == 0;
}

Json Item(const char* id, int num) {
    return {{"type", "Currencys"}, {"award", id}, {"num", num}};
}

Json Tier(const char* range, Json awards) {
    return {{"range", range}, {"awards", std::move(awards)}};
}

// The sample day's league, as the local services schedule one: the preliminary to 20:00, the second
// stage to 20:50 and the final of five rounds from 21:00 (UTC+8); `running` 3 for all ended.
Json Sample(int running, int64_t dayStart) {
    constexpr int64_t h = 3600, m = 60;
    // Times are in seconds. The preliminary ends at the very second the second stage begins, while
    // ten minutes lie between the end of that stage, 20:50, and the final.
    const int64_t preBegin = dayStart, secondBegin = dayStart + 20 * h, finalBegin = dayStart + 21 * h;
    Json pre = {{"beginTime", preBegin},
                {"endTime", secondBegin},
                {"freeTime", 3},
                {"condition", 0},
                {"rankIntegral", {{"1", 30}, {"2", 20}, {"3", 10}}}};
    // Json::array is spelled out because a bare brace around a single object can be taken as a
    // copy of it, which would lose the list.
    pre["matchAward"] = Json::array({Tier("10-10", Json::array({Item("coin", 500)})),
                                     Tier("30-30", Json::array({Item("key", 2)})),
                                     Tier("60-60", Json::array({Item("treasureKey", 1)})),
                                     Tier("100-100", Json::array({Item("treasureTickHero", 1)})),
                                     Tier("200-200", Json::array({Item("treasureTickLegend", 1)}))});
    pre["cost"] = {{"1", {{"item", "coin"}, {"num", 1000}, {"type", "Currencys"}}}};
    Json second = {{"beginTime", secondBegin}, {"endTime", secondBegin + 50 * m}, {"condition", 30}};
    second["matchAward"] = Json::array({Tier("1-1", Json::array({Item("key", 20), Item("coin", 20000)})),
                                        Tier("2-3", Json::array({Item("key", 10), Item("coin", 8000)})),
                                        Tier("4-10", Json::array({Item("coin", 5000)}))});
    Json final = {
        {"beginTime", finalBegin}, {"endTime", finalBegin + 30 * m}, {"condition", 3}, {"circleNum", 5}};
    final["matchAward"] = Json::array(
        {Tier("1-1", Json::array({Item("treasureTickLegend", 3), Item("key", 30), Item("coin", 50000)})),
         Tier("2-2", Json::array({Item("treasureTickLegend", 2), Item("key", 20)})),
         Tier("3-3", Json::array({Item("treasureTickLegend", 1)}))});
    // Running 0 gives rank 0 and key 11, running 1 gives rank 2 and key 20. Stages 2 and 3 share
    // rank 2 and key 32 and differ only in detail 3, which is 1 once all has ended.
    const int rank = running >= 1 ? 2 : 0;
    const int key = running == 0 ? 11 : running == 1 ? 20 : 32;
    Json config = {{"id", 20261230}, {"rankConfig", Json::array({pre, second, final})}};
    config["userInfo"] = {
        {"states", 0}, {"detail", {{"1", 40}, {"2", rank}, {"3", running == 3 ? 1 : 0}}}, {"matchKey", key}};
    return {{"code", 0}, {"data", {{"limitFunction", 0}, {"matchConfig", std::move(config)}}}};
}

}  // namespace

// Cuts at the first dot, so RealPVPLeagueMatch.Fame gives RealPVPLeagueMatch. The result holds no
// dot and maps to itself, which ends the recursion in OpenByName.
std::string LayoutOf(const std::string& name) {
    if (!IsLeague(name)) return name;
    const std::size_t dot = name.find('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

void Prepare(const std::string& name) {
    if (!IsLeague(name)) return;
    int running = 0;
    // A later match overwrites an earlier one, so .Ended on the final's own screen gives 3, not 2.
    // A name with no stage in it, such as RealPVPLeagueMatch.Prizes, stays at 0, the preliminary.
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
    // Indexed by running: 10:00, 20:20 and 21:07 fall inside the three stages of Sample, and 22:00
    // after the final's end at 21:30. A change to that schedule has to move these too.
    constexpr int64_t kNow[] = {10 * 3600, 20 * 3600 + 20 * 60, 21 * 3600 + 7 * 60, 22 * 3600};
    ServerTimeManager::pinnedForTests = kSampleDay + kNow[running];
    reply.jsonData = Sample(running, kSampleDay);
    std::string error;
    m.ReadConfigReply(reply, error);
    // The first tier is taken already; the second waits to be claimed.
    PlayerInfo::Instance().Pvp().leagueMatch1GotAward()[0] = 1;
    PlayerInfo::Instance().Pvp().leaguieMatch1Times(1);
    Json ticker = {{"data",
                    {{"broadCast", Json::array({"疾风少年##铁轨飞人##滑板达人", "金币猎手##夜跑者##追风",
                                                "小火车##疾风少年##金币猎手", "追风##小火车##夜跑者"})}}}};
    m.ReadBroadCast(ticker);
    // The second stage's ranking: twelve racers, the player eighth.
    Json list = Json::array();
    const char* const names[] = {"疾风少年", "铁轨飞人", "滑板达人", "金币猎手", "夜跑者", "追风",
                                 "小火车",   "我",       "闪电侠",   "风之子",   "极速",   "跑酷王"};
    // Row 7 is the player and must agree with the summary passed to ReadRank: its rank is 7 + 1 =
    // 8 and its score 300 - 20 * 7 = 160. The nick at index 7 has to stay the player's as well.
    for (int i = 0; i < 12; ++i)
        list.push_back({{"userid", i == 7 ? PlayerInfo::Instance().corvalaUserId() : "p" + std::to_string(i)},
                        {"nick", names[i]},
                        {"rank", i + 1},
                        {"score", 300 - 20 * i},
                        {"Character", std::to_string(i % 5)},
                        {"Hoverboard", "0"},
                        {"SuperVIP", i == 0 ? 1 : 0}});
    m.ReadRank(
        {{"data", {{"currank", 8}, {"curscore", 160}, {"ranklist", list}, {"beforerank", Json::array()}}}},
        20, 0);
    m.RememberRankRequest(20, true);
    if (running == 3) {
        // The final's ranking for the hall of fame: the same racers, the player first.
        std::swap(list[0]["userid"], list[7]["userid"]);
        // Only id and nick change places; rank and score stay with their rows, so the player takes
        // over rank 1 and 300 points. The first ReadRank was given a copy of the list and is not
        // affected.
        std::swap(list[0]["nick"], list[7]["nick"]);
        m.ReadRank({{"data", {{"currank", 1}, {"ranklist", list}, {"beforerank", Json::array()}}}}, 3, 0);
        m.RememberRankRequest(3, true);
    }
    m.phoneNumForSubmit = "13800138000";
    m.nameForSubmit = "李明";
    m.addressForSubmit = "北京市海淀区中关村大街1号";
    LeagueMatchNewsUI::nType = running == 3 ? 2 : 0;
}

void Finish(const std::string& name) {
    if (name == "RealPVPLeagueFinalMatch.Room" || name == "RealPVPLeagueFinalMatch.Words") {
        // The round's room has come: two finalists beside the player, one of them saying a word.
        const std::string& self = PlayerInfo::Instance().corvalaUserId();
        RealPVPManager::Instance().SetPvpMatchPlayersData(
            Json::array(
                {{{"uid", self}, {"nick", "我"}},
                 {{"uid", "p1"}, {"nick", "疾风少年"}, {"role", "3"}, {"skids", "0"}, {"theme", "0"}},
                 {{"uid", "p2"}, {"nick", "铁轨飞人"}, {"role", "5"}, {"skids", "0"}, {"theme", "0"}}}),
            "final1", "p1", NetDirectorTypes::tLeagueType::League);
        // Sent after the players are set, since its uid p2 names one of them.
        HChatData chat;
        chat.uid = "p2";
        chat.chatType = RealPVPChatType::FreeWord;
        chat.content = "加油！";
        HRealPVPRoomManager::instance().onRoomChat(chat);
        // The chat bar's word picker open over the room.
        if (name == "RealPVPLeagueFinalMatch.Words")
            if (UIScreen* s = UIScreenController::GetScreenFromCache(LeagueMatchMgr::FINAL_SCREEN))
                if (auto* lobby = s->node().get<RealPVPLeagueFinalMatchScreen>(); lobby && lobby->chatBar())
                    lobby->chatBar()->OnClickWordBtn();
        return;
    }
    // The cast gives null both when the hub is not in the cache and when the cached screen is of
    // another class.
    auto* hub =
        dynamic_cast<LeagueMatchMainUI*>(UIScreenController::GetScreenFromCache("RealPVPLeagueMatch"));
    if (!hub) return;
    if (name == "RealPVPLeagueMatch.Fame") hub->ClickHallOfFame();
    if (name == "RealPVPLeagueMatch.Prizes") hub->OnClickRule_3();
}

}  // namespace leaguepreview
