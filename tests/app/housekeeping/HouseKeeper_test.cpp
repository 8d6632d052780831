#include "app/housekeeping/HouseKeeper.h"
#include "online/platform/HCDNResourcer.h"

#include <gtest/gtest.h>

#include "events/festival/TGEventsManagerController.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "data/device/DeviceInfo.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WallClock.h"
#include "engine/present/Presenter.h"
#include "engine/ui/Events.h"
#include "events/activities/CollectGoldBoxManager.h"
#include "events/holiday/RedEnvelopesPage.h"
#include "framework/analytics/Flurry.h"
#include "framework/text/ProfileClock.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "meta/profile/PlayerInfoPvp.h"
#include "meta/progression/AwardsManager.h"
#include "meta/progression/DailyWord.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/MysteryBox.h"
#include "meta/progression/Statistics.h"
#include "online/friends/InviteNewPlayerNetworkInfo.h"
#include "online/leaderboards/Tournament.h"
#include "online/platform/Corvala.h"
#include "online/social/SocialManager.h"
#include "shop/ads/VelmorAdManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/ShopDiscountManager.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/ScheduledEvent.h"
#include "testkit/TempDir.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

class RecordingNotifications : public ILocalNotificationController {
  public:
    void ScheduleLocalNotification(Tovrik::DateTime time, const std::string& title,
                                   const std::string& message, const std::string& sound) override {
        scheduled.push_back({time, title, message, sound});
    }
    void CancelAllNotifications() override { ++cancels; }
    void EnableLogs(bool) override {}
    struct Entry {
        Tovrik::DateTime time;
        std::string title, message, sound;
    };
    std::vector<Entry> scheduled;
    int cancels = 0;
};

const auto kDefaultDailyRewards = DailyWord::REWARDS;

// A window the test minimises and restores, as the player does with the game's window.
class MinimisingWindow final : public eng::Presenter {
  public:
    const char* name() const override { return "MinimisingWindow"; }
    int width() const override { return 320; }
    int height() const override { return 240; }
    bool wantsDrawList() const override { return false; }
    void present(const eng::DrawList&) override { ++frames_; }
    void minimise(bool minimised) { setBackground(minimised); }
};

class HouseKeeperTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Application::setPersistentDataPath(dir.path());
        eng::Prefs::discard();
        PlayerInfo::Reset();
        // The awards built at boot start the missions for the new profile; managers left from an
        // earlier boot would keep the last test's state.
        AwardsManager::ResetForTests();
        MissionsManager::Reset();
        Corvala::ResetForTests();
        Corvala::getUserIdHandler().clear();
        HouseKeeper::ResetForTests();
        HouseKeeper::SetNotificationController(&notes);
        HouseKeeper::registerType();
    }
    void TearDown() override {
        InviteNewPlayerNetworkInfo::ResetForTests();
        Globals::hasSIM.Unpin();
        Characters::ResetToBuiltIn();
        Rovurirediz::ResetToBuiltIn();
        DailyWord::REWARDS = kDefaultDailyRewards;
        Strings::SetLoader({});
        Strings::Unload();
        eng::WallClock::clearOverride();
        eng::Culture::reset();
        OnlineSettings::ResetForTests();
        HouseKeeper::ResetForTests();
        Corvala::getUserIdHandler().clear();
        Corvala::ResetForTests();
        AwardsManager::ResetForTests();
        MissionsManager::Reset();
        PlayerInfo::Reset();
        eng::Prefs::discard();
        eng::Application::setPersistentDataPath("");
    }
    HouseKeeper& boot() {
        eng::Node& n = engine.world().create("HouseKeeper");
        return n.add<HouseKeeper>();
    }
    // Writes the profile as it stands, so that the wake-up step's load reads it back.
    static void saveProfile() {
        PlayerInfo::Instance().Save();
        PlayerInfo::Reset();
    }
    static void setNowUtc(Tovrik::DateTime t) {
        eng::WallClock::setNowUtcMs((t.Ticks() - Tovrik::DateTime::UnixEpoch().Ticks()) / 10'000);
    }
    // Steps frames until `done` holds or 20 s of real time passed (the stub answers on its thread; on a
    // loaded machine its answers take a while, so the bound is not a count of frames).
    void runUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
    }
    // The digest checks of one configuration kind the stub received.
    static std::size_t digestChecks(const testkit::HttpStub& stub, const std::string& kind) {
        std::size_t n = 0;
        for (const auto& r : stub.requests())
            n += r.path == "/game/readActMd5" && r.field("md5_type") == kind;
        return n;
    }

    testkit::TempDir dir;
    testkit::LogCapture logs;
    RecordingNotifications notes;
    eng::Engine engine;
};

TEST_F(HouseKeeperTest, WakeUpRunsTheServicesInOrderAndKeepsItself) {
    TGEventsManagerController::ResetForTests();
    OnlineSettings::SetForTests({{"ShowVideoAd", "false"}});
    boot();
    // The event controller is initialised: its timers run on their kept object.
    EXPECT_NE(engine.world().findNode("EventTimers"), nullptr);
    // The purchase manager is set up with its catalogue; the video facade read its switch (off here).
    EXPECT_TRUE(InAppManager::IsInstanced());
    EXPECT_FALSE(InAppData::inAppData.empty());
    EXPECT_FALSE(VelmorAdManager::instance().VideoAdSwitch());
    // The payment channels and the gift packages wait on their kept objects for the user id.
    for (const char* name :
         {"ThirdPaymentManager", "TheUniquePayManager", "PayNetwordController", "CustomizationDataManager"})
        EXPECT_NE(engine.world().findNode(name), nullptr) << name;
    // The duel's daily level log ran: its date is today's.
    EXPECT_EQ(PlayerInfo::Instance().Pvp().PvpDlogEventDate().Date(), ProfileClock::NowLocal().Date());
    // The tournament starts from its offline week: five ranks, the lowest one empty.
    EXPECT_TRUE(Tournament::Instance().IsOffLine());
    EXPECT_EQ(Tournament::Instance().rankCount(), 4);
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
    EXPECT_NE(engine.world().findNode("RRInappBillingCallback"), nullptr);
    EXPECT_NE(engine.world().findNode("SocialManager"), nullptr);
    EXPECT_NE(engine.world().findNode("GenericNetworkManager"), nullptr);
    EXPECT_NE(engine.world().findNode("ServerTimerManager"), nullptr);
}

// A first start on a high-resolution screen no longer asks for the shader cache to be kept, and turns
// the collect popup off through the profile's setter, which logs it.
TEST_F(HouseKeeperTest, FirstStartOnAHighResolutionScreenClearsTheShaderCacheFlag) {
    eng::Screen::setSize(1080, 1920);
    DeviceInfo::ResetForTests();
    Globals::isClearShaderCache = true;
    boot();
    EXPECT_FALSE(Globals::isClearShaderCache);
    EXPECT_TRUE(logs.contains("Should Show Collect popup: False"));
    EXPECT_FALSE(PlayerInfo::Instance().Prompts().shouldShowCollectPopup());
    eng::Screen::resetForTests();
    DeviceInfo::ResetForTests();
    Globals::isClearShaderCache = true;
}

TEST_F(HouseKeeperTest, UserIdHandlersRunInRegistrationOrder) {
    testkit::HttpStub stub;
    Globals::BaseUrlOverride = stub.url();
    ShopDiscountManager::ResetForTests();  // the discounts are asked for once per process
    boot();
    Corvala::OnSetNewUID("u1");
    // Each user-id handler reaches its server: the lucky roll's and the login award's digests, the
    // free draws, the race state, the activity centre and the shop's discounts.
    runUntil([&] {
        return digestChecks(stub, "readDrawActMd5") && digestChecks(stub, "readLoginAwardMd5") &&
               stub.requestCount("/game/updateDrawActFreeStatus") &&
               stub.requestCount("/photon/getPvpInfo") >= 2 && stub.requestCount("/game/getActivityConfig") &&
               stub.requestCount("/game/getGoodsGiftAct");
    });
    EXPECT_EQ(digestChecks(stub, "readDrawActMd5"), 1u);
    EXPECT_EQ(digestChecks(stub, "readLoginAwardMd5"), 1u);
    EXPECT_EQ(stub.requestCount("/game/updateDrawActFreeStatus"), 1u);
    EXPECT_EQ(stub.requestCount("/photon/getPvpInfo"), 2u) << "the race season and the race state";
    EXPECT_EQ(stub.requestCount("/game/getActivityConfig"), 1u);
    EXPECT_EQ(stub.requestCount("/game/getGoodsGiftAct"), 1u);
    EXPECT_TRUE(logs.contains("user u1, delay 0")) << "the crash-report set-up names the user";
    // The binding check, the basic data and the holiday calendar go to the game server.
    // The activity list is fetched once the user id is known.
    for (int i = 0;
         i < 4000 &&
         (stub.requestCount("/backup/readUserBind") == 0 || stub.requestCount("/backup/readBasicData") == 0 ||
          stub.requestCount("/game/getnewactivity") == 0 ||
          stub.requestCount("/game/getLimitMissionAct") == 0 || stub.requestCount("/game/readvip") == 0 ||
          stub.requestCount("/user/readUserInfo") == 0 || stub.requestCount("/vip/read") == 0 ||
          stub.requestCount("/photon/getPvpInfo") < 2);
         ++i) {
        engine.runFrame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    EXPECT_EQ(stub.requestCount("/backup/readUserBind"), 1u);
    EXPECT_EQ(stub.requestCount("/backup/readBasicData"), 1u);
    EXPECT_EQ(stub.requestCount("/game/getnewactivity"), 1u);
    EXPECT_EQ(stub.requestCount("/game/getLimitMissionAct"), 1u);
    // The welfare state is read once the user id is known (the account binding reads the same path).
    EXPECT_GE(stub.requestCount("/user/readUserInfo"), 1u);
    // The month card and the VIP cards are read once per start.
    EXPECT_EQ(stub.requestCount("/game/readvip"), 1u);
    EXPECT_EQ(stub.requestCount("/vip/read"), 1u);
    // The race's state and its season record: both of its information requests.
    EXPECT_EQ(stub.requestCount("/photon/getPvpInfo"), 2u);
    // The invite state is fetched once the user id is known.
    for (int i = 0; i < 4000 && stub.requestCount("/game/getComInfo") == 0; ++i) {
        engine.runFrame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    EXPECT_EQ(stub.requestCount("/game/getComInfo"), 1u);
    Globals::BaseUrlOverride = testkit::kNoGameServer;
}

TEST_F(HouseKeeperTest, OneShotUserIdHandlersDoNotRepeatForALaterId) {
    testkit::HttpStub stub;
    Globals::BaseUrlOverride = stub.url();
    boot();
    Corvala::OnSetNewUID("u1");
    runUntil([&] {
        return digestChecks(stub, "readLoginAwardMd5") && stub.requestCount("/game/getActivityConfig");
    });
    Corvala::OnSetNewUID("u2");
    runUntil([&] { return stub.requestCount("/game/getActivityConfig") >= 2; });
    EXPECT_EQ(digestChecks(stub, "readLoginAwardMd5"), 1u) << "the login award is read once";
    // the handlers that stay subscribed run again
    EXPECT_EQ(stub.requestCount("/game/getActivityConfig"), 2u);
    Globals::BaseUrlOverride = testkit::kNoGameServer;
}

TEST(HouseKeeper, RefreshIntervalIgnoresValuesUnderTenSeconds) {
    struct Case {
        std::optional<std::string> text;
        float interval;
    };
    const std::vector<Case> cases = {
        {std::nullopt, 3600}, {"5", 3600},        {"120", 120},    {"10", 10},     {"abc", 3600},
        {"", 3600},           {"nan", 3600},      {" 120", 120},   {"+120", 120},  {"1,200", 1200},
        {"120 ", 120},        {" ", 3600},        {"+ 120", 3600}, {",120", 3600}, {"1.5,0", 3600},
        {"inf", 3600},        {"Infinity", 3600},  // an interval that never ends is no interval
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(HouseKeeper::RefreshInterval(c.text), c.interval);
}

TEST_F(HouseKeeperTest, RefreshWaitsForTheUserIdAndIsThrottled) {
    testkit::HttpStub stub;
    Globals::BaseUrlOverride = stub.url();
    // The settings stay unanswered, so the preload below is still waiting for them.
    testkit::HttpStub::Reply silent{200, "{}"};
    silent.hold = true;
    stub.route("/game/onlinesettings", silent);
    // The lottery's configuration and the treasures' odds are what a refresh reads.
    const auto lotteryReads = [&] {
        return stub.requestCount("/game/getDrawConfig") + stub.requestCount("/game/getTreasureProb");
    };
    boot();
    EXPECT_EQ(lotteryReads(), 0u);  // no user id at start-up (a read sent now would make two below)
    PlayerInfo::Instance().channelId("test");
    PlayerInfo::Instance().corvalaUserId("u1");
    HouseKeeper::RefreshOnlineSettingsAndInappsIfNeeded();
    PlayerInfo::Instance().channelId("TEST0000000");
    HouseKeeper::RefreshOnlineSettingsAndInappsIfNeeded();
    HouseKeeper::RefreshOnlineSettingsAndInappsIfNeeded();  // within the hour: nothing
    runUntil([&] { return lotteryReads() >= 2; });
    EXPECT_EQ(stub.requestCount("/game/getDrawConfig"), 1u);
    EXPECT_EQ(stub.requestCount("/game/getTreasureProb"), 1u);
    Globals::BaseUrlOverride = testkit::kNoGameServer;
    EXPECT_TRUE(HCDNResourcer::instance().waitingForSettings())
        << "the QR-code preload waits for the settings";
}

TEST_F(HouseKeeperTest, EachRefreshAddsItsAfterDownloadHandlersAgain) {
    testkit::HttpStub stub;
    Globals::BaseUrlOverride = stub.url();
    testkit::HttpStub::Reply silent{200, "{}"};
    silent.hold = true;  // the first download is still running at the second refresh
    stub.route("/game/onlinesettings", silent);
    boot();
    OnlineSettings& settings = OnlineSettings::instance();
    ASSERT_FALSE(settings.isDownloading());
    PlayerInfo::Instance().channelId("CH01");  // a new profile's channel id is "test"
    PlayerInfo::Instance().corvalaUserId("u1");
    const int before = settings.FinishedDownloadingHandlerCount();
    HouseKeeper::RefreshOnlineSettingsAndInappsIfNeeded();
    // A download starts: the family-mode reset and the festival's data are added (and the QR-code
    // preload waits for the settings too).
    ASSERT_TRUE(settings.isDownloading());
    const int first = settings.FinishedDownloadingHandlerCount();
    EXPECT_GE(first, before + 2);
    // Later refreshes while the download still runs add the festival's data once more each.
    for (int pass = 1; pass <= 2; ++pass) {
        engine.runFrame(3700.0);  // past the interval
        HouseKeeper::RefreshOnlineSettingsAndInappsIfNeeded();
        ASSERT_TRUE(settings.isDownloading());
        EXPECT_EQ(settings.FinishedDownloadingHandlerCount(), first + pass);
    }
    runUntil([&] { return stub.requestCount("/game/getDrawConfig") >= 3; });
    EXPECT_EQ(stub.requestCount("/game/getDrawConfig"), 3u);
    Globals::BaseUrlOverride = testkit::kNoGameServer;
}

TEST_F(HouseKeeperTest, MinimisedWindowPausesAndItsReturnResumes) {
    boot();
    // The free character and the board everyone starts with.
    Characters::characterData.Edit(Characters::CharacterType::slick) = {};
    Rovurirediz::boardData.Edit(Rovurirediz::BoardType::normal).unlockType =
        Rovurirediz::UnlockType::alwaysUnlocked;
    PlayerInfo::Instance().amountOfCoins(1234);
    PlayerInfo::Instance().amountOfKeys(0);
    // Level 1: the awards, built at boot, start the missions manager, which opens the first mission set.
    EXPECT_EQ(
        HouseKeeper::CreateDlogUserInfo(),
        R"({"coin":1234,"key":0,"treasureKey":0,"character":1,"hoverboard":1,"treasure":0,"effectSkill":0,"level":1})");
    // The window's trip to the background reaches the housekeeper as a pause, its return as a resume.
    MinimisingWindow window;
    const eng::PresentLink link(engine, window);
    CollectGoldBoxManager::Instance().IsNeedRefresh = false;
    const int cancels = notes.cancels;
    window.minimise(true);
    EXPECT_FALSE(PlayerInfo::Instance().dirty()) << "a pause writes what the player has";
    EXPECT_EQ(notes.cancels, cancels);
    EXPECT_FALSE(CollectGoldBoxManager::Instance().IsNeedRefresh);
    window.minimise(false);
    EXPECT_EQ(notes.cancels, cancels + 1);
    EXPECT_TRUE(CollectGoldBoxManager::Instance().IsNeedRefresh);
    window.minimise(false);  // restored again (from maximised): no second resume
    EXPECT_EQ(notes.cancels, cancels + 1);
}

TEST(HouseKeeper, NotificationSwitchOnlyReadsBooleans) {
    testkit::LogCapture logs;
    EXPECT_TRUE(HouseKeeper::DailyWordReminderOn(std::nullopt));
    EXPECT_FALSE(HouseKeeper::DailyWordReminderOn("False"));
    EXPECT_TRUE(HouseKeeper::DailyWordReminderOn("TRUE"));
    EXPECT_FALSE(HouseKeeper::DailyWordReminderOn(" false "));  // a boolean's blanks are not part of it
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
    const std::vector<Case> cases = {
        {at(11, 0), 70 * 60 - 30 * 60 + 60, true, at(13, 0)},  // expires 12:10 (H 12), noon ahead
        {at(9, 0), 3600, true, at(12, 0)},                     // L < U
        {at(9, 0), 6 * 3600, true, at(12, 0).AddSeconds(86400)},
        {at(9, 0), 6 * 3600, false, at(12, 0)},
        {at(13, 0), 6 * 3600, false, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HouseKeeper::DailyWordReminderTime(c.now, c.left, 3, c.recentToday), c.when);
    EXPECT_EQ(HouseKeeper::DailyWordReminderTime(at(9, 0), 3600, 0, true), std::nullopt);
}

TEST(HouseKeeper, CoinBracketsOfTheDailyReport) {
    EXPECT_EQ(HouseKeeper::RoundUpToTargetValue(0, 1000), "0 - 1000");
    EXPECT_EQ(HouseKeeper::RoundUpToTargetValue(2500, 1000), "2000 - 3000");
    EXPECT_EQ(HouseKeeper::RoundUpToTargetValue(12000, 1000), "");
}

TEST(Flurry, FriendCountBrackets) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "0"},  {15, "11-15"}, {100, "91-100"}, {1000000, "1000000"}, {999999, "999001-1000000"},
        {-2, "-2"}};
    for (const auto& [count, text] : cases) EXPECT_EQ(Flurry::ConvertFriendCountToBracket(count), text);
    auto d = Flurry::ToDictionary("a;b;c", "1;2");
    EXPECT_EQ(d, (std::map<std::string, std::string>{{"a", "1"}, {"b", "2"}}));
}

TEST_F(HouseKeeperTest, OwnedCharactersAreTheCompleteCollections) {
    using Characters::UnlockType;
    using C = Characters::CharacterType;
    struct Case {
        bool inCatalogue;
        UnlockType unlock;
        int price, tokens;
        bool owned;
    };
    const std::vector<Case> cases = {
        {true, UnlockType::tokens, 30, 29, false}, {true, UnlockType::tokens, 30, 30, true},
        {true, UnlockType::coins, 4000, 1, false}, {true, UnlockType::coins, 4000, 2, true},
        {true, UnlockType::keys, 400, 1, false},   {true, UnlockType::keys, 400, 2, true},
        {false, UnlockType::tokens, 0, 5, false},  {true, UnlockType::free, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price * 100 + c.tokens);
        PlayerInfo::Reset();
        Characters::characterData.clear();
        Characters::characterData.Edit(C::slick) = {};  // free: always owned
        if (c.inCatalogue) {
            Characters::characterData.Edit(C::king).unlockType = c.unlock;
            Characters::characterData.Edit(C::king).Price = c.price;
        }
        PlayerInfo& p = PlayerInfo::Instance();
        p.Collection().CollectToken(C::king, c.tokens, true, false);
        HouseKeeper::SyncAwardStats();
        const int expected = c.owned ? 2 : 1;
        ASSERT_NE(p._stats, nullptr);
        EXPECT_EQ(p._stats->Get(Stat::OwnCharacters), expected);
        EXPECT_EQ(nlohmann::json::parse(HouseKeeper::CreateDlogUserInfo())["character"], expected);
    }
}

TEST_F(HouseKeeperTest, EffectSkillsCountOnlyWhenPaidInFull) {
    struct Case {
        std::vector<std::pair<int, int>> paid;  // index, keys paid
        int owned;
    };
    const std::vector<Case> cases = {
        {{}, 0},
        {{{0, 50}}, 1},
        {{{0, 49}}, 0},  // a part payment is not a bought skill
        {{{3, 50}}, 0},  // the wings cost 120
        {{{3, 120}, {4, 50}, {1, 80}}, 3},
        {{{7, 500}}, 0},  // a slot without a skill behind it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owned);
        PlayerInfo::Reset();
        for (auto [index, keys] : c.paid)
            PlayerInfo::Instance().Collection().CollectEffectsSkills(index, keys);
        EXPECT_EQ(nlohmann::json::parse(HouseKeeper::CreateDlogUserInfo())["effectSkill"], c.owned);
    }
}

TEST_F(HouseKeeperTest, CherryBoardRepairReadsTheWeeklyHuntStateOnce) {
    struct Case {
        std::string state;
        bool alreadyRepaired;
        bool unlocked;
    };
    const std::vector<Case> cases = {
        {"20240501,1,2,3,60", false, true},
        {"20240501,1,2,3,60,9", false, true},
        {"20240501,1,2,3,59", false, false},
        {"20240501,60,60,60", false, false},
        {"", false, false},
        {"20240501,1,2,3,x", false, false},
        {"20240501,1,2,3,60", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        PlayerInfo::Reset();
        eng::Prefs::deleteKey("FixUnlockCherryBoardIfNeeded");
        if (c.alreadyRepaired) eng::Prefs::setInt("FixUnlockCherryBoardIfNeeded", 1);
        PlayerInfo& p = PlayerInfo::Instance();
        p.Set<ProfileKey::SpecialChallengeData>(c.state);
        HouseKeeper::FixUnlockCherryBoardIfNeeded();
        EXPECT_EQ(p.Boards().isHoverboardUnlocked(Rovurirediz::BoardType::cherry), c.unlocked);
        EXPECT_EQ(eng::Prefs::getInt("FixUnlockCherryBoardIfNeeded", 0), 1);
    }
}

TEST_F(HouseKeeperTest, FirstStartOfADayClearsTheGiftCloseCounterAndHeadstartsBecomeMega) {
    struct Case {
        bool loggedInToday;
        int counterAfter;
    };
    for (const Case c : {Case{false, 0}, Case{true, 3}}) {
        SCOPED_TRACE(c.loggedInToday);
        PlayerInfo::Reset();
        PlayerInfo& p = PlayerInfo::Instance();
        p.Container<ProfileKey::SpecialCancelCount>().Value(3);
        if (c.loggedInToday) p.RefleshLoginDate();
        p.Powerups().IncreaseUpgradeAmount(PowerupType::headstart500, 2);
        p.Powerups().IncreaseUpgradeAmount(PowerupType::headstart2000, 1);
        saveProfile();
        boot();
        PlayerInfo& loaded = PlayerInfo::Instance();
        EXPECT_EQ(loaded.Get<ProfileKey::SpecialCancelCount>().Value(), c.counterAfter);
        EXPECT_TRUE(loaded.HasLoginToday());
        EXPECT_EQ(loaded.Powerups().GetUpgradeAmount(PowerupType::headstart500), 0);
        EXPECT_EQ(loaded.Powerups().GetUpgradeAmount(PowerupType::headstart2000), 3);
        engine.world().destroyNow(*engine.world().findNode("HouseKeeper"));
        HouseKeeper::ResetForTests();
        HouseKeeper::SetNotificationController(&notes);
        Corvala::getUserIdHandler().clear();
    }
}

TEST_F(HouseKeeperTest, InviterIsAskedForAtOnceOrAfterTheNextDownload) {
    testkit::HttpStub stub;
    stub.route("/game/onlinesettings", {500, ""});  // a failed attempt still ends the download
    Globals::BaseUrlOverride = stub.url();
    // A new player (few missions, no inviter named) with a SIM card asks while the switch is on; the
    // switch off, or a player past the first missions, never asks.
    struct Case {
        bool sim, switchOn;
        int missionSets;  // completed mission sets (0: taken from the current set)
        int atOnce, afterDownload;
    };
    const std::vector<Case> cases = {
        {true, true, 0, 1, 0}, {true, true, 6, 0, 0}, {false, true, 0, 0, 0}, {true, false, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sim) + std::to_string(c.switchOn) + std::to_string(c.missionSets));
        HouseKeeper::ResetForTests();
        OnlineSettings::ResetForTests();
        OnlineSettings::SetForTests({{"InviteNewPlayer", c.switchOn ? "true" : "false"}});
        InviteNewPlayerNetworkInfo::ResetForTests();
        Globals::hasSIM = c.sim;
        PlayerInfo::Instance().Missions().missionCompletedSum(c.missionSets);
        HouseKeeper::AddGetUserIdEvents();
        EXPECT_EQ(InviteNewPlayerNetworkInfo::Instance().inviteDataRequests, c.atOnce);
        OnlineSettings& settings = OnlineSettings::instance();
        settings.DownloadNow();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (settings.isDownloading() && std::chrono::steady_clock::now() < deadline) {
            engine.runFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        ASSERT_FALSE(settings.isDownloading());
        EXPECT_EQ(InviteNewPlayerNetworkInfo::Instance().inviteDataRequests, c.atOnce + c.afterDownload);
        Corvala::getUserIdHandler().clear();
    }
    HouseKeeper::ResetForTests();
    OnlineSettings::ResetForTests();
    Globals::BaseUrlOverride = testkit::kNoGameServer;
}

TEST_F(HouseKeeperTest, DailyWordReminderFollowsTheStreakAndTheUtcExpiry) {
    using Tovrik::DateTime;
    // The device is eight hours east of UTC; it is 11:00 there (03:00 UTC).
    eng::Culture::setTimeZoneOffsetMinutes(480);
    const DateTime nowUtc = DateTime::FromParts(2024, 5, 10, 3, 0);
    setNowUtc(nowUtc);
    const DateTime noonLocal = DateTime::FromParts(2024, 5, 10, 12, 0);
    struct Case {
        const char* name;
        std::int64_t expiresInSeconds;
        int payoutDayOffset;  // last payout day minus the expiry's day of the year
        std::optional<DateTime> when;
    };
    const std::vector<Case> cases = {
        // expires 12:10 local: the hour after expiry plus half an hour is 12, paid out on the expiry day
        {"noon expiry, paid today", 70 * 60, 0, noonLocal.AddSeconds(3600)},
        {"noon expiry, paid the day before", 70 * 60, -1, std::nullopt},
        // expires tomorrow 09:00 local, long after noon
        {"late expiry, paid today", 22 * 3600, 0, noonLocal.AddSeconds(86400)},
        {"late expiry, paid the day before", 22 * 3600, -1, noonLocal},
        {"streak broken", 22 * 3600, -5, std::nullopt},
        {"expired", -60, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInfo::Reset();
        notes.scheduled.clear();
        PlayerInfo& p = PlayerInfo::Instance();
        const DateTime expiry = nowUtc.AddSeconds(c.expiresInSeconds);
        p.Ref<ProfileKey::DailyWordExpireTime>() = expiry;
        p.Ref<ProfileKey::DailyWordLastPayoutDayOfYear>() = expiry.DayOfYear() + c.payoutDayOffset;
        p.Ref<ProfileKey::DailyWordInRow>() = 3;
        HouseKeeper::ScheduleLocalNotificationsIfNecessarry();
        if (!c.when) {
            EXPECT_TRUE(notes.scheduled.empty());
            continue;
        }
        ASSERT_EQ(notes.scheduled.size(), 1u);
        EXPECT_EQ(notes.scheduled[0].time, *c.when);
        EXPECT_EQ(notes.scheduled[0].sound, "cpush.wav");
    }
}

TEST_F(HouseKeeperTest, DailyWordMessageNamesTheRewardOfTheStreak) {
    Strings::SetLoader([](const std::string&) {
        return std::optional<std::string>(
            "[LOCAL_NOTIFICATION_MESSAGE_COINS]Win {0} coins\n[LOCAL_NOTIFICATION_MESSAGE_SMB]Win a super "
            "mystery box\n");
    });
    Strings::Unload();
    Strings::SetLanguage("english");
    using T = DailyWord::DailyWordRewardType;
    using Box = MysteryBox::Type;
    DailyWord::REWARDS = {{{T::Coins, 100, Box::Normal},
                           {T::Coins, 250, Box::Normal},
                           {T::MysteryBox, 0, Box::Normal},
                           {T::MysteryBox, 0, Box::Super},
                           {T::Coins, 900, Box::Normal}}};
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "Win 100 coins"},           {1, "Win 250 coins"}, {2, "Win a super mystery box"},
        {3, "Win a super mystery box"}, {4, "Win 900 coins"}, {12, "Win 900 coins"}};
    for (const auto& [inRow, text] : cases) {
        PlayerInfo::Instance().Ref<ProfileKey::DailyWordInRow>() = inRow;
        EXPECT_EQ(HouseKeeper::GetLocalNotificationMessage(), text) << inRow;
    }
}

// The event reminder names the event's board or character as the player reads it (its catalogue text).
TEST_F(HouseKeeperTest, EventReminderNamesTheEventsItemByItsText) {
    const auto board = Rovurirediz::BoardType::cherry;
    const auto character = Characters::CharacterType::lucy;
    const std::string boardKey(Rovurirediz::Find(board)->name);
    const auto untold = Rovurirediz::BoardType::flamingo;  // a board whose name the language lacks
    ASSERT_TRUE(Rovurirediz::Find(untold).has_value());
    const std::string untoldKey(Rovurirediz::Find(untold)->name);
    const std::string characterKey(Characters::Find(character)->name);
    ASSERT_FALSE(boardKey.empty());
    ASSERT_FALSE(characterKey.empty());
    Strings::SetLoader([&](const std::string&) {
        return std::optional<std::string>("[" + boardKey + "]Cherry Glider\n[" + characterKey +
                                          "]Lucy Lee\n"
                                          "[EVENTS_POPUP_DESCRIPTION_TITLE_POWER_BOARD_EVENT]Ride {0}! \n"
                                          "[EVENTS_POPUP_DESCRIPTION_TITLE_LIMITED_CHAR_EVENT]Meet {0}! \n"
                                          "[EVENTS_POPUP_DESCRIPTION_TITLE_EVENT]Only now.\n");
    });
    Strings::Unload();
    Strings::SetLanguage("english");
    struct Case {
        TGEventType type;
        std::string element;
        std::string message;
    };
    const Case cases[] = {
        {TGEventType::SpecialPowerBoard, "cherry", "Ride Cherry Glider!Only now."},
        {TGEventType::ExpiredLimitedBoard, "cherry", "Ride Cherry Glider!Only now."},
        {TGEventType::ExpiredLimitedCharacter, "lucy", "Meet Lucy Lee!Only now."},
        {TGEventType::SpecialPowerBoard, "19", "Ride Cherry Glider!Only now."},  // the board's number
        {TGEventType::SpecialPowerBoard, "flamingo", "Ride [" + untoldKey + "]!Only now."},
    };
    for (const Case& c : cases) {
        testkit::ScheduleEvent(c.type, c.element);
        ASSERT_EQ(TGEventsManagerController::ActiveEventType(), c.type) << c.element;
        EXPECT_EQ(HouseKeeper::GetLocalNotificationEvent(), c.message) << c.element;
    }
    testkit::ClearEvent();
}

}  // namespace

// The screens' UI camera stops taking input while the page shows; the page's own camera keeps it.
TEST_F(HouseKeeperTest, TheRedEnvelopePageTakesTheScreensInputWhileItShows) {
    boot();
    RedEnvelopes::RedEnvelopesPage::OnShow().invoke(true);  // no screens yet: nothing to switch
    UIScreenController& screens = engine.world().create("Menu").add<UIScreenController>();
    ui::EventCamera& camera = engine.world().create("UICamera").add<ui::EventCamera>();
    ui::EventCamera& pageCamera = engine.world().create("RedEnvelopeCamera").add<ui::EventCamera>();
    RedEnvelopes::RedEnvelopesPage::OnShow().invoke(true);  // the screens name no camera yet
    EXPECT_TRUE(camera.eventsEnabled);
    screens.nguiCamera = &camera;
    RedEnvelopes::RedEnvelopesPage::OnShow().invoke(true);
    EXPECT_FALSE(camera.eventsEnabled);
    EXPECT_TRUE(pageCamera.eventsEnabled);
    RedEnvelopes::RedEnvelopesPage::OnShow().invoke(false);
    EXPECT_TRUE(camera.eventsEnabled);
}

// The start-up's own friend list is asked for at start-up; sent before the login named the player it
// would be asked for no one, so it goes once the id is there, with that id.
TEST_F(HouseKeeperTest, StartUpFriendListGoesOnceTheUserIdIsKnown) {
    testkit::HttpStub stub;
    Globals::BaseUrlOverride = stub.url();
    const std::string path(SocialManager::SOCIAL_SYSTEM_FRIEND_LIST);
    boot();
    for (int i = 0; i < 30; ++i) engine.runFrame(1.0 / 60);
    EXPECT_EQ(stub.requestCount(path), 0u);
    Corvala::OnSetNewUID("u1");
    runUntil([&] { return stub.requestCount(path) > 0; });
    ASSERT_EQ(stub.requestCount(path), 1u);
    for (const auto& r : stub.requests()) {
        if (r.path != path) continue;
        EXPECT_EQ(r.field("userId"), "u1");
    }
    Globals::BaseUrlOverride = testkit::kNoGameServer;
}
