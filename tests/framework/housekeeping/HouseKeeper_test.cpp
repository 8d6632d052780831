/*
 * Starts a HouseKeeper in a bare engine and checks the order of its service calls, its throttled
 * refresh, its handling of pause and its reminders. The services leave their calls in
 * StandInTrace, and the tests compare positions and counts in that trace. Profile, preferences,
 * user id and trace are shared static state, so the fixture resets them on both sides of each
 * test. The plain TEST cases need no engine and check static helpers that turn values into
 * intervals, times or texts.
 */
#include "framework/housekeeping/HouseKeeper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/StandInTrace.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "framework/analytics/Flurry.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/ProfileClock.h"
#include "online/platform/Corvala.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace {

// Takes the place of the real notification controller: it keeps what would have been scheduled and
// counts the cancel calls.
class RecordingNotifications : public ILocalNotificationController {
  public:
    void ScheduleLocalNotification(Tovrik::DateTime time, const std::string& title, const std::string&,
                                   const std::string& sound) override {
        scheduled.push_back({time, title, sound});
    }
    void CancelAllNotifications() override { ++cancels; }
    void EnableLogs(bool) override {}
    struct Entry {
        Tovrik::DateTime time;
        std::string title, sound;
    };
    std::vector<Entry> scheduled;
    int cancels = 0;
};

class HouseKeeperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Application::setPersistentDataPath(dir.path());
        eng::Prefs::discard();
        PlayerInfo::Reset();
        Corvala::ResetForTests();
        Corvala::getUserIdHandler().clear();
        HouseKeeper::ResetForTests();
        // Set after the reset, so the reset cannot undo it. The controller is passed by address,
        // and notes is a fixture member that still exists during TearDown.
        HouseKeeper::SetNotificationController(&notes);
        StandInTrace::Clear();
        StandInTrace::enabled() = true;
        HouseKeeper::registerType();
    }
    void TearDown() override {
        StandInTrace::enabled() = false;
        StandInTrace::Clear();
        HouseKeeper::ResetForTests();
        Corvala::getUserIdHandler().clear();
        Corvala::ResetForTests();
        PlayerInfo::Reset();
        eng::Prefs::discard();
        eng::Application::setPersistentDataPath("");
    }
    // Adding the component already runs the start-up, so its calls are in the trace when this
    // returns, without a frame. Anything the start-up should find must be set before.
    HouseKeeper& boot() {
        eng::Node& n = engine.world().create("HouseKeeper");
        return n.add<HouseKeeper>();
    }
    // Gives the position of a call in the trace, or -1 if it was not made.
    static int at(const std::string& call) { return StandInTrace::IndexOf(call); }
    // Compares neighbours only, so other calls may lie between them. The check against 0 is needed
    // because a missing call has position -1, which would pass as earlier than anything; a missing
    // last call fails the second check.
    static void expectInOrder(const std::vector<std::string>& order) {
        for (std::size_t i = 1; i < order.size(); ++i) {
            SCOPED_TRACE(order[i]);
            EXPECT_GE(at(order[i - 1]), 0);
            EXPECT_LT(at(order[i - 1]), at(order[i]));
        }
    }

    testkit::TempDir dir;
    testkit::LogCapture logs;
    RecordingNotifications notes;
    // Declared last and therefore destroyed first, while the folder, the log capture and the
    // notification recorder still exist.
    eng::Engine engine;
};

TEST_F(HouseKeeperTest, WakeUpRunsTheServicesInOrderAndKeepsItself) {
    boot();
    expectInOrder({"TGEventsManagerController.Initialize", "SocialManager.Init",
                   "VIPManager.AddEventWhenGameStarts", "InAppManager.Init", "CustomizationDataManager.Init",
                   "ServerTimeManager.Init", "Tournament.Init", "AliPayCodeManager.Init",
                   "ShopDiscountManager.Init", "RedPacketManager.Init",
                   "SocialManager.StartCoroutineSocialSystemGetFriendList:false", "PVPManager.DlogRankInfo",
                   "VelmorAdManager.VideoADInit"});
    // The order check looks up one position per name and would not notice a repeated call, so the
    // count is checked apart.
    EXPECT_EQ(StandInTrace::Count("InAppManager.Init"), 2);
    EXPECT_EQ(eng::Application::targetFrameRate(), 60);
    EXPECT_EQ(notes.cancels, 1);
    EXPECT_TRUE(logs.contains("HouseKeeper - start"));
    EXPECT_TRUE(logs.contains("HouseKeeper - End"));
    EXPECT_EQ(HouseKeeper::StartUpSteps().front(), "PlayerInfo.Init");
    EXPECT_EQ(eng::Prefs::getString(HouseKeeper::KEY_FIRST_TIME_RUN), "true");
    // Kept across a single scene load, with the billing receiver.
    engine.scenes().registerScene("Other", [](eng::World&) {});
    ASSERT_TRUE(engine.scenes().load("Other"));
    engine.runFrame(1.0 / 60);
    EXPECT_NE(engine.world().findNode("HouseKeeper"), nullptr);
    EXPECT_NE(engine.world().findNode("InAppBillingAndroidGameObject"), nullptr);
}

TEST_F(HouseKeeperTest, UserIdHandlersRunInRegistrationOrder) {
    boot();
    // Drops the calls of the start-up, so the positions below come from the user id handlers
    // alone.
    StandInTrace::Clear();
    Corvala::SetUserId("u1");
    expectInOrder({"DataMigrateNetworkManager.CheckBindingPhone",
                   "MonthCardManager.CheckMonthCardAtGameStart", "BindWeChatNetworkManager.ReadUserInfo",
                   "DataMigrateNetworkManager.ReadBasicData", "UserMailManager.OnCheck",
                   "WelfareNetworkMgr.OnStart", "LuckyRollManager.CheckUpdateFromeServer",
                   "MailManager.CheckMailFromServer", "NoticeManager.CheckNoticeUpdate",
                   "NewLoginAward.GetLoginAwardInfo", "ActivityDataManager.Init",
                   "NoticeOnlineSetting.PostUserLoginInfo", "InviteNewPlayerNetworkInfo.DownloadFromService",
                   "LuckyRollManager.GetDrawActFreeStatus", "RealPVPNetworkManager.GetAllRealPvpInfo",
                   "HolidayMissionManager.Init", "FrontUIActCenterManager.DownloadFromService"});
}

TEST(HouseKeeper, RefreshIntervalIgnoresValuesUnderTenSeconds) {
    struct Case {
        std::optional<std::string> text;
        float interval;
    };
    // The limit itself is accepted: "10" gives 10, while "5" falls back to 3600. Missing, empty
    // and unreadable text falls back as well, and so does "nan", which parses as a number but is
    // not a usable interval.
    const std::vector<Case> cases = {
        {std::nullopt, 3600}, {"5", 3600}, {"120", 120}, {"10", 10}, {"abc", 3600}, {"", 3600}, {"nan", 3600},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(HouseKeeper::RefreshInterval(c.text), c.interval);
}

TEST_F(HouseKeeperTest, RefreshWaitsForTheUserIdAndIsThrottled) {
    boot();
    EXPECT_EQ(at("LotteryMgr.LoadData"), -1);  // no user id at start-up
    Corvala::ChannelId = "test";
    // Written to the field directly; SetUserId would also run the user id handlers.
    Corvala::_userid = "u1";
    HouseKeeper::RefreshOnlineSettingsAndInappsIfNeeded();
    // With this channel id even a known user starts no refresh. The refused call must not use up
    // the interval either, since the next one has to go through at once.
    EXPECT_EQ(at("LotteryMgr.LoadData"), -1);
    Corvala::ChannelId = "TEST0000000";
    HouseKeeper::RefreshOnlineSettingsAndInappsIfNeeded();
    HouseKeeper::RefreshOnlineSettingsAndInappsIfNeeded();  // within the hour: nothing
    EXPECT_EQ(StandInTrace::Count("LotteryMgr.LoadData"), 1);
    EXPECT_EQ(StandInTrace::Count("HCDNResourcer.Init"), 1);
}

TEST_F(HouseKeeperTest, AfterDownloadHandlersAreSubscribedOnceAcrossRefreshes) {
    boot();
    Corvala::_userid = "u1";
    HouseKeeper::RefreshOnlineSettingsAndInappsIfNeeded();
    // One long frame of 3700 seconds passes the default interval of 3600, so the second refresh is
    // not held back.
    engine.runFrame(3700.0);  // past the interval
    HouseKeeper::RefreshOnlineSettingsAndInappsIfNeeded();
    EXPECT_EQ(StandInTrace::Count("LotteryMgr.LoadData"), 2);
    StandInTrace::Clear();
    engine.runFor(30);  // let any running download finish
    // Each finished download runs each handler once, however many refreshes passed.
    const int downloads = StandInTrace::Count("HolidayShareManager.InitDragonBoatData");
    // Both handlers belong to the same finished download. Had the second refresh subscribed one of
    // them again, its count would be higher than the other's.
    EXPECT_EQ(StandInTrace::Count("ParentsModelManager.ResetIfNecessary"), downloads);
    EXPECT_LE(downloads, 1);
}

TEST_F(HouseKeeperTest, PauseReportsHoldingsAndResumeCancelsReminders) {
    HouseKeeper& hk = boot();
    PlayerInfo::Instance().amountOfCoins(1234);
    PlayerInfo::Instance().amountOfKeys(0);
    // The text is compared whole, so the order of the keys and the lack of spaces count. Character
    // and hoverboard are 1 in a fresh profile, the holdings not set here are 0.
    EXPECT_EQ(
        HouseKeeper::CreateDlogUserInfo(),
        R"({"coin":1234,"key":0,"treasureKey":0,"character":1,"hoverboard":1,"treasure":0,"effectSkill":0,"level":0})");
    // The start-up has already cancelled once, so the resume is measured from the present count.
    const int cancels = notes.cancels;
    hk.onApplicationPause(false);
    EXPECT_EQ(notes.cancels, cancels + 1);
    EXPECT_TRUE(CollectGoldBoxManager::Instance().IsNeedRefresh);
}

TEST(HouseKeeper, NotificationSwitchOnlyReadsBooleans) {
    testkit::LogCapture logs;
    EXPECT_TRUE(HouseKeeper::DailyWordReminderOn(std::nullopt));
    EXPECT_FALSE(HouseKeeper::DailyWordReminderOn("False"));
    EXPECT_TRUE(HouseKeeper::DailyWordReminderOn("TRUE"));
    // "0" is not read as false: it cannot be converted, so the switch stays on and a message is
    // logged.
    EXPECT_TRUE(HouseKeeper::DailyWordReminderOn("0"));
    EXPECT_TRUE(logs.contains("Unable to convert '0'."));
}

TEST(HouseKeeper, DailyWordReminderTimeTable) {
    auto at = [](int h, int m) { return Tovrik::DateTime::FromParts(2024, 5, 10, h, m); };
    struct Case {
        Tovrik::DateTime now;
        double left;
        bool recentToday;
        std::optional<Tovrik::DateTime> when;
    };
    // In the third row it is 9:00 with six hours left and recentToday set, so noon moves by 86400
    // seconds to the next day. Without that flag the fourth row keeps noon of the same day. In the
    // last row noon has passed at 13:00, and there is no reminder.
    const std::vector<Case> cases = {
        {at(11, 0), 70 * 60 - 30 * 60 + 60, true, at(13, 0)},  // expires 12:10 (H 12), noon ahead
        {at(9, 0), 3600, true, at(12, 0)},                     // L < U
        {at(9, 0), 6 * 3600, true, at(12, 0).AddSeconds(86400)},
        {at(9, 0), 6 * 3600, false, at(12, 0)},
        {at(13, 0), 6 * 3600, false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HouseKeeper::DailyWordReminderTime(c.now, c.left, 3, c.recentToday), c.when);
    // The same input as the second row except for the third argument, 0 instead of 3, which is
    // enough to give no reminder.
    EXPECT_EQ(HouseKeeper::DailyWordReminderTime(at(9, 0), 3600, 0, true), std::nullopt);
}

TEST(HouseKeeper, CoinBracketsOfTheDailyReport) {
    // The bracket is as wide as the second argument: 2500 lies between 2000 and 3000. A value as
    // high as 12000 gets an empty text and no bracket.
    EXPECT_EQ(HouseKeeper::RoundUpToTargetValue(0, 1000), "0 - 1000");
    EXPECT_EQ(HouseKeeper::RoundUpToTargetValue(2500, 1000), "2000 - 3000");
    EXPECT_EQ(HouseKeeper::RoundUpToTargetValue(12000, 1000), "");
}

TEST(Flurry, FriendCountBrackets) {
    // The upper end belongs to its bracket: 15 gives "11-15" and 100 gives "91-100". The brackets
    // stop short of 1000000, which is written as the plain number, as are 0 and negative counts.
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0"},  {15, "11-15"}, {100, "91-100"}, {1000000, "1000000"}, {999999, "999001-1000000"},
        {-2, "-2"}};
    for (const auto& [count, text] : cases) EXPECT_EQ(Flurry::ConvertFriendCountToBracket(count), text);
    // Keys and values are paired by position, and the third key is left out because it has no
    // value.
    auto d = Flurry::ToDictionary("a;b;c", "1;2");
    EXPECT_EQ(d, (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));
}

}  // namespace
