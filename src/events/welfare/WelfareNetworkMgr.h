#pragma once
// Stand-in for the welfare server state until its subsystem lands: the calls the housekeeper makes are
// recorded.
#include "debug/StandInTrace.h"

class WelfareNetworkMgr {
  public:
    static WelfareNetworkMgr& Instance() {
        static WelfareNetworkMgr m;
        return m;
    }
    void OnStart() { StandInTrace::Record("WelfareNetworkMgr.OnStart"); }
    // What the welfare server answered: some tab may show, the login reward can be taken, and the
    // welfare popup would show its login tab.
    bool canShowAny = false;
    bool canReceiveLogin = false;
    bool canShowLoginTab = false;
    // Some tab has something to collect (the welfare button's red dot).
    bool shouldAlertAny = false;
    bool ShouldAlertAny() const { return shouldAlertAny; }
    bool CanShowAny() const { return canShowAny; }
    bool CanReceive_Login() const { return canReceiveLogin; }
    bool CanShow_Login() const { return canShowLoginTab; }
};
