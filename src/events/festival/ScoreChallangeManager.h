#pragma once
// The score challenge as far as the run and its screens use it: the record of grades, the grade the
// run aims at, and the report of a reached grade ("/game/updateActScoreData" through the signed
// game-server client), made by the pause screens and the game-over screen.
//
// Grades in the record: absent unreached, false reached and reported, true claimed. Main thread only.
#include <map>
#include <optional>

#include "debug/StandInTrace.h"

class ScoreChallangeManager {
  public:
    static ScoreChallangeManager& Instance() {
        static ScoreChallangeManager instance;
        return instance;
    }
    std::map<int, bool> receiveAwardDict;
    // A score-challenge entry runs now (set with the activity list) and its activity id.
    static inline bool HasActivity = false;
    static inline std::optional<int> ActId;
    // The score this run aims at; -1 for none.
    static inline int IdInGame = -1;
    // The aimed score was reached in this run.
    static inline bool ReachScore = false;
    static void StartNewRun() { StandInTrace::Record("ScoreChallangeManager.StartNewRun"); }
    // Reports the run's reached grade unless it is in the record already. Accepted: the grade is
    // recorded as reached (not claimed) and the profile saved. Refused or unanswered: the error banner,
    // the record unchanged, and a later call in the run sends again.
    static void SubmitData();
};
