#pragma once
// Stand-in for the content-server resource loader until its subsystem lands: the calls the housekeeper makes
// are recorded.
#include "debug/StandInTrace.h"

class HCDNResourcer {
  public:
    static HCDNResourcer& instance() {
        static HCDNResourcer m;
        return m;
    }
    void Init() { StandInTrace::Record("HCDNResourcer.Init"); }
};
