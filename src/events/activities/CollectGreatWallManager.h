#pragma once
#include "debug/StandInTrace.h"
#include "meta/catalogue/Characters.h"

// The Great Wall activity as far as the profile reads it: whether it swapped the runner's character.
class CollectGreatWallManager {
  public:
    static CollectGreatWallManager& Instance() {
        static CollectGreatWallManager m;
        return m;
    }
    bool IsChangeCharacterOn = false;
    bool IsLongMarchActivity = false;
    // The activity's data was received since the application started.
    bool IsNetworkConnected = false;
    int collectedNum = 0;
    void AddCollectNum(int num, bool /*needOpenReward*/) { collectedNum += num; }
    Characters::CharacterType currentCharacter = Characters::CharacterType::slick;
    static void StartNewRun() { StandInTrace::Record("CollectGreatWallManager.StartNewRun"); }
};
