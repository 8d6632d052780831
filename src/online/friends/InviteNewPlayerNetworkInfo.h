#pragma once
// Stand-in for the invite-a-new-player web client until its subsystem lands: the calls the housekeeper makes
// are recorded.
#include "debug/StandInTrace.h"
#include "ui/framework/UIScreenController.h"

class InviteNewPlayerNetworkInfo {
  public:
    static InviteNewPlayerNetworkInfo& Instance() {
        static InviteNewPlayerNetworkInfo m;
        return m;
    }
    void DownloadFromService() { StandInTrace::Record("InviteNewPlayerNetworkInfo.DownloadFromService"); }
    void GetInviteUserId() { StandInTrace::Record("InviteNewPlayerNetworkInfo.GetInviteUserId"); }
    // Whether the inviter id still has to be asked for; the invite feature decides, tests set it.
    static inline bool needGetInviteUserid = false;
    bool NeedGetInviteUserid() const { return needGetInviteUserid; }
    // Whether the inviter popup may show now; the invite feature decides, tests set it.
    static inline bool canShowInviteUserid = false;
    bool CanShowInviteUserid() const { return canShowInviteUserid; }
    // The inviter popup was queued since the application started.
    bool HasShowInviterPopup = false;
    // Queues the inviter popup once per application start, when an inviter is wanted and may be asked.
    void ShowInviterPopup() {
        if (!NeedGetInviteUserid() || !CanShowInviteUserid() || HasShowInviterPopup) return;
        HasShowInviterPopup = true;
        UIScreenController::QueuePopup("InputInviterPopup");
    }
};
