// The welfare hub's tab rules over the profile states that switch them, the questions over all tabs in
// their tables' orders, the treasure offer's draw cycle on a driven wall clock and the award tables
// the panels pay from.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/math/Rng.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "events/welfare/LuckyRollManager.h"
#include "events/welfare/WelfareNetworkMgr.h"
#include "events/welfare/WelfarePopup.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPrizes.h"
#include "testkit/TempDir.h"
#include "ui/celebration/CelebrationPopup.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"

namespace {

using Key = ProfileKey;
using T = WelfareType;
// 2026-06-01 10:00 local, wherever the test runs.
constexpr std::int64_t kHour = 3600'000;

// Fixture that gives each test a profile, hub state, reward queue and settings reset to a known
// start, with the wall clock fixed so that ages in hours and changes of day come out the same on
// any machine. The state lives in statics and singletons, so SetUp clears what a test reads and
// TearDown clears what it may have left for later tests in the same process.
class WelfareRulesTest : public ::testing::Test {
  protected:
    // The language is set because one test compares a reward title that the paying code supplies,
    // in Chinese. The clock constant is 10:00 as if local time were UTC. Subtracting the zone
    // offset turns it into the right UTC instant: at +480 minutes it becomes 02:00 UTC, which
    // reads as 10:00 locally.
    void SetUp() override {
        Strings::SetLanguage("chinese");
        eng::Prefs::discard();
        PlayerInfo::Reset();
        RewardManager::ResetForTests();
        WelfareNetworkMgr::ResetForTests();
        OnlineSettings::SetForTests({});
        Globals::hasSIM = false;
        // A fixed local 10:00, whatever the machine's zone.
        eng::WallClock::setNowUtcMs(1'780'308'000'000 - ProfileClock::UtcOffsetMinutes() * 60'000LL);
    }
    // Undoes what outlives the fixture object: the clock override, the pinned SIM flag, the
    // singletons and the popup's close callback, which paying an upgrade bundle sets and which
    // would otherwise fire in a later test.
    void TearDown() override {
        Strings::Unload();
        eng::WallClock::clearOverride();
        Globals::hasSIM.Unpin();
        OnlineSettings::SetForTests({});
        WelfareNetworkMgr::ResetForTests();
        LuckyRollManager::ResetForTests();
        RewardManager::ResetForTests();
        CelebrationPopup::onClose = {};
        PlayerInfo::Reset();
    }
    static PlayerInfo& p() { return PlayerInfo::Instance(); }
    // Local time h hours before the driven clock, cut to whole seconds. With the clock at 10:00,
    // hoursAgo(1) is 09:00 the same day and hoursAgo(71) is 255600 seconds back.
    static Tovrik::DateTime hoursAgo(double h) {
        return ProfileClock::NowLocal().AddSeconds(static_cast<std::int64_t>(-h * 3600));
    }
    // As a member it is constructed before SetUp and destroyed after TearDown, so both run with
    // the scoped data path in place.
    testkit::ScopedDataPath data;
};

// Each row switches on at most one tab, puts the profile in one state and checks both answers.
// Show and badge are separate rules: a hidden tab may still report a badge, as the switched-off
// login row does, and only the questions over all tabs combine the two.
TEST_F(WelfareRulesTest, EachTabShowsAndBadgesByItsRule) {
    // One row of the table. The state is a function, not a value, because it must run after the
    // loop has reset the singletons; applied while the table is being built, it would be wiped
    // before the checks.
    struct Case {
        const char* name;
        std::map<std::string, std::string> settings;
        std::function<void()> state;
        T tab;
        bool show;
        bool badge;
    };
    // Builds a deferred login state from the server's answer (award open or not, and the day) and
    // the last day claimed locally. The inner lambda copies its three values, since it runs after
    // this call has returned.
    auto server = [](bool award, int day, int got) {
        return [=] {
            WelfareNetworkMgr::Instance().loginAward = {award, day};
            WelfareNetworkMgr::Instance().LocalLoginGotDay(got);
        };
    };
    auto set = [](auto&& f) { return std::function<void()>(f); };
    const std::map<std::string, std::string> none;
    const Case cases[] = {
        {"login switched off", none, server(true, 3, 3), T::Login, false, true},
        {"login on day 3 with its award open",
         {{"IsWelfareOn_Login", "true"}},
         server(true, 3, 3),
         T::Login,
         true,
         true},
        {"login after the seventh day",
         {{"IsWelfareOn_Login", "true"}},
         server(false, 7, 8),
         T::Login,
         false,
         false},
        {"returning player before any start", {{"IsWelfareOn_HuiLiu", "true"}}, [] {}, T::HuiLiu, true, true},
        {"returning player away 71 hours",
         {{"IsWelfareOn_HuiLiu", "true"}},
         set([] { p().Container<Key::Welfare_HuiLiu_LastLoginTime>().Value(hoursAgo(71)); }),
         T::HuiLiu,
         false,
         true},
        {"returning player away 73 hours",
         {{"IsWelfareOn_HuiLiu", "true"}},
         set([] { p().Container<Key::Welfare_HuiLiu_LastLoginTime>().Value(hoursAgo(73)); }),
         T::HuiLiu,
         true,
         true},
        {"returning player with a package taken today",
         {{"IsWelfareOn_HuiLiu", "true"}},
         set([] {
             // One package is taken, so the series is under way. That keeps the tab open although
             // the last login is an hour old, while the row at 71 hours, with no package taken,
             // hides it.
             p().Container<Key::Welfare_HuiLiu_ReceiveID>().Value(1);
             // 09:00 on the same local day, which switches the badge off. This relies on the
             // fixture's 10:00 clock: at half past midnight, an hour ago would be yesterday.
             p().Container<Key::Welfare_HuiLiu_ReceiveTime>().Value(hoursAgo(1));
             p().Container<Key::Welfare_HuiLiu_LastLoginTime>().Value(hoursAgo(1));
         }),
         T::HuiLiu,
         true,
         false},
        {"returning player with every package taken",
         {{"IsWelfareOn_HuiLiu", "true"}},
         set([] { p().Container<Key::Welfare_HuiLiu_ReceiveID>().Value(3); }),
         T::HuiLiu,
         false,
         true},
        {"the official account needs a SIM card",
         {{"WechatAccount", "true"}},
         [] {},
         T::WeiXinAttention,
         false,
         false},
        {"the official account",
         {{"WechatAccount", "true"}},
         set([] { Globals::hasSIM = true; }),
         T::WeiXinAttention,
         true,
         false},
        {"share", {{"IsWelfareOn_Share", "true"}}, [] {}, T::Share, true, false},
        {"free board",
         {{"isFreeBoardEnable", "true"}},
         set([] { Globals::hasSIM = true; }),
         T::FreeBoard,
         true,
         true},
        {"first pay at 5.99",
         {{"IsWelfareOn_FirstPay", "true"}},
         set([] { p().Container<Key::Welfare_PayCount>().Value(5.99); }),
         T::FirstPay,
         true,
         false},
        {"first pay at 6",
         {{"IsWelfareOn_FirstPay", "true"}},
         set([] { p().Container<Key::Welfare_PayCount>().Value(6); }),
         T::FirstPay,
         true,
         true},
        {"first pay taken",
         {{"IsWelfareOn_FirstPay", "true"}},
         set([] { p().Container<Key::Welfare_FirstPayHasGet>().Value(true); }),
         T::FirstPay,
         false,
         false},
        {"level 12 of a start at 3",
         {{"IsWelfareOn_Upgrade", "true"}},
         set([] {
             // A start at 3 with a sum of 12 is enough for a badge. The next row shows the upper
             // end, where a start at 30 hides the tab altogether.
             p().Container<Key::Welfare_UpgradeStartLevel>().Value(3);
             p().Missions().missionCompletedSum(12);
         }),
         T::Upgrade,
         true,
         true},
        {"a start at level 30",
         {{"IsWelfareOn_Upgrade", "true"}},
         set([] { p().Container<Key::Welfare_UpgradeStartLevel>().Value(30); }),
         T::Upgrade,
         false,
         false},
        {"recharge at 9.99",
         {{"IsWelfareOn_Recharge", "true"}},
         set([] { p().Container<Key::Welfare_PayCount>().Value(9.99); }),
         T::Recharge,
         true,
         false},
        {"recharge at 10",
         {{"IsWelfareOn_Recharge", "true"}},
         set([] { p().Container<Key::Welfare_PayCount>().Value(10); }),
         T::Recharge,
         true,
         true},
        {"recharge all claimed",
         {{"IsWelfareOn_Recharge", "true"}},
         set([] { p().welfareRechargeGetSet_ = {10, 20, 50, 100, 200, 500, 1000}; }),
         T::Recharge,
         false,
         false},
        {"key spending with a low bit clear behind a high claimed one",
         {{"IsWelfareOn_Consume", "true"}},
         set([] {
             // 30 keys reach the steps of bits 0 and 1 but not that of bit 2: the next row claims
             // just those two bits and loses its badge.
             p().Container<Key::Welfare_TreasureKeysUsedCount>().Value(30);
             // 100 is binary 1100100, so bits 0 and 1 are clear and both reached awards are
             // unclaimed. The rule has to test bit by bit; comparing the mask as a number, or
             // looking at its highest set bit, would miss them.
             p().Container<Key::WelfareTreasureUsedCountInServer>().Value(100);  // bits 2, 5, 6
         }),
         T::CostTreasures,
         true,
         true},
        {"key spending with its reached bits set",
         {{"IsWelfareOn_Consume", "true"}},
         set([] {
             // Same spending as the row above, with mask 3 (bits 0 and 1). Nothing reached is left
             // to claim, yet the tab stays, because it hides only when all seven bits are set,
             // mask 127.
             p().Container<Key::Welfare_TreasureKeysUsedCount>().Value(30);
             p().Container<Key::WelfareTreasureUsedCountInServer>().Value(3);
         }),
         T::CostTreasures,
         true,
         false},
        {"key spending with every bit set",
         {{"IsWelfareOn_Consume", "true"}},
         set([] { p().Container<Key::WelfareTreasureUsedCountInServer>().Value(127); }),
         T::CostTreasures,
         false,
         false},
        {"treasure offered",
         {{"IsWelfareOn_Treasure", "true"}},
         set([] { p().Container<Key::WelfareTreasureInitShow>().Value(true); }),
         T::Treasure,
         true,
         true},
        {"treasure not offered to this profile",
         {{"IsWelfareOn_Treasure", "true"}},
         [] {},
         T::Treasure,
         false,
         false},
        {"the lottery waits for the lucky roll", none, [] {}, T::Lottery, false, false},
        {"the lottery with a free draw left", none, set([] {
             // The list needs an entry before the tab shows at all; the content of that entry does
             // not matter here.
             LuckyRollManager::Instance().info.awardList.resize(1);
             LuckyRollManager::Instance().keepNum = 1;
         }),
         T::Lottery, true, true},
        {"the lottery once a paid draw was counted", none, set([] {
             LuckyRollManager::Instance().info.awardList.resize(1);
             LuckyRollManager::Instance().keepNum = 1;
             // The free draw is still there, with keepNum at 1, so this count alone turns the
             // badge off.
             LuckyRollManager::Instance().info.lotteryNum = 1;
         }),
         T::Lottery, true, false},
        {"the lottery with no free draw left", none,
         set([] { LuckyRollManager::Instance().info.awardList.resize(1); }), T::Lottery, true, false},
        {"the new-login tab waits for its activity", none, [] {}, T::NewLoginAct, false, false},
    };
    // The order matters: resets first, then the settings, then the row's state, which writes into
    // the fresh singletons. Without the resets a row would inherit claims and times from the one
    // before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerInfo::Reset();
        WelfareNetworkMgr::ResetForTests();
        LuckyRollManager::ResetForTests();
        Globals::hasSIM = false;
        OnlineSettings::SetForTests(c.settings);
        c.state();
        const WelfareNetworkMgr& m = WelfareNetworkMgr::Instance();
        // Asked before the badge on purpose. For the treasure tab this question also draws the
        // offer and leaves its red state on, so swapping the two lines could change what the badge
        // check sees.
        EXPECT_EQ(m.CanShow(c.tab), c.show);
        EXPECT_EQ(m.ShouldAlert(c.tab), c.badge);
        // Holds because no row opens a second tab. A new row that switches on two tabs would need
        // expectations of its own here and below.
        EXPECT_EQ(m.CanShowAny(), c.show) << "the only tab switched on";
        EXPECT_EQ(m.ShouldAlertAny(), c.show && c.badge) << "a badge counts only on a shown tab";
        // Login doubles as the fallback when no tab is both shown and badged, so the result does
        // not by itself mean that the login tab is open.
        EXPECT_EQ(m.FirstWelfareType(), c.show && c.badge ? c.tab : T::Login);
    }
}

// Checks how the scans over all tabs stop. The badge scan must go past a tab that shows without a
// badge, and the show scan ends at the first shown tab, which matters because asking about the
// treasure tab changes the profile.
TEST_F(WelfareRulesTest, TheQuestionsOverAllTabsFollowTheirTables) {
    const WelfareNetworkMgr& m = WelfareNetworkMgr::Instance();
    EXPECT_FALSE(m.CanShowAny());
    EXPECT_FALSE(m.ShouldAlertAny());
    EXPECT_EQ(m.FirstWelfareType(), T::Login);
    // Share shows without a badge, first pay shows with one: the first tab in tab order with both.
    OnlineSettings::SetForTests({{"IsWelfareOn_Share", "true"}, {"IsWelfareOn_FirstPay", "true"}});
    // Six is the smallest amount tested that gives first pay its badge; 5.99 does not.
    p().Container<Key::Welfare_PayCount>().Value(6);
    EXPECT_TRUE(m.ShouldAlertAny());
    EXPECT_EQ(m.FirstWelfareType(), T::FirstPay);
    // The treasure rule draws as it is asked; a question that stops earlier does not reach it.
    OnlineSettings::SetForTests({{"IsWelfareOn_HuiLiu", "true"}, {"IsWelfareOn_Treasure", "true"}});
    p().Container<Key::WelfareTreasureInitShow>().Value(true);
    EXPECT_TRUE(m.CanShowAny());
    // MinValue means no draw has been made. The returning-player tab had already answered the
    // question, so the treasure rule was not run.
    EXPECT_EQ(p().Get<Key::WelfareTreasureLastRandTime>().Value(), Tovrik::DateTime::MinValue());
    EXPECT_TRUE(m.CanShow(T::Treasure));
    EXPECT_NE(p().Get<Key::WelfareTreasureLastRandTime>().Value(), Tovrik::DateTime::MinValue());
    EXPECT_TRUE(p().Get<Key::WelfareTreasureRedState>().Value());
}

// Walks one offer through its cycle by its age: shown up to and including 24 hours, hidden after
// that, and replaced once 48 hours have passed. The asking itself makes the draw, so each CanShow
// here is a step of the test and not just a check.
TEST_F(WelfareRulesTest, TheTreasureOfferShowsADayAndIsDrawnAgainAfterTwo) {
    OnlineSettings::SetForTests({{"IsWelfareOn_Treasure", "true"}});
    p().Container<Key::WelfareTreasureInitShow>().Value(true);
    const WelfareNetworkMgr& m = WelfareNetworkMgr::Instance();
    ASSERT_TRUE(m.CanShow(T::Treasure));
    const Tovrik::DateTime drawn = p().Get<Key::WelfareTreasureLastRandTime>().Value();
    EXPECT_EQ(p().Prizes().welfareTreasureRandResult().size(), 4u);
    // Exactly 24 hours old, the last moment of the offer; the extra second below takes it over the
    // edge.
    eng::WallClock::advanceMs(24 * kHour);
    EXPECT_TRUE(m.CanShow(T::Treasure)) << "until 10:00 the next day";
    eng::WallClock::advanceMs(1000);
    EXPECT_FALSE(m.CanShow(T::Treasure));
    // Age 47 hours and 1 second: hidden, and asking must not draw again.
    eng::WallClock::advanceMs(23 * kHour);
    EXPECT_FALSE(m.CanShow(T::Treasure));
    EXPECT_EQ(p().Get<Key::WelfareTreasureLastRandTime>().Value(), drawn) << "no draw before 48 hours";
    // Age 48 hours and 1 second, so the next question draws a new offer and stamps it 10:00:01 on
    // the third day.
    eng::WallClock::advanceMs(kHour);
    EXPECT_TRUE(m.CanShow(T::Treasure)) << "drawn again at the first look on the third day";
    EXPECT_GT(p().Get<Key::WelfareTreasureLastRandTime>().Value(), drawn);
    // A clock set back before the draw counts as a young draw.
    eng::WallClock::advanceMs(-72 * kHour);
    // The second draw now lies 72 hours in the future. Its age is negative, which counts as under
    // 24 hours, so the offer stays visible.
    EXPECT_TRUE(m.CanShow(T::Treasure));
}

TEST_F(WelfareRulesTest, TheTreasureDrawKeepsTheSharedGeneratorAndSkipsUnknownIds) {
    // The global generator is seeded, the draw is made, and then the global one is compared with a
    // fresh generator of the same seed. They give the same next number only if the draw took
    // nothing from the shared sequence.
    eng::Rng::global().seed(42);
    const auto ids = WelfareTreasureManager::Rand();
    eng::Rng fresh(42);
    EXPECT_EQ(eng::Rng::global().next(), fresh.next()) << "the draw uses a generator of its own";
    ASSERT_EQ(ids.size(), 4u);
    for (int id : ids) EXPECT_TRUE(WelfareTreasureManager::dict().count(id));
    // Owned offers are left out; with all six owned the draw is empty and the tab hides.
    p().Collection().CollectToken(Characters::CharacterType::zombiejory,
                                  Characters::Find(Characters::CharacterType::zombiejory)->Price, false,
                                  false);
    // With the character paid for in full above and this board unlocked, the profile owns the
    // offers with ids 0 and 2.
    p().Boards().UnlockHoverboard(Rovurirediz::BoardType::chick, false);
    // The draw is random, so one result without the owned ids proves little; twenty repeats make a
    // missing filter very likely to show.
    for (int i = 0; i < 20; ++i)
        for (int id : WelfareTreasureManager::Rand()) EXPECT_TRUE(id != 0 && id != 2) << id;
    // A saved id outside the table is skipped.
    OnlineSettings::SetForTests({{"IsWelfareOn_Treasure", "true"}});
    p().Container<Key::WelfareTreasureInitShow>().Value(true);
    // Stamping the draw as made just now stops CanShow from drawing afresh, so it has to judge the
    // ids saved below.
    p().Container<Key::WelfareTreasureLastRandTime>().Value(ProfileClock::NowLocal());
    p().Prizes().AddWelfareTreasureRandResult({17, 99});
    EXPECT_FALSE(WelfareNetworkMgr::Instance().CanShow(T::Treasure));
    // One usable id is enough to show the tab; 17 is passed over and does not spoil the list.
    p().Prizes().AddWelfareTreasureRandResult({17, 1});
    EXPECT_TRUE(WelfareNetworkMgr::Instance().CanShow(T::Treasure));
}

// Pins the order in which a bundle fills the reward queue, the title on each reward, and the
// callback that brings the hub back. A bundle with nothing in it must queue nothing and set no
// callback.
TEST_F(WelfareRulesTest, TheUpgradeBundlePaysInItsOrderWithItsTitle) {
    WelfareUpgradeAward empty;
    empty.Pay();
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
    EXPECT_FALSE(static_cast<bool>(CelebrationPopup::onClose)) << "nothing shown, nothing to come back to";
    WelfareUpgradeAward a;
    a.headStart = 2;
    a.coin = 100;
    a.superStart = 1;
    a.key = 3;
    a.mysteryBox = 3;
    a.board = Rovurirediz::BoardType::speedboard;
    a.AwardText = "幸运夺宝";
    a.Pay();
    const auto& r = RewardManager::RewardsToUnlock();
    // Two head-start entries, coins, keys, three boxes and a board make eight. An amount of 3 keys
    // is one entry, while 3 mystery boxes are three entries, one for each box.
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[0].powerupType, PowerupType::headstart2000);
    EXPECT_EQ(r[0].amount, 2);
    EXPECT_EQ(r[1].rewardType, CelebrationRewardType::coins);
    // Both kinds of start are paid as the same powerup, so the amounts, 2 and then 1, are what
    // tell the entries apart.
    EXPECT_EQ(r[2].powerupType, PowerupType::headstart2000);
    EXPECT_EQ(r[2].amount, 1);
    EXPECT_EQ(r[3].rewardType, CelebrationRewardType::keys);
    for (int i = 4; i < 7; ++i)
        EXPECT_EQ(r[static_cast<std::size_t>(i)].origin, CelebrationRewardOrigin::MysteryBox);
    EXPECT_EQ(r[7].rewardType, CelebrationRewardType::specialBoard);
    for (const auto& reward : r) {
        EXPECT_TRUE(reward.isWelfare);
        EXPECT_EQ(reward.welfareStr, "幸运夺宝");
    }
    // Checked before the popup's callback is run, so ownership does not wait for the celebration
    // to close.
    EXPECT_TRUE(p().Boards().isHoverboardUnlocked(Rovurirediz::BoardType::speedboard)) << "granted at once";
    ASSERT_TRUE(static_cast<bool>(CelebrationPopup::onClose));
    CelebrationPopup::onClose();
    EXPECT_EQ(WelfarePopup::NeedShowType, T::Upgrade) << "the hub comes back on the level-up tab";
    // TearDown does not clear this static, so the test does it itself.
    WelfarePopup::NeedShowType.reset();
}

TEST_F(WelfareRulesTest, AwardTablesAndTheirLookups) {
    // 24 keys fall in step 1 and 7 keys in step 0, the same steps that the claimed bits of the
    // key-spending tab count.
    EXPECT_EQ(WelfareTreasureKeysUsedAwardConfig::GetLevelIndex(24), 1);
    EXPECT_EQ(WelfareTreasureKeysUsedAwardConfig::GetLevelIndex(7), 0);
    EXPECT_EQ(WelfareRechargeAwardConfig::idRevDict().at("1005"), 200);
    EXPECT_EQ(WelfareLoginAwardConfig::dict().size(), 7u);
    EXPECT_TRUE(WelfareLoginAwardConfig::dict().at(7).guigui);
    EXPECT_EQ(WelfareUpgradeConfig::dict().size(), 6u);
    EXPECT_TRUE(WelfareUpgradeConfig::dict().at(15).boardTheme.has_value())
        << "the star board's second theme";
    EXPECT_EQ(WelfarePopup::GetLoginLog(3), EventLogTypeDetail::Welfare_Login_Get_3);
    // Day 9 has no event of its own and falls back to the general one.
    EXPECT_EQ(WelfarePopup::GetLoginLog(9), EventLogTypeDetail::Welfare_Login_Get);
}

TEST_F(WelfareRulesTest, AReturningPlayerPackageIsCountedThenPaid) {
    // Three is the last package, so 4 must neither pay nor fail.
    WelfareNetworkMgr::PayHuiLiu(4);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 0);
    WelfareNetworkMgr::PayHuiLiu(1);
    EXPECT_EQ(p().Get<Key::Welfare_HuiLiu_ReceiveID>().Value(), 1);
    ASSERT_EQ(RewardManager::rewardsToUnlockCount(), 2);
    EXPECT_EQ(RewardManager::RewardsToUnlock()[0].amount, 4000);
    EXPECT_EQ(RewardManager::RewardsToUnlock()[1].amount, 2);
    EXPECT_EQ(RewardManager::RewardsToUnlock()[1].welfareStr, "回流礼包");
    EXPECT_FALSE(WelfarePopup::HuiLiuTime_CanReceive()) << "one a day";
    // 14 hours after 10:00 is exactly 00:00 of the next day. The limit follows the local calendar
    // day and not 24 elapsed hours.
    eng::WallClock::advanceMs(14 * kHour);  // past midnight
    EXPECT_TRUE(WelfarePopup::HuiLiuTime_CanReceive());
}

}  // namespace
