#include "pvp/net/PVPModuleMgr.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/net/race/RaceProtocol.h"

void PVPModuleMgr::SendPVPLogicalOperation(LogicalOperationType op, const std::string& param1,
                                           const std::string& param2) {
    events_.push_back(RoomEvent{kLogicalOperationCmd, op, param1, param2});
    NetDirector::PostPvpRoomEvent(RaceProtocol::LogicalOperation(op, param1, param2), rt::RpcTarget::Others);
}

void PVPModuleMgr::OnGameEndCallBack(int playerID, double endTime, double postMsgTime,
                                     const std::string& userId) {
    const double raceTime = postMsgTime - NetDirector::GameStartTime - NetDirector::GameReadyTime();
    eng::Log::info("OnGameEndCallBack playerID:" + std::to_string(playerID) +
                   " endTime:" + std::to_string(endTime) + " userId:" + userId +
                   " time:" + std::to_string(eng::Time::time()) + " raceTime:" + std::to_string(raceTime));
    if (!ExistRankItem(playerID)) {
        PVPRankItem item;
        item.id = playerID;
        item.time = static_cast<float>(raceTime);
        item.uID = userId;
        item.isFinsh = true;
        item.rankIndex = static_cast<int>(_ranks.size()) + 1;
        _ranks.push_back(std::move(item));
    }
    if (!isEnterEndGameStage) {
        isEnterEndGameStage = true;
        enterEndGameTime = endTime;
        StandInTrace::Record("IngameScreen_RealPVP.StartGameOverCountdown:" +
                             std::to_string(NetDirector::SubNextNetTime(endTime)));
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
    for (std::size_t i = 0; i < _ranks.size(); ++i)
        if (_ranks[i].id == playerID) return static_cast<int>(i);
    return -1;
}

PVPModuleMgr::PVPRankItem PVPModuleMgr::GetGameEndRankItem(int playerID) {
    const int i = GetGameEndRankIndex(playerID);
    return i >= 0 ? _ranks[static_cast<std::size_t>(i)] : PVPRankItem{};
}

int PVPModuleMgr::GetRankIndex(const std::string& uid) {
    for (std::size_t i = 0; i < _ranks.size(); ++i)
        if (_ranks[i].uID == uid) return static_cast<int>(i);
    return -1;
}

PVPModuleMgr::PVPRankItem PVPModuleMgr::GetRank(const std::string& uid) {
    const int i = GetRankIndex(uid);
    return i >= 0 ? _ranks[static_cast<std::size_t>(i)] : PVPRankItem{};
}
