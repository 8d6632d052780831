#pragma once
// The purchase manager as far as the online settings and the housekeeper need it: calls are recorded,
// and the flag the second-confirm popup sets for the analytics place code is kept here. Stand-in until
// payments land.
#include "debug/StandInTrace.h"

class InAppManager {
  public:
    static InAppManager& Instance() {
        static InAppManager manager;
        return manager;
    }
    // Switches the product catalogue to the changed product table.
    void ChangeInAppData() { StandInTrace::Record("InAppManager.ChangeInAppData"); }
    // Set by the second-confirm purchase popup when its buy button is pressed; the next money flow
    // reports the popup and clears it.
    static inline bool buyFromSecondConfirm = false;
    static void Init() { StandInTrace::Record("InAppManager.Init"); }
};
