#pragma once
// The welfare tab's server state as far as the front screen reads it, and the hooks a restore runs on the
// profile's welfare values. The server calls the housekeeper makes are recorded until the welfare server
// client lands.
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

    // ---- around a restore ----
    // Clears the welfare values a move from another device must not carry over (the treasure values
    // and the first login time stay); does not save.
    static void ClearAll();
    // Runs the first-start initialisation again, on the restored profile (saves).
    void Reset();
    // Whether a restore over a profile of this level starts the welfare values over.
    static bool CanResetWhenRestoreData(int oldLv) { return oldLv < 5; }
    // Once per profile: the start level, the first-pay flag, the treasure offer and the first login
    // time; saves when it changed anything.
    static void InitWhenFirstStart();
};
