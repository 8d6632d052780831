#pragma once
// Stand-in for the holiday shares until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class HolidayShareManager {
  public:
    static HolidayShareManager& Instance() {
        static HolidayShareManager m;
        return m;
    }
    void InitDragonBoatData() { StandInTrace::Record("HolidayShareManager.InitDragonBoatData"); }
};
