/*
 * Drives the front screen's handlers directly and checks what they leave behind: coins, pending
 * rewards, queued popups, calls to the platform, opened addresses and package buttons. Each test
 * finishes the tutorial, opens the screen through Menus, sets the profile, online settings or
 * package list it needs, then calls a handler or fires an SDK event and reads the result. Much of
 * that state lives in singletons and statics that outlast a test, so the fixture resets a set of
 * them both before and after each one. Most tests run a table of cases against one open screen, so
 * each pass must set its own inputs again and compare counts with those taken just before.
 */
#include <set>
#include <string>
#include <vector>

#include "FrontFixture.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Application.h"
#include "events/activities/ActivityDataManager.h"
#include "framework/text/ProfileClock.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoEvents.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/Upgrades.h"
#include "online/platform/CorvalaSDKController.h"
#include "shop/ads/VelmorAdManager.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/PurchaseLedger.h"
#include "testkit/SimulatedActivity.h"
#include "testkit/VideoAds.h"
#include "ui/celebration/RewardManager.h"
#include "ui/front/FrontScreen.h"
#include "ui/front/PackageGiftButtonHelper.h"

namespace {

// Shared fixture. Its clean() runs on both sides of a test, so a test starts from reset singletons
// even when something before it left them changed, and it hands none of that state on.
class FrontActionsTest : public fronttest::FrontTest {
  protected:
    // The base fixture is set up first and torn down last, so clean() runs while the base's
    // environment exists in both directions.
    void SetUp() override {
        FrontTest::SetUp();
        clean();
    }
    void TearDown() override {
        clean();
        FrontTest::TearDown();
    }
    // Covers only the state listed here. A test that changes another global, such as
    // Globals::hasSIM, has to set it itself.
    static void clean() {
        RewardManager::ResetForTests();
        InAppManager::ResetForTests();
        native::Simulator::resetAll();
        eng::Application::resetForTests();
        CustomizationDataManager::ResetForTests();
        FrontScreen::needToShowScoreActivityGreenIcon = false;
        Corvala::service_phone.clear();
    }
    // Reads the price from the upgrade table instead of fixing a number, so a change to the price
    // table does not break the coin cases.
    static int mysteryBoxPrice() { return Upgrades::upgrades.at(PowerupType::mysterybox).getPrice(0); }
    // Names come out in the order of packageButtons(), so comparing the result with a list checks
    // the order of the buttons as well as their presence.
    static std::vector<std::string> packageNames(const FrontScreen& front) {
        std::vector<std::string> out;
        for (eng::Node* n : front.packageButtons())
            out.push_back(n->get<PackageGiftButtonHelper>()->data().name);
        return out;
    }
};

TEST_F(FrontActionsTest, TheCoinMysteryBoxIsBoughtWhenTheCoinsCoverItElseTheSmallestCoinPack) {
    // coinsOverPrice is the balance relative to the price: at a price of 500, the values 25, 0 and
    // -1 give balances of 525, 500 and 499.
    struct Case {
        const char* name;
        int coinsOverPrice;
        bool bought;
    };
    const std::vector<Case> cases = {{"more than the price", 25, true},
                                     {"exactly the price leaves nothing", 0, true},
                                     {"one coin short", -1, false}};
    tutorialDone();
    Menus m(stub);
    FrontScreen& front = m.openFront();
    const int price = mysteryBoxPrice();
    // A price of at least 1 keeps the one-coin-short balance from going below zero and makes sure
    // that a purchase really takes coins.
    ASSERT_GT(price, 0);
    // The ledger is not emptied between cases, so the orders already in it are counted first and
    // each case is judged by the difference.
    int coinPackOrders = 0;
    for (const PurchaseOrder& o : InAppManager::Instance().Ledger().orders())
        coinPackOrders += o.productId == FrontScreen::kSmallestCoinPack;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Rewards and pending boxes of the previous case are dropped here; otherwise the check for
        // exactly one pending reward would count two in the second case.
        RewardManager::ResetForTests();
        PlayerInfo& p = PlayerInfo::Instance();
        p._pendingRewards.clear();
        p.amountOfCoins(price + c.coinsOverPrice);
        front.BuyMysteryBox();
        const std::vector<std::string> queue = UIScreenController::popupQueueNames();
        const bool celebration = std::find(queue.begin(), queue.end(), "CelebrationPopup") != queue.end();
        // The purchase orders opened for the smallest coin pack since the last case.
        int coinPackAsked = -coinPackOrders;
        // The count starts at minus the known orders, so only new ones remain: with 2 known and 3
        // now in the ledger, -2 + 3 gives 1.
        for (const PurchaseOrder& o : InAppManager::Instance().Ledger().orders())
            coinPackAsked += o.productId == FrontScreen::kSmallestCoinPack;
        // Adding the difference back turns the running total into the ledger's present count,
        // ready for the next case.
        coinPackOrders += coinPackAsked;
        if (c.bought) {
            // The balance was price plus coinsOverPrice, so paying the price once leaves exactly
            // coinsOverPrice: 25 in the first case, 0 in the second.
            EXPECT_EQ(p.amountOfCoins(), c.coinsOverPrice);
            ASSERT_EQ(p._pendingRewards.size(), 1u) << "the box waits in the profile until revealed";
            EXPECT_EQ(p._pendingRewards.front().origin, CelebrationRewardOrigin::MysteryBox);
            EXPECT_TRUE(celebration) << "the celebration reveals the box";
            EXPECT_EQ(coinPackAsked, 0);
        } else {
            EXPECT_EQ(p.amountOfCoins(), price + c.coinsOverPrice) << "a failed purchase leaves the coins";
            EXPECT_TRUE(p._pendingRewards.empty());
            EXPECT_FALSE(celebration);
            EXPECT_EQ(coinPackAsked, 1);
        }
        // Empties the popup queue before the next case. A celebration left over from a paid case
        // would otherwise be found in the case that is one coin short. The frame after each close
        // lets the screen controller advance.
        while (UIScreenController::HasPopupInQueue()) {
            UIScreenController::ClosePopup();
            m.frames(1);
        }
    }
}

TEST_F(FrontActionsTest, EachSdkEntryReachesItsPlatformPageOnlyOnItsChannel) {
    // Each row pairs a channel with a pointer to the handler to press, so one loop can run them
    // all. args is compared only when method is not empty.
    struct Case {
        const char* name;
        Corvala::Channel channel;
        void (FrontScreen::*handler)();
        const char* method;  // empty: the platform hears nothing
        native::Args args;
    };
    const std::vector<Case> cases = {
        {"customer service dials the service number",
         Corvala::Channel::CHANNEL_FREE,
         &FrontScreen::OnClickCallCs,
         "callTelephoneNumber",
         {std::string("400-820-1234")}},
        {"the lucky wheel on Xiaomi",
         Corvala::Channel::CHANNEL_XM,
         &FrontScreen::OnClickBigWheel,
         "ShowBigWheel",
         {std::string("https://wheel.example/xm")}},
        {"no lucky wheel elsewhere", Corvala::Channel::CHANNEL_FREE, &FrontScreen::OnClickBigWheel, "", {}},
        {"the points wall on QQ",
         Corvala::Channel::CHANNEL_QQ,
         &FrontScreen::OnChickViravevIntegralWallButton,
         "ShowTADownloadSdkView",
         {}},
        {"no points wall elsewhere",
         Corvala::Channel::CHANNEL_FREE,
         &FrontScreen::OnChickViravevIntegralWallButton,
         "",
         {}},
        {"the guide page", Corvala::Channel::CHANNEL_FREE, &FrontScreen::OnClickHelp, "showGuidePage", {}},
        {"the forum", Corvala::Channel::CHANNEL_FREE, &FrontScreen::OnClickUBBS, "GameDiscuz", {}},
        {"more games only logs", Corvala::Channel::CHANNEL_FREE, &FrontScreen::OnClickMoreGames, "", {}},
    };
    tutorialDone();
    OnlineSettings::SetForTests({{"XM_URL", "https://wheel.example/xm"}});
    Menus m(stub);
    FrontScreen& front = m.openFront();
    Corvala::service_phone = "400-820-1234";
    // The platform is switched and the simulated activity attached before any handler runs, so
    // that the calls land in the simulator's log, which the loop reads.
    eng::Application::setPlatform(eng::PlatformKind::Android);
    native::Simulator& sdk = testkit::AttachSimulatedActivity();
    const std::set<std::string> pages = {"callTelephoneNumber", "ShowBigWheel", "ShowTADownloadSdkView",
                                         "showGuidePage", "GameDiscuz"};
    // Each page method gets a null reply prepared, so the simulator has an answer for it when a
    // handler calls it.
    for (const std::string& method : pages) sdk.returns(method, native::Null{});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Corvala::SetChannelForTests(c.channel);
        // The analytics reach the platform too; only the pages count here.
        const auto pageCalls = [&] {
            std::vector<native::Call> out;
            for (const native::Call& call : sdk.calls())
                if (pages.count(call.method)) out.push_back(call);
            return out;
        };
        // The simulator's log keeps growing over the cases, so the number of page calls is taken
        // before the press and compared after it.
        const std::size_t before = pageCalls().size();
        (front.*c.handler)();
        const std::vector<native::Call> calls = pageCalls();
        // A silent case stops here because calls.back() would be the page of an earlier case:
        // after the lucky wheel has opened on its channel, its call is still the last one when the
        // wheel is pressed elsewhere.
        if (std::string(c.method).empty()) {
            EXPECT_EQ(calls.size(), before);
            continue;
        }
        ASSERT_EQ(calls.size(), before + 1);
        EXPECT_EQ(calls.back().method, c.method);
        EXPECT_EQ(calls.back().args, c.args);
    }
    // Pressing the points wall also leaves a mark in the profile's daily records, which is read
    // once after the loop.
    EXPECT_TRUE(PlayerInfo::Instance().DailyRecords().HasShownIntegralWallInfosToday());
    eng::Application::setPlatform(eng::PlatformKind::Desktop);
}

TEST_F(FrontActionsTest, TheClawMachineOpensOnlyAWebAddressAndTheWeChatEntryKeepsTheAccount) {
    // Both web schemes are accepted, while a file address and an empty setting must open nothing.
    struct Case {
        const char* url;
        bool opened;
    };
    const std::vector<Case> cases = {{"https://claw.example/play", true},
                                     {"http://claw.example/play", true},
                                     {"file:///etc/passwd", false},
                                     {"", false}};
    tutorialDone();
    Menus m(stub);
    FrontScreen& front = m.openFront();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        OnlineSettings::SetForTests({{"RaruUrl", c.url}});
        // openedURLs() accumulates over the cases, so a refused address shows as an unchanged
        // length, not as an empty list.
        const std::size_t before = eng::Application::openedURLs().size();
        front.OnClickRaru();
        const std::vector<std::string> opened = eng::Application::openedURLs();
        ASSERT_EQ(opened.size(), before + (c.opened ? 1 : 0));
        // The last entry is compared only after an opening; for a refused address it would still
        // be the one opened by an earlier case.
        if (c.opened) {
            EXPECT_EQ(opened.back(), c.url);
        }
    }
    OnlineSettings::SetForTests({{"weixinAttentionId", "velmor_official"}});
    front.OnClickWeiXinAttentionButton();
    EXPECT_EQ(PlayerInfo::Instance().weixinAttentionId(), "velmor_official");
    // The whole queue is compared, so this also fails if one of the claw machine presses left a
    // popup waiting.
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"WeiXinAttentionPopup"});
}

TEST_F(FrontActionsTest, TheActivityCentreClearsTheInfoFlagOnlyOnItsFirstPress) {
    tutorialDone();
    Menus m(stub);
    FrontScreen& front = m.openFront();
    // With an argument the function sets the flag, without one it reads it.
    ActivityDataManager::ShowActivityInfo(true);
    FrontScreen::needToShowScoreActivityGreenIcon = true;
    front.OnClickActivityCenter();
    EXPECT_FALSE(ActivityDataManager::ShowActivityInfo());
    EXPECT_FALSE(FrontScreen::needToShowScoreActivityGreenIcon);
    // Both flags are raised again to tell the two apart: the second press must leave the
    // information flag up and still take down the green mark.
    ActivityDataManager::ShowActivityInfo(true);
    FrontScreen::needToShowScoreActivityGreenIcon = true;
    front.OnClickActivityCenter();
    EXPECT_TRUE(ActivityDataManager::ShowActivityInfo()) << "a second press leaves the flag";
    EXPECT_FALSE(FrontScreen::needToShowScoreActivityGreenIcon) << "the green mark goes on every press";
}

// ---- the super button -------------------------------------------------------------------------------

TEST_F(FrontActionsTest, TheSuperButtonRebuildsWithTheLimitedPairUnlessBoughtToday) {
    // The expected buttons are listed in order, the super button for the pair before the titled
    // package.
    struct Case {
        const char* name;
        bool iconOn;
        bool boughtToday;
        bool pairOnSale;
        std::vector<std::string> buttons;
    };
    const std::vector<Case> cases = {
        {"the pair gets the super button before the titled package", true, false, true, {"pair", "double"}},
        {"bought today: no super button", true, true, true, {"double"}},
        {"the super icon is off", false, false, true, {"double"}},
        {"no pair on sale", true, false, false, {"double"}},
    };
    tutorialDone();
    Menus m(stub);
    FrontScreen& front = m.openFront();
    // The right column holds package buttons among others, so the fixed part is its length less
    // the package buttons. With 6 entries of which 1 is a package, 5 are fixed, and a case with
    // two buttons expects 7.
    const std::size_t columnWithoutPackages = front.rightButtons.size() - front.packageButtons().size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustomizationDataStruct pair = fronttest::namedPackage(33, "pair", c.pairOnSale);
        pair.showIcon = c.iconOn ? 1 : 0;
        // The whole list is replaced in each case, so the sale state and the icon switch of the
        // pair never carry over.
        CustomizationDataManager::mData = {pair, fronttest::namedPackage(21, "double")};
        PlayerInfoOffers& offers = PlayerInfo::Instance().Offers();
        // 86400 seconds is one day, so a pair not bought today gets a purchase time of yesterday.
        // The offer must depend on the day of purchase, not on whether one was ever made.
        offers.LastBuySuperLimitPackageTime(c.boughtToday ? ProfileClock::NowLocal()
                                                          : ProfileClock::NowLocal().AddSeconds(-86400));
        front.RefreshPackageButton2();
        front.RefreshPackageButton2();
        EXPECT_EQ(packageNames(front), c.buttons) << "two rebuilds leave the buttons of the last";
        EXPECT_EQ(front.rightButtons.size(), columnWithoutPackages + c.buttons.size());
        // The lengths alone would miss a button entered twice in place of another, so each package
        // button must appear in the column exactly once.
        for (eng::Node* n : front.packageButtons())
            EXPECT_EQ(std::count(front.rightButtons.begin(), front.rightButtons.end(), n), 1);
    }
    // A pinned package keeps the super button beside it.
    CustomizationDataManager::mData.front() = fronttest::namedPackage(33, "pair");
    // The last case left the pair off sale, so it is put back above, and the purchase is moved two
    // days back so that today's limit cannot hide the super button.
    PlayerInfo::Instance().Offers().LastBuySuperLimitPackageTime(
        ProfileClock::NowLocal().AddSeconds(-2 * 86400));
    // Pinning works here without a helper. The double coins are still in the list, yet the pinned
    // package takes the titled place, giving pair and revive.
    front.SetHelper(nullptr, fronttest::namedPackage(22, "revive"));
    front.RefreshPackageButton2();
    EXPECT_EQ(packageNames(front), (std::vector<std::string>{"pair", "revive"}));
}

TEST_F(FrontActionsTest, TheFactoryRefusesThePackagesItsRulesKeepOff) {
    // gold comes last with a default of false, so only the row that needs the gold card has to
    // name it.
    struct Case {
        const char* name;
        int type;
        bool diamond;
        int sim;
        bool diamondCtSwitch;
        bool made;
        bool gold = false;
    };
    // The rows change one condition at a time where they can: the telecom diamond card is refused
    // for the SIM with the switch on, refused for the switch with the right SIM, and made only
    // with both.
    const std::vector<Case> cases = {
        {"ten-times score once the diamond card is bought", 39, true, 0, false, false},
        {"ten-times score otherwise", 39, false, 0, false, true},
        {"telecom diamond card without a telecom SIM", 42, false, 1, true, false},
        {"telecom diamond card without its switch", 42, false, 3, false, false},
        {"telecom diamond card with both", 42, false, 3, true, true},
        {"super gold card without a Unicom SIM", 52, false, 1, false, false},
        {"super gold card with a Unicom SIM", 52, false, 2, false, true},
        {"super gold card off the Unicom channel once the gold card is bought", 52, false, 2, false, false,
         true},
    };
    tutorialDone();
    Menus m(stub);
    FrontScreen& front = m.openFront();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every condition is written in each pass, including the false ones, so a card bought in
        // one row does not decide the next.
        VIPManager::Instance().Diamond().HasBought(c.diamond);
        VIPManager::Instance().Gold().HasBought(c.gold);
        Corvala::SetSimCardTypeForTests(c.sim);
        OnlineSettings::SetForTests({{"ShowVipDiamondCT", c.diamondCtSwitch ? "true" : "false"}});
        // Buttons that were made stay on the screen for the later rows, so the number before the
        // call rises and only the difference counts.
        const std::size_t before = front.packageButtons().size();
        const bool made =
            front.AddPackageButton(fronttest::namedPackage(c.type, c.name), false, true) != nullptr;
        EXPECT_EQ(made, c.made);
        EXPECT_EQ(front.packageButtons().size(), before + (c.made ? 1 : 0)) << "a refusal creates nothing";
    }
}

TEST_F(FrontActionsTest, OwnedDoubleCoinsLeaveTheExtraPlaceToTheNextTitledPackage) {
    tutorialDone();
    // Ownership and the package list are set before the screen opens, because the first check
    // reads the buttons built by the opening itself, with no refresh in between.
    PlayerInfo::Instance().Powerups().hasDoubleCoins(true);
    CustomizationDataManager::mData = {fronttest::namedPackage(21, "double"),
                                       fronttest::namedPackage(22, "revive")};
    Menus m(stub);
    FrontScreen& front = m.openFront();
    EXPECT_EQ(packageNames(front), std::vector<std::string>{"revive"});
    // The profile change alone is not relied on to update the buttons; the rebuild reads it.
    // Double comes first in the list, so it takes the single place back and revive goes.
    PlayerInfo::Instance().Powerups().hasDoubleCoins(false);
    front.RefreshPackageButton2();
    EXPECT_EQ(packageNames(front), std::vector<std::string>{"double"});
}

// The button opens the centre and marks the day's opening; it leaves the packages' own information alone.
TEST_F(FrontActionsTest, ThePackageCentreButtonOpensTheCentreAndMarksTheDaysOpening) {
    tutorialDone();
    Menus m(stub);
    FrontScreen& front = m.openFront();
    // Clears the popups queued by opening the screen, so the later comparison with a single name
    // holds.
    UIScreenController::ResetForTests();
    Globals::hasSIM = true;
    CustomizationDataManager::mData = {fronttest::namedPackage(12, "plain")};
    // The centre's list holds pointers into mData, so mData must be filled first and not
    // reassigned afterwards, or the pointers would go stale.
    CustomizationDataManager::mData_Center = {&CustomizationDataManager::mData.front()};
    // Taken as a baseline: the flag must be false before the press for the same check after it to
    // show that the press left it alone.
    EXPECT_FALSE(CustomizationDataManager::HasShowInfo());
    front.OnClickPackageGiftButton();
    EXPECT_EQ(UIScreenController::popupQueueNames(), std::vector<std::string>{"PackageCenterPopup"});
    EXPECT_FALSE(CustomizationDataManager::HasShowInfo());
    EXPECT_FALSE(PlayerInfo::Instance().Offers().ShouldShowPackageCenter()) << "opened today";
    // Put back by hand because clean() does not touch this global.
    Globals::hasSIM = false;
}

// ---- feature hooks ----------------------------------------------------------------------------------

TEST_F(FrontActionsTest, TheQuestionnaireShowsFromFiveMissionSetsAndPaysTwoKeysOncePerClick) {
    // A questionnaire needs all three: a SIM, at least five mission sets and an address. Each
    // refused row lacks just one of them.
    struct Case {
        const char* name;
        bool sim;
        int sets;
        const char* url;
        bool shown;
    };
    const std::vector<Case> cases = {{"a SIM device with five sets", true, 5, "https://q.example/1", true},
                                     {"four sets are not enough", true, 4, "https://q.example/1", false},
                                     {"no SIM", false, 5, "https://q.example/1", false},
                                     {"no address", true, 5, "", false}};
    tutorialDone();
    Menus m(stub);
    FrontScreen& front = m.openFront();
    eng::Node* button = m.find("TopLeft/QuestionnaireButton");
    ASSERT_TRUE(button);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Globals::hasSIM = c.sim;
        level(c.sets);
        // The address kept from the previous case is removed and the buttons refreshed, so a row
        // that is shown owes it to the address sent below.
        front.m_questionnaireUrl.clear();
        front.RefreshButtons(front.leftButtons);
        CorvalaSDKController::CanShowQuestionnaireEvent.invoke(c.url);
        // Refreshed again after the event so that the button reflects the address just received
        // together with this row's SIM and level.
        front.RefreshButtons(front.leftButtons);
        EXPECT_EQ(button->isActiveSelf(), c.shown);
        EXPECT_EQ(front.CanShowQuestionnaireBtn(), c.shown);
        // The show subscribes the handler again; each arrival reads one address.
        UIScreenController::PushScreen("CharacterScreen");
        m.frames(2);
        UIScreenController::PushScreen("FrontUI");
        m.frames(2);
    }
    // The last row had no address, so the conditions are set again. The return to the front screen
    // at the end of the loop has subscribed the handler that receives this new address.
    Globals::hasSIM = true;
    level(5);
    CorvalaSDKController::CanShowQuestionnaireEvent.invoke("https://q.example/2");
    ASSERT_TRUE(button->isActiveSelf());
    EXPECT_TRUE(m.shown("TopLeft/QuestionnaireButton/Red")) << "its tip shows until the first click";
    PlayerInfo& p = PlayerInfo::Instance();
    const int keys = p.amountOfKeys();
    // Two clicks must still leave a single finish handler, otherwise the events below would pay
    // twice: from 10 keys the total must be 12, not 14.
    front.ShowQuestionnaire();
    front.ShowQuestionnaire();
    EXPECT_FALSE(m.shown("TopLeft/QuestionnaireButton/Red"));
    // The first event carries a foreign address on purpose. It uses up the handler, so the profile
    // must have recorded the address offered by the screen, not the one the event brought.
    CorvalaSDKController::FinishQuestionnaireEvent.invoke("https://other.example");
    CorvalaSDKController::FinishQuestionnaireEvent.invoke("https://q.example/2");
    EXPECT_EQ(p.amountOfKeys(), keys + 2) << "the second event finds no handler";
    EXPECT_TRUE(p.Events().HasQuestionnaireFinished("https://q.example/2")) << "the offered address is kept";
    EXPECT_FALSE(button->isActiveSelf());
}

// Builds small nodes in place of the screen's own, so the switch can be watched without depending
// on the layout of the real scene.
TEST_F(FrontActionsTest, TheCompetitionLayoutReplacesDuelAndFriendsOnce) {
    tutorialDone();
    Menus m(stub);
    FrontScreen& front = m.openFront();
    eng::World& world = front.node().world();
    eng::Node& moved = world.create("Moved", &front.node());
    eng::Node& marker = world.create("Marker", &front.node());
    marker.xform().setPosition({40, -60, 0});
    // The two lists belong together by index: each object in gameObjectArr moves to the marker at
    // the same place in gameObjectPos.
    front.gameObjectArr = {&moved};
    front.gameObjectPos = {&marker};
    front.duelButton = &world.create("Duel", &front.node());
    front.goButtonChallenge = &world.create("Challenge", &front.node());
    // Starts hidden so that its activation by the event can be seen.
    front.goButtonChallenge->activate(false);
    front.FriendsButton = &world.create("Friends", &front.node());
    // The platform tells when it has checked for a competition (off the phone one is available).
    CorvalaSDKController::CompetitionCheckedEvent.invoke();
    EXPECT_FALSE(front.duelButton->isActiveSelf());
    EXPECT_TRUE(front.goButtonChallenge->isActiveSelf());
    EXPECT_FALSE(front.FriendsButton->isActiveSelf());
    EXPECT_EQ(moved.xform().position().x, 40);
    EXPECT_EQ(moved.xform().position().y, -60);
    // The marker moves away before the second event. If the layout ran again, the object would
    // follow it to 0 instead of staying at 40.
    marker.xform().setPosition({0, 0, 0});
    CorvalaSDKController::CompetitionCheckedEvent.invoke();
    EXPECT_EQ(moved.xform().position().x, 40) << "the layout moves once per screen object";
}

TEST_F(FrontActionsTest, TheVideoButtonWaitsForAReadyVideoAndTheServersTime) {
    // A missing time and a time of 0 are separate rows, since both must hide the button even with
    // a video ready.
    struct Case {
        const char* name;
        bool ready;
        const char* systime;  // null: no such setting
        bool shown;
    };
    const std::vector<Case> cases = {{"ready with the server's time", true, "1700000000", true},
                                     {"a time of 0 hides it", true, "0", false},
                                     {"no time known", true, nullptr, false},
                                     {"no video ready", false, "1700000000", false}};
    tutorialDone();
    Menus m(stub);
    FrontScreen& front = m.openFront();
    ASSERT_TRUE(front.videoButton);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.systime)
            OnlineSettings::SetForTests({{"share_systime", c.systime}});
        else
            OnlineSettings::SetForTests({});
        // Availability is set explicitly both ways, so the videos offered to the first three rows
        // are gone for the last.
        if (c.ready)
            testkit::OfferVideos({Corvala::videoAd_01});
        else
            testkit::NoVideos();
        // The SDK's refresh starts the short check; it lands a tenth of a second later.
        front.isFirstTime = false;
        CorvalaSDKController::VideoRefreshUIEvent.invoke();
        // The frames carry the screen past the delayed check. Reading the button straight after
        // the event could still show the state of the previous case.
        m.frames(12);
        EXPECT_EQ(front.videoButton->isActiveSelf(), c.shown);
    }
}

TEST_F(FrontActionsTest, APackageButtonsIconTakesTheSizeAndPlaceOfItsType) {
    // x is an absolute local position, so the offset of a nudged icon is already added in the
    // table.
    struct Case {
        int type;
        int width, height;
        float scale;
        float x;
    };
    tutorialDone();
    Menus m(stub);
    FrontScreen& front = m.openFront();
    // The template's measures are read before any button is made, and the table copies them as
    // plain numbers. Types that keep the template's size are therefore compared with its original
    // values.
    ui::Sprite* tpl = front.ExtraPackageGiftButtonPrefab->get<PackageGiftButtonHelper>()->IconSprite;
    ASSERT_TRUE(tpl);
    const float tplX = tpl->node().xform().localPosition().x;
    // A city-edition board package (16) shows the generic pack at the template's size.
    // The double coins' icon is nudged from the template's spot, beside the package's name.
    const std::vector<Case> cases = {
        {21, 32, 30, 1.0f, tplX + 6.42f}, {27, tpl->width, tpl->height, 1.4f, tplX},
        {39, 30, 30, 1.0f, tplX},         {16, tpl->width, tpl->height, 1.0f, tplX},
        {12, 36, 36, 1.0f, tplX},         {22, tpl->width, tpl->height, 1.0f, tplX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        PackageGiftButtonHelper* h =
            front.AddPackageButton(fronttest::namedPackage(c.type, "p"), false, true);
        ASSERT_TRUE(h && h->IconSprite);
        // A shared sprite would let one type's size leak into the next: type 21 sets 32 by 30, and
        // type 27 would then start from that instead of the template's size.
        EXPECT_NE(h->IconSprite, tpl) << "each button has its own icon";
        EXPECT_EQ(h->IconSprite->width, c.width);
        EXPECT_EQ(h->IconSprite->height, c.height);
        EXPECT_FLOAT_EQ(h->IconSprite->node().xform().localScale().x, c.scale);
        EXPECT_FLOAT_EQ(h->IconSprite->node().xform().localPosition().x, c.x);
    }
}

}  // namespace
