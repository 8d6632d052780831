#pragma once
// Stand-in for the trophy-duel manager until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class PVPManager {
  public:
    static PVPManager& Instance() {
        static PVPManager m;
        return m;
    }
    void DlogRankInfo() { StandInTrace::Record("PVPManager.DlogRankInfo"); }
};
