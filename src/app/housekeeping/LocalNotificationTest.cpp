/*
 * Dry-runs the daily-word reminder over one day: on start it takes 24 sample times, logs each with
 * the time left to a fixed deadline, and asks HouseKeeper when a reminder would go off. Any time
 * it returns is scheduled on the shared notification controller, so a run has real effects. The
 * online setting and the player's own option together gate the scheduling, but not the logging.
 */
#include "app/housekeeping/LocalNotificationTest.h"

#include <cstdio>
#include <string>

#include "app/housekeeping/HouseKeeper.h"
#include "data/notifications/LocalNotificationsManager.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Settings.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "ui/framework/Strings.h"

using Tovrik::DateTime;
using Tovrik::TimeSpan;

namespace {
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    // The casts matter: std::tolower is undefined for a negative char value.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// [d.]hh:mm:ss, with a leading '-' for a negative span.
std::string spanText(TimeSpan t) {
    // Works on the magnitude so the fields never carry their own sign; fractions of a second are
    // dropped. 128160 s gives one day, 35 % 24 = 11 hours and 36 minutes: "1.11:36:00".
    const bool neg = t.ticks < 0;
    const std::int64_t s = (neg ? -t.ticks : t.ticks) / TimeSpan::TicksPerSecond;
    char buf[48];
    const std::int64_t d = s / 86400;
    if (d > 0)
        std::snprintf(buf, sizeof buf, "%s%lld.%02d:%02d:%02d", neg ? "-" : "", static_cast<long long>(d),
                      static_cast<int>(s / 3600 % 24), static_cast<int>(s / 60 % 60),
                      static_cast<int>(s % 60));
    else
        std::snprintf(buf, sizeof buf, "%s%02d:%02d:%02d", neg ? "-" : "", static_cast<int>(s / 3600 % 24),
                      static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
    return buf;
}
}  // namespace

// A missing setting counts as on, but a value other than true or false, even "true" with a
// trailing space, counts as off.
bool LocalNotificationTest::NotificationsOn() {
    bool on = true;
    std::string value;
    if (OnlineSettings::instance().TryGetValue(LocalNotificationsManager::ONLINE_SETTING, value)) {
        if (equalsIgnoreCase(value, "true")) {
            on = true;
        } else if (equalsIgnoreCase(value, "false")) {
            on = false;
        } else {
            eng::Log::warning("Unable to convert '" + value + "'.");
            eng::Log::warning("Reading from online failed ");
            on = false;
        }
    }
    // The player's option can only switch reminders off, never override an online "false".
    return on && Settings::optionReminder();
}

void LocalNotificationTest::start() {
    const bool on = NotificationsOn();
    const DateTime today = ProfileClock::NowLocal().Date();
    const DateTime deadline = today.AddSeconds(36 * 3600);  // 12:00 tomorrow
    const std::string title = Strings::Get(StringID::LOCAL_NOTIFICATION_TITLE);
    const std::string message = HouseKeeper::GetLocalNotificationMessage();
    bool mostRecentIsToday = false;
    const int days = PlayerInfo::Instance().Missions().GetDailyWordDaysInARow(mostRecentIsToday);
    ILocalNotificationController& ctrl = LocalNotificationsManager::NotificationController();
    for (int h = 0; h < 24; ++h) {
        // Samples fall at 24 minutes past each hour, so the time left shrinks from 35:36:00 to
        // 12:36:00.
        const DateTime sample = today.AddSeconds(h * 3600 + 24 * 60);
        const TimeSpan left = deadline - sample;
        eng::Log::info("DT: " + ProfileClock::GeneralDateTime(sample));
        eng::Log::info("ts: " + spanText(left));
        if (!on) continue;
        // An empty result means no reminder for this sample.
        if (auto when =
                HouseKeeper::DailyWordReminderTime(sample, left.TotalSeconds(), days, mostRecentIsToday))
            ctrl.ScheduleLocalNotification(*when, title, message,
                                           std::string(LocalNotificationsManager::NOTIFICATION_SOUND));
    }
}

void LocalNotificationTest::registerType() {
    eng::TypeRegistry::add<LocalNotificationTest>("LocalNotificationTest");
}
