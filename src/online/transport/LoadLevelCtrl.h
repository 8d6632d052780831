#pragma once
// The boot loading screen's hand-over to the menus: the main menu waits until the real time since
// start-up reaches continueTime, which stays far in the future until loading has finished.
class LoadLevelCtrl {
  public:
    static inline double continueTime = 99999.0;
    // Loading is over: the menus may show.
    static void FinishLoading() { continueTime = 0.0; }
};
