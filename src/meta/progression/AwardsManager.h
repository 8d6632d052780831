#pragma once
// Stand-in for the awards until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class AwardsManager {
  public:
    // The owned-characters statistic the awards read (the statistics counters are not in yet).
    static inline int ownCharacters = 0;
    static AwardsManager& Instance() {
        static AwardsManager m;
        return m;
    }
    void InitTrophies() { StandInTrace::Record("AwardsManager.InitTrophies"); }
};
