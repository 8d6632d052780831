#pragma once
#include <string>

#include "framework/text/DateTime.h"

// Reminders scheduled on the phone itself while the game is paused or closed.
class ILocalNotificationController {
  public:
    virtual ~ILocalNotificationController() = default;
    // date is local time.
    virtual void ScheduleLocalNotification(Tovrik::DateTime date, const std::string& title,
                                           const std::string& message, const std::string& soundName) = 0;
    virtual void CancelAllNotifications() = 0;
    virtual void EnableLogs(bool enable) = 0;
};
