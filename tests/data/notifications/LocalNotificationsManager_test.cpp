/*
 * Drives local notifications from the controller that LocalNotificationsManager hands out down to
 * a simulated Java plugin class. On Android a complete request reaches the plugin with its local
 * date turned into UTC milliseconds; on Desktop no plugin call is made. The platform, the
 * simulator and the manager are global state, so a test sets the platform before asking for the
 * controller, and the fixture puts all three back afterwards.
 */
#include "data/notifications/LocalNotificationsManager.h"

#include <gtest/gtest.h>

#include <variant>

#include "data/notifications/AndroidLocalNotificationsController.h"
#include "engine/native/Object.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Application.h"
#include "engine/platform/Culture.h"
#include "testkit/SystemZone.h"

namespace {
// The offset of 480 minutes puts local time at UTC+8. Simulator and manager are reset both before
// and after a test, so that nothing recorded or held passes to the next one.
struct NotificationsFixture : ::testing::Test {
    void SetUp() override {
        native::Simulator::resetAll();
        LocalNotificationsManager::ResetForTests();
        eng::Culture::setTimeZoneOffsetMinutes(480);
    }
    void TearDown() override {
        native::Simulator::resetAll();
        LocalNotificationsManager::ResetForTests();
        eng::Application::setPlatform(eng::PlatformKind::Desktop);
    }
    // Makes the Java class answer: GetInstance hands out a newly constructed object of the same
    // class, and the two commands return null. A test that skips this call leaves the class
    // without answers, which is how the failure case is set up.
    native::Simulator& plugin() {
        auto& sim = native::Simulator::forClass(AndroidLocalNotificationsController::JAVA_CLASS);
        sim.on("GetInstance",
               [](const native::Call&) -> native::Value {
                   return native::Object::construct(AndroidLocalNotificationsController::JAVA_CLASS).ref();
               })
            .returns("ScheduleLocalNotification", native::Null{})
            .returns("RemoveAllActiveNotifications", native::Null{});
        return sim;
    }
};
}  // namespace

using LocalNotificationsManagerTest = NotificationsFixture;

TEST_F(LocalNotificationsManagerTest, AndroidSchedulesAndCancelsThroughThePlugin) {
    eng::Application::setPlatform(eng::PlatformKind::Android);
    auto& sim = plugin();
    auto& ctrl = LocalNotificationsManager::NotificationController();
    const Tovrik::DateTime noon = *Tovrik::DateTime::TryFromParts(2026, 3, 14, 12, 0);
    ctrl.ScheduleLocalNotification(noon, "", "msg", "cpush.wav");
    ctrl.ScheduleLocalNotification(noon, "Title", "", "cpush.wav");
    ctrl.ScheduleLocalNotification(noon, "Title", "Come back", "cpush.wav");
    ctrl.CancelAllNotifications();
    const auto scheduled = sim.callsOf("ScheduleLocalNotification");
    ASSERT_EQ(scheduled.size(), 1u) << "without title or message nothing is scheduled";
    // 12:00 at UTC+8 reaches Java as 04:00 UTC of that day.
    const int64_t expectMs =
        (Tovrik::DateTime::TryFromParts(2026, 3, 14, 4, 0)->Ticks() - Tovrik::DateTime::UnixEpoch().Ticks()) /
        10'000;
    // The order of arguments is part of the check: date, title, message, sound file. Ticks last
    // 100 ns, so the division by 10,000 above gives milliseconds.
    const native::Args expected{native::DateMs{expectMs}, std::string("Title"), std::string("Come back"),
                                std::string("cpush.wav")};
    EXPECT_EQ(scheduled[0].args, expected);
    EXPECT_EQ(sim.callsOf("RemoveAllActiveNotifications").size(), 1u);
    EXPECT_EQ(sim.callsOf("GetInstance").size(), 1u) << "the Java manager is obtained once";
}

TEST_F(LocalNotificationsManagerTest, AndroidDatesTakeTodaysOffsetWhateverTheirSeason) {
    // A zone with daylight saving: a winter and a summer date are shifted by the same offset.
    const testkit::SystemZone berlin("Europe/Berlin");
    eng::Application::setPlatform(eng::PlatformKind::Android);
    auto& sim = plugin();
    auto& ctrl = LocalNotificationsManager::NotificationController();
    const Tovrik::DateTime winter = *Tovrik::DateTime::TryFromParts(2026, 1, 14, 20, 0);
    const Tovrik::DateTime summer = *Tovrik::DateTime::TryFromParts(2026, 7, 14, 20, 0);
    ctrl.ScheduleLocalNotification(winter, "Title", "Come back", "cpush.wav");
    ctrl.ScheduleLocalNotification(summer, "Title", "Come back", "cpush.wav");
    const auto scheduled = sim.callsOf("ScheduleLocalNotification");
    ASSERT_EQ(scheduled.size(), 2u);
    const auto ms = [](const native::Call& call) { return std::get<native::DateMs>(call.args.at(0)).ms; };
    // Both dates show 20:00 and lie 181 days apart, so the gap is 15,638,400,000 ms. An offset
    // chosen for each date would make it 3,600,000 ms shorter, because Berlin is one hour further
    // ahead of UTC in July.
    EXPECT_EQ(ms(scheduled[1]) - ms(scheduled[0]), (summer.Ticks() - winter.Ticks()) / 10'000);
}

TEST_F(LocalNotificationsManagerTest, AFailingPluginPassesItsErrorOnAndDesktopSchedulesNothing) {
    eng::Application::setPlatform(eng::PlatformKind::Android);
    // No plugin class on the native side: the caller hears the failure.
    EXPECT_ANY_THROW(LocalNotificationsManager::NotificationController().CancelAllNotifications());

    // The reset comes before the platform switch, so that the next request does not reuse the
    // Android controller.
    LocalNotificationsManager::ResetForTests();
    eng::Application::setPlatform(eng::PlatformKind::Desktop);
    // The plugin answers here too, so an unwanted call would be recorded and fail the check for no
    // calls.
    auto& sim = plugin();
    LocalNotificationsManager::NotificationController().ScheduleLocalNotification(
        *Tovrik::DateTime::TryFromParts(2026, 3, 14, 12, 0), "T", "M", "cpush.wav");
    EXPECT_TRUE(sim.calls().empty());
    EXPECT_EQ(LocalNotificationsManager::Instance().GetNextNotificationTimeForVideos().Hour(), 19);
}
