#pragma once
// Forwards to the Java notification plugin. The plugin's manager object is obtained on the first call
// and kept. A failing native call is logged and the operation given up: pausing or quitting the game
// must not fail because a reminder could not be set.
#include <cstdint>
#include <optional>
#include <string>

#include "data/notifications/ILocalNotificationController.h"
#include "engine/native/Value.h"

class AndroidLocalNotificationsController : public ILocalNotificationController {
  public:
    static constexpr const char* JAVA_CLASS =
        "com.tovrik.vantelplugins.localnotifications.LocalNotificationsManager";

    void ScheduleLocalNotification(Tovrik::DateTime date, const std::string& title,
                                   const std::string& message, const std::string& soundName) override;
    void CancelAllNotifications() override;
    void EnableLogs(bool enable) override;

    // Milliseconds since 1970 UTC of a local date, with the time-zone offset valid on that date.
    static int64_t ToUtcMs(Tovrik::DateTime localDate);

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogError(const std::string& message);

    static void ResetForTests() { _notifManager.reset(); }

  private:
    static bool CheckIfInitialized();
    bool _logEnabled = false;
    static inline std::optional<native::ObjectRef> _notifManager;
};
