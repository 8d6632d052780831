#pragma once
// Stand-in for the challenge-ranking manager until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class ChallengeManager {
  public:
    static ChallengeManager& Instance() {
        static ChallengeManager m;
        return m;
    }
    void Init() { StandInTrace::Record("ChallengeManager.Init"); }
};
