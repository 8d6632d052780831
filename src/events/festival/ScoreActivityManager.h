#pragma once
// The score-goal activity as far as the in-run HUD and the game-over screen read it until its
// subsystem lands: its goals in order, the score stored so far and whether its top goal is reached.
#include <vector>

#include "engine/platform/Prefs.h"

class ScoreActivityManager {
  public:
    struct ScoreItem {
        int itemId = 0;
        int scoreRequired = 0;
    };
    static ScoreActivityManager& Instance() {
        static ScoreActivityManager m;
        return m;
    }
    bool HasActivityData = false;
    bool IsActivityActive = false;
    // 1 counts the coins collected under the magnet; any other id counts score.
    int activityId = 0;
    int CurrentScore = 0;
    std::vector<ScoreItem> ListScoreItem;
    // The charge-goal activity: its data arrived, and an award can be collected.
    bool HasChargeActivityData = false;
    bool CanCollectChargeActivityAward = false;
    // What a charge counts toward the charge goal: 0 coins bought, 1 keys bought.
    int ChargeType = 0;
    // The charge activity's green info was seen (the preference "ScoreActivityGreenInfo").
    static bool HasShownGreenInfo() { return eng::Prefs::getInt("ScoreActivityGreenInfo", 0) == 1; }
    static void HasShownGreenInfo(bool v) { eng::Prefs::setInt("ScoreActivityGreenInfo", v ? 1 : 0); }
    bool HasReachedTopScore() const {
        return !ListScoreItem.empty() && CurrentScore >= ListScoreItem.back().scoreRequired;
    }
    void ResetForTests() { *this = ScoreActivityManager{}; }
};
