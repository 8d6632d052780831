#pragma once
// Stand-in for the VIP cards until they land: the profile's score multiplier and the die sequence's
// free revives read them, and the housekeeper's start-up call is recorded.
#include <string>
#include <vector>

#include "debug/StandInTrace.h"
#include "meta/catalogue/Characters.h"

struct VIPRewardData {
    int ScoreMultiplier = 0;
    // Free revives per day the card gives.
    int FreeReviveTimes = 0;
    // Characters the card unlocks.
    std::vector<Characters::CharacterType> ListUnlockCharacters;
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
};
