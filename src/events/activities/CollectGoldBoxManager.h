#pragma once
#include <cstdint>
#include "debug/StandInTrace.h"

// The gold-box manager as far as the profile and the housekeeper use it.
class CollectGoldBoxManager {
  public:
    static CollectGoldBoxManager& Instance() {
        static CollectGoldBoxManager m;
        return m;
    }
    // Whole seconds; 0 before the first reply.
    std::int64_t ServerTime = 0;
    // Set at resume: the page asks the server again when next shown.
    bool IsNeedRefresh = false;
    // Gold boxes collected locally, and the count the server reports.
    int collectNum = 0;
    int GoldBoxNumFromServer = 0;
    int GetCollectNum() const { return collectNum; }
    static void StartNewRun() { StandInTrace::Record("CollectGoldBoxManager.StartNewRun"); }
};
