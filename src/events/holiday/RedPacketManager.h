#pragma once
// Stand-in for the red packets until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class RedPacketManager {
  public:
    static RedPacketManager& instance() {
        static RedPacketManager m;
        return m;
    }
    void Init() { StandInTrace::Record("RedPacketManager.Init"); }
};
