#pragma once
// The news and notice manager as far as the housekeeper and the front screen use it: the start-up
// check is recorded until its subsystem lands, and whether notices wait to be shown (none until the
// notice download lands; tests set it).
#include "debug/StandInTrace.h"

class NoticeManager {
  public:
    static NoticeManager& Instance() {
        static NoticeManager m;
        return m;
    }
    void CheckNoticeUpdate() { StandInTrace::Record("NoticeManager.CheckNoticeUpdate"); }
    // Notices wait to be shown in "NoticePopup".
    bool CheckNotice() const { return hasNotice; }
    bool hasNotice = false;
};
