#pragma once
#include <set>

#include "meta/catalogue/Rovurirediz.h"

// The weekly hunt as far as the profile reads it.
class WeeklyHuntManager {
  public:
    static inline std::set<Rovurirediz::BoardType> awardedThisPeriod;
    // A hunt period is active and its prize is that board.
    static bool IsBoardAwardedInCurrentPeriod(Rovurirediz::BoardType b) {
        return awardedThisPeriod.contains(b);
    }
};
