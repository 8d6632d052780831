#pragma once
// Stand-in for the carrier payment channel until its subsystem lands: the calls the housekeeper makes are
// recorded.
#include "debug/StandInTrace.h"

class TheUniquePayManager {
  public:
    static void init() { StandInTrace::Record("TheUniquePayManager.init"); }
};
