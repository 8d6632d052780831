#pragma once
// Stand-in for the VIP cards until they land: the profile's score multiplier reads them, and the
// housekeeper's start-up call is recorded. The run controller switches the super-VIP perks through
// it; the perks themselves (the endless double jump, the high jump with its long coin magnet) are
// the runner's, so until those land the stand-in keeps whether each is on and records each switch.
#include <string>

#include "debug/StandInTrace.h"

struct VIPRewardData {
    int ScoreMultiplier = 0;
    // Free revives per day the card gives.
    int FreeReviveTimes = 0;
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
    VIP Diamond, NewDiamond, NewDiamond2;
    void AddEventWhenGameStarts() { StandInTrace::Record("VIPManager.AddEventWhenGameStarts"); }

    // First super-VIP tier: the double jump without its timer or ending.
    void SuperVIPSkill(bool open) {
        doubleJumpPerkOn = open;
        StandInTrace::Record(std::string("VIPManager.SuperVIPSkill(") + (open ? "true" : "false") + ")");
    }
    // Second tier: the runner jumps higher and the super sneakers pull coins from afar.
    void SuperVIPSkill2(bool open) {
        highJumpPerkOn = open;
        StandInTrace::Record(std::string("VIPManager.SuperVIPSkill2(") + (open ? "true" : "false") + ")");
    }
    bool doubleJumpPerkOn = false;
    bool highJumpPerkOn = false;
};
