#pragma once
// Stand-in for the own friend system's manager until its subsystem lands: the calls the housekeeper makes are
// recorded.
#include "debug/StandInTrace.h"
#include "engine/core/Event.h"

class SocialSystemManager {
  public:
    static SocialSystemManager& Instance() {
        static SocialSystemManager m;
        return m;
    }
    void GetActivityF() { StandInTrace::Record("SocialSystemManager.GetActivityF"); }
    // The number of fellows in the own friend list, and the event raised when the list changed.
    int fellowAmount = 0;
    eng::Event<> mListChange;
};
