#pragma once
// Stand-in for the revive book-keeping until the in-run screens land: the flags the run controller
// reads and the key cost of the next revive, which doubles with every paid revive of the run.
#include <algorithm>

#include "debug/StandInTrace.h"

class SaveMeManager {
  public:
    static inline bool hasRevivedThisRound = false;
    static inline bool IS_PURCHASE_MADE_FROM_INGAME = false;
    static inline bool IS_PURCHASE_RUNNING_INGAME = false;
    // Paid revives of this run (the revive popup counts them).
    static inline int paidRevivesThisRound = 0;
    // The five-revive pack: offered first, to be offered now, held by the player.
    static inline bool ShowFiveRevivesFirst = false;
    static inline bool ShouldShowRevive5 = false;
    static inline bool HasFiveRevives = false;

    static void Reset5Revive() {
        paidRevivesThisRound = 0;
        StandInTrace::Record("SaveMeManager.Reset5Revive");
    }
    // A declined revive: the next run starts with the plain key cost again.
    static void ResetSaveMeForNewRun() {
        hasRevivedThisRound = false;
        IS_PURCHASE_MADE_FROM_INGAME = false;
        IS_PURCHASE_RUNNING_INGAME = false;
        StandInTrace::Record("SaveMeManager.ResetSaveMeForNewRun");
    }
    // 1, 2, 4, 8 ... keys; the shift is capped so a long run cannot overflow it.
    static int GetNumberOfKeysToSaveMe() { return 1 << std::clamp(paidRevivesThisRound, 0, 30); }
};
