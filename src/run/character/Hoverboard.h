#pragma once
// The run's hoverboard power-up as far as the profile reads it.
#include "meta/catalogue/Rovurirediz.h"

class Hoverboard {
  public:
    static Hoverboard& Instance() {
        static Hoverboard h;
        return h;
    }
    bool IsARewardFromMysteryPowerup = false;
    Rovurirediz::BoardType activeBoard = Rovurirediz::BoardType::normal;
    Rovurirediz::BoardType GetCurrentActiveHoverboard() const { return activeBoard; }
};
