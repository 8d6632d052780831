#pragma once
// The one behaviour that brings the application up. Its wake-up step runs the start-up of every
// service in a fixed order, once per application run, and keeps its own object across scene loads,
// so that its pause and quit handling lives as long as the application.
//
// No instance state; the refresh throttle time and the step list are class-wide. The start-up scene
// holds exactly one HouseKeeper (nothing guards against a second). Main thread only.
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "data/notifications/ILocalNotificationController.h"
#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "framework/text/DateTime.h"

class HouseKeeper : public eng::Script {
  public:
    using DateTime = Tovrik::DateTime;
    static constexpr const char* KEY_FIRST_TIME_RUN = "SetShouldShowPopupToFalse";
    static constexpr const char* ANDROID_FLURRY_GAMEOBJECT_NAME = "FlurryAndroidGameObject";
    static constexpr const char* ANDROID_IN_APP_BILLING_GAMEOBJECT_NAME = "InAppBillingAndroidGameObject";
    static constexpr float MIN_REFRESH_INTERVAL = 3600.0f;
    static constexpr const char* REFRESH_INTERVAL_KEY = "refreshinterval";

    void awake() override;
    void onEnable() override;
    void onApplicationPause(bool pause) override;
    void onApplicationQuit() override;

    static void registerType();

    // True when the bundle version last seen differs from the current one (a first install counts).
    static bool IsNewVersion();
    // At most once per "refreshinterval" seconds: downloads the online settings, then reloads what
    // depends on them. Skipped on channel "test" and while no user id is known.
    static void RefreshOnlineSettingsAndInappsIfNeeded();
    // The interval in seconds from the online setting's text: 3600 unless it parses as at least 10.
    static float RefreshInterval(const std::optional<std::string>& settingText);
    static void AddGetUserIdEvents();
    static void FixUnlockCherryBoardIfNeeded();
    static void SyncAwardStats();
    static void OnFriendsConsolidated(bool success);
    static void OnShow(bool isShow);
    static void OnSave(const std::string& cdk);

    // Pause and quit.
    static void StartGameDlog();
    // The holdings summary: "coin", "key", "treasureKey", "character", "hoverboard", "treasure",
    // "effectSkill", "level", in that order.
    static std::string CreateDlogUserInfo();
    static void ScheduleLocalNotificationsIfNecessarry();
    static void ScheduleNotification(DateTime time, const std::string& title, const std::string& message);
    static std::optional<std::string> GetLocalNotificationEvent();
    static std::string GetLocalNotificationMessage();
    static void CancellAllLocalNotifications();
    // When the daily-word reminder goes off (device local time), or nothing. now: local time; timeLeft:
    // seconds until the daily word expires; days and mostRecentIsToday: the row of daily words.
    static std::optional<DateTime> DailyWordReminderTime(DateTime now, double timeLeft, int days,
                                                         bool mostRecentIsToday);
    // "enable_local_notifications": the daily-word reminder is off only for a value that reads false.
    static bool DailyWordReminderOn(const std::optional<std::string>& settingText);

    // Daily usage reports (the secondary analytics wrapper sends nothing).
    static void PostFlurryEventsOnceADay();
    static void RegisterDailyCoinsAmount();
    static std::string RoundUpToTargetValue(int total, int factor);
    static bool didUserReturnOnTheSameDay();
    static int getNumberOfDaysSinceLastPlay();
    static void UnlockFlamingoBoard();
    static void CreateAndroidFlurryGameObject();

    // The steps the last wake-up ran, in order (the headless start-up prints them).
    static const std::vector<std::string>& StartUpSteps() { return steps_; }
    // Reminders go to the device's notification controller (null: the platform's); tests hand in their own.
    static void SetNotificationController(ILocalNotificationController* controller) {
        notifications_ = controller;
    }
    // Back to the state of a fresh process (tests).
    static void ResetForTests();

  private:
    static void step(std::string name);
    static ILocalNotificationController& notifications();

    static inline double _onlineSettingsLastDownloadTime = -std::numeric_limits<double>::infinity();
    static inline std::vector<std::string> steps_;
    static inline ILocalNotificationController* notifications_ = nullptr;
    static inline eng::Connection redEnvelopeShow_ = 0, redEnvelopeSave_ = 0, friendsConsolidated_ = 0;
};
