/*
 * Drives the double coins button of the shipped upgrades shop through its looks, its payment
 * routes and the life of its event subscriptions. SetUp fills a small product catalogue and
 * simulates an Android device, Open clones the shop and lets the button draw itself, and the tests
 * then click it or report a purchase outcome through InAppManager. Nearly all inputs are
 * process-wide statics (settings, sale, payment switches, SIM flag), so they must be set before
 * Open, and Reset clears them on both sides of a test. Cases that open the shop repeatedly destroy
 * the old one and run a frame first.
 */
#include "meta/progression/DoubleCoinUpgradeHelper.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "../profile/ProfileFixture.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Application.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/account/binding/DataMigrateManager.h"
#include "online/platform/Corvala.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/NotEnoughCurrencyPopup.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/store/ShopDiscountManager.h"
#include "shop/store/UpgradeScreen.h"
#include "testkit/LogCapture.h"
#include "testkit/MenuScene.h"
#include "testkit/SimulatedActivity.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "velmor_source_dir.h"

namespace {

// The full-price and the discounted product; the button's doubleCoinVersion holds whichever of the
// two it currently sells.
const std::string kNormal(InAppData::inAppDoubleCoinsDefault);
const std::string kDiscount(InAppData::inAppDoubleCoinsDiscount);

class DoubleCoinsButtonTest : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // Made once and then emptied: the cases fill only the rows they draw, and the button's own
        // first-use build finds the tables made.
        InAppData::Build();
        // Empties the tables just built and also clears the SIM flag, so it has to stay after
        // Build and before the rows and flags set below.
        Reset();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        // The types are registered before Open clones the template, from which it fetches the
        // button as a component.
        DoubleCoinUpgradeHelper::registerType();
        UpgradeHelper::registerType();
        UpgradeScreen::registerType();
        UIDiscountTimer::registerType();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        // These texts are what the button shows as its price. The number in the purchase row below
        // is separate: it is the 25 that the payment cases expect in the pending purchase.
        InAppData::inAppData[kNormal].price = "¥25";
        InAppData::inAppData[kDiscount].price = "¥12";
        InAppData::inPurchaseData[kNormal] = {"", 25.0f, "Double coins"};
        // Selects the tall layout (fill height 100); without a SIM the button takes the short one
        // (54).
        Globals::hasSIM = true;
        eng::Application::setPlatform(eng::PlatformKind::Android);
        // The native purchase call is answered with null, so a purchase stays pending until a test
        // reports success or failure itself.
        testkit::AttachSimulatedActivity().returns("PurchaseProduct", native::Null{});
        // The game's own listeners that outlive any button (the binding manager, made by a delivery's
        // backup at the latest), so that what is counted below is the button's alone.
        DataMigrateManager::Instance();
        // Taken after the lasting listeners exist and before any button does; later counts are
        // compared with these as base + 1 or base.
        deliveredBase = InAppManager::OnPurchaseDelivered.count();
        failedBase = InAppManager::OnPurchaseFailed.count();
    }
    std::size_t deliveredBase = 0;
    std::size_t failedBase = 0;
    void TearDown() override {
        Reset();
        eng::Application::setPlatform(eng::PlatformKind::Desktop);
        native::Simulator::resetAll();
        Corvala::ResetForTests();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    // Called from SetUp and TearDown alike, since everything it clears is static and would
    // otherwise leak into the next test.
    static void Reset() {
        InAppManager::ResetForTests();
        InAppData::inAppData.clear();
        InAppData::inPurchaseData.clear();
        OnlineSettings::SetForTests({});
        ShopDiscountManager::ResetForTests();
        // Every switch is written out as 0, so the cleared state does not depend on the struct's
        // own defaults.
        ThirdPaymentManager::mdata = [] {
            ThirdPaymentStruct t;
            t.coinEmpty = 0;
            t.gameover = 0;
            t.saleProducts = 0;
            t.revive = 0;
            t.confirmType = 0;
            t.openAll = 0;
            return t;
        }();
        SecondConfirmManager::instance().clearProfile();
        // The payment test stores a lambda here that refers to a local case; it must not outlive
        // that test.
        DoubleCoinUpgradeHelper::upgradesShopPayType = nullptr;
        Globals::hasSIM = false;
        Globals::ThirddPayType = 0;
    }
    // The upgrades shop as shipped; the button draws itself when it shows.
    DoubleCoinUpgradeHelper& Open() {
        // Each call overwrites the shop pointer, so a caller that opens a second shop destroys the
        // first beforehand.
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Screens/UpgradesUI_shop");
        EXPECT_NE(tpl, nullptr);
        shop = &engine.world().clone(*tpl);
        // The button's fields are filled in during this frame; before it there is nothing drawn to
        // check.
        engine.runFrame();
        eng::Node* n = shop->findChild("Center/DoubleCoins");
        EXPECT_NE(n, nullptr);
        return *n->get<DoubleCoinUpgradeHelper>();
    }

    eng::Engine engine;
    eng::Node* shop = nullptr;
};

}  // namespace

TEST_F(DoubleCoinsButtonTest, TheButtonDrawsTheNormalTheDiscountedAndTheOwnedState) {
    struct Case {
        const char* name;
        bool owned;
        // Kept apart from "0": nullptr leaves the setting out altogether, while "0" is present but
        // grants no discount. Both lead to the normal product.
        const char* discount;  // "double_coin_discount"; nullptr: missing
        bool saleRuns;
        bool discountValid;
        std::string sells;
        bool stickerShown;
        const char* stickerText;
    };
    // The discounted product is sold only when all four conditions meet: not owned, a setting
    // other than 0, a running sale and a product valid in the store. Each later row breaks one of
    // them. The sticker drops the minus sign, so "-50" reads "50 OFF".
    const std::vector<Case> cases{
        {"normal", false, nullptr, true, true, kNormal, false, ""},
        {"sale", false, "-50", true, true, kDiscount, true, "50 OFF"},
        {"sale setting at 0", false, "0", true, true, kNormal, false, ""},
        {"no sale running", false, "-50", false, true, kNormal, false, ""},
        {"discounted product unknown to the store", false, "-50", true, false, kNormal, false, ""},
        {"owned", true, "-50", true, true, kNormal, false, ""},
    };
    for (const auto& c : cases) {
        PlayerInfo::Instance().Powerups().hasDoubleCoins(c.owned);
        std::map<std::string, std::string> settings;
        if (c.discount) settings["double_coin_discount"] = c.discount;
        OnlineSettings::SetForTests(settings);
        // INT32_MAX as the end time keeps the sale running whatever the clock says.
        if (c.saleRuns)
            ShopDiscountManager::SetActivity(7, INT32_MAX, {{"in_app_tier_test", 10}});
        else
            ShopDiscountManager::ResetForTests();
        InAppData::inAppData[kDiscount].validInApp = c.discountValid;
        auto& b = Open();
        EXPECT_EQ(b.doubleCoinVersion, c.sells) << c.name;
        EXPECT_EQ(b.discountSticker->node().isActiveSelf(), c.stickerShown) << c.name;
        if (c.stickerShown) {
            EXPECT_EQ(b.discountLabel->text, c.stickerText) << c.name;
        }
        // Compares two bools, so the owned sprite must appear when owned and must be absent
        // otherwise.
        EXPECT_EQ(b.fillColorSprite->spriteName == DoubleCoinUpgradeHelper::OWNED_SPRITE, c.owned) << c.name;
        EXPECT_EQ(b.price->node().isActiveSelf(), !c.owned) << c.name;
        // The owned button also loses its collider; the direct OnClick below gets past that and
        // checks that the handler itself refuses.
        EXPECT_EQ(b.node().get<ui::Widget>()->collider, !c.owned) << c.name;
        if (!c.owned) {
            EXPECT_EQ(b.price->text, c.sells == kDiscount ? "¥12" : "¥25") << c.name;
        }
        EXPECT_EQ(b.description1->text, Strings::Get(std::string_view(DoubleCoinUpgradeHelper::DESCRIPTION)))
            << c.name;
        // A click on the owned button does nothing.
        b.OnClick();
        EXPECT_EQ(InAppManager::Instance().pending().has_value(), !c.owned) << c.name;
        // Drops the pending purchase, which would otherwise still be there when the next case
        // checks for one.
        InAppManager::ResetForTests();
        engine.world().destroy(*shop);
        engine.runFrame();
    }
}

TEST_F(DoubleCoinsButtonTest, EndingTheDiscountAndTheShortLayoutWithoutASim) {
    OnlineSettings::SetForTests({{"double_coin_discount", "-50"}});
    ShopDiscountManager::SetActivity(7, INT32_MAX, {{"in_app_tier_test", 10}});
    auto& b = Open();
    ASSERT_EQ(b.doubleCoinVersion, kDiscount);
    // The sale and its setting are still in force here, so the change back comes from this call
    // alone and not from a lapsed condition.
    b.ForceEndDiscount();
    EXPECT_EQ(b.doubleCoinVersion, kNormal);
    EXPECT_FALSE(b.discountSticker->node().isActiveSelf());
    EXPECT_EQ(b.fillColorSprite->height, 100);
    engine.world().destroy(*shop);
    engine.runFrame();

    // The layout is chosen when the button is drawn, so the flag changes before a new shop is
    // opened.
    Globals::hasSIM = false;
    auto& shortLook = Open();
    EXPECT_FALSE(shortLook.giftContent->isActiveSelf());
    EXPECT_FLOAT_EQ(shortLook.titleContent->xform().localPosition().y, -16.5f);
    EXPECT_EQ(shortLook.fillColorSprite->height, 54);
    EXPECT_EQ(shortLook.fillGraySprite->height, 54);
    // The outline stays 10 higher than the two fills, 64 against 54.
    EXPECT_EQ(shortLook.outlineSprite->height, 64);
}

// The sale look's countdown runs to the sale's end and then ends the discount by its message.
TEST_F(DoubleCoinsButtonTest, TheSaleCountdownEndsTheDiscountAtTheSalesEnd) {
    // In seconds, while the wall clock takes milliseconds. The end, 1700000005, still fits the
    // 32-bit parameter.
    int64_t now = 1'700'000'000;
    ShopDiscountManager::instance().clock = [&now] { return now; };
    // the countdown counts on the device's clock, the sale's end on the server's: both agree here
    eng::WallClock::setNowUtcMs(now * 1000);
    OnlineSettings::SetForTests({{"double_coin_discount", "-50"}});
    ShopDiscountManager::SetActivity(7, static_cast<int32_t>(now + 5), {{"in_app_tier_test", 10}});
    auto& b = Open();
    ASSERT_EQ(b.doubleCoinVersion, kDiscount);
    ASSERT_NE(b.limitedTime, nullptr) << "the sale look has its countdown";
    EXPECT_TRUE(b.limitedTime->node().isActiveSelf());
    engine.runFrame();
    EXPECT_EQ(b.limitedTime->text, "00:00:05");
    // Six seconds put both clocks one second past the end. They have to move together: the
    // countdown reads one and the sale the other.
    now += 6;
    eng::WallClock::advanceMs(6000);
    engine.runFrame();
    EXPECT_EQ(b.doubleCoinVersion, kNormal) << "ended by the countdown";
    EXPECT_FALSE(b.limitedTime->node().isActiveSelf());
    engine.world().destroy(*shop);
    engine.runFrame();
    // The clock lambda refers to the local variable now, so it has to be removed before this
    // function returns.
    ShopDiscountManager::instance().clock = nullptr;
    eng::WallClock::clearOverride();
}

// A shop that keeps a place named "000" beside the button gets the sale look there, and the button back
// when the sale ends.
TEST_F(DoubleCoinsButtonTest, TheSaleLookMovesIntoTheShopsSalePlaceAndBack) {
    OnlineSettings::SetForTests({{"double_coin_discount", "-50"}});
    ShopDiscountManager::SetActivity(7, INT32_MAX, {{"in_app_tier_test", 10}});
    auto& b = Open();
    eng::Node* home = b.node().parent();
    ASSERT_NE(home, nullptr);
    // Created after the button has already drawn itself, so the new place is noticed only when
    // _Setup runs again below.
    eng::Node& place = engine.world().create(std::string(DoubleCoinUpgradeHelper::SALE_PLACE), home);
    b._Setup(false);
    EXPECT_EQ(b.node().parent(), &place);
    EXPECT_FLOAT_EQ(b.node().xform().localPosition().y, -75.0f);
    b.ForceEndDiscount();
    EXPECT_EQ(b.node().parent(), home);
    // The added place is a child of the button's home and goes away with the shop.
    engine.world().destroy(*shop);
    engine.runFrame();
}

TEST_F(DoubleCoinsButtonTest, PaymentIsRoutedByPayTypeAndConfirmSetting) {
    struct Case {
        const char* name;
        int payType;
        std::optional<ThirdPaymentStruct> third;  // none: every switch off
        int lastPayType;
        std::optional<std::string> buys;  // nullopt: the second confirmation asks instead
        float price;
        int channel;
    };
    const auto& s = OnlineSettings::instance();
    // Both settings ask for confirmation on sale products and differ only in openAll: 1 covers
    // every player, 0 only those with an earlier third-party payment on record.
    const ThirdPaymentStruct confirmAll = [] {
        ThirdPaymentStruct t;
        t.coinEmpty = 0;
        t.saleProducts = 1;
        t.revive = 0;
        t.confirmType = 2;
        t.openAll = 1;
        return t;
    }();
    const ThirdPaymentStruct confirmKnown = [] {
        ThirdPaymentStruct t;
        t.coinEmpty = 0;
        t.saleProducts = 1;
        t.revive = 0;
        t.confirmType = 2;
        t.openAll = 0;
        return t;
    }();
    // Pay types 1, 2 and 4 go straight to their channel and leave the pending price at 0, while
    // the store and message pay carry the catalogue's 25. With confirmKnown, a last payment of 1
    // goes to the WeChat channel without a question, and 0 falls back to the store.
    const std::vector<Case> cases{
        {"store", 0, std::nullopt, 0, kNormal, 25, 0},
        {"message pay", 3, std::nullopt, 0, kNormal, 25, s.MESSAGEPAY},
        {"wechat", 1, std::nullopt, 0, kNormal, 0, s.WEIXINPAY},
        {"alipay", 2, std::nullopt, 0, kNormal, 0, s.ALIPAY},
        {"vivo", 4, std::nullopt, 0, kNormal, 0, s.VIVOPAY},
        {"confirm for all, last alipay", 0, confirmAll, 2, std::nullopt, 0, 0},
        {"confirm, last wechat", 0, confirmKnown, 1, kNormal, 25, s.WEIXINPAY},
        {"confirm for known payers, none yet", 0, confirmKnown, 0, kNormal, 25, 0},
    };
    for (const auto& c : cases) {
        InAppManager::ResetForTests();
        SecondConfirmManager::instance().clearProfile();
        // The click writes the chosen channel into this global, so it is cleared to keep the
        // previous case's channel from passing for this one's.
        Globals::ThirddPayType = 0;
        ThirdPaymentManager::mdata = c.third.value_or([] {
            ThirdPaymentStruct t;
            t.coinEmpty = 0;
            t.gameover = 0;
            t.saleProducts = 0;
            t.revive = 0;
            t.confirmType = 0;
            t.openAll = 0;
            return t;
        }());
        PlayerInfo::Instance().Purchases().thirdLastPayType(c.lastPayType);
        // Captures the case by reference, which holds for this pass of the loop; the next pass
        // replaces it and Reset finally clears it.
        DoubleCoinUpgradeHelper::upgradesShopPayType = [&c] { return c.payType; };
        auto& b = Open();
        b.OnClick();
        const auto& pending = InAppManager::Instance().pending();
        // An ASSERT, because the branch below dereferences pending whenever a purchase is
        // expected.
        ASSERT_EQ(pending.has_value(), c.buys.has_value()) << c.name;
        if (c.buys) {
            EXPECT_EQ(pending->productId, *c.buys) << c.name;
            EXPECT_FLOAT_EQ(pending->price, c.price) << c.name;
        } else {
            // Nothing has been bought yet here; the product waits in the confirmation manager, and
            // the channel stays 0 until the player answers.
            EXPECT_EQ(SecondConfirmManager::instance().confirmType, SecondConfirmType::package) << c.name;
            EXPECT_EQ(SecondConfirmManager::instance().appid, kNormal) << c.name;
        }
        EXPECT_EQ(Globals::ThirddPayType, c.channel) << c.name;
        engine.world().destroy(*shop);
        engine.runFrame();
    }
}

TEST_F(DoubleCoinsButtonTest, ThePurchaseShowsTheOwnedStateAndTheSubscriptionsEndWithTheButton) {
    auto& b = Open();
    // Drawing again must not subscribe again: after Open and two more setups there is still one
    // listener for the product request.
    b._Setup(false);
    b._Setup(false);
    EXPECT_EQ(InAppManager::onProductRequestSuccess.count(), 1);
    b.OnClick();
    b.OnClick();
    // Two clicks add one delivery listener, not two; a second one would handle the same purchase
    // twice.
    EXPECT_EQ(InAppManager::OnPurchaseDelivered.count(), deliveredBase + 1);
    // A failed purchase changes nothing on the button, which still waits for a purchase.
    InAppManager::Instance().PurchaseFailed(kNormal);
    EXPECT_EQ(b.doubleCoinVersion, kNormal);
    EXPECT_TRUE(b.awaitingPurchase());
    // Clicking again after the failure has to work while the button is still waiting, and the
    // success that follows is handled by the same subscription.
    b.OnClick();
    InAppManager::Instance().PurchaseSucceeded(kNormal);
    EXPECT_TRUE(PlayerInfo::Instance().Powerups().hasDoubleCoins());
    EXPECT_EQ(b.fillColorSprite->spriteName, DoubleCoinUpgradeHelper::OWNED_SPRITE);
    EXPECT_FALSE(b.awaitingPurchase());
    // Once owned, a click must not start waiting again.
    b.OnClick();
    EXPECT_FALSE(b.awaitingPurchase());
    engine.world().destroy(*shop);
    engine.runFrame();
    // Checked after the frame that follows destroy: the button's product request listener is gone
    // and the delivery count is back at its starting value.
    EXPECT_TRUE(InAppManager::onProductRequestSuccess.empty());
    EXPECT_EQ(InAppManager::OnPurchaseDelivered.count(), deliveredBase);
}

// The purchase closes the popup on screen, and the popup shown next may build its rows afresh (the
// premium shop does), the bought button among them: the button's handler is then running on a button
// that is gone, and must not touch it.
TEST_F(DoubleCoinsButtonTest, AButtonTakenAwayByThePopupItClosesFinishesThePurchaseUntouched) {
    UIScreenController::ResetForTests();
    testkit::MakeMenuScene(engine);
    // The product tables as the game builds them at its start (a delivery reads them).
    InAppData::Build();
    auto& b = Open();
    // Gives the purchase a popup to close; without one the close event below would never fire.
    UIScreenController::PushPopup("AdvicePopup");
    engine.runFrame();
    ASSERT_FALSE(UIScreenController::GetCurrentPopupName().empty());
    eng::Node* shopNode = shop;
    // destroyNow removes the shop inside the event, while the button's purchase handler is still
    // on the call stack; a deferred destroy would not reach this case. The subscription is scoped,
    // so it must be kept in a named variable until the purchase is through.
    const auto rebuilt = UIScreenController::OnPopupClosed().subscribeScoped(
        [&](const std::string&) { engine.world().destroyNow(*shopNode); });
    b.OnClick();
    ASSERT_EQ(InAppManager::OnPurchaseDelivered.count(), deliveredBase + 1);
    InAppManager::Instance().PurchaseSucceeded(kNormal);
    EXPECT_TRUE(PlayerInfo::Instance().Powerups().hasDoubleCoins());
    // From here on b refers to a destroyed button and is not read again. Its end shows in the
    // listener counts, both back at their base, and in the profile, which still received the
    // double coins.
    EXPECT_EQ(InAppManager::OnPurchaseDelivered.count(), deliveredBase);
    EXPECT_EQ(InAppManager::OnPurchaseFailed.count(), failedBase);
    engine.runFrame();
    UIScreenController::ResetForTests();
}

// A fresh start draws the button before anything else asked for the product catalogue: it finds its
// product's confirmation texts without a warning.
TEST_F(DoubleCoinsButtonTest, TheFirstDrawingOfAFreshStartFindsItsProduct) {
    // Undoes the Build made in SetUp, so the button's own drawing has to build the catalogue.
    InAppData::ResetForTests();
    // Starts before Open, since a warning would be logged during the first drawing.
    testkit::LogCapture log;
    Open();
    for (const auto& line : log.lines())
        EXPECT_EQ(line.text.find("no purchase profile"), std::string::npos) << line.text;
    // Guards against an empty pass: no warning alone could also mean that nothing was looked up,
    // so the product's row must really exist.
    EXPECT_TRUE(InAppData::inPurchaseData.get(InAppData::inAppDoubleCoins()));
    // Leaves the catalogue unbuilt again; the next test's SetUp builds it anew.
    InAppData::ResetForTests();
}
