#pragma once
// Stand-in for the server-time keeper until its subsystem lands: the calls the housekeeper makes are
// recorded.
#include "debug/StandInTrace.h"

class ServerTimeManager {
  public:
    static ServerTimeManager& instance() {
        static ServerTimeManager m;
        return m;
    }
    void Init() { StandInTrace::Record("ServerTimeManager.Init"); }
    // The server time in whole seconds, as last learnt (tests set it).
    long long ServerTime = 0;
};
