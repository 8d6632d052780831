#pragma once
// Stand-ins for the run-start hooks of the scheduled events until they land.
#include "debug/StandInTrace.h"
#include "events/festival/ScoreChallangeManager.h"

class LuckyHolidayManager {
  public:
    static void StartNewRun() { StandInTrace::Record("LuckyHolidayManager.StartNewRun"); }
};
class FreeCharacterManager {
  public:
    static void CheckRestore() { StandInTrace::Record("FreeCharacterManager.CheckRestore"); }
};
