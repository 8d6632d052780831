#pragma once
// Stand-in for the WeChat profile web client until its subsystem lands: the calls the housekeeper makes are
// recorded.
#include <string>

#include "debug/StandInTrace.h"

class BindWeChatNetworkManager {
  public:
    static BindWeChatNetworkManager& Instance() {
        static BindWeChatNetworkManager m;
        return m;
    }
    void ReadUserInfo() { StandInTrace::Record("BindWeChatNetworkManager.ReadUserInfo"); }
    // Posts the WeChat nickname and picture address ("/user/updateUserInfo").
    void UpdateUserInfo(const std::string& nick, const std::string& url) {
        StandInTrace::Record("BindWeChatNetworkManager.UpdateUserInfo:" + nick + ":" + url);
    }
};
