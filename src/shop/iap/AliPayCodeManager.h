#pragma once
// Stand-in for the payment codes until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class AliPayCodeManager {
  public:
    static AliPayCodeManager& instance() {
        static AliPayCodeManager m;
        return m;
    }
    void Init() { StandInTrace::Record("AliPayCodeManager.Init"); }
};
