#pragma once
// Stand-in for the direct payment channels until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class ThirdPaymentManager {
  public:
    static void init() { StandInTrace::Record("ThirdPaymentManager.init"); }
};
