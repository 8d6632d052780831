#pragma once
// The score-goal activity as far as the in-run HUD and the game-over screen read it until its
// subsystem lands: its goals in order, the score stored so far and whether its top goal is reached.
#include <vector>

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
    bool HasReachedTopScore() const {
        return !ListScoreItem.empty() && CurrentScore >= ListScoreItem.back().scoreRequired;
    }
    void ResetForTests() { *this = ScoreActivityManager{}; }
};
