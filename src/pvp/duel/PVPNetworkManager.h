#pragma once
// The client of the game server's duel paths: ten signed form POSTs through the generic network
// client, each with its own fields and checksum order, whose replies go to the duel manager's
// handlers on the main thread in a later frame. Nothing is retried or queued here; the screens and the
// run decide when to ask again.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "online/social/client/GenericNetworkManager.h"

#include "pvp/duel/PVPPlayerData.h"

class PVPNetworkManager {
  public:
    static constexpr const char* Key_MatchValue = "matchValue";
    // Copied into every request: the generic client writes each reply text to its debug log.
    bool printResult = true;

    static PVPNetworkManager& Instance() {
        static PVPNetworkManager m;
        return m;
    }
    // "/pvp/randUser": the attempt's sequence number (1 first) with the local role, grade, cups,
    // avatar and board.
    void MatchPlayer(int matchSequence);
    void CancelMatch(std::function<void(bool)> callback);
    // "/pvp/heart" with the current match and the run's score plus its converted coins.
    void Heartbeat(bool isEnd);
    void Heartbeat(const std::string& pvpId, int score, bool isEnd);
    // "/pvp/rankList" from offset `start` with limit `end`; a first page replaces the ranking.
    void GetRankList(bool firstData, int start, int end, std::function<void(bool)> callback);
    void GetRecordList();
    void UpdateAward(std::function<void()> onSuccess, std::function<void()> onFailed);
    void CollectFirstWin();
    void CollectFinalPrize();
    void CollectFinalPrize(int cups, PVPRewardData::RewardType rewardType);
    void UpdatePoints(int points);
    void UpdateKeys(int keys);
    int SentCount() const { return sent_; }

  private:
    void Send(const char* path, net::FormFields form, std::vector<std::optional<std::string>> sums,
              GenericNetworkManager::APICallback handler);
    int sent_ = 0;
};
