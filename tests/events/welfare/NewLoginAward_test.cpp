// The new-login award: its window on the server clock, the day states and their order in the panel,
// the loads that replace the award list, and the claim that waits for the cloud backup, against a
// loopback stand-in of "/backup/saveData" and the digest and activity paths.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "events/activities/ActivityMD5Manager.h"
#include "events/welfare/NewLoginAward.h"
#include "events/welfare/WelfareNewLoginPanel.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "meta/profile/PlayerInfoRewards.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/social/SocialManager.h"
#include "online/social/client/GenericNetworkManager.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "testkit/ShortTransferLimit.h"
#include "testkit/TempDir.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"

namespace {

using testkit::HttpStub;
using DayState = WelfareButton::ButtonState;
// Unix seconds. The window is seven days of 86400 seconds, so kEnd is 1,780,604,800, and the tests
// place their clocks relative to these two values.
constexpr int64_t kStart = 1'780'000'000;
constexpr int64_t kEnd = kStart + 7 * 86400;

// The start time is written as a bare number and the end time as a quoted string, so each load
// takes both forms through the parser. The awards text is pasted verbatim between the array
// brackets and must already be valid JSON.
std::string Activity(int actId, const std::string& awards) {
    return R"({"actId":)" + std::to_string(actId) +
           R"(,"title":"累积登录","content":"每天登录","startTime":)" + std::to_string(kStart) +
           R"(,"endTime":")" + std::to_string(kEnd) + R"(","award":[)" + awards + "]}";
}
// Six awards over days 1, 2, 3 and 7. Day 1 has three, one more than a claim pays; type 99 pays
// nothing; the last entry gives its type and number as strings. Changing this list shifts the
// counts expected in several tests.
const std::string kWeek =
    R"({"awardDay":1,"awardType":3,"awardNum":100},{"awardDay":1,"awardType":1,"awardNum":2},)"
    R"({"awardDay":1,"awardType":10,"awardNum":9},{"awardDay":2,"awardType":6,"awardNum":3},)"
    R"({"awardDay":3,"awardType":99,"awardNum":1},{"awardDay":7,"awardType":"2","awardNum":"4"})";

// The award, the profile, the reward queue and the settings are shared state that outlives a test,
// so the fixture resets them both before and after each one.
class NewLoginAwardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Strings::SetLanguage("chinese");
        eng::Prefs::discard();
        PlayerInfo::Reset();
        RewardManager::ResetForTests();
        NewLoginAward::ResetForTests();
        ActivityMD5Manager::Instance().LoadData();
        uiframework::registerTypes();
        // The settings' day and the pinned clock are separate sources. Both start one hour into
        // the window, and a test that moves time has to decide which of them to move.
        serverDay(kStart + 3600);
        ServerTimeManager::pinnedForTests = kStart + 3600;
    }
    void TearDown() override {
        Strings::Unload();
        stub.release();
        // The stub dies with the fixture, so the shared base URL must stop pointing at it before
        // the next test.
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        ServerTimeManager::pinnedForTests.reset();
        OnlineSettings::SetForTests({});
        NewLoginAward::ResetForTests();
        RewardManager::ResetForTests();
        CelebrationPopup::onClose = {};
        PlayerInfo::Reset();
    }
    // The server's day as the online settings report it.
    static void serverDay(int64_t unix) {
        // The settings carry the time as formatted text, not as a number, so the Unix value goes
        // through a date first.
        OnlineSettings::SetForTests({{"share_systime", ProfileClock::GeneralDateTime(
                                                           NewLoginAward::ConvertSecondsToDateTime(unix))}});
    }
    // ASSERT_TRUE needs a function returning void, and a failure here leaves only this helper, not
    // the calling test. The result of LoadData is dropped; the test of a refused load calls
    // LoadData itself.
    static void load(const std::string& doc) {
        const auto d = MyJsonData::Parse(doc);
        ASSERT_TRUE(d);
        NewLoginAward::Instance().LoadData(*d);
    }
    static NewLoginAward& a() { return NewLoginAward::Instance(); }
    static PlayerInfo& p() { return PlayerInfo::Instance(); }
    // Days claimed so far. Day n is the next one to open when this is n - 1.
    static int got() { return p().Get<ProfileKey::NumDateGetAward>(); }
    // Runs frames until the condition holds, checking once more after the last frame. The short
    // sleep gives network work real time: 4000 frames are about 67 seconds of engine time but at
    // least 1.2 seconds on the wall clock.
    bool pump(const std::function<bool()>& done, int frames = 4000) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            engine.runFrame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::microseconds(300));
        }
        return done();
    }
    // Members are destroyed in reverse order, so the stub goes first, then the engine, and the
    // data path outlasts both.
    testkit::ScopedDataPath data;
    eng::Engine engine;
    HttpStub stub;
};

TEST_F(NewLoginAwardTest, TheWindowIsInServerTimeWithBothEndsIncluded) {
    EXPECT_FALSE(a().IsInActivity()) << "nothing loaded";
    load(Activity(5, kWeek));
    // One second either side of each end. Only the pinned clock moves here, which shows the window
    // check reads that clock and not the settings' day.
    const std::pair<int64_t, bool> at[] = {
        {kStart - 1, false}, {kStart, true}, {kEnd, true}, {kEnd + 1, false}};
    for (const auto& [t, in] : at) {
        ServerTimeManager::pinnedForTests = t;
        EXPECT_EQ(a().IsInActivity(), in) << t;
    }
    // The highest awardDay in the list, although days 4 to 6 have no award.
    EXPECT_EQ(a().GetMaxDayLogin(), 7);
    EXPECT_EQ(WelfareNewLoginPanel::LeftText(Tovrik::TimeSpan::FromParts(2, 0, 0, 0)), "2天00:00:00后结束");
    EXPECT_EQ(WelfareNewLoginPanel::LeftText(Tovrik::TimeSpan::FromParts(1, 0, 59, 3)), "00:59:03后结束");
    // A span already past is shown as zero, not as a negative time.
    EXPECT_EQ(WelfareNewLoginPanel::LeftText(Tovrik::TimeSpan::FromSeconds(-9)), "00:00:00后结束");
}

TEST_F(NewLoginAwardTest, DaysAreClaimedInOrderOncePerServerDayAndLoadsReplaceTheList) {
    load(Activity(5, kWeek));
    EXPECT_EQ(p().Prizes().CurrentNewLoginIde(), 5) << "a first load takes the id";
    EXPECT_EQ(a().GetState(1), DayState::Normal);
    EXPECT_EQ(a().GetState(2), DayState::DeActive);
    EXPECT_FALSE(a().Claim(2)) << "days go in order";
    ASSERT_TRUE(a().Claim(1));
    EXPECT_FALSE(p().dirty()) << "the claim is saved with its rewards";
    EXPECT_EQ(got(), 1);
    EXPECT_EQ(a().GetState(1), DayState::Got);
    EXPECT_EQ(a().GetState(2), DayState::DeActive) << "one a server day";
    EXPECT_FALSE(a().Claim(1));
    // Day 1 lists 100 of type 3, 2 of type 1 and 9 of type 10; the third is not queued. The queue
    // keeps the list's order, so the 100 comes first.
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 2) << "the first two awards of the day";
    EXPECT_EQ(RewardManager::RewardsToUnlock()[0].amount, 100);
    EXPECT_EQ(RewardManager::RewardsToUnlock()[0].welfareStr, "累积登录");

    // The same activity loaded again keeps the progress, and the list is replaced, not appended.
    load(Activity(5, kWeek));
    // Appending would give 12.
    EXPECT_EQ(a().LoginAwardList.size(), 6u);
    EXPECT_EQ(got(), 1);
    // A week later the next day is open; the mystery boxes roll one by one.
    serverDay(kStart + 8 * 86400);
    // Five days in is still inside the seven-day window, while the settings' day has moved on far
    // enough to count as a new one.
    ServerTimeManager::pinnedForTests = kStart + 5 * 86400;
    EXPECT_EQ(a().GetState(2), DayState::Normal);
    // Empties the queue of day 1's rewards, so the count below is day 2's three boxes alone.
    RewardManager::ResetForTests();
    ASSERT_TRUE(a().Claim(2));
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 3);

    // Another activity starts the progress afresh; a value that is no number stops the load.
    load(Activity(6, kWeek));
    EXPECT_EQ(got(), 0);
    EXPECT_EQ(p().Prizes().CurrentNewLoginIde(), 6);
    EXPECT_FALSE(a().LoadData(*MyJsonData::Parse(R"({"actId":"x7"})")));
    // The refused load leaves the id of the previous activity in place.
    EXPECT_EQ(a().pid, 6);
}

TEST_F(NewLoginAwardTest, EachAwardTypeQueuesItsWelfareRewardsUnderTheTitle) {
    using RT = CelebrationRewardType;
    using O = CelebrationRewardOrigin;
    // PayAward takes only a type and a number; the title checked below comes from the loaded
    // activity.
    load(Activity(5, kWeek));
    // type, the rewards queued for an award of 3, their origin, and the kind and power-up of a plain one
    // (mystery boxes roll their own kinds, one reward a box).
    struct Case {
        int type;
        std::size_t rewards;
        O origin;
        RT kind;
        PowerupType power;
    };
    const Case cases[] = {
        {1, 1, O::WeeklyChallengeNormal, RT::keys, PowerupType::_notset},
        {2, 1, O::WeeklyChallengeNormal, RT::powerup, PowerupType::hoverboard},
        {3, 1, O::WeeklyChallengeNormal, RT::coins, PowerupType::_notset},
        {4, 1, O::WeeklyChallengeNormal, RT::powerup, PowerupType::scorebooster},
        {5, 1, O::WeeklyChallengeNormal, RT::powerup, PowerupType::headstart2000},
        {6, 3, O::MysteryBox, RT::coins, PowerupType::_notset},
        {7, 3, O::SuperMysteryBox, RT::coins, PowerupType::_notset},
        {8, 1, O::WeeklyChallengeNormal, RT::treasureTickHero, PowerupType::_notset},
        {9, 1, O::WeeklyChallengeNormal, RT::treasureTickLegend, PowerupType::_notset},
        {10, 1, O::WeeklyChallengeNormal, RT::treasureKey, PowerupType::_notset},
        {99, 0, O::WeeklyChallengeNormal, RT::coins, PowerupType::_notset},
    };
    for (const Case& c : cases) {
        RewardManager::ResetForTests();
        NewLoginAward::PayAward(c.type, 3);
        const auto& r = RewardManager::RewardsToUnlock();
        // Must be an ASSERT, since the code below reads r[0].
        ASSERT_EQ(r.size(), c.rewards) << c.type;
        for (const auto& reward : r) {
            EXPECT_TRUE(reward.isWelfare) << c.type;
            EXPECT_EQ(reward.welfareStr, "累积登录") << c.type;
            EXPECT_EQ(reward.origin, c.origin) << c.type;
        }
        // Type 99 queues nothing to read, and boxes roll their own kinds, so the kind and power
        // columns of those rows are placeholders.
        if (c.rewards != 1) continue;
        EXPECT_EQ(r[0].rewardType, c.kind) << c.type;
        EXPECT_EQ(r[0].powerupType, c.power) << c.type;
        EXPECT_EQ(r[0].amount, 3) << c.type;
    }
}

TEST_F(NewLoginAwardTest, ThePanelListsTheComingDaysFirst) {
    load(Activity(5, kWeek));
    // With three days claimed, days 4 to 7 come first and the claimed 1 to 3 follow.
    p().Rewards().NumDateGetAward(3);
    eng::Node& panelNode = engine.world().create("NewLogin");
    eng::Node& scroll = engine.world().create("Scroll", &panelNode);
    eng::Node& grid = engine.world().create("Grid", &scroll);
    eng::Node& tpl = engine.world().create("Template", &grid);
    // The tree starts with this single item, placed before NewLogin_Init runs; afterwards the
    // panel has seven.
    tpl.add<NewLoginItemHelper>();
    auto& panel = panelNode.add<WelfareNewLoginPanel>();
    panel.NewLogin_Init();
    std::vector<int> days;
    std::vector<std::string> names;
    for (NewLoginItemHelper* item : panel.Items()) {
        days.push_back(item->Day);
        names.push_back(item->node().name());
    }
    EXPECT_EQ(days, (std::vector<int>{4, 5, 6, 7, 1, 2, 3}));
    // Names follow the position in the list, not the day: the item named 001 shows day 4.
    EXPECT_EQ(names.front(), "001");
    EXPECT_EQ(names.back(), "007");
    // Nine is past the last day, so no day is still to come and the list is in plain order again.
    p().Rewards().NumDateGetAward(9);
    panel.ReFleshNewLogin();
    days.clear();
    for (NewLoginItemHelper* item : panel.Items()) days.push_back(item->Day);
    EXPECT_EQ(days, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(NewLoginAwardTest, AClaimWaitsForTheBackupOverEveryOutcome) {
    Globals::BaseUrlOverride = stub.url();
    p().corvalaUserId("u7");
    GenericNetworkManager::Init();
    (void)SocialManager::instance();
    load(Activity(5, kWeek));
    eng::Node& node = engine.world().create("Day");
    auto& item = node.add<NewLoginItemHelper>();
    item.Init(1);
    const struct {
        const char* name;
        HttpStub::Reply reply;
        bool stored;
    } cases[] = {
        {"refused", {200, R"({"code":3301})"}, false},
        {"garbage", {200, "nope"}, false},
        {"silence", {200, R"({"code":0})", "text/plain", {}, true}, false},
        {"stored", {200, R"({"code":0})"}, true},
    };
    // The stored case has to come last. It raises the progress to 1, while the failing cases
    // expect 0 and leave day 1 open for the next try.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        stub.rearm();
        stub.route("/backup/saveData", c.reply);
        // Compared as a difference, so requests from earlier cases do not matter.
        const std::size_t before = stub.requestCount("/backup/saveData");
        // The upload waits for a silent server until the transfer's own limit ends it.
        std::optional<testkit::ShortTransferLimit> limit;
        if (c.reply.hold) limit.emplace();
        item.OnClickGet();
        // The second click arrives while the first claim is still waiting and must not send
        // another upload.
        item.OnClickGet();
        ASSERT_TRUE(pump([&] { return stub.requestCount("/backup/saveData") > before; }));
        // The flag is static, shared by all items. Its clearing marks the end of the claim, so
        // progress and rewards are read only after it.
        ASSERT_TRUE(pump([] { return !NewLoginItemHelper::claimInFlight; }));
        EXPECT_EQ(stub.requestCount("/backup/saveData"), before + 1) << "one upload per claim";
        EXPECT_EQ(got(), c.stored ? 1 : 0);
        EXPECT_EQ(RewardManager::rewardsToUnlockCount(), c.stored ? 2 : 0);
        stub.release();
    }
}

TEST_F(NewLoginAwardTest, TheDigestDecidesBetweenTheCopyAndADownload) {
    Globals::BaseUrlOverride = stub.url();
    p().corvalaUserId("u7");
    GenericNetworkManager::Init();
    stub.route("/game/readActMd5", HttpStub::Reply{200, R"({"code":0,"data":{"readLoginAwardMd5":"m1"}})"});
    stub.route(NewLoginAward::kPath, HttpStub::Reply{200, R"({"code":0,"data":)" + Activity(5, kWeek) + "}"});
    // The profile holds no copy yet, so the award list has to be downloaded.
    a().GetLoginAwardInfo();
    ASSERT_TRUE(pump([] { return !NewLoginAward::Instance().LoginAwardList.empty(); }));
    const auto sent = stub.requests().back();
    EXPECT_EQ(sent.field("type"), "1");
    EXPECT_FALSE(p().Prizes().NewLoginJsonData().empty());
    // The same digest: the profile's copy, no download.
    NewLoginAward::ResetForTests();
    // The reset emptied the list but not the profile, so the list can fill again while the
    // download count stays at 1.
    a().GetLoginAwardInfo();
    ASSERT_TRUE(pump([] { return !NewLoginAward::Instance().LoginAwardList.empty(); }));
    EXPECT_EQ(stub.requestCount(NewLoginAward::kPath), 1u);
    // A refused download stores nothing.
    stub.route(NewLoginAward::kPath, HttpStub::Reply{200, R"({"code":4})"});
    // The callback is called directly with code 4 and no data; the copy saved earlier must survive
    // it.
    a().On_LoginInfoBack(0, 4, nullptr);
    EXPECT_FALSE(p().Prizes().NewLoginJsonData().empty());
}

}  // namespace
