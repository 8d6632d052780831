#pragma once
// The trophy-duel manager as far as the run needs it: the current match record, the heartbeat
// interval and the event raised after each heartbeat reply. Matching, seasons and rewards come with
// the duel subsystem; the housekeeper's start-up call is recorded until then.
//
// A process-wide singleton on the main thread; the record lives as long as the process.
#include <algorithm>
#include <string>

#include "debug/StandInTrace.h"
#include "engine/core/Event.h"
#include "pvp/duel/MatchPlayerData.h"

class PVPManager {
  public:
    // Seconds between two heartbeats.
    static constexpr int HeartIntervalTime = 5;

    static PVPManager& Instance() {
        static PVPManager m;
        return m;
    }
    void DlogRankInfo() { StandInTrace::Record("PVPManager.DlogRankInfo"); }

    // Takes a heartbeat reply: on code 0 refills the match record first. Then raises
    // eventHeartbeatCallback with the reply's code, or -1 when the request failed (transportOk false)
    // or the text is not a readable reply; never throws.
    void OnHeartbeatReply(bool transportOk, const std::string& text);

    // Raised after each heartbeat reply with 0 (success), the server's code, or -1.
    eng::Event<int> eventHeartbeatCallback;
    MatchPlayerData MatchPlayer;
    // The season level of a number of cups and a rank; Rank counts from 1. Until the seasons land the
    // level rises one rank per 500 cups, up to 6.
    struct PvpLevel {
        int Rank = 1;
    };
    static PvpLevel GetPvpLevelFromCup(int cups, int /*rank*/) {
        return {cups <= 0 ? 1 : std::min(6, cups / 500 + 1)};
    }
    // My cups and rank before and after the duel, as the last reply gave them.
    struct RankData {
        int oldCup = 0, oldRank = 0, cup = 0, rank = 0;
    } MyPlayerData;
    // The running season, sent as "actId".
    std::string seasonId;
};
