#pragma once
// Stand-in for the real-time PVP web client until its subsystem lands: the calls the housekeeper makes are
// recorded.
#include <string>

#include "debug/StandInTrace.h"

class RealPVPNetworkManager {
  public:
    static RealPVPNetworkManager& Instance() {
        static RealPVPNetworkManager m;
        return m;
    }
    void GetAllRealPvpInfo() { StandInTrace::Record("RealPVPNetworkManager.GetAllRealPvpInfo"); }
    // The switched-on effect skills as the race's init packet carries them; none until effect skills land.
    static std::string GetHasTurnedOnEffectString() { return {}; }
};
