/*
 * Turns schedule, cancel and log-switch requests into calls by method name on a Java manager
 * object. Each request passes the platform test and then CheckIfInitialized(), which fills a
 * static reference shared by all instances of the class. Scheduling also sends the local date
 * through ToUtcMs(), because Java receives UTC milliseconds. Off Android, the requests return
 * without touching Java.
 */
#include "data/notifications/AndroidLocalNotificationsController.h"

#include "engine/core/Log.h"
#include "engine/native/Class.h"
#include "engine/native/Object.h"
#include "engine/platform/Application.h"
#include "engine/platform/Culture.h"

namespace {
bool onAndroid() {
    return eng::Application::platform() == eng::PlatformKind::Android;
}
}  // namespace

// Returns true whenever it returns at all. An error thrown by GetInstance leaves before the
// assignment, so the reference stays empty and the next request asks for the manager again.
bool AndroidLocalNotificationsController::CheckIfInitialized() {
    // A failing Java call passes its error on to the caller (the engine logs what no caller catches).
    if (!_notifManager) _notifManager = native::Class(JAVA_CLASS).callStatic<native::ObjectRef>("GetInstance");
    return true;
}

// Ticks are 100 ns, so 10'000 of them make a millisecond. The offset counts minutes ahead of UTC:
// 12:00 local on 1 January 1970 at +120 gives 43,200,000 - 7,200,000 = 36,000,000, which is 10:00
// UTC.
int64_t AndroidLocalNotificationsController::ToUtcMs(Tovrik::DateTime localDate) {
    const int64_t localMs = (localDate.Ticks() - Tovrik::DateTime::UnixEpoch().Ticks()) / 10'000;
    // The local date is converted with today's offset, so a daylight-saving change before the date
    // moves the notification by the change.
    return localMs - int64_t{eng::Culture::timeZoneOffsetMinutes()} * 60'000;
}

void AndroidLocalNotificationsController::ScheduleLocalNotification(Tovrik::DateTime date,
                                                                    const std::string& title,
                                                                    const std::string& message,
                                                                    const std::string& soundName) {
    // A reminder without a title or a message is dropped silently; an empty sound name is still
    // passed on.
    if (title.empty() || message.empty()) return;
    // The platform test has to come first: the short circuit keeps the Java class lookup from
    // running where there is no Java.
    if (!onAndroid() || !CheckIfInitialized()) return;
    const native::DateMs when{ToUtcMs(date)};
    Log("daily call ScheduleLocalNotification 1.0 title message: " + title + message);
    native::Object(*_notifManager).call("ScheduleLocalNotification", when, title, message, soundName);
    Log("daily call ScheduleLocalNotification 1.1 ");
}

void AndroidLocalNotificationsController::CancelAllNotifications() {
    if (!onAndroid() || !CheckIfInitialized()) return;
    native::Object(*_notifManager).call("RemoveAllActiveNotifications");
}

void AndroidLocalNotificationsController::EnableLogs(bool enable) {
    _logEnabled = enable;
    if (!onAndroid() || !CheckIfInitialized()) return;
    native::Object(*_notifManager).call("ShowLog", enable);
}

void AndroidLocalNotificationsController::Log(const std::string& message) {
    eng::Log::info(message);
}
void AndroidLocalNotificationsController::LogWarning(const std::string& message) {
    eng::Log::warning(message);
}
void AndroidLocalNotificationsController::LogError(const std::string& message) {
    eng::Log::error(message);
}
