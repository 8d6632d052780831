#pragma once
// Stand-in for the notice uploads manager until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class NoticeOnlineSetting {
  public:
    static NoticeOnlineSetting& instance() {
        static NoticeOnlineSetting m;
        return m;
    }
    void PostUserLoginInfo() { StandInTrace::Record("NoticeOnlineSetting.PostUserLoginInfo"); }
};
