/*
 * Builds the manager and its platform controller together on first use and keeps both in static
 * storage. NotificationController() goes through Instance() first, so callers need no separate
 * setup step.
 */
#include "data/notifications/LocalNotificationsManager.h"

#include "data/notifications/AndroidLocalNotificationsController.h"
#include "data/notifications/IOSLocalNotificationsController.h"
#include "engine/platform/Application.h"
#include "framework/text/ProfileClock.h"

std::unique_ptr<LocalNotificationsManager>& LocalNotificationsManager::slot() {
    static std::unique_ptr<LocalNotificationsManager> instance;
    return instance;
}

LocalNotificationsManager& LocalNotificationsManager::Instance() {
    auto& s = slot();
    if (!s) {
        // The controller is chosen only in this branch, so the choice holds until ResetForTests()
        // empties the slot.
        s = std::make_unique<LocalNotificationsManager>(Key{});
        if (eng::Application::platform() == eng::PlatformKind::Android)
            _notificationCtrl = std::make_unique<AndroidLocalNotificationsController>();
        else
            _notificationCtrl = std::make_unique<IOSLocalNotificationsController>();
    }
    return *s;
}

ILocalNotificationController& LocalNotificationsManager::NotificationController() {
    Instance();
    return *_notificationCtrl;
}

// Date() drops the time of day, then 19 * 3600 = 68,400 seconds are added. Called at 20:00, it
// still gives 19:00 of the same day.
Tovrik::DateTime LocalNotificationsManager::GetNextNotificationTimeForVideos() const {
    return ProfileClock::NowLocal().Date().AddSeconds(int64_t{TIME_OF_NOTIFICATION_DAILY_VIDEO} * 3600);
}

void LocalNotificationsManager::ResetForTests() {
    // The slot must be emptied along with the controller, since a filled slot would make
    // Instance() skip the choice and leave a null controller to dereference.
    slot().reset();
    _notificationCtrl.reset();
    AndroidLocalNotificationsController::ResetForTests();
}
