#pragma once
// Stand-in for the in-run HUD until the in-run screens land: calls are recorded.
#include <string>

#include "debug/StandInTrace.h"

class IngameScreen {
  public:
    static void SetPauseButtonVisibility(bool visible) {
        StandInTrace::Record(std::string("IngameScreen.SetPauseButtonVisibility:") +
                             (visible ? "true" : "false"));
    }
};
