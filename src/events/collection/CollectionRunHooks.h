#pragma once
// Stand-ins for the run-start hooks of the in-run collection activities until they land.
#include "debug/StandInTrace.h"

class RorizActivityManager {
  public:
    static inline bool IsActivityActive = false;
    static void StartNewRun() { StandInTrace::Record("RorizActivityManager.StartNewRun"); }
};
class CollectActivityManager {
  public:
    static void ClearCollectActivityFragmentNoSubmit() {
        StandInTrace::Record("CollectActivityManager.ClearCollectActivityFragmentNoSubmit");
    }
};
