#pragma once
// The league-match manager as far as the front screen needs it: the league stage configuration,
// loaded once from "/photon/getMatchConfig", and whether the league entry wants a red dot. The league
// screens come with the rooms subsystem; its screen entry is recorded until then.
#include <array>
#include <functional>
#include <vector>

#include "online/social/client/GenericNetworkManager.h"

#include "debug/StandInTrace.h"

class LeagueMatchMgr {
  public:
    static constexpr const char* MATCH_CONFIG_URL = "/photon/getMatchConfig";
    static constexpr const char* SETTLE_URL = "/photon/settleMatchHeart";

    static LeagueMatchMgr& Instance() {
        static LeagueMatchMgr m;
        return m;
    }
    void GoToLeagueMatchMainScreen() { StandInTrace::Record("LeagueMatchMgr.GoToLeagueMatchMainScreen"); }
    // Loads the configuration once; callbacks wait for the answer and run after a readable one. When
    // it is already loaded and the type is 1, the callback runs at once. A failed load may be retried
    // by a later call.
    static void GetMatchConfig(int type, std::function<void()> callback);
    // A later stage has begun, the player qualified in the stage before and the prize is not claimed.
    static bool IsNeedRedTip() { return Instance().needRedTip_; }
    static bool HasConfig() { return Instance().loaded_; }
    static bool IsLoading() { return Instance().loading_; }
    // The league's settlement request of the current room: "roomId", checked with the user id.
    GenericNetworkManager::NetworkRequest RealPVPnetword() const;
    // Stage times 10 plus round; the settlement's league state; the stage scores.
    int matchKey = 0;
    int states = 0;
    std::array<int, 3> matchScore{};

    void ResetForTests() {
        matchKey = states = 0;
        matchScore = {};
        loaded_ = loading_ = needRedTip_ = false;
        waiting_.clear();
    }

  private:
    bool loaded_ = false;
    bool loading_ = false;
    bool needRedTip_ = false;
    std::vector<std::function<void()>> waiting_;
};
