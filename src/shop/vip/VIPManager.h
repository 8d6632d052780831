#pragma once
// Stand-in for the VIP cards until they land: the profile's score multiplier reads them, and the
// housekeeper's start-up call is recorded.
#include "debug/StandInTrace.h"

struct VIPRewardData {
    int ScoreMultiplier = 0;
};
struct VIP {
    VIPRewardData RewardData;
};
class VIPManager {
  public:
    static VIPManager& Instance() {
        static VIPManager m;
        return m;
    }
    VIP NewDiamond2;
    void AddEventWhenGameStarts() { StandInTrace::Record("VIPManager.AddEventWhenGameStarts"); }
};
