#pragma once
// Hands out the platform's notification controller: the Java plugin on Android, nothing elsewhere.
// What is scheduled and when is the housekeeper's decision. One instance for the process.
#include <memory>
#include <string_view>

#include "data/notifications/ILocalNotificationController.h"

class LocalNotificationsManager {
    // Only Instance() can make one: the key is private.
    struct Key {
        explicit Key() = default;
    };

  public:
    explicit LocalNotificationsManager(Key) {}

    static constexpr int TIME_OF_NOTIFICATION = 12;
    static constexpr int TIME_OF_NOTIFICATION_EVENT = 12;
    static constexpr int TIME_OF_NOTIFICATION_DAILY_VIDEO = 19;
    static constexpr std::string_view ONLINE_SETTING = "enable_local_notifications";
    static constexpr std::string_view NOTIFICATION_SOUND = "cpush.wav";

    static LocalNotificationsManager& Instance();
    static ILocalNotificationController& NotificationController();
    // Today (local) at 19:00.
    Tovrik::DateTime GetNextNotificationTimeForVideos() const;

    // The next Instance() chooses the controller again (tests switch the platform).
    static void ResetForTests();

  private:
    static std::unique_ptr<LocalNotificationsManager>& slot();
    static inline std::unique_ptr<ILocalNotificationController> _notificationCtrl;
};
