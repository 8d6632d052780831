#pragma once
// Stand-in for the game-over side of the screens until they land: the calls a finished run makes are
// recorded in order ("UIScreenController.SetBackground:true", "UIScreenController.GameOverTriggered",
// "GameOverScreen.Show"). Showing the screen does what the real screen's Show does for the run: the
// live-event collectibles placed on the track go back to their pools.
#include <string>

#include "debug/StandInTrace.h"

class GameOverScreen {
  public:
    static void SetBackground(bool on) {
        StandInTrace::Record(std::string("UIScreenController.SetBackground:") + (on ? "true" : "false"));
    }
    // Records the run and shows the game-over screen unless it is on top already.
    static void GameOverTriggered();
    static void Show();
    static inline int gameOvers = 0;
};
