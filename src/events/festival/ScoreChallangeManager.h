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
    static void StartNewRun() { StandInTrace::Record("ScoreChallangeManager.StartNewRun"); }
};
