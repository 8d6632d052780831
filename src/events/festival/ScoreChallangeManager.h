#pragma once
#include "debug/StandInTrace.h"
// The score challenge as far as the profile needs it: the awards already received.
#include <map>

class ScoreChallangeManager {
  public:
    static ScoreChallangeManager& Instance() {
        static ScoreChallangeManager instance;
        return instance;
    }
    std::map<int, bool> receiveAwardDict;
    // The score this run aims at; -1 for none.
    static inline int IdInGame = -1;
    // The aimed score was reached in this run.
    static inline bool ReachScore = false;
    static void StartNewRun() { StandInTrace::Record("ScoreChallangeManager.StartNewRun"); }
};
