#pragma once
// Stand-in for the invite-a-new-player web client until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class InviteNewPlayerNetworkInfo {
  public:
    static InviteNewPlayerNetworkInfo& Instance() {
        static InviteNewPlayerNetworkInfo m;
        return m;
    }
    void DownloadFromService() { StandInTrace::Record("InviteNewPlayerNetworkInfo.DownloadFromService"); }
    void GetInviteUserId() { StandInTrace::Record("InviteNewPlayerNetworkInfo.GetInviteUserId"); }
};
