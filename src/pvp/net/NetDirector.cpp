/*
 * Appends outgoing messages to two in-memory lists and walks a run through the phases of a
 * real-time race. OnWaitForPlayers opens the gate that the posting methods test,
 * OnBattleSynchronised starts the race, and OnConnectionLost or Reset closes the gate again. The
 * lists outlive a lost connection and are emptied by Reset.
 */
#include "pvp/net/NetDirector.h"

#include "debug/StandInTrace.h"
#include "run/control/Game.h"
#include "run/control/PvpDirector.h"
#include "ui/framework/UIScreenController.h"

int NetDirector::PlayerIndexAtList(int playerId) {
    for (std::size_t i = 0; i < playerList.size(); ++i)
        if (playerList[i] == playerId) return static_cast<int>(i);
    return -1;
}

bool NetDirector::Rule_PostZ(const std::string& userId, float z) {
    if (!inRoom) return false;
    rules_.push_back(RuleMessage{RuleType::kCurZ, userId, z});
    return true;
}

bool NetDirector::Post_GetRankIdx(const std::string& userId) {
    if (!inRoom) return false;
    rules_.push_back(RuleMessage{RuleType::kRankIdx, userId, 0.0f});
    return true;
}

bool NetDirector::Post_GetPvpRank(const std::string& userId) {
    if (!inRoom) return false;
    rules_.push_back(RuleMessage{RuleType::kPvpRank, userId, 0.0f});
    return true;
}

bool NetDirector::PostRoom_EndGame(double delaySecond, int playerID, const std::string& uid) {
    if (!inRoom) return false;
    // With roomTime 40 and a delay of 10 the call carries endTime 50 and roomTime 40.
    calls_.push_back(RoomCall{"OnRoom_EndGame", playerID, roomTime + delaySecond, roomTime, uid});
    return true;
}

void NetDirector::OnWaitForPlayers() {
    inRoom = true;
    if (Game* game = Game::Instance()) game->StartNewRun(GameType::RealPVP);
}

void NetDirector::OnBattleSynchronised() {
    // The clock goes in before StartRun, so a start that reads the server time gets the room's.
    PvpDirector::serverTime = &NetDirector::ServerTime;
    if (PvpDirector* director = PvpDirector::Shared()) director->StartRun();
    if (Game* game = Game::Instance()) game->ChangeState(nullptr, Game::GameStateCoroutineType::ReadyRealPVP);
}

void NetDirector::OnConnectionLost() {
    // Read before the flag is cleared: a second loss in a row finds false here and queues no
    // second tip.
    const bool racing = inRoom;
    inRoom = false;
    Game* game = Game::Instance();
    if (!racing || game == nullptr || game->type_ != GameType::RealPVP || !game->IsInGame.Value()) return;
    UIScreenController::QueueSlideIn(SlideInType::TwoLineTip, "网络异常，\n请检查网络！");
    game->ChangeState(nullptr, Game::GameStateCoroutineType::RealPVPDisconnected);
}

void NetDirector::Reset() {
    PlayerID = 1;
    playerList = {1};
    inRoom = false;
    roomTime = 0.0;
    rules_.clear();
    calls_.clear();
}
