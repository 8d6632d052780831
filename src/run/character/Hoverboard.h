#pragma once
// The hoverboard's run-level switches until the movement power-ups land.
#include "debug/StandInTrace.h"

class Hoverboard {
  public:
    static void HardReset() { StandInTrace::Record("Hoverboard.HardReset"); }
    static void CheckCurrentHoverboardLoaded() {
        StandInTrace::Record("Hoverboard.CheckCurrentHoverboardLoaded");
    }
    static inline bool activeWithJumperBoard = false;
    static inline float particleWaitDelay = 0.0f;
};
