#pragma once
// Stand-in for the league-match manager until the rooms subsystem lands: calls are recorded.
#include "debug/StandInTrace.h"

class LeagueMatchMgr {
  public:
    static LeagueMatchMgr& Instance() {
        static LeagueMatchMgr m;
        return m;
    }
    void GoToLeagueMatchMainScreen() { StandInTrace::Record("LeagueMatchMgr.GoToLeagueMatchMainScreen"); }
};
