#pragma once
// Stand-in for the publisher's activity centre until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class FrontUIActCenterManager {
  public:
    static FrontUIActCenterManager& instance() {
        static FrontUIActCenterManager m;
        return m;
    }
    void DownloadFromService() { StandInTrace::Record("FrontUIActCenterManager.DownloadFromService"); }
};
