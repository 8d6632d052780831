// The parental gate and the family-mode popups, opened from their shipped layouts through the screen
// controller: the keypad and code are drawn anew, a wrong code shows the error, the right one switches
// the mode after its short wait (restoring a paused game's time scale) and buys the parked product
// once, input is ignored while that success is pending, and the offer and its explanation show texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "../../meta/profile/ProfileFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Application.h"
#include "engine/platform/WallClock.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "framework/analytics/AnalyticsHooks.h"
#include "framework/events/Layers.h"
#include "framework/text/CDateTime.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/PurchaseLedger.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/vip/MembershipPurchases.h"
#include "shop/vip/FamilyModeScreens.h"
#include "shop/vip/ParentsModelManager.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/ShippedStrings.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIButtonChangeScreen.h"
#include "ui/framework/UIScreenController.h"
#include "testkit/SimulatedActivity.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

// Boots a small world with a menu node, a screen controller and its three anchors, so that each
// test opens popups from the shipped layouts and reads their live nodes and labels. Screens,
// strings, the purchase manager and the time scale are process-wide, so SetUp and TearDown both
// reset what a neighbouring test could otherwise inherit.
class FamilyGate : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
        UseShippedStrings();
        InAppManager::ResetForTests();
        eng::Node& menu = engine.world().create("MenuUI");
        menu.add<MessageCenter>();
        // The controller needs its anchors before the first popup is queued. They are plain child
        // nodes of the menu, set by hand here because no scene is loaded that would wire them.
        controller = &menu.add<UIScreenController>();
        controller->screenAnchor = &engine.world().create("ScreenAnchor", &menu);
        controller->popupAnchor = &engine.world().create("PopupAnchor", &menu);
        controller->backgroundAnchor = &engine.world().create("BackgroundAnchor", &menu);
        // One frame runs with the finished menu before a test queues its first popup.
        engine.runFrame();
    }
    void TearDown() override {
        // The recording hook set by phone() captures this fixture, so it must be taken out before
        // the fixture dies. Tests that never call phone() put back the value read when the fixture
        // was constructed, which changes nothing.
        AnalyticsHooks::current().simpleStr = savedEvents_;
        eng::WallClock::clearOverride();
        ThirdPaymentManager::ResetForTests();
        eng::Application::setPlatform(eng::PlatformKind::Desktop);
        native::Simulator::resetAll();
        eng::Time::setTimeScale(1.0f);
        InAppManager::ResetForTests();
        UIScreenController::ResetForTests();
        Strings::SetLoader(nullptr);
        Strings::Unload();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    // At the default step 20 frames are about 0.33 s and 75 frames are 1.25 s; the tests choose
    // their counts to outlast the waits of the popups.
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }
    // Queuing only asks for the popup, so frames must run before it is looked up in the cache. The
    // result is the controller's own screen, not a copy, so its digits and labels can be read
    // again after each tap.
    FamilyModePopup& gate() {
        UIScreenController::QueuePopup(FamilyModePopup::NAME);
        frames(2);
        auto* g =
            dynamic_cast<FamilyModePopup*>(UIScreenController::GetScreenFromCache(FamilyModePopup::NAME));
        EXPECT_NE(g, nullptr);
        return *g;
    }
    static std::string text(const std::string& screen, const std::string& path) {
        UIScreen* s = UIScreenController::GetScreenFromCache(screen);
        // A missing screen, node or label falls through to the marker text, so a comparison with
        // the expected string fails with a readable value instead of crashing.
        eng::Node* n = s ? s->node().findChild(path) : nullptr;
        ui::Label* l = n ? n->get<ui::Label>() : nullptr;
        return l ? l->text : "<no label>";
    }
    // Taps the keypad button showing the digit.
    static void tap(FamilyModePopup& g, int digit) {
        // The key is found by the digit it shows, not by its position, because the keypad is drawn
        // anew. The press goes through the button's click event, the same route as a player's tap.
        for (NumberButtonHelper* b : g.numberButtonHelpers)
            if (b->number == digit) {
                b->node().get<ui::Button>()->onClick();
                return;
            }
        ADD_FAILURE() << "no key " << digit;
    }
    // The purchase orders opened for the product.
    static int ordersOf(const std::string& product) {
        // Orders of every state count, and each match adds one, so a product that was never
        // ordered gives 0 and a double purchase would give 2.
        int n = 0;
        for (const PurchaseOrder& o : InAppManager::Instance().Ledger().orders()) n += o.productId == product;
        return n;
    }
    // Gives the first key that differs from the right digit. It may be another digit of the code,
    // which is still wrong in that place: with code 4 7 1 and 4 on the first key, the input
    // becomes 4 7 4. With distinct keys the final return is never reached.
    static int wrongDigit(FamilyModePopup& g, int right) {
        for (NumberButtonHelper* b : g.numberButtonHelpers)
            if (b->number != right) return b->number;
        return right;
    }

    // On a phone whose store takes every payment; the analytics events are recorded, the slide-ins
    // wait where they can be counted and the clock of the purchase time-out is the test's.
    void phone() {
        eng::Application::setPlatform(eng::PlatformKind::Android);
        // The purchase call is answered with nothing, so an order stays pending until the test
        // itself reports the store's success.
        testkit::AttachSimulatedActivity().returns("PurchaseProduct", native::Null{});
        savedEvents_ = AnalyticsHooks::current().simpleStr;
        // Only the event key, the second argument, is kept; logged() counts it later.
        AnalyticsHooks::current().simpleStr = [this](const std::string&, const std::string& key,
                                                     const std::string&, const std::string&) {
            events.push_back(key);
        };
        controller->HoldSlideInsForTests();
        // Pins the clock to the present moment. From here it moves only through advanceMs, so a
        // slow test run cannot time an order out by itself.
        eng::WallClock::setNowUtcMs(eng::WallClock::nowUtcMs());
        // Comes last, so that the manager starts with the platform, the simulated store and the
        // pinned clock already in place.
        InAppManager::Init();
    }
    ParentModePopup& offer() {
        UIScreenController::QueuePopup(ParentModePopup::NAME);
        frames(2);
        auto* p =
            dynamic_cast<ParentModePopup*>(UIScreenController::GetScreenFromCache(ParentModePopup::NAME));
        EXPECT_NE(p, nullptr);
        return *p;
    }
    int logged(const std::string& key) const {
        return static_cast<int>(std::count(events.begin(), events.end(), key));
    }
    static bool delivered(const PurchaseOrder& o) {
        // The order is looked up again by its id, since the argument is a copy taken while it was
        // still pending. Both marks must hold: the ledger says delivered and the membership is
        // recorded as granted for this order.
        const auto now = InAppManager::Instance().Order(o.id);
        return now && now->state == PurchaseOrder::State::Delivered &&
               MembershipPurchases::Granted(o, "familymode");
    }

    eng::Engine engine;
    UIScreenController* controller = nullptr;
    std::vector<std::string> events;
    // Filled at construction, so TearDown has a valid hook to put back even when a test fails
    // early.
    decltype(AnalyticsHooks::simpleStr) savedEvents_ = AnalyticsHooks::current().simpleStr;
};

}  // namespace

TEST_F(FamilyGate, TheRightCodeSwitchesTheModeAndBuysTheParkedProductOnce) {
    // Bought and switched on before the gate opens, so the gate offers to switch the mode off and
    // shows the closing title.
    eng::Prefs::setInt("HasBoughtParentsModel", 1);
    eng::Prefs::setInt("IsParentsModelOn", 1);
    const std::string product(InAppData::inAppTier7);
    InAppManager::familyModePurchaseId = product;
    eng::Time::setTimeScale(0.0f);  // opened over a paused run
    FamilyModePopup& g = gate();
    EXPECT_EQ(text(FamilyModePopup::NAME, "MainTitle"), Strings::Get("FAMILY_MODE_POPUP_CLOSE_MAINTITLE"));
    ASSERT_EQ(g.numberButtonHelpers.size(), 6u);
    std::set<int> keypad;
    // A set drops duplicates, so a size of six proves that no digit appears on two keys; the three
    // code digits are checked the same way.
    for (NumberButtonHelper* b : g.numberButtonHelpers) keypad.insert(b->number);
    EXPECT_EQ(keypad.size(), 6u) << "six distinct digits";
    const std::set<int> code(g.top3Numbers.begin(), g.top3Numbers.end());
    EXPECT_EQ(code.size(), 3u);
    for (int d : code) EXPECT_TRUE(keypad.contains(d));
    static constexpr std::array<const char*, 10> words = {"zero", "one", "two",   "three", "four",
                                                          "five", "six", "seven", "eight", "nine"};
    std::string numerals;
    // Joins the digits as words with single spaces: 4, 0, 7 becomes "four zero seven".
    for (int d : g.top3Numbers)
        numerals += std::string(numerals.empty() ? "" : " ") + words[static_cast<std::size_t>(d)];
    EXPECT_EQ(text(FamilyModePopup::NAME, "Code"), numerals)
        << "the digits as the chosen language writes them";

    // A wrong third digit empties the input and shows the error; the next digit hides it.
    tap(g, g.top3Numbers[0]);
    tap(g, g.top3Numbers[1]);
    tap(g, wrongDigit(g, g.top3Numbers[2]));
    EXPECT_EQ(g.inputLabel->text, "");
    EXPECT_TRUE(g.errorLabel->node().isActiveSelf());
    // Measured while the input is empty after the error, as the base for the width check after the
    // next digit.
    const int narrow = g.inputLabel->width;
    tap(g, g.top3Numbers[0]);
    EXPECT_FALSE(g.errorLabel->node().isActiveSelf());
    EXPECT_GT(g.inputLabel->width, narrow) << "each digit widens the input by its character";
    tap(g, g.top3Numbers[1]);
    tap(g, g.top3Numbers[2]);
    EXPECT_TRUE(g.SuccessPending());
    EXPECT_EQ(eng::Time::timeScale(), 1.0f) << "the wait runs even in a paused game";
    tap(g, g.top3Numbers[0]);  // ignored while the success is pending
    EXPECT_EQ(g.inputLabel->text.size(), 3u);
    // About a third of a second, long enough for the success wait to end and the mode, the time
    // scale and the parked purchase to be settled.
    frames(20);
    EXPECT_FALSE(g.SuccessPending());
    EXPECT_FALSE(ParentsModelManager::Instance().IsOn()) << "passing the gate switched the mode off";
    EXPECT_EQ(eng::Time::timeScale(), 0.0f);
    EXPECT_EQ(ordersOf(product), 1);
    EXPECT_TRUE(InAppManager::familyModePurchaseId.empty());
    EXPECT_NE(UIScreenController::GetCurrentPopupName(), FamilyModePopup::NAME);
}

TEST_F(FamilyGate, ClosingTheGateDropsTheParkedProductAndTheButtonOnlySwitchesTheMode) {
    // Bought but not switched on, so this time the gate shows the opening title and the right code
    // turns the mode on.
    eng::Prefs::setInt("HasBoughtParentsModel", 1);
    InAppManager::familyModePurchaseId = "com.tovrek.velmorglidders.keys.5";
    FamilyModePopup& g = gate();
    EXPECT_EQ(text(FamilyModePopup::NAME, "MainTitle"), Strings::Get("FAMILY_MODE_POPUP_OPEN_MAINTITLE"));
    g.OnCloseButton();
    frames(2);
    EXPECT_TRUE(InAppManager::familyModePurchaseId.empty());
    FamilyModePopup& again = gate();
    // The code is read from the newly opened gate, because the digits of the closed one no longer
    // count.
    for (int d : again.top3Numbers) tap(again, d);
    frames(20);
    EXPECT_TRUE(ParentsModelManager::Instance().IsOn());
    EXPECT_EQ(ordersOf("com.tovrek.velmorglidders.keys.5"), 0);
}

TEST_F(FamilyGate, TheOfferAndItsExplanationShowTheirTexts) {
    UIScreenController::QueuePopup(ParentModePopup::NAME);
    frames(2);
    EXPECT_EQ(text(ParentModePopup::NAME, "ModeLabel"), Strings::Get("PARENTMODE_MODE"));
    EXPECT_EQ(text(ParentModePopup::NAME, "Title1Label"), Strings::Get("PARENTMODE_1TITLE"));
    EXPECT_EQ(text(ParentModePopup::NAME, "TimeLabel"), "00:00:00" + Strings::Get("PARENTMODE_TIME"))
        << "the suffix follows the time directly";
    // The flag picks the form: without it six hours read as a clock, with it three days become a
    // day count put into the text.
    EXPECT_EQ(FamilyModeTimeLeftText(Tovrik::TimeSpan::FromHours(6), false), "06:00:00");
    EXPECT_EQ(FamilyModeTimeLeftText(Tovrik::TimeSpan::FromDays(3), true),
              Strings::Get("PARENTMODE_TIME1", {"3"}));
    UIScreenController::CloseAllPopup();
    frames(2);
    UIScreenController::QueuePopup("AboutFamilyMode");
    frames(2);
    EXPECT_EQ(text("AboutFamilyMode", "MainTitle"), Strings::Get("ABOUT_FAMILY_MODE"));
    EXPECT_NE(text("AboutFamilyMode", "Description"), "");
}

TEST_F(FamilyGate, TheSettingsEntryShowsOnceBoughtAndOpensTheGate) {
    UIScreenController::QueuePopup("SettingsPopup");
    frames(2);
    UIScreen* settings = UIScreenController::GetScreenFromCache("SettingsPopup");
    ASSERT_NE(settings, nullptr);
    // This pointer is used again after the popup has been closed and reopened, so the test relies
    // on the controller keeping the same settings screen in its cache.
    eng::Node* row = settings->node().findChild("Grid/FamilyModeRow");
    ASSERT_NE(row, nullptr);
    EXPECT_FALSE(row->isActiveSelf()) << "neither bought nor in the offer window";
    UIScreenController::CloseAllPopup();
    frames(2);
    eng::Prefs::setInt("HasBoughtParentsModel", 1);
    // The extra hour keeps the remaining time above three full days while the frames run; the
    // check below accepts a shown count of 2 or 3.
    ParentsModelManager::Instance().EndDate(Tovrik::CDateTime::Now() + Tovrik::TimeSpan::FromDays(3) +
                                            Tovrik::TimeSpan::FromHours(1));
    UIScreenController::QueuePopup("SettingsPopup");
    frames(2);
    ASSERT_TRUE(row->isActiveInTree());
    EXPECT_EQ(text("SettingsPopup", "Grid/FamilyModeRow/Label"), Strings::Get("FAMILY_MODE"));
    const std::string state = text("SettingsPopup", "Grid/FamilyModeRow/State");
    EXPECT_TRUE(state == Strings::Get("FAMILY_MODE_END_DAYS", {"2", ""}) ||
                state == Strings::Get("FAMILY_MODE_END_DAYS", {"3", ""}))
        << state;
    row->get<ui::Button>()->onClick();
    frames(3);
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), FamilyModePopup::NAME);
}

// The purchase popup opened again for a new order after its first order timed out: the store's late
// answer for the first order is finished by the delivery (the mode, its slide-in at once, the character
// screen), the popup's own order by the popup (its success event and the slide-in a second later).
// The same holds for the order the second confirmation opens.
TEST_F(FamilyGate, EachFamilyModeOrderIsFinishedOnceByThePopupOfItsOwnPressOrElseByTheDelivery) {
    phone();
    const std::string product(InAppData::inAppTier32);
    InAppManager& m = InAppManager::Instance();
    offer().GoToButton();
    const auto first = m.pending();
    ASSERT_TRUE(first.has_value());
    // Ties the store's order id to the first order while it is still the pending one, so that the
    // late answer can find it after the second order has opened.
    m.OrderCreated("GPA.first", product);
    // One second past the time-out, so the next press opens a new order instead of meeting the
    // first one still pending.
    eng::WallClock::advanceMs(InAppManager::kPurchaseTimeoutMs + 1000);
    offer().GoToButton();
    const auto second = m.pending();
    ASSERT_TRUE(second.has_value());
    ASSERT_NE(second->id, first->id);
    // The slide-ins are held back and never shown, so this count only grows and each step below
    // can be read as one more: 1, then 2, then 3.
    const auto unlocks = [] {
        return UIScreenController::CountWaitingSlideIns(UIScreenController::SlideInType::Unlock,
                                                        Strings::Get("PARENT_MODE_POPUP_PACKAGE"));
    };

    m.PurchaseSucceededWithOrder(product, "GPA.first");
    EXPECT_TRUE(delivered(*first));
    EXPECT_TRUE(ParentsModelManager::Instance().HasBought()) << "the late order switched the mode on";
    EXPECT_EQ(unlocks(), 1) << "the delivery's slide-in, at once";
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "CharacterScreen");
    EXPECT_EQ(logged("clickBuySuccessFamilyModeNumber"), 0) << "not the popup's order";

    m.PurchaseSucceededWithOrder(product, "GPA.second");
    // The store repeats its answer; the order is already delivered, so the success event must
    // still be counted once.
    m.PurchaseSucceededWithOrder(product, "GPA.second");
    EXPECT_TRUE(delivered(*second));
    EXPECT_EQ(logged("clickBuySuccessFamilyModeNumber"), 1);
    EXPECT_EQ(unlocks(), 1);
    // 75 frames are 1.25 s, past the popup's one-second delay.
    frames(75);
    EXPECT_EQ(unlocks(), 2) << "the popup's slide-in, a second later";

    // The second confirmation: the popup subscribed before the confirmation opened the order.
    ThirdPaymentStruct* third = ThirdPaymentManager::thirdPayment();
    ASSERT_NE(third, nullptr);
    // With these two values set, the press leads to the second confirmation and opens no order by
    // itself.
    third->gameover = 1;
    third->openAll = 1;
    offer().GoToButton();
    EXPECT_FALSE(m.pending().has_value()) << "nothing is bought before the confirmation";
    const PurchaseOrder confirmed = SecondConfirmManager::instance().ConfirmPurchase("");
    ASSERT_EQ(confirmed.state, PurchaseOrder::State::Pending);
    // This answer carries no store order id, so it is matched by product to the order just
    // confirmed.
    m.PurchaseSucceeded(product);
    EXPECT_TRUE(delivered(confirmed));
    EXPECT_EQ(logged("clickBuySuccessFamilyModeNumber"), 2);
    frames(75);
    // One slide-in came from the delivery of the late order and two from the popup's own orders.
    EXPECT_EQ(unlocks(), 3);
}
