/*
 * Runs a component for one frame against a simulated Android notification service and counts the
 * schedule calls that reach the Java side. The fixture pins the platform, time zone and wall clock
 * and clears the settings and profile stores, so a case depends on its own inputs. The test writes
 * the online switch, the reminder option and the daily-word profile, adds the component to a new
 * node and runs a frame. Recorded calls pile up through the whole test, so a case compares the
 * counts from before and after, while its log capture starts anew.
 */
#include "app/housekeeping/LocalNotificationTest.h"

#include <gtest/gtest.h>

#include <optional>

#include "data/notifications/AndroidLocalNotificationsController.h"
#include "data/notifications/LocalNotificationsManager.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Settings.h"
#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/native/Object.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Application.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "meta/profile/PlayerInfo.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace {

using Tovrik::DateTime;

class LocalNotificationTestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Application::setPersistentDataPath(dir.path());
        eng::Prefs::discard();
        Settings::ResetForTests();
        PlayerInfo::Reset();
        OnlineSettings::ResetForTests();
        native::Simulator::resetAll();
        LocalNotificationsManager::ResetForTests();
        eng::Application::setPlatform(eng::PlatformKind::Android);
        // With a zero offset local time equals UTC, so the hours in the cases and in the expected
        // log lines can be read directly against the clock set below.
        eng::Culture::setTimeZoneOffsetMinutes(0);
        // 2026-03-14 08:00 UTC.
        eng::WallClock::setNowUtcMs((DateTime::FromParts(2026, 3, 14, 8).Ticks() - DateTime::UnixEpochTicks) /
                                    10'000);
        // GetInstance answers with a newly built object and ScheduleLocalNotification with null,
        // so a reminder leaves nothing to check but the recorded call, which scheduled() counts.
        native::Simulator::forClass(AndroidLocalNotificationsController::JAVA_CLASS)
            .on("GetInstance",
                [](const native::Call&) -> native::Value {
                    return native::Object::construct(AndroidLocalNotificationsController::JAVA_CLASS).ref();
                })
            .returns("ScheduleLocalNotification", native::Null{});
    }
    void TearDown() override {
        native::Simulator::resetAll();
        LocalNotificationsManager::ResetForTests();
        eng::Application::setPlatform(eng::PlatformKind::Desktop);
        eng::WallClock::clearOverride();
        eng::Culture::reset();
        OnlineSettings::ResetForTests();
        PlayerInfo::Reset();
        Settings::ResetForTests();
        eng::Prefs::discard();
        eng::Application::setPersistentDataPath("");
    }
    std::size_t scheduled() {
        return native::Simulator::forClass(AndroidLocalNotificationsController::JAVA_CLASS)
            .callsOf("ScheduleLocalNotification")
            .size();
    }

    testkit::TempDir dir;
    eng::Engine engine;
};

TEST_F(LocalNotificationTestTest, ReplaysTheReminderForEveryHourUnderTheSwitchAndTheOption) {
    struct Case {
        const char* what;
        std::optional<std::string> onlineSwitch;
        bool option;
        bool wordToday;  // the daily word of today is already paid out
        std::size_t scheduled;
        bool warned;
    };
    const Case cases[] = {
        // Expiry plus half an hour lands at 12:30: every sample reminds at 13:00 (today or tomorrow).
        {"on, today's word done", std::nullopt, true, true, 24, false},
        // Only the sample within the hour after noon reminds at 13:00.
        {"on, today's word open", "TRUE", true, false, 1, false},
        {"switched off online", "False", true, true, 0, false},
        {"unreadable switch counts as off", "0", true, true, 0, true},
        {"the player's reminder option is off", std::nullopt, false, true, 0, false},
    };
    for (const Case& c : cases) {
        const std::size_t before = scheduled();
        std::map<std::string, std::string> online;
        // Without a value the key is left out of the map altogether, which tests the default for a
        // missing switch and not an empty string.
        if (c.onlineSwitch) online["enable_local_notifications"] = *c.onlineSwitch;
        OnlineSettings::SetForTests(online);
        Settings::setOptionReminder(c.option);
        PlayerInfo& p = PlayerInfo::Instance();
        const DateTime expiry = DateTime::FromParts(2026, 3, 15, 12, 0);
        p.Ref<ProfileKey::DailyWordExpireTime>() = expiry;
        // 15 March 2026 is day 74 of the year: a stored 74 marks the word as paid out, 73 leaves
        // it open.
        p.Ref<ProfileKey::DailyWordLastPayoutDayOfYear>() = expiry.DayOfYear() - (c.wordToday ? 0 : 1);
        p.Ref<ProfileKey::DailyWordInRow>() = 3;

        testkit::LogCapture log;
        eng::Node& n = engine.world().create(c.what);
        n.add<LocalNotificationTest>();
        engine.runFrame(1.0 / 60);
        EXPECT_EQ(scheduled() - before, c.scheduled) << c.what;
        // The samples lie 24 minutes past the hour. From 00:24 on the 14th to the expiry at 12:00
        // on the 15th is 1 day 11:36, and from 23:24 it is 12:36. These lines are expected in the
        // switched-off cases too, so the replay logs even when it schedules nothing.
        EXPECT_TRUE(log.has(eng::LogLevel::Info, "DT: 03/14/2026 00:24:00")) << c.what;
        EXPECT_TRUE(log.has(eng::LogLevel::Info, "ts: 1.11:36:00")) << c.what;
        EXPECT_TRUE(log.has(eng::LogLevel::Info, "ts: 12:36:00")) << c.what;  // the 23:24 sample
        EXPECT_EQ(log.has(eng::LogLevel::Warning, "Unable to convert '0'."), c.warned) << c.what;
        // The node goes before the next case, so that case's frame does not run this component
        // again and add to its count.
        engine.world().destroyNow(n);
    }
}

}  // namespace
