#pragma once
// The monthly challenge ranking as far as the pause and game-over screens read it until its subsystem
// lands: whether the server was reached, the running activity, the reward window and the player's
// entry of the ranking. The housekeeper's start-up call is recorded.
#include "debug/StandInTrace.h"
#include "engine/core/Event.h"

class ChallengeManager {
  public:
    enum class CHALLENGE_ACTIVITY_STATE { ChanllengeActivity = 0, HighScoreActivity = 1, None = 2 };
    struct RankEntry {
        int Score = 0;
        int Rank = 0;
    };
    struct Leaderboard {
        // Places gained since the ranks were last read.
        int CurrentRise = 0;
        RankEntry Me;
    };

    static ChallengeManager& Instance() {
        static ChallengeManager m;
        return m;
    }
    void Init() { StandInTrace::Record("ChallengeManager.Init"); }

    // The ranking's last request reached the server (read by instance and by class).
    static inline bool IsNetworkConnected = false;
    // A reward waits to be collected.
    static inline bool hasReward = false;
    static bool HasReward() { return hasReward; }
    CHALLENGE_ACTIVITY_STATE ActivityState = CHALLENGE_ACTIVITY_STATE::None;
    bool EnteredRewardTime = false;
    // How the current announcement pops on the menu: 1 its prize popup once a day, 0 once per start,
    // any other value never.
    int announcementPopType = 0;
    Leaderboard ChallengeLeaderboard;
    // Raised when the activity state changes.
    eng::Event<> mCallBack;
    void LoadAllChallengeRank() { StandInTrace::Record("ChallengeManager.LoadAllChallengeRank"); }

    // Back to the state of a fresh process.
    void ResetForTests() {
        IsNetworkConnected = false;
        hasReward = false;
        ActivityState = CHALLENGE_ACTIVITY_STATE::None;
        EnteredRewardTime = false;
        announcementPopType = 0;
        ChallengeLeaderboard = {};
        mCallBack.clear();
    }
};
