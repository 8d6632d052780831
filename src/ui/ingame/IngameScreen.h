#pragma once
// Stand-in for the in-run HUD screen until it lands: the pickup tip and the video-mystery-box hook
// are recorded.
#include <string>

#include "debug/StandInTrace.h"

class IngameScreen {
  public:
    static IngameScreen& Instance() {
        static IngameScreen s;
        return s;
    }
    // The tip shows for 1.5 s on the HUD.
    void SetPickupTipText(const std::string& text, const std::string& subText) {
        StandInTrace::Record("IngameScreen.SetPickupTipText:" + text + ":" + subText);
    }
    void OnPickupVideoMysteryBox() {}
};
