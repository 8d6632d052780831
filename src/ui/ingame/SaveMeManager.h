#pragma once
// Stand-in for the revive book-keeping until the in-run screens land.
#include "debug/StandInTrace.h"

class SaveMeManager {
  public:
    static inline bool hasRevivedThisRound = false;
    static inline bool IS_PURCHASE_MADE_FROM_INGAME = false;
    static inline bool IS_PURCHASE_RUNNING_INGAME = false;
    static void Reset5Revive() { StandInTrace::Record("SaveMeManager.Reset5Revive"); }
};
