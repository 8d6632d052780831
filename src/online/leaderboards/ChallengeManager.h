#pragma once
// Stand-in for the challenge-ranking manager until its subsystem lands: the calls the housekeeper makes are
// recorded.
#include "debug/StandInTrace.h"

class ChallengeManager {
  public:
    static ChallengeManager& Instance() {
        static ChallengeManager m;
        return m;
    }
    void Init() { StandInTrace::Record("ChallengeManager.Init"); }
    // The ranking's last request reached the server; a reward waits to be collected.
    static inline bool IsNetworkConnected = false;
    static inline bool hasReward = false;
    static bool HasReward() { return hasReward; }
};
