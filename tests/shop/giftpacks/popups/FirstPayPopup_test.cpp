// The typed sales popup, the quick-buy popup and the first-purchase bonus popup on the shipped layouts
// and the real purchase road (the simulated phone and the ledger): the type queue in its three modes,
// the content of each type, purchases that answer only their own order, the direct-payment gate, the
// relay's character choice, the six-keys offer taken by a tap once per profile.
#include "shop/giftpacks/popups/FirstPayPopup.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/ui/Tween.h"

#include "online/platform/PlatformFixture.h"

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Resources.h"
#include "engine/core/Xform.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "shop/giftpacks/FirstPurchaseBonusManager.h"
#include "shop/giftpacks/bonus/FirstPurchaseBonusPopup.h"
#include "shop/giftpacks/popups/QuicktobuyPopup.h"
#include "shop/giftpacks/rules/GiftManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/PayNetwordController.h"
#include "shop/iap/ReviveRelayManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/store/PopupManager.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/store/SecondConfirmPopup.h"
#include "shop/store/TenTimesScoreButtonManager.h"
#include "shop/vip/MonthCardManager.h"
#include "testkit/GiftPackages.h"
#include "testkit/LogCapture.h"
#include "testkit/MenuScene.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/wardrobe/UIModelController.h"
#include "velmor_source_dir.h"

namespace {

using PT = PopupType;
using State = PurchaseOrder::State;

// Drives the popups against a simulated phone: a click opens an order, and the test then plays the
// platform's answer with pay() or fail(). The managers keep static state, so reset() runs before
// and after a test.
class SalesPopup : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        reset();
        sdk = &phone();
        // The purchase calls themselves return nothing; the outcome of a purchase arrives later as
        // a message from the platform.
        sdk->returns("PurchaseProduct", native::Null{}).returns("WeixinPayProduct", native::Null{});
        receiver();
        uiframework::registerTypes();
        playloop::registerTypes();
        testkit::MakeMenuScene(engine);
        InAppManager::Init();
        // Straight purchases unless a test turns the direct-payment gate on.
        ThirdPaymentManager::mdata.gameover = 2;
    }
    void TearDown() override {
        reset();
        PlatformFixture::TearDown();
    }
    // Static and callable in mid-test, where it separates two scenarios that must not share a
    // queue or a schedule.
    static void reset() {
        InAppManager::ResetForTests();
        CustomizationDataManager::ResetForTests();
        GiftManager::ResetForTests();
        FirstPayPopup::ResetForTests();
        QuicktobuyPopup::ResetForTests();
        PopupManager::PopupList.clear();
        ThirdPaymentManager::ResetForTests();
        // Clears the product noted for the second confirmation, which would otherwise look like a
        // new request in the next test.
        SecondConfirmManager::instance().clearProfile();
        PayNetwordController::Instance().HasPayAct(false);
        OnlineSettings::SetForTests({});
    }
    // Opens the typed popup for a type (with a package when given) and settles it.
    FirstPayPopup& open(PT type, std::optional<CustomizationDataStruct> package = std::nullopt) {
        // Package and type are static and are set before the popup is queued, because it takes its
        // content from them as it shows. Calling without a package also clears the one left by an
        // earlier open.
        FirstPayPopup::data_ = std::move(package);
        FirstPayPopup::setPopupType(type);
        UIScreenController::QueuePopup("FirstPayPopup");
        engine.runFrame(1.0 / 60);
        // The popup comes from the screen cache, so a later open may hand back the same object,
        // with the last type's content to be replaced.
        auto* popup = dynamic_cast<FirstPayPopup*>(UIScreenController::GetScreenFromCache("FirstPayPopup"));
        // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and this
        // function has to return one.
        EXPECT_NE(popup, nullptr);
        return *popup;
    }
    // Reads the node's own flag and not its parents', and counts a missing node as hidden.
    static bool shown(eng::Node* n) { return n && n->isActiveSelf(); }
    // A missing label gives a readable "(none)" in the failure message instead of a crash.
    static std::string text(const ui::Label* l) { return l ? l->text : "(none)"; }
    // Adds one popup to the schedule that ShowIfNeeded() reads. The tests use frequency 3 for
    // taking turns every time and 2 for once a start.
    void schedule(PopupManager::PopType type, int frequency) {
        PopupManager::PopupActivity e;
        e.popType = type;
        e.frequency = frequency;
        e.popPlace = 2;
        PopupManager::PopupList.push_back(e);
    }
    // The platform's answer names a product and no order, so finding the order it settles is left
    // to the purchase manager.
    void pay(const std::string& product) { send("onPurchaseProductSuccess", product); }
    void fail(const std::string& product) { send("onPurchaseProductFail", product); }
    native::Simulator* sdk = nullptr;
};

// ---- the queue ------------------------------------------------------------------------------------------

TEST_F(SalesPopup, TheQueueTakesTurnsEveryTimeAndQueuesOnceAStartOtherwise) {
    schedule(PopupManager::PopType::DoubleCoin, 3);
    schedule(PopupManager::PopType::ReviveRelay, 3);
    // With both types queued as [DoubleCoin, ReviveRelay], this call shows the first and puts it
    // back, giving [ReviveRelay, DoubleCoin]. The second call shows the relay and restores the
    // first order, so two entries remain.
    FirstPayPopup::ShowIfNeeded();
    EXPECT_EQ(FirstPayPopup::popupType, PT::DoubleCoinPopup);
    FirstPayPopup::ShowIfNeeded();
    EXPECT_EQ(FirstPayPopup::popupType, PT::ReviveRelayPopup);
    EXPECT_EQ(FirstPayPopup::popupQueue.size(), 2u) << "every time: the shown type goes back to the tail";

    reset();
    // Once a start for every kind the mode reads (the month card is owned, so it is not offered).
    schedule(PopupManager::PopType::DoubleCoin, 2);
    schedule(PopupManager::PopType::Effects, 2);
    schedule(PopupManager::PopType::MonthCard, 2);
    MonthCardManager::Instance().HasBoughtVip(true);
    FirstPayPopup::ShowIfNeeded();
    EXPECT_EQ(FirstPayPopup::popupType, PT::DoubleCoinPopup) << "a type from a one-entry queue is shown";
    // Cleared so that the next call can be judged: the old value would stay in place whether or
    // not that call chose a type.
    FirstPayPopup::popupType = PT::none;
    FirstPayPopup::ShowIfNeeded();
    EXPECT_EQ(FirstPayPopup::popupType, PT::none) << "once a start";

    FirstPayPopup::popupQueue = {PT::DoubleCoinPopup, PT::MonthCardPopup, PT::DoubleCoinPopup,
                                 PT::EffectsPopup};
    // Both copies of the type go, the one at the head and the one in the middle, and the rest keep
    // their order.
    FirstPayPopup::RemovePopup(PT::DoubleCoinPopup);
    EXPECT_EQ(FirstPayPopup::popupQueue, (std::deque<PT>{PT::MonthCardPopup, PT::EffectsPopup}));
    // An unknown name is refused and leaves the type as it was, here none.
    EXPECT_FALSE(FirstPayPopup::setPopupType("NoSuchType"));
    EXPECT_EQ(FirstPayPopup::popupType, PT::none);
    EXPECT_TRUE(FirstPayPopup::setPopupType("TenTimesScorePopup"));
}

// ---- content --------------------------------------------------------------------------------------------

TEST_F(SalesPopup, EachTypeShowsItsOwnContentAndAPackageItsTexts) {
    // Pins the clock to the present moment, so that the time left cannot change between opening a
    // popup and checking it. The override is cleared at the end of the test.
    eng::WallClock::setNowUtcMs(eng::WallClock::nowUtcMs());  // the countdowns read a still clock
    // Opened without a package, so the amounts below are the type's built-in ones.
    FirstPayPopup& effects = open(PT::EffectsPopup);
    EXPECT_TRUE(shown(effects.EffectskillBackground));
    EXPECT_EQ(text(effects.container1Amount), "x8");
    EXPECT_EQ(text(effects.container2Amount), "x3");
    EXPECT_EQ(text(effects.container3Amount), "x3");
    EXPECT_EQ(text(effects.container4Amount), "x8888");
    EXPECT_FALSE(shown(effects.coinsGroup));
    // The effect-skill mark: its own pixel size, 0.8 of it, at (-79, 31), tilted 5.7 degrees in the world.
    ASSERT_NE(effects.container5Check, nullptr);
    EXPECT_TRUE(shown(&effects.container5Check->node()));
    EXPECT_EQ(effects.container5Check->spriteName, "icon_effectskill1_popup");
    const eng::Vec2 natural = effects.container5Check->naturalSize();
    // The sprite's size is a whole number, so the natural size is cut to int before the
    // comparison.
    EXPECT_EQ(effects.container5Check->width, static_cast<int>(natural.x));
    EXPECT_EQ(effects.container5Check->height, static_cast<int>(natural.y));
    const eng::Xform& mark = effects.container5Check->node().xform();
    EXPECT_EQ(mark.localScale(), (eng::Vec3{0.8f, 0.8f, 1}));
    EXPECT_EQ(mark.localPosition(), (eng::Vec3{-79, 31, 0}));
    EXPECT_NEAR(mark.eulerAngles().z, 5.7f, 1e-3f);
    UIScreenController::CloseTopPopup();

    CustomizationDataStruct d = testkit::giftPackage("com.tovrik.velmorglidders.doublecoins", 21);
    d.name = "双倍金币礼包";
    d.subTitle = "永久有效";
    d.clickTitle = 3;
    d.price = 20;
    d.discount = 0.5f;
    // open() takes the package by value, so `d` stays intact here and is changed and used again
    // for the next popup.
    FirstPayPopup& coins = open(PT::DoubleCoinPopup, d);
    EXPECT_TRUE(shown(coins.coinsGroup));
    EXPECT_FALSE(shown(coins.container1Anchor)) << "the last type's items are hidden";
    EXPECT_EQ(text(coins._newNameTitle), "双倍金币礼包") << "the package's texts replace the type's";
    // Looks for the price anywhere in the label, which leaves the words around it free to change.
    EXPECT_NE(text(coins._newBuyLabel).find("20"), std::string::npos);
    EXPECT_TRUE(shown(coins.DiscountBadge));
    // The badge gives the price in tenths: a discount of 0.5 is 5 out of 10.
    EXPECT_EQ(text(coins._discount), "5/10 price");
    ASSERT_NE(coins.m_timerHelper, nullptr);
    EXPECT_TRUE(coins.m_timerHelper->node().isActiveSelf()) << "ends tomorrow: the countdown runs";
    UIScreenController::CloseTopPopup();

    // At 0.99 there is next to nothing off, and the badge is hidden instead of showing a fraction
    // of ten.
    d.discount = 0.99f;
    // An end 31 days away is too far for a countdown, so the timer that ran for the last package
    // must be switched off again.
    d.activityEndTime = ProfileClock::NowLocal() + Tovrik::TimeSpan::FromDays(31);
    FirstPayPopup& far = open(PT::DoubleCoinPopup, d);
    EXPECT_FALSE(shown(far.DiscountBadge));
    EXPECT_FALSE(far.m_timerHelper->node().isActiveSelf());
    UIScreenController::CloseTopPopup();

    // No package and a type without content (the starting type among them): the popup shows and buys
    // nothing, and no warning says so.
    testkit::LogCapture log;
    open(PT::FirstPayPopup);
    UIScreenController::CloseTopPopup();
    FirstPayPopup& bare = open(PT::SaleKeysPopup);
    // The capture began before the first of the two popups was opened, so the count covers both.
    EXPECT_EQ(log.count(eng::LogLevel::Warning), 0);
    // A click on a type with nothing to sell must leave no trace on either side: no pending order
    // in the manager and no order id in the popup.
    bare.OnClickBuyButton();
    EXPECT_FALSE(InAppManager::Instance().pending());
    EXPECT_TRUE(bare.purchase().orderId.empty());
    eng::WallClock::clearOverride();
}

TEST_F(SalesPopup, TheBuyTextPulsesExceptForTheDoubleCoinsAndTheTenTimesScore) {
    // The order matters: pulsing and still types alternate, so a popup reused from the cache has
    // to switch the pulse off as well as on.
    const std::pair<PT, bool> cases[] = {{PT::EffectsPopup, true},
                                         {PT::DoubleCoinPopup, false},
                                         {PT::ReviveRelayPopup, true},
                                         {PT::TenTimesScorePopup, false},
                                         {PT::MonthCardPopup, true}};
    for (const auto& [type, pulsing] : cases) {
        SCOPED_TRACE(PopupTypeName(type));
        FirstPayPopup& popup = open(type);
        ASSERT_TRUE(popup._newBuyLabel && popup.retrieveButton);
        // There are two separate tweens, one on the label and one on the button around it; just
        // the label's depends on the type.
        const auto* text = popup._newBuyLabel->node().get<ui::TweenScale>();
        const auto* button = popup.retrieveButton->get<ui::TweenScale>();
        ASSERT_TRUE(text && button);
        EXPECT_EQ(text->enabled(), pulsing);
        EXPECT_FALSE(button->enabled()) << "the button itself stands still";
        if (!pulsing) {
            // Stopping the tween is not enough: a label halted in mid-pulse would keep its odd
            // size, so the scale must also be back at one.
            EXPECT_EQ(popup._newBuyLabel->node().xform().localScale(), eng::Vec3::one());
        }
        UIScreenController::CloseTopPopup();
    }
}

TEST_F(SalesPopup, TheEffectSkillItemsAndTheDoubleCoinsShowTheirModelsUntilThePopupHides) {
    FirstPayPopup& effects = open(PT::EffectsPopup);
    // The models hang under this shared anchor and not under the popup, so they do not vanish with
    // its node and have to be hidden when it closes.
    eng::Node& anchor = UIModelController::TutorialPopupAnchor();
    // Holds pointers to the popup's refs and not to the models, so the checks after closing read
    // what the refs hold by then, even if a model was destroyed.
    const std::pair<eng::Ref<eng::Node>*, const char*> items[] = {
        {&effects.container1Model, "Key"},
        {&effects.container2Model, "PowerupHeadstart2000"},
        {&effects.container3Model, "PowerupScoreBooster"},
        {&effects.container4Model, "Coins"}};
    for (const auto& [model, name] : items) {
        eng::Node* m = model->get();
        ASSERT_NE(m, nullptr) << name;
        // The "(Clone)" ending shows that the model is a copy made from a template of that name.
        EXPECT_EQ(m->name(), std::string(name) + "(Clone)")
            << "no boards in the record: container 3 shows the booster";
        EXPECT_EQ(m->parent(), &anchor);
        EXPECT_EQ(m->layer(), Globals::LAYER_3DGUI);
        EXPECT_TRUE(m->isActiveSelf());
    }
    EXPECT_EQ(effects.container5Model.get(), nullptr) << "the effect skill has no featured model";
    UIScreenController::CloseTopPopup();
    // Passes for a model that was destroyed as well as for one that was just switched off; it must
    // simply not be active.
    for (const auto& [model, name] : items)
        EXPECT_FALSE(model->get() && model->get()->isActiveSelf()) << name << " hides with the popup";

    FirstPayPopup& coins = open(PT::DoubleCoinPopup);
    ASSERT_NE(coins.container5Model.get(), nullptr);
    EXPECT_EQ(coins.container5Model->name(), "CoinsJackpot(Clone)");
    EXPECT_EQ(coins.container5Model->parent(), &anchor);
    EXPECT_EQ(coins.container5Model->layer(), Globals::LAYER_3DGUI);
    // Opening another type must not bring back the models of the type shown before.
    for (const auto& [model, name] : items)
        EXPECT_FALSE(model->get() && model->get()->isActiveSelf()) << name << " stays hidden";
    UIScreenController::CloseTopPopup();
    EXPECT_TRUE(!coins.container5Model.get() || !coins.container5Model->isActiveSelf());
}

// ---- purchases ------------------------------------------------------------------------------------------

TEST_F(SalesPopup, ABuyAnswersOnlyItsOwnOrderAndAFailureLeavesThePopupOpen) {
    // The type is put in the queue by hand, so that the end of the test can show that buying it
    // takes it out.
    FirstPayPopup::popupQueue = {PT::DoubleCoinPopup};
    FirstPayPopup& popup = open(PT::DoubleCoinPopup);
    popup.OnClickBuyButton();
    ASSERT_FALSE(popup.purchase().orderId.empty());
    // The platform refuses the purchase: the popup stays for another try and nothing is granted.
    fail(InAppData::inAppDoubleCoins());
    EXPECT_EQ(UIScreenController::getTopPup(), "FirstPayPopup") << "a failure leaves the popup";
    EXPECT_FALSE(PlayerInfo::Instance().Powerups().hasDoubleCoins());

    // The failed order is settled, so a second click opens a new one and its id has to be read
    // afresh.
    popup.OnClickBuyButton();
    // A copy, because the popup closes on delivery and the id is still needed afterwards to look
    // the order up.
    const std::string order = popup.purchase().orderId;
    pay(InAppData::inAppDoubleCoins());
    EXPECT_TRUE(PlayerInfo::Instance().Powerups().hasDoubleCoins());
    EXPECT_EQ(InAppManager::Instance().Order(order)->state, State::Delivered);
    EXPECT_NE(UIScreenController::getTopPup(), "FirstPayPopup") << "its own delivery closes it";
    EXPECT_TRUE(FirstPayPopup::popupQueue.empty()) << "the bought type left the queue";
}

TEST_F(SalesPopup, TheGoldCardIsBoughtThroughTheVipShopButtonsOwnPurchase) {
    // This type sells through the VIP shop's purchase, so the pending order carries that origin
    // and not the popup's.
    FirstPayPopup& popup = open(PT::VipCard_Gold);
    popup.OnClickBuyButton();
    const std::optional<PurchaseOrder> order = InAppManager::Instance().pending();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->productId, "com.tovrik.velmorglidders.vip_gold");
    EXPECT_EQ(order->origin, "VipCardInShop") << "the card is confirmed with the VIP service and paid there";
    // With no order id of its own the popup has nothing to match a delivery against, so it stays
    // open after the click.
    EXPECT_TRUE(popup.purchase().orderId.empty()) << "the popup waits for no order of its own";
    EXPECT_EQ(UIScreenController::getTopPup(), "FirstPayPopup");
}

TEST_F(SalesPopup, AnotherProductsSuccessDoesNotReachThePopup) {
    FirstPayPopup& popup = open(PT::ReviveRelayPopup);
    popup.OnClickBuyButton();
    // Copied before the foreign order arrives, so that the later comparison can show that the
    // popup still waits for the same one.
    const std::string mine = popup.purchase().orderId;
    ASSERT_FALSE(mine.empty());
    // A delivery of another order (the relay bought on another screen) reaches the event the popup hears.
    PurchaseOrder foreign;
    // The product is the same and just the id differs, by an added "0", so a popup that compared
    // products would wrongly close here.
    foreign.id = mine + "0";
    foreign.productId = InAppData::reviveRelay();
    // Raised directly on the event, past the purchase manager: nothing is delivered and the
    // popup's own order stays pending.
    InAppManager::buyFirstPaySuccessfullyEventHandle.invoke(foreign);
    EXPECT_EQ(UIScreenController::getTopPup(), "FirstPayPopup") << "not its order";
    EXPECT_EQ(popup.purchase().orderId, mine);
    pay(InAppData::reviveRelay());
    EXPECT_TRUE(ReviveRelayManager::Instance().HasBoughtReviveRelay());
    EXPECT_NE(UIScreenController::getTopPup(), "FirstPayPopup")
        << "its own order closes it (no run: no revive)";
}

TEST_F(SalesPopup, TheDirectPaymentGateSendsTheOfferToTheSecondConfirmationUnlessItIsOwned) {
    // Turns the gate on for this test, so a click leads to the second confirmation instead of an
    // order.
    ThirdPaymentManager::mdata.gameover = 1;
    ThirdPaymentManager::mdata.openAll = 1;
    FirstPayPopup& popup = open(PT::DoubleCoinPopup);
    popup.OnClickBuyButton();
    // The click notes the product for the confirmation and opens no order yet; the confirmation
    // popup is on top a frame later.
    EXPECT_EQ(SecondConfirmManager::instance().appid, InAppData::inAppDoubleCoins());
    EXPECT_FALSE(InAppManager::Instance().pending()) << "the confirmation opens the order";
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(UIScreenController::getTopPup(), "NotEnoughCurrencyPopup");
    // On this road the popup remembers the product it sent to be confirmed.
    EXPECT_EQ(popup.purchase().confirmProduct, InAppData::inAppDoubleCoins());
    UIScreenController::CloseTopPopup();

    // Owned for good: neither path sells it again (the confirmation would take the money for nothing).
    PlayerInfo::Instance().Powerups().hasDoubleCoins(true);
    TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore(true);
    // Each owned type is clicked twice on the same popup, first with the gate on (1) and then with
    // it off (2), so both ways to pay are tried.
    for (const PT type : {PT::DoubleCoinPopup, PT::TenTimesScorePopup}) {
        SCOPED_TRACE(PopupTypeName(type));
        // Empties the product noted by the earlier click; otherwise the check below would find the
        // double coins still there.
        SecondConfirmManager::instance().clearProfile();
        ThirdPaymentManager::mdata.gameover = 1;
        FirstPayPopup& owned = open(type);
        owned.OnClickBuyButton();
        EXPECT_TRUE(SecondConfirmManager::instance().appid.empty());
        ThirdPaymentManager::mdata.gameover = 2;
        owned.OnClickBuyButton();
        EXPECT_FALSE(InAppManager::Instance().pending());
        EXPECT_TRUE(owned.purchase().orderId.empty());
        UIScreenController::CloseTopPopup();
    }
    // Put back by hand, because reset() does not touch this manager.
    TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore(false);
}

// The confirmation path closes the offer before its order is made: the order's delivery closes no
// other popup (here the one the offer was opened over), on the second confirmation's road and on the
// direct payment's.
TEST_F(SalesPopup, ADeliveryAfterTheConfirmationClosesNoPopupOfAnotherOffer) {
    ThirdPaymentManager::mdata.gameover = 1;
    ThirdPaymentManager::mdata.openAll = 1;
    ThirdPaymentManager::mdata.confirmType = 2;
    // This is the popup that lies under the offer. It has to be on top again after each road,
    // which shows that a delivery closed nothing beyond its own offer.
    UIScreenController::PushPopup("FirstPurchaseBonusPopup");
    engine.runFrame(1.0 / 60);
    struct Road {
        PT type;
        std::string product;
        int lastPayType;  // 1: paid directly; otherwise through the second confirmation
    };
    // Each road sells a different product, so the first purchase does not make the second one
    // already owned.
    const Road roads[] = {{PT::DoubleCoinPopup, InAppData::inAppDoubleCoins(), 0},
                          {PT::ReviveRelayPopup, InAppData::reviveRelay(), 1}};
    for (const Road& road : roads) {
        SCOPED_TRACE(PopupTypeName(road.type));
        // Set before the click, which chooses the road by it: 0 leads to the second confirmation,
        // 1 straight to the payment.
        PlayerInfo::Instance().Purchases().thirdLastPayType(road.lastPayType);
        // The steps of open() are repeated by hand because that helper queues the popup, while
        // here it is pushed on top of one that is already open.
        FirstPayPopup::data_.reset();
        FirstPayPopup::setPopupType(road.type);
        UIScreenController::PushPopup("FirstPayPopup");
        engine.runFrame(1.0 / 60);
        ASSERT_EQ(UIScreenController::getTopPup(), "FirstPayPopup");
        auto* popup = dynamic_cast<FirstPayPopup*>(UIScreenController::GetScreenFromCache("FirstPayPopup"));
        ASSERT_NE(popup, nullptr);
        popup->OnClickBuyButton();
        engine.runFrame(1.0 / 60);
        // Just the confirmation road has another popup in between, whose buy button must be
        // pressed before there is an order.
        if (road.lastPayType != 1) {
            ASSERT_EQ(UIScreenController::getTopPup(), "NotEnoughCurrencyPopup");
            auto* confirm = UIScreenController::GetScreenFromCache("NotEnoughCurrencyPopup");
            ASSERT_NE(confirm, nullptr);
            auto* buy = confirm->node().findInTree<SecondConfirmPopup>(true);
            ASSERT_NE(buy, nullptr);
            buy->ClickBuy();
        }
        // Both roads meet here with an order pending and the offer already closed, so the payment
        // arrives with the bonus popup on top.
        ASSERT_TRUE(InAppManager::Instance().pending());
        pay(road.product);
        engine.runFrame(1.0 / 60);
        EXPECT_FALSE(InAppManager::Instance().pending());
        EXPECT_EQ(UIScreenController::getTopPup(), "FirstPurchaseBonusPopup");
    }
    EXPECT_TRUE(PlayerInfo::Instance().Powerups().hasDoubleCoins());
    EXPECT_TRUE(ReviveRelayManager::Instance().HasBoughtReviveRelay());
}

TEST_F(SalesPopup, TheRelayCarriesOnWithAnotherOwnedCharacterOrKeepsTheCurrentOne) {
    int calls = 0;
    // Stands in for the random draw with a fixed list. `calls` counts the draws, and once the list
    // is used up its last value repeats, so {2} yields 2 for ever.
    const auto draws = [&](std::vector<int> seq) {
        return [seq, &calls](int) { return seq[std::min<std::size_t>(calls++, seq.size() - 1)]; };
    };
    const auto owned = [](int k) { return k == 2 || k == 5; };
    // The current character is 2. The draws give 2, which is the current one, then 7, which is not
    // owned, then 5, which is owned and different and so is taken.
    EXPECT_EQ(FirstPayPopup::ChooseRelayCharacter(2, 10, owned, draws({2, 7, 5})), 5);
    // The counter is shared by the scripted draws, so it must start again at zero for the next
    // list.
    calls = 0;
    // Each draw gives the current character again. The search must give up after a fixed number of
    // tries instead of looping for ever, and it answers 0.
    EXPECT_EQ(FirstPayPopup::ChooseRelayCharacter(2, 10, owned, draws({2})), 0) << "no other owned one";
    EXPECT_EQ(calls, 101) << "the first draw and a hundred more";
}

// While a billing activity runs, closing the quick-buy popup starts the platform's six-keys purchase,
// once per profile; the platform's first answer adds the keys of the product it names, and a repeated
// or later answer adds nothing.
TEST_F(SalesPopup, ClosingStartsTheSixKeysOncePerProfileAndTheFirstAnswerPays) {
    sdk->returns("PurchaseSixKeys", native::Null{});
    // The six-keys purchase depends on this flag; reset() turns it off again.
    PayNetwordController::Instance().HasPayAct(true);
    QuicktobuyPopup::setPopupType(PT::ReviveRelayPopup);
    // Shows the popup and closes it by message. An ASSERT that fails in here leaves just the
    // lambda, not the test.
    const auto closeOnce = [this] {
        UIScreenController::QueuePopup("QuicktobuyPopup");
        engine.runFrame(1.0 / 60);
        auto* popup =
            dynamic_cast<QuicktobuyPopup*>(UIScreenController::GetScreenFromCache("QuicktobuyPopup"));
        ASSERT_NE(popup, nullptr);
        popup->node().post("ClosePopup");
    };
    closeOnce();
    const auto calls = sdk->callsOf("PurchaseSixKeys");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::get<std::string>(calls[0].args.at(0)), InAppData::SixKeys());
    // The profile is marked when the purchase starts, before any answer from the platform, and
    // this mark stops the second close from starting another.
    EXPECT_TRUE(PlayerInfo::Instance().Purchases().HasBuySixKeys());
    EXPECT_FALSE(InAppManager::Instance().pending()) << "no order of the purchase road";
    closeOnce();
    EXPECT_EQ(sdk->callsOf("PurchaseSixKeys").size(), 1u) << "once per profile";

    // Read before the answers, so the check measures what they add and does not depend on the keys
    // the profile began with.
    const int keys = PlayerInfo::Instance().amountOfKeys();
    const std::string pack = "com.tovrik.velmorglidders.keystier3";
    send("onPurchaseKeySuccess", pack);
    // The same answer again: the total must be `keys` plus one pack and not two.
    send("onPurchaseKeySuccess", pack);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(),
              keys + InAppData::inAppData.find(pack)->second.amountOfKeys);
}

// The quick-buy popup's panel: a tap beside the buy button buys the relay when the package asks for
// it, and a tap on the frame does nothing.
TEST_F(SalesPopup, TheQuickBuyPanelBuysOnATapBesideTheButtonOnlyWhenThePackageAsks) {
    // The package's `heat` decides whether a tap beside the button buys: 0 must leave no order, 1
    // must open one.
    for (const int heat : {0, 1}) {
        SCOPED_TRACE(heat);
        // Built anew for each round, so just `heat` differs between the two.
        CustomizationDataStruct d = testkit::giftPackage(InAppData::reviveRelay(), 21);
        d.heat = heat;
        QuicktobuyPopup::data_ = d;
        QuicktobuyPopup::setPopupType(PT::ReviveRelayPopup);
        UIScreenController::QueuePopup("QuicktobuyPopup");
        engine.runFrame(1.0 / 60);
        auto* popup =
            dynamic_cast<QuicktobuyPopup*>(UIScreenController::GetScreenFromCache("QuicktobuyPopup"));
        ASSERT_NE(popup, nullptr);
        for (const char* name : {"Frame", "BigCollider"}) {
            eng::Node* n = popup->node().findChild(name);
            ASSERT_TRUE(n && n->get<ui::Button>()) << name;
            // Calls the button's handler directly, so the test needs no touch position and does
            // not check what lies on top.
            n->get<ui::Button>()->onClick();
        }
        EXPECT_EQ(InAppManager::Instance().pending().has_value(), heat == 1);
        EXPECT_EQ(popup->purchase().orderId.empty(), heat != 1);
        // Settles the open order with a refusal, so the relay is not granted and the order does
        // not stay pending.
        if (heat == 1) fail(InAppData::reviveRelay());
        UIScreenController::CloseTopPopup();
    }
}

TEST_F(SalesPopup, TheBonusPopupShowsItsTextsAndSendsThePlayerToTheQuickShop) {
    UIScreenController::QueuePopup("FirstPurchaseBonusPopup");
    engine.runFrame(1.0 / 60);
    auto* popup = dynamic_cast<FirstPurchaseBonusPopup*>(
        UIScreenController::GetScreenFromCache("FirstPurchaseBonusPopup"));
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->_title, nullptr);
    // Compared with the string table and not with fixed words, so a changed text does not break
    // the test.
    EXPECT_EQ(popup->_title->text, Strings::Get("FIRST_PURCHASE_POPUP_HEADLINE"));
    EXPECT_TRUE(popup->_firstPurchaseBonusBreakDanceAnimation &&
                popup->_firstPurchaseBonusBreakDanceAnimation2)
        << "the character's two dances load";
    popup->OnGetNowButtonClick();
    // The shop screen is looked for after one more frame, which gives the button's request time to
    // take effect.
    engine.runFrame(1.0 / 60);
    EXPECT_EQ(UIScreenController::getTopPup(), "CoinsUI_quick");
}

}  // namespace
