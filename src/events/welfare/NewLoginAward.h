#pragma once
// Stand-in for the new-login award activity until its subsystem lands: the calls the housekeeper makes are recorded.
#include "debug/StandInTrace.h"

class NewLoginAward {
  public:
    static NewLoginAward& Instance() {
        static NewLoginAward m;
        return m;
    }
    void GetLoginAwardInfo() { StandInTrace::Record("NewLoginAward.GetLoginAwardInfo"); }
};
