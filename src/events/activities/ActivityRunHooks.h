#pragma once
// Stand-ins for the run-start hooks of the collect-ranking activities until they land.
#include "debug/StandInTrace.h"

class CollectGreatWallManager {
  public:
    static void StartNewRun() { StandInTrace::Record("CollectGreatWallManager.StartNewRun"); }
};
class CollectGoldBoxManager {
  public:
    static void StartNewRun() { StandInTrace::Record("CollectGoldBoxManager.StartNewRun"); }
};
class ActivityDataManager {
  public:
    static inline double LastSubmitTime = 0;
};
