#pragma once
// Stand-in for the sales popup schedule until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class PopupManager {
  public:
    static void Init() { StandInTrace::Record("PopupManager.Init"); }
};
