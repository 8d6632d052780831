#pragma once
// The weekly top-run tournament as far as the pause screen needs it until its subsystem lands: the
// week's end, the reward thresholds (highest first) and the player's best score of the week. The
// housekeeper's start-up call is recorded.
#include <cstdint>
#include <vector>

#include "debug/StandInTrace.h"

class Tournament {
  public:
    static Tournament& Instance() {
        static Tournament m;
        return m;
    }
    void Init() { StandInTrace::Record("Tournament.Init"); }
    // UTC milliseconds of the week's end; 0 until the server told it.
    int64_t endTimeUtcMs = 0;
    std::vector<int> bestScores{500000, 250000, 100000, 10000, 0};
    int scoreOfThisWeek = 0;
    // The player's place last week (1 diamond, 2 gold, 3 silver, 4 bronze); 0 when unranked.
    int rankOfLastWeek = 0;
    // Last week's reward waits to be collected.
    bool HasReward = false;
    // The week whose reward was collected last; it only ever rises.
    int LastTimeCollectedReward() const { return lastTimeCollectedReward_; }
    void LastTimeCollectedReward(int week) {
        if (week > lastTimeCollectedReward_) lastTimeCollectedReward_ = week;
    }

  private:
    int lastTimeCollectedReward_ = 0;
};
