#pragma once
// The hoverboard's run-level switches until the movement power-ups land.
#include "debug/StandInTrace.h"
#include "meta/catalogue/Rovurirediz.h"

class Hoverboard {
  public:
    static void HardReset() { StandInTrace::Record("Hoverboard.HardReset"); }
    static void CheckCurrentHoverboardLoaded() {
        StandInTrace::Record("Hoverboard.CheckCurrentHoverboardLoaded");
    }
    static inline bool activeWithJumperBoard = false;
    static inline float particleWaitDelay = 0.0f;
    // The running board came from the mystery power-up, and the board that runs now.
    static inline bool IsARewardFromMysteryPowerup = false;
    static inline Rovurirediz::BoardType activeBoard = Rovurirediz::BoardType::normal;
    static Rovurirediz::BoardType GetCurrentActiveHoverboard() { return activeBoard; }
};
