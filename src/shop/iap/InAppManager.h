#pragma once
// The purchase manager, as far as the online settings need it. Stand-in until payments land.
#include "debug/StandInTrace.h"

class InAppManager {
  public:
    static InAppManager& Instance() {
        static InAppManager manager;
        return manager;
    }
    // Switches the product catalogue to the changed product table.
    void ChangeInAppData() { StandInTrace::Record("InAppManager.ChangeInAppData"); }
};
