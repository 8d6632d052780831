#pragma once
// Stand-in for the news and notice manager until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class NoticeManager {
  public:
    static NoticeManager& Instance() {
        static NoticeManager m;
        return m;
    }
    void CheckNoticeUpdate() { StandInTrace::Record("NoticeManager.CheckNoticeUpdate"); }
};
