#pragma once
// The new-player funnel: whether this process started with a new player, whether the first game is
// still under way (screens log their funnel steps while it is), the first run's length and the first
// main-menu button pressed. Process state only, never saved.
#include <string>

class NewerGuideLogHelper {
  public:
    static inline bool FirstRunGame = false;

    static bool IsNewPlayer() { return m_isNewPlayer; }
    // Once, when the menus start: a player who has not done the tutorial is new.
    static void CheckIsNewPlayer();
    // Logs key "NewerGuide" with the step while the first game is under way.
    static void LogStep(const std::string& step);
    static void StartRun();
    static void EndRun();
    // Only the first press in the process is logged, and only for a new player.
    static void CheckFirstClick(const std::string& eventButton);
    static void ResetForTests();

  private:
    static inline bool m_isNewPlayer = false;
    static inline double m_runTime = 0.0;
    static inline bool m_firstClick = false;
};
