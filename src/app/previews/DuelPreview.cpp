#include "app/previews/DuelPreview.h"

#include <set>

#include "app/GameTypes.h"
#include "data/settings/OnlineSettings.h"
#include "data/settings/SampleReplies.h"
#include "data/store/Globals.h"
#include "engine/net/Reach.h"
#include "meta/profile/PlayerInfo.h"
#include "online/social/client/GenericNetworkManager.h"
#include "pvp/duel/PVPHistoryPopup.h"
#include "pvp/duel/PVPManager.h"
#include "pvp/duel/PVPMatchPopUp2.h"
#include "pvp/duel/PVPResultScreen.h"
#include "pvp/duel/PVPSeasonScreens.h"
#include "run/control/Game.h"
#include "ui/framework/UIScreenController.h"

namespace duelpreview {

namespace {

// A duel just played against 金币猎手: the match record as the last heartbeat left it, and the result
// screen's inputs for a win from 精英Ⅱ with one of its three cups.
void SeedDuel(const std::string& name) {
    PVPManager& m = PVPManager::Instance();
    const bool otherEnded = name != "PVPWaitSettleScreen";
    m.LoadMatchPlayerData(SampleReplies::Get("Duel", "match", {{"otherEnded", otherEnded ? 1 : 0}}));
    m.MyPlayerData.AmountOfCups = 17;
    m.MyPlayerData.PreTrophy = 40;
    m.MyPlayerData.PreRank = 12;
    m.MyPlayerData.RewardType = PVPRewardData::RewardType::Epic;
    PVPResultScreen2::SetInputs(m.MatchPlayer);
    PVPRankUpPopup::NewRank = &PVPManager::GetPvpLevelFromCup(24, 0);
}

}  // namespace

bool Is(const std::string& name) {
    static const std::set<std::string> names{
        "PVPEntry",          "PVPHistoryPopup",       "PVPMatchPopUp2",  "PVPWaitSettleScreen",
        "PVPResultScreen2",  "PVPSeasonResultScreen", "PVPRankUpScreen", "PVPAwardPopup",
        "PVPHeadAwardPopup", "PVPMatchPopUp"};
    return names.count(name) > 0;
}

void Prepare(const std::string& name) {
    // The tip a player meets before the duel opens: two of the three runs it asks for still to play.
    if (name == "TryPvpTipPopup") {
        OnlineSettings::SetForTests({{"PvpPlayGamesLimit", "3"}});
        PlayerInfo::Instance().playGames(1);
        return;
    }
    if (!Is(name)) return;
    PlayerInfo& profile = PlayerInfo::Instance();
    profile.playerNickName(SampleReplies::Pick("跑酷小王", "Parkour Kid"));
    profile.corvalaUserId("20251230");
    Globals::BaseUrlOverride = "http://127.0.0.1:9";
    if (net::ReachPolicy::current() == net::Reach::Nowhere) net::ReachPolicy::set(net::Reach::LoopbackOnly);
    PVPManager& m = PVPManager::Instance();
    GenericNetworkManager::NetworkResult reply;
    reply.resultCode = 0;
    reply.contentCode = 0;
    reply.jsonData = SampleReplies::Get("Duel", "rankList");
    m.OnGetRankListCallback(reply, true, {});
    reply.jsonData = SampleReplies::Get("Duel", "records");
    m.OnGetRecordListCallback(reply);
    if (name != "PVPEntry" && name != "PVPHistoryPopup") SeedDuel(name);
}

void Finish(const std::string& name) {
    // The run starts once the run controller stands at the menu, as the match popup would start it.
    if (name == "IngameUI.Duel") {
        PVPMatchPopUp2::StartPvp();
        PVPManager::Instance().MatchPlayer.Other.Score = 21000;
    }
    // A normal run with the next player to beat sliding in.
    if (name == "IngameUI.Rival")
        if (Game* game = Game::Instance()) {
            game->StartNewRun(GameType::Normal);
            UIScreenController::PushScreen("IngameUI");
        }
    // The match popup's own search goes to the closed port: the preview stops it and shows the pairing.
    if (name == "PVPMatchPopUp2")
        if (auto* popup = dynamic_cast<PVPMatchPopUp2*>(UIScreenController::GetScreenFromCache(name))) {
            popup->stopRoutines("MatchTask");
            popup->ShowMatched();
        }
    // The older name of the match popup shows the search itself, still waiting for an opponent.
    if (name == "PVPMatchPopUp")
        if (auto* popup = dynamic_cast<PVPMatchPopUp2*>(UIScreenController::GetScreenFromCache(name)))
            popup->stopRoutines("MatchTask");
    // The history popup rebuilds its rows only from a reply; the preview's request fails, so the rows
    // are built from what was taken in.
    if (name != "PVPHistoryPopup") return;
    if (auto* popup = dynamic_cast<PVPHistoryPopup*>(UIScreenController::GetScreenFromCache(name)))
        popup->AddListOfRealRank();
}

}  // namespace duelpreview
