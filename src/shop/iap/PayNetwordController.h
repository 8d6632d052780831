#pragma once
// Stand-in for the payment-method list until its subsystem lands: the calls the housekeeper makes are
// recorded.
#include "debug/StandInTrace.h"

class PayNetwordController {
  public:
    static void Init() { StandInTrace::Record("PayNetwordController.Init"); }
};
