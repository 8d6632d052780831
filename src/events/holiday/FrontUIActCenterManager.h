#pragma once
// Stand-in for the publisher's activity centre until its subsystem lands: the calls the housekeeper makes are
// recorded.
#include <string>
#include <vector>

#include "debug/StandInTrace.h"

class FrontUIActCenterManager {
  public:
    static FrontUIActCenterManager& instance() {
        static FrontUIActCenterManager m;
        return m;
    }
    void DownloadFromService() { StandInTrace::Record("FrontUIActCenterManager.DownloadFromService"); }
    // The activity centre's entries as the publisher listed them (none until its list arrives).
    std::vector<std::string> cnList;
};
