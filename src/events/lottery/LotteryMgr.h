#pragma once
// Stand-in for the treasure-hunt lottery until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class LotteryMgr {
  public:
    static LotteryMgr& Instance() {
        static LotteryMgr m;
        return m;
    }
    void LoadData() { StandInTrace::Record("LotteryMgr.LoadData"); }
};
