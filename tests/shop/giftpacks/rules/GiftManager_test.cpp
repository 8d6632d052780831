// The offer manager over a real screen controller: Init's login days, lists and rebuild; the list hooks
// on the screens that call them (weights, duplicates, one game-over action per turn, family mode); the
// floating package; the duel's alternation; the sales actions handing their popup the package.
#include "shop/giftpacks/rules/GiftManager.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/platform/Culture.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "events/welfare/WelfarePopup.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "online/platform/Corvala.h"
#include "shop/giftpacks/popups/FirstPayPopup.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/CustomizeGiftNewPopup.h"
#include "shop/offers/NewYearPopup.h"
#include "shop/store/TenTimesScoreButtonManager.h"
#include "testkit/GiftPackages.h"
#include "testkit/LogCapture.h"
#include "ui/framework/ScreenFixture.h"
#include "ui/front/UICimeliaIcon.h"

namespace {

using M = CustomizationDataManager;
constexpr int64_t kHooksNoon = 1767268800000;  // 2026-01-01 12:00 UTC

// Puts the offer manager on a controlled clock, server date and random source. Tests add packages
// with list(), build the triggers with Init, call a hook, then read the queue through waiting() or
// the actions that ran through shown. The constructor runs before any SetUp and the destructor
// after any TearDown, so this state surrounds the screen fixture's own.
class OfferHooks : public screentest::ScreenFixture {
  protected:
    OfferHooks() {
        eng::Culture::setTimeZoneOffsetMinutes(0);
        eng::WallClock::setNowUtcMs(kHooksNoon);
        PlayerInfo::Reset();
        M::ResetForTests();
        GiftManager::ResetForTests();
        FirstPayPopup::ResetForTests();
        UICimeliaIcon::data.reset();
        // A draw passes when it is at most the threshold, so 0 passes even a chance of 0. A test
        // that needs a failing draw has to set a higher value.
        GiftManager::random = [] { return 0.0f; };
        // Init takes the login day from this server date, not from the overridden wall clock, so
        // tests move the two separately.
        OnlineSettings::SetForTests({{"share_systime", "01/01/2026 09:00:00"}});
        // Every normal-gift type shows through a recorder, by its type.
        for (int type : {1, 2, 3, 4, 5})
            for (auto* table : {&GiftManager::frontCallbackDict(), &GiftManager::gameoverCallbackDict()})
                (*table)[type] = {"show:" + std::to_string(type), [this, type] { shown.push_back(type); }};
    }
    ~OfferHooks() override {
        GiftManager::ResetForTests();
        M::ResetForTests();
        FirstPayPopup::ResetForTests();
        OnlineSettings::SetForTests({});
        PlayerInfo::Reset();
        eng::WallClock::clearOverride();
    }
    // A package of the list on the pause screen (code 3), always shown, drawn for sure.
    CustomizationDataStruct& list(int type, int weight = 0, int frequency = 3,
                                  std::vector<int> screens = {3}) {
        CustomizationDataStruct d =
            testkit::giftPackage("com.tovrik.velmorglidders.gift" + std::to_string(type), type);
        d.weight = weight;
        d.frequency = frequency;
        d.popArea = 1;
        // Both chances are 1 because the draw switches from popOne to popTwo after the first
        // showing; with one of them left lower, a repeated hook could fail its draw.
        d.popOne = d.popTwo = 1.0f;
        d.popScreen = std::make_shared<std::vector<int>>(std::move(screens));
        M::mData.push_back(d);
        // Callers adjust further fields through this reference at once, before the next package is
        // added and before Init builds triggers from the list.
        return M::mData.back();
    }
    // Copies the action ids in queue order, so a test can check both what waits for a screen and
    // which action would run next.
    std::vector<std::string> waiting(const std::string& screen) {
        std::vector<std::string> ids;
        for (const GiftShowAction& a : GiftManager::screenCallBack[screen]) ids.push_back(a.id);
        return ids;
    }
    // Package types in the order their recorder actions ran; an action that is merely queued does
    // not appear here.
    std::vector<int> shown;
};

// Follows one start through repeated Init calls. Each call appends triggers to those already
// there, while the login day moves on the server date alone.
TEST_F(OfferHooks, InitCountsALoginDayOnceAndAppendsASecondSetOfTriggers) {
    list(1, 0, 2);  // once a start
    CustomizationDataStruct special = testkit::giftPackage("com.tovrik.velmorglidders.special", 35);
    special.cancelNum = 1;
    special.frequency = 3;
    special.popOne = special.popTwo = 1.0f;
    special.popScreen = std::make_shared<std::vector<int>>(std::vector<int>{2});
    M::_specialData.push_back(special);
    Corvala::SetSimCardTypeForTests(1);  // the package centre's list is a SIM card's
    GiftManager::Init();
    PlayerInfo& p = PlayerInfo::Instance();
    EXPECT_EQ(p.Get<PlayerInfo::Key::LoginDayCount>().Value(), 1);
    ASSERT_EQ(GiftManager::screenUITriggerlist.size(), 2u);
    // The lists hold pointers, so equality means the same trigger objects. A showing counted on a
    // screen therefore counts for the game over too.
    EXPECT_EQ(GiftManager::screenUITriggerlist, GiftManager::gameOverUITriggerList_) << "one tree for both";
    EXPECT_EQ(GiftManager::frontUITriggerList_.size(), 2u);

    UIScreenController::PushScreen("PauseUI");
    GiftManager::OnScreenUIShow();
    GiftManager::ShowPopupInScreenIfNeed();
    // The special package stays out: its popScreen is 2 while the pause screen is 3, and its
    // cancel count has not reached 1.
    EXPECT_EQ(shown, std::vector<int>{1});

    // A second download the same day refills the service's lists; a second set joins the first.
    M::_specialData.clear();
    // The package list still holds type 1, so the second build makes one trigger for it and one
    // for the new special package: 2 + 2 = 4.
    special.productId += ".next";
    M::_specialData.push_back(special);
    GiftManager::Init();
    Corvala::simCardTypeForTests.reset();
    EXPECT_EQ(p.Get<PlayerInfo::Key::LoginDayCount>().Value(), 1) << "the same server day counts once";
    EXPECT_EQ(GiftManager::frontUITriggerList_.size(), 4u);
    ASSERT_EQ(GiftManager::screenUITriggerlist.size(), 4u);
    EXPECT_EQ(GiftManager::screenUITriggerlist, GiftManager::gameOverUITriggerList_);
    EXPECT_NE(GiftManager::screenUITriggerlist[0], GiftManager::screenUITriggerlist[2]) << "new triggers";
    // The first set's triggers still read their own packages, which the reload dropped.
    GiftManager::OnScreenUIShow();
    // Calling the hook twice covers both guards: the first set's once-a-start count is used up,
    // and the second set's action is queued a single time.
    GiftManager::OnScreenUIShow();
    EXPECT_EQ(waiting("PauseUI"), std::vector<std::string>{"show:1"})
        << "the second set's tree starts its own count; one action waits once";

    // Two days later on the server adds one login day, not two: it counts distinct dates seen, not
    // the days between them.
    OnlineSettings::SetForTests({{"share_systime", "01/03/2026 09:00:00"}});
    GiftManager::Init();
    EXPECT_EQ(p.Get<PlayerInfo::Key::LoginDayCount>().Value(), 2);
    OnlineSettings::SetForTests({});
    GiftManager::Init();
    EXPECT_EQ(p.Get<PlayerInfo::Key::LoginDayCount>().Value(), 2) << "no server date counts nothing";
}

// The order inside Init matters: the date is read before the login day is counted and before the
// saved records are restored, so a failure leaves both untouched.
TEST_F(OfferHooks, AServerDateThatIsNoDateFailsInitBeforeItCountsRestoresOrBuilds) {
    struct Case {
        const char* date;
        bool fails;
    };
    for (const Case& c : {Case{"01/02/2026 09:00:00", false}, Case{"2026-02-01", true}, Case{"", true}}) {
        SCOPED_TRACE(c.date);
        PlayerInfo::Reset();
        GiftManager::ResetForTests();
        // A saved record gives the restore something to bring back. An empty table afterwards then
        // proves that Init stopped before that step.
        PlayerInfo::Instance().Container<PlayerInfo::Key::GiftSys_ShowTime>().Value(
            R"({"1,1":"2026-01-01T09:00:00"})");
        OnlineSettings::SetForTests({{"share_systime", c.date}});
        list(1);
        Globals::hasSIM = true;
        testkit::LogCapture log;
        // The package download: its reply parsed, the offer rules built from it.
        M::HandleReply(R"({"code":0,"systime":1,"data":[]})");
        Globals::hasSIM = false;
        EXPECT_EQ(log.contains("Get customization gift exception: "), c.fails);
        EXPECT_EQ(PlayerInfo::Instance().Get<PlayerInfo::Key::LoginDayCount>().Value(), c.fails ? 0 : 1);
        EXPECT_EQ(GiftManager::showTimeHashTable_.empty(), c.fails);
    }
}

// Runs the real openers of both callback tables, not the recorders, since these types lie outside
// the ones the constructor replaces.
TEST_F(OfferHooks, TheTablesRunThePopupsOwnOpeners) {
    struct Case {
        const char* name;
        int type;
        bool sim;
        bool tenTimesBought;
        std::vector<std::string> queued;
        bool saved;
    };
    const Case cases[] = {
        {"limited pack without a SIM card", 14, false, false, {}, false},
        {"limited pack", 33, true, false, {"CustomizeGiftNewPopup"}, true},
        {"all characters and boards", 15, false, false, {"CustomizeGiftNewPopup"}, true},
        {"diamond card after the ten-times score", 20, true, true, {}, false},
        {"second diamond card", 32, true, false, {"DiamondVipPopup2"}, false},
    };
    for (const char* popup : {"CustomizeGiftNewPopup", "DiamondVipPopup", "DiamondVipPopup2"})
        layout(std::string("Prefabs/Popups/") + popup, "RecordingPopup");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        M::ResetForTests();
        CustomizeGiftNewPopup::data.reset();
        list(c.type).showIcon = 1;
        Globals::hasSIM = c.sim;
        TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore(c.tenTimesBought);
        // Saving is seen through the dirty flag: it is raised here, and an opener that saves the
        // profile lowers it again, so a clean profile at the end means saved.
        PlayerInfo::Instance().SetDirty();
        for (auto* table : {&GiftManager::frontCallbackDict(), &GiftManager::gameoverCallbackDict()}) {
            (*table)[c.type].run();
            EXPECT_EQ(UIScreenController::popupQueueNames(), c.queued);
            while (!UIScreenController::popupQueueNames().empty()) UIScreenController::CloseTopPopup();
        }
        EXPECT_EQ(!PlayerInfo::Instance().dirty(), c.saved);
        // The destructor of this fixture does not restore these two globals, so each case puts
        // them back itself.
        Globals::hasSIM = false;
        TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore(false);
    }
}

TEST_F(OfferHooks, TheSuperVipOfferNotesItsShowingAtInfo) {
    layout("Prefabs/Popups/SuperVipPopup", "RecordingPopup");
    OnlineSettings::SetForTests({{"share_systime", "01/01/2026 09:00:00"}, {"ShowSuperVIP", "true"}});
    testkit::LogCapture log;
    GiftManager::ShowSuperVipCard();
    EXPECT_TRUE(log.has(eng::LogLevel::Info, "ShowSuperVipCard 2.0"));
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0) << "a normal run logs no error";
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"SuperVipPopup"});
}

TEST_F(OfferHooks, TheNewYearActionHandsItsPopupThePackageOfTheTypeOrNone) {
    list(1002).name = "新春礼包";
    GiftManager::ShowNewYearPopup(1002);
    ASSERT_TRUE(NewYearPopup::m_data);
    EXPECT_EQ(NewYearPopup::m_data->name, "新春礼包");
    // The popup keeps its package in a static, so the action has to overwrite it even when it
    // finds nothing; otherwise the package of 1002 would still be shown for 1003.
    GiftManager::ShowNewYearPopup(1003);
    EXPECT_FALSE(NewYearPopup::m_data) << "no package of that type: none, not the last one";
}

// The welfare offer is no package of the list. Its trigger comes from the settings and carries no
// data, so code that walks the triggers must cope with an empty data_.
TEST_F(OfferHooks, TheWelfareOfferOpensTheHubFromTheOfferSystemWhenItRuns) {
    layout("Prefabs/Popups/WelfarePopup", "RecordingPopup");
    Globals::hasSIM = true;
    OnlineSettings::SetForTests({{"share_systime", "01/01/2026 09:00:00"}, {"IsWelfareOn_Share", "true"}});
    GiftManager::Init();
    ASSERT_EQ(GiftManager::frontUITriggerList_.size(), 1u);
    const GiftTriggerPtr welfare = GiftManager::frontUITriggerList_[0];
    EXPECT_EQ(welfare->weight_, 0.0f);
    EXPECT_FALSE(welfare->data_);
    // The conditions are read while Init builds the trigger. Changing one afterwards shows that
    // SelfShow goes straight to the popup.
    Globals::hasSIM = false;  // due when built, no longer when it runs: the action asks nothing again
    WelfarePopup::IsFromGiftSystem = false;
    welfare->SelfShow();
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"WelfarePopup"});
    EXPECT_TRUE(WelfarePopup::IsFromGiftSystem);
    EXPECT_TRUE(WelfarePopup::NeedShowType);
    // These popup statics are not part of the fixture's reset, so they are cleared by hand for the
    // tests that follow.
    WelfarePopup::IsFromGiftSystem = false;
    WelfarePopup::NeedShowType.reset();
}

// Five packages go into the list and one trigger comes out: 19 gives way to 18, 23 has no action,
// 1001 is kept out of the rules, and type 1 ended yesterday.
TEST_F(OfferHooks, InitFiltersTheListAndLogsASpecialPackageWithoutAnAction) {
    list(18);
    list(19);
    list(23);    // no show action: no trigger
    list(1001);  // a birthday package: front table only, never in the rule set
    list(1).activityEndTime = ProfileClock::NowLocal() - Tovrik::TimeSpan::FromDays(1);  // ended
    CustomizationDataStruct special = testkit::giftPackage("com.tovrik.velmorglidders.special", 23);
    special.cancelNum = 1;
    M::_specialData.push_back(special);
    Corvala::SetSimCardTypeForTests(1);  // the package centre's list is a SIM card's
    testkit::LogCapture log;
    GiftManager::Init();
    Corvala::simCardTypeForTests.reset();
    ASSERT_EQ(GiftManager::screenUITriggerlist.size(), 1u);
    EXPECT_EQ(GiftManager::screenUITriggerlist[0]->data_->packageType, 18) << "the first of 18 and 19 only";
    EXPECT_TRUE(log.contains("package type 23 has no show action"));
}

TEST_F(OfferHooks, AScreenHookQueuesByWeightOnceEachAndTheScreenShowsOnePerAppearance) {
    list(1, 5);
    list(2, 2);
    list(3, 5);
    // With a weight of 1 it would lead the queue if it passed. popOne applies until a first
    // showing, so the popTwo of 1 does not come into play.
    list(4, 1).popOne = 0.0f;  // fails its draw
    // Above 0 and below 1, this fails type 4 and passes the other three. The fixture's own 0 would
    // let all four through.
    GiftManager::random = [] { return 0.5f; };
    GiftManager::Init();
    UIScreenController::PushScreen("PauseUI");
    GiftManager::OnScreenUIShow();
    EXPECT_EQ(waiting("PauseUI"), (std::vector<std::string>{"show:2", "show:1", "show:3"}))
        << "lowest weight first, equal weights in list order";
    GiftManager::OnScreenUIShow();
    EXPECT_EQ(waiting("PauseUI").size(), 3u) << "an action waiting is not queued twice";
    EXPECT_FALSE(PlayerInfo::Instance().Get<PlayerInfo::Key::GiftSys_ShowTime_count>().Value().empty())
        << "saved";

    GiftManager::ShowPopupInScreenIfNeed();
    GiftManager::ShowPopupInScreenIfNeed();
    // Each call takes one action from the front of the pause screen's queue, so "show:3" is still
    // waiting after these two.
    EXPECT_EQ(shown, (std::vector<int>{2, 1}));
    UIScreenController::PushScreen("CoinsUI_shop");
    GiftManager::ShowPopupInScreenIfNeed();
    EXPECT_EQ(shown.size(), 2u) << "another screen has its own list";

    // The game over: the same triggers, one action per turn, the rest waiting for later turns.
    UIScreenController::PushScreen("PauseUI");
    // The game over fills a queue of its own from the same triggers: three actions again, although
    // one still waits on the pause screen. Its turn then runs the lightest, type 2, and leaves
    // two.
    GiftManager::OnGameOverUIShow();
    ASSERT_EQ(GiftManager::gameOverCallback_.size(), 3u);
    GiftManager::OnGameOverUIShow2();
    EXPECT_EQ(shown.back(), 2);
    EXPECT_EQ(GiftManager::gameOverCallback_.size(), 2u);
}

// Family mode holds back the queue and the saved counts, but the floating package is chosen by its
// own area codes and still reaches the icon.
TEST_F(OfferHooks, FamilyModeShowsTheFloatingPackageButQueuesAndSavesNothing) {
    CustomizationDataStruct& floating = list(2);
    floating.floatPackage = 1;
    floating.floatArea = 3;
    CustomizationDataStruct& never = list(1);
    never.floatPackage = 1;
    never.floatArea = 6;
    GiftManager::Init();
    eng::Prefs::setInt("HasBoughtParentsModel", 1);
    eng::Prefs::setInt("IsParentsModelOn", 1);
    UIScreenController::PushScreen("PauseUI");
    GiftManager::OnScreenUIShow();
    // Switched off before the checks, because these preferences outlive the test and a failing
    // ASSERT below would leave the body early.
    eng::Prefs::setInt("HasBoughtParentsModel", 0);
    eng::Prefs::setInt("IsParentsModelOn", 0);
    EXPECT_TRUE(waiting("PauseUI").empty());
    EXPECT_TRUE(PlayerInfo::Instance().Get<PlayerInfo::Key::GiftSys_ShowTime_count>().Value().empty());
    ASSERT_TRUE(UICimeliaIcon::data);
    EXPECT_EQ(UICimeliaIcon::data->packageType, 2) << "area 6 never floats";
    UIScreenController::PushScreen("CoinsUI_shop");
    EXPECT_EQ(GiftManager::ShowFloatingPackage(), nullptr) << "the pause screen's package only there";
}

TEST_F(OfferHooks, TheDuelOffersDoubleCoinsAndTenTimesScoreInTurn) {
    std::vector<int> offered;
    GiftManager::gameoverCallbackDict()[21] = {"duel:21", [&] { offered.push_back(21); }};
    GiftManager::gameoverCallbackDict()[39] = {"duel:39", [&] { offered.push_back(39); }};
    // Listed with 39 first although 21 is offered first, so the turn does not follow the list
    // order.
    list(39).popPvp = 1;
    list(21).popPvp = 1;
    // An unfinished duel does not use up a turn either: the first finished one below still starts
    // with 21.
    GiftManager::OnPvpShow(false);
    EXPECT_TRUE(offered.empty()) << "only once the duel has finished";
    for (int i = 0; i < 4; ++i) GiftManager::OnPvpShow(true);
    EXPECT_EQ(offered, (std::vector<int>{21, 39, 21, 39}));
    // After 21, 39, 21, 39 the turn is back at 21. Once double coins are owned that turn goes to
    // 39 and is not lost.
    PlayerInfo::Instance().Powerups().hasDoubleCoins(true);
    GiftManager::OnPvpShow(true);
    EXPECT_EQ(offered.back(), 39);
}

TEST_F(OfferHooks, ASalesActionHandsItsPopupThePackageUnlessTheOfferIsOwned) {
    list(21).name = "永久双倍金币";
    GiftManager::ShowDoubleCoin();
    EXPECT_EQ(FirstPayPopup::popupType, PopupType::DoubleCoinPopup);
    ASSERT_TRUE(FirstPayPopup::data_);
    EXPECT_EQ(FirstPayPopup::data_->name, "永久双倍金币");
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"FirstPayPopup"});

    UIScreenController::CloseTopPopup();
    // Popup and package are cleared first, so that anything found afterwards could only come from
    // the second call.
    FirstPayPopup::data_.reset();
    PlayerInfo::Instance().Powerups().hasDoubleCoins(true);
    GiftManager::ShowDoubleCoin();
    EXPECT_FALSE(FirstPayPopup::data_);
    EXPECT_TRUE(UIScreenController::popupQueueNames().empty());
}

}  // namespace
