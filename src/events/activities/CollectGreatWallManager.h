#pragma once
#include "debug/StandInTrace.h"
#include "engine/platform/Prefs.h"
#include "events/activities/SpecificActivity.h"
#include "meta/catalogue/Characters.h"

// The Great Wall collect ranking as far as the profile and the run's screens read it: whether it swapped
// the runner's character, the run's count (the value kept under "GREATWALL_NUM_KEY") and the part of it
// already uploaded.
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
    int GetCollectNum() const { return collectedNum; }
    void ResetCollectNum() { collectedNum = 0; }
    int GrandTotalUploadScore = 0;
    // The tier keys waiting to be celebrated.
    int rewardAmount = 0;
    // A prize of the activity waits for the player's contact (cleared once the contact was sent).
    bool HasReward = false;
    // The first running activity is an unfinished Great Wall ranking, not showing its prize, that
    // counts score (activity id 6) or coins (activity id 5).
    static bool IsScoreCollect() { return FirstRanking(6); }
    static bool IsCoinCollect() { return FirstRanking(5); }
    void GameOverHandle() { StandInTrace::Record("CollectGreatWallManager.GameOverHandle"); }
    Characters::CharacterType currentCharacter = Characters::CharacterType::slick;
    static bool FirstRanking(int activityId) {
        const auto& list = SpecificActivity::listActivitySystem;
        if (SpecificActivity::Instance().IsActivityFinished || list.empty()) return false;
        const SpecificActivitySystem& first = list.front();
        return first.sortId == 5 && first.activityId == activityId && !first.bshowGetPrize;
    }
    // The game id of the ranking last seen (the preference "GREATWALL_GAME_ID").
    static int LastId() { return eng::Prefs::getInt("GREATWALL_GAME_ID", 0); }
    static void LastId(int id) { eng::Prefs::setInt("GREATWALL_GAME_ID", id); }
    static void StartNewRun() { StandInTrace::Record("CollectGreatWallManager.StartNewRun"); }
};
