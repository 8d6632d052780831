#pragma once
// Stand-in for the notebook background screen until the screen framework lands: the settlement sign
// ("settling accounts") shown for a while over the background is recorded.
#include <string>

#include "debug/StandInTrace.h"

class NotebookScreen {
  public:
    static void SetJieShuanZhong(bool show, float seconds) {
        StandInTrace::Record(std::string("NotebookScreen.SetJieShuanZhong:") + (show ? "true" : "false") +
                             ":" + std::to_string(seconds));
    }
};
