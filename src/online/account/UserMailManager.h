#pragma once
// Stand-in for the personal reward mail manager until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class UserMailManager {
  public:
    static UserMailManager& Instance() {
        static UserMailManager m;
        return m;
    }
    void OnCheck() { StandInTrace::Record("UserMailManager.OnCheck"); }
};
