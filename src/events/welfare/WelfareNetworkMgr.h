#pragma once
// Stand-in for the welfare server state until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class WelfareNetworkMgr {
  public:
    static WelfareNetworkMgr& Instance() {
        static WelfareNetworkMgr m;
        return m;
    }
    void OnStart() { StandInTrace::Record("WelfareNetworkMgr.OnStart"); }
};
