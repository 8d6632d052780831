#pragma once
// Stand-in for the WeChat profile web client until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class BindWeChatNetworkManager {
  public:
    static BindWeChatNetworkManager& Instance() {
        static BindWeChatNetworkManager m;
        return m;
    }
    void ReadUserInfo() { StandInTrace::Record("BindWeChatNetworkManager.ReadUserInfo"); }
};
