#pragma once
// Stand-in for the race's disconnect popup until the real-time PVP screens land: opening queues it
// and answers how long it shows.
#include "ui/framework/UIScreenController.h"

class RealPVPDisconnectPopup {
  public:
    static constexpr float DisplayTime = 4.0f;
    static float Open() {
        UIScreenController::QueuePopup("RealPVPDisconnectPopup");
        return DisplayTime;
    }
};
