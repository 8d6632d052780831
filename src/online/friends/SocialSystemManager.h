#pragma once
// Stand-in for the own friend system's manager until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class SocialSystemManager {
  public:
    static SocialSystemManager& Instance() {
        static SocialSystemManager m;
        return m;
    }
    void GetActivityF() { StandInTrace::Record("SocialSystemManager.GetActivityF"); }
};
