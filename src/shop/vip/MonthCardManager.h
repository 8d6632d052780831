#pragma once
// Stand-in for the month cards until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class MonthCardManager {
  public:
    static MonthCardManager& Instance() {
        static MonthCardManager m;
        return m;
    }
    void CheckMonthCardAtGameStart() { StandInTrace::Record("MonthCardManager.CheckMonthCardAtGameStart"); }
    // A month card is owned.
    bool HasBoughtVip = false;
};
