#include "shop/ads/AppDLManager.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/store/FileUtil.h"
#include "framework/analytics/AnalyticsHooks.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "shop/ads/AdsFixture.h"
#include "testkit/Pump.h"

namespace {
constexpr const char* kPid = "com.other.app";

int coinAwards() {
    int n = 0;
    for (const CelebrationReward& r : RewardManager::RewardsToUnlock())
        if (r.origin == CelebrationRewardOrigin::NormalAward && r.amount == AppDLManager::kAwardCoins) ++n;
    return n;
}
}  // namespace

class AppDLTest : public AdsTest {
  protected:
    void offer(const char* serverDate) {
        std::map<std::string, std::string> settings{{"AppDLSTime", "20240501"}, {"AppDLETime", "20240531"}};
        if (serverDate) settings["share_systime"] = serverDate;
        OnlineSettings::SetForTests(settings);
        AppDLManager::CheckDownloadData(true, kPid, "20240501", "20240531", "", "https://127.0.0.1/app.apk");
    }
    void finish(const std::string& pid) { platformSays("OnDowloadFinished", pid); }
    static void frontOnTop(bool on) {
        UIScreenController::topScreenName = on ? "FrontUI" : "UpgradesUI_shop";
    }
};

TEST_F(AppDLTest, TheAwardIsPaidOnceAtOnceOrPendingUntilTheFrontScreen) {
    phone({});
    struct Case {
        const char* name;
        bool frontOnTop;
        const char* serverDate;
        int paidAtFinish;
        bool pending;
    };
    const Case cases[] = {
        {"front screen, date known", true, "20240505", 1, false},
        {"another screen on top", false, "20240505", 0, true},
        {"an empty server date is one the server sent", true, "", 1, false},
        {"no server date", true, "0", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInfo::Reset();
        RewardManager::ResetForTests();
        AppDLManager::ResetForTests();
        frontOnTop(c.frontOnTop);
        offer(c.serverDate);
        // Another package's download pays nothing and leaves the offer listening.
        finish("com.someone.else");
        EXPECT_EQ(coinAwards(), 0);
        // The award is logged before it is shown.
        std::vector<int> shownAtLog;
        const auto saved = AnalyticsHooks::current().simpleStr;
        AnalyticsHooks::current().simpleStr = [&](const std::string&, const std::string& key,
                                                  const std::string&, const std::string&) {
            if (key == "AppDLGetAward") shownAtLog.push_back(coinAwards());
        };
        finish(kPid);
        // Without the server's date a settings download is tried first; it brings none here (nothing
        // answers on the settings' address).
        if (c.pending) {
            EXPECT_TRUE(testkit::pumpUntil([] { return AppDLManager::hasAppDLAward; },
                                           std::chrono::seconds(10), [this] { engine.runFrame(1.0 / 60); }));
        }
        EXPECT_EQ(coinAwards(), c.paidAtFinish);
        EXPECT_EQ(AppDLManager::hasAppDLAward, c.pending);
        if (c.pending) {
            OnlineSettings::SetForTests(
                {{"AppDLSTime", "20240501"}, {"AppDLETime", "20240531"}, {"share_systime", "20240505"}});
            if (std::string(c.serverDate) == "0") {
                // The award still listens to the settings downloads: the next one that ends with the
                // date pays.
                OnlineSettings::instance().DownloadNow();
                EXPECT_TRUE(testkit::pumpUntil([] { return coinAwards() == 1; }, std::chrono::seconds(10),
                                               [this] { engine.runFrame(1.0 / 60); }));
            } else {
                // The front screen's next check pays.
                AppDLManager::Instance().CheckNetWork();
            }
            EXPECT_EQ(coinAwards(), 1);
        }
        AnalyticsHooks::current().simpleStr = saved;
        EXPECT_EQ(shownAtLog, std::vector<int>{0});
        EXPECT_TRUE(PlayerInfo::Instance().DailyRecords().HasGetAppDLCoin());
        EXPECT_FALSE(PlayerInfo::Instance().dirty());  // the claim is saved
        // A repeated finish, or a check after payment, pays nothing more.
        finish(kPid);
        AppDLManager::Instance().CheckNetWork();
        AppDLManager::Instance().GiveAward();
        EXPECT_EQ(coinAwards(), 1);
        EXPECT_FALSE(AppDLManager::hasAppDLAward);
        // A later settings download bringing a new offer window pays nothing without a download.
        OnlineSettings::SetForTests(
            {{"AppDLSTime", "20240601"}, {"AppDLETime", "20240630"}, {"share_systime", "20240605"}});
        OnlineSettings::instance().DownloadNow();
        ASSERT_TRUE(testkit::pumpUntil([] { return !OnlineSettings::instance().isDownloading(); },
                                       std::chrono::seconds(10), [this] { engine.runFrame(1.0 / 60); }));
        EXPECT_EQ(coinAwards(), 1);
    }
    UIScreenController::topScreenName.clear();
}

// A stop at any write of the award: after the restart the claim and the coins are both there, or
// neither is and the next finish pays; never the claim without the coins.
TEST_F(AppDLTest, AStopAtAnyWriteOfTheAwardKeepsTheClaimAndTheCoinsTogether) {
    phone({});
    frontOnTop(true);
    const auto pendingCoins = [] {
        int n = 0;
        for (const CelebrationReward& r : PlayerInfo::Instance()._pendingRewards)
            if (r.origin == CelebrationRewardOrigin::NormalAward && r.amount == AppDLManager::kAwardCoins)
                ++n;
        return n;
    };
    for (int writesLeft = 0; writesLeft <= 2; ++writesLeft) {
        SCOPED_TRACE("the process ends after " + std::to_string(writesLeft) + " writes");
        std::filesystem::remove_all(SaveFolder());
        std::filesystem::create_directories(SaveFolder());
        PlayerInfo::Reset();
        RewardManager::ResetForTests();
        AppDLManager::ResetForTests();
        PlayerInfo::Instance().Init();
        offer("20240505");
        int left = writesLeft;
        Tovrik::Common::FileUtil::SetWriteHook(
            [&left](Tovrik::Common::FileUtil::WriteStep step, const std::string& target) {
                if (target.find("playerdata") == std::string::npos) return;
                if (step == Tovrik::Common::FileUtil::WriteStep::Open && left-- <= 0)
                    throw std::runtime_error("the process ended here");
                if (left < 0) throw std::runtime_error("the process ended here");
            });
        finish(kPid);
        Tovrik::Common::FileUtil::SetWriteHook(nullptr);
        PlayerInfo::Reset();
        PlayerInfo::Instance().Init();
        const bool claimed = PlayerInfo::Instance().DailyRecords().HasGetAppDLCoin();
        EXPECT_EQ(pendingCoins(), claimed ? 1 : 0);
        if (!claimed) {
            RewardManager::ResetForTests();
            AppDLManager::ResetForTests();
            offer("20240505");
            finish(kPid);
            EXPECT_EQ(pendingCoins(), 1) << "paid at the next finish";
        }
    }
}

// The manager is the scene object "AppDLManager", kept across scene loads. Destroyed while it waits for
// a settings download, it leaves nothing behind that the download's end could call; the next manager
// starts without a pending award and hears the offer's download.
TEST_F(AppDLTest, TheManagerIsAKeptSceneObjectWhoseEndDropsItsWaits) {
    phone({});
    frontOnTop(true);
    offer("0");  // no server date: an award would wait for the settings
    AppDLManager& m = AppDLManager::Instance();
    EXPECT_EQ(m.node().name(), AppDLManager::OBJECT_NAME);
    EXPECT_EQ(m.node().scene(), eng::kKeptScene);
    AppDLManager::hasAppDLAward = true;
    m.CheckNetWork();
    ASSERT_TRUE(OnlineSettings::instance().isDownloading());
    engine.world().destroy(m.node());
    frames(1);
    EXPECT_TRUE(testkit::pumpUntil([] { return !OnlineSettings::instance().isDownloading(); },
                                   std::chrono::seconds(10), [this] { engine.runFrame(1.0 / 60); }));
    EXPECT_TRUE(AppDLManager::hasAppDLAward) << "no manager heard the settings";

    EXPECT_NE(&AppDLManager::Instance(), nullptr);
    EXPECT_FALSE(AppDLManager::hasAppDLAward) << "a new manager starts without a pending award";
    OnlineSettings::SetForTests(
        {{"AppDLSTime", "20240501"}, {"AppDLETime", "20240531"}, {"share_systime", "20240505"}});
    finish(kPid);
    EXPECT_EQ(coinAwards(), 1);
}

TEST(AppDownloadProgress, ReadsTheNumberAfterTheFirstAtSign) {
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"com.app@42", 42},
        {"com.app@42@x", 42},
        {"@0", 0},
        {"com.app", std::nullopt},
        {"com.app@", std::nullopt},
        {"a@4x2", std::nullopt},
        {"a@ 42", std::nullopt},
        {"a@99999999999", std::nullopt},
    };
    for (const auto& [text, n] : cases) EXPECT_EQ(ParseAppDownloadProgress(text), n) << text;
}
