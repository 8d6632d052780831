#pragma once
// Stand-in for the prize wheel until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class LuckyRollManager {
  public:
    static LuckyRollManager& Instance() {
        static LuckyRollManager m;
        return m;
    }
    void GetDrawActFreeStatus() { StandInTrace::Record("LuckyRollManager.GetDrawActFreeStatus"); }
    void CheckUpdateFromeServer() { StandInTrace::Record("LuckyRollManager.CheckUpdateFromeServer"); }
    // Whether the lucky-roll activity is running (stand-in state until the feature lands).
    bool isInProcess = false;
    bool IsInProcess() const { return isInProcess; }
};
