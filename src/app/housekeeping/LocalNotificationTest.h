#pragma once
// A test component: at start it replays the daily-word reminder decision for 24 local times of today
// (0:24, 1:24, ... 23:24), each against a reward deadline of 12:00 tomorrow, logs each sample ("DT: "
// and "ts: ") and schedules what the decision gives through the platform's notification controller.
//
// Unlike the housekeeper, it treats an unparsable "enable_local_notifications" as off, and it also
// honours the player's reminder option.
#include "engine/core/Script.h"

class LocalNotificationTest : public eng::Script {
  public:
    void start() override;
    // Whether the replayed decision may schedule: the online switch and the player's option.
    static bool NotificationsOn();

    static void registerType();
};
