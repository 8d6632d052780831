#pragma once
// Stand-in for the generic form-POST client until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class GenericNetworkManager {
  public:
    static void Init() { StandInTrace::Record("GenericNetworkManager.Init"); }
};
