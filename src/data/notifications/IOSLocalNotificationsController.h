/*
 * Empty overrides let callers use the controller interface without a platform check of their own;
 * each request returns at once and keeps nothing.
 */
#pragma once
// Every platform but Android: nothing is scheduled.
#include "data/notifications/ILocalNotificationController.h"

class IOSLocalNotificationsController : public ILocalNotificationController {
  public:
    void ScheduleLocalNotification(Tovrik::DateTime, const std::string&, const std::string&,
                                   const std::string&) override {}
    void CancelAllNotifications() override {}
    void EnableLogs(bool) override {}
};
