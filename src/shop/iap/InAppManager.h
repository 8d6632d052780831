#pragma once
// Stand-in for the purchase flow until the payment subsystem lands: Init is recorded, and the flag
// the second-confirm popup sets for the analytics place code is kept here.
#include "debug/StandInTrace.h"

class InAppManager {
  public:
    // Set by the second-confirm purchase popup when its buy button is pressed; the next money flow
    // reports the popup and clears it.
    static inline bool buyFromSecondConfirm = false;
    static void Init() { StandInTrace::Record("InAppManager.Init"); }
};
