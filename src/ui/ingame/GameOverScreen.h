#pragma once
// Stand-in for the game-over side of the screens until they land: the calls a finished run makes are
// recorded in order ("UIScreenController.SetBackground:true", "UIScreenController.GameOverTriggered").
#include <string>

#include "debug/StandInTrace.h"

class GameOverScreen {
  public:
    static void SetBackground(bool on) {
        StandInTrace::Record(std::string("UIScreenController.SetBackground:") + (on ? "true" : "false"));
    }
    // Records the run and shows the game-over screen unless it is on top already.
    static void GameOverTriggered() {
        ++gameOvers;
        StandInTrace::Record("UIScreenController.GameOverTriggered");
    }
    static inline int gameOvers = 0;
};
