#pragma once
// Stand-in for the weekly top-run tournament until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class Tournament {
  public:
    static Tournament& Instance() {
        static Tournament m;
        return m;
    }
    void Init() { StandInTrace::Record("Tournament.Init"); }
};
