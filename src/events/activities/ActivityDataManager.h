#pragma once
// Stand-in for the activity list until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class ActivityDataManager {
  public:
    static ActivityDataManager& instance() {
        static ActivityDataManager m;
        return m;
    }
    void Init() { StandInTrace::Record("ActivityDataManager.Init"); }
    static inline double LastSubmitTime = 0;
};
