#pragma once
// Stand-in for the in-run HUD until the in-run screens land: calls are recorded.
#include <string>

#include "debug/StandInTrace.h"

class IngameScreen {
  public:
    static IngameScreen& Instance() {
        static IngameScreen s;
        return s;
    }
    static void SetPauseButtonVisibility(bool visible) {
        StandInTrace::Record(std::string("IngameScreen.SetPauseButtonVisibility:") +
                             (visible ? "true" : "false"));
    }
    // The tip shows for 1.5 s on the HUD.
    void SetPickupTipText(const std::string& text, const std::string& subText) {
        StandInTrace::Record("IngameScreen.SetPickupTipText:" + text + ":" + subText);
    }
    void OnPickupVideoMysteryBox() {}
};
