#pragma once
// One step of an activity's prize ladder: the collected items that reach it and what it pays.
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollect.h"

struct ActivityPrize {
    int _ModelsNum = 0;
    int _rewardKeysNum = 0;
    // 1 normal mystery box, 2 super box, any other value none.
    int _rewardBoxType = 0;
    int _rewardBoxNum = 0;
    bool hasFinished = false;
    // Marks the step reached when the running activity count equals the step's count exactly: the
    // pickups call it on every item, so a larger count was already seen at the step.
    void CalculateIfFinish() {
        if (PlayerInfo::Instance().Collect().curActivityItemNum() == _ModelsNum) hasFinished = true;
    }
};
