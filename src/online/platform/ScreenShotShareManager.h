#pragma once
// The screenshot-share manager's start-up switch: share requests are taken only once the boot
// loading screen has closed and called Init. Stand-in until the sharing features land.
class ScreenShotShareManager {
  public:
    static void Init() { initialised = true; }
    static inline bool initialised = false;
};
