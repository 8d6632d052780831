// The plain second confirmation on the simulated phone: its texts per record with the top-up priced
// by getCost(getBuy), a purchase that pays only after its own order succeeded (keys announced then,
// a failure cancelling once however often buy was tapped), and the online vectors of the character.
#include "shop/store/SecondConfirmPopup.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "framework/analytics/EventLogType.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/progression/MissionsManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/BundlePurchaseButton.h"
#include "shop/store/PaymentMethods.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/store/StoreFixture.h"
#include "testkit/EventReports.h"
#include "testkit/LogCapture.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "ui/wardrobe/ActivateItemButton.h"
#include "ui/wardrobe/BoardScreen.h"
#include "ui/wardrobe/CharacterScreen.h"
#include "ui/wardrobe/RovurirediZelectButton.h"
#include "velmor_source_dir.h"

namespace {

// One id serves both as the product on the record and as the product the simulated store answers
// for, so the two always match.
const std::string kDoubleCoins(InAppData::inAppDoubleCoins_20);

// The popup is assembled by hand, each node created under "Confirm" and stored in its field. The
// record is a singleton that the popup reads when shown and that orders settle later, so it is
// cleared around every test along with the listeners for bought keys.
class ConfirmPopup : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        SecondConfirmManager::instance().clearProfile();
        SecondConfirmManager::buyKeysAction.clear();
        eng::Node& n = engine.world().create("Confirm");
        popup = &n.add<SecondConfirmPopup>();
        // Each pair holds the address of a popup field and the name of its node, so the loop
        // creates the label and wires it in one step. Labels and plain nodes need separate loops
        // because the pairs in one list must have the same type.
        for (auto [field, name] :
             {std::pair{&popup->title, "Title"}, std::pair{&popup->desc, "Desc"},
              std::pair{&popup->desc1, "Offer"}, std::pair{&popup->packageDesc, "Package"}})
            *field = &engine.world().create(name, &n).add<ui::Label>();
        for (auto [field, name] :
             {std::pair{&popup->coinSplash, "Coins"}, std::pair{&popup->keySplash, "Keys"},
              std::pair{&popup->treasureKeySplash, "TreasureKeys"}, std::pair{&popup->buyButton, "Buy"},
              std::pair{&popup->sure, "Sure"}, std::pair{&popup->cancelButton, "Cancel"}})
            *field = &engine.world().create(name, &n);
    }
    void TearDown() override {
        SecondConfirmManager::instance().clearProfile();
        SecondConfirmManager::buyKeysAction.clear();
        StoreFixture::TearDown();
    }
    // The tests compare labels with Strings::Get and look for prices inside the texts, so they
    // need the real ones.
    bool shippedStrings() const override { return true; }
    static SecondConfirmManager& record() { return SecondConfirmManager::instance(); }
    // Writes a price without spare decimals: 6 becomes "6.000000", loses its zeros to "6." and
    // then the point. 2.5 ends as "2.5", and 20 keeps its own zero because the trimming stops at
    // the point.
    static std::string number(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }
    SecondConfirmPopup* popup = nullptr;
};

}  // namespace

// The three shortfall types are shown one after another on the same popup, followed by stopped
// payments and a plain package, so each Show must also undo what the one before it set.
TEST_F(ConfirmPopup, TextsPerRecordPriceTheTopUpByItsTier) {
    struct Case {
        SecondConfirmType type;
        const char* title;
        // A pointer to member lets each case name the picture that must be visible; the check
        // below expects the other two to be hidden.
        eng::Node* SecondConfirmPopup::*splash;
    };
    for (const Case& c : {Case{SecondConfirmType::coins, "NOT_ENOUGH_COINS", &SecondConfirmPopup::coinSplash},
                          Case{SecondConfirmType::keys, "NOT_ENOUGH_KEYS", &SecondConfirmPopup::keySplash},
                          Case{SecondConfirmType::treasurekeys, "NOT_ENOUGH_TREASURE_KEYS",
                               &SecondConfirmPopup::treasureKeySplash}}) {
        SCOPED_TRACE(c.title);
        record().clearProfile();
        record().confirmType = c.type;
        // All three shortfalls are 5, so only the type can decide which text and picture appear.
        record().notEnoughCoins = record().notEnoughKeys = record().notEnoughTreasureKeys = 5;
        record().dataName = "item";
        popup->Show();
        EXPECT_EQ(popup->title->text, Strings::Get(c.title));
        EXPECT_TRUE((popup->*c.splash)->isActiveSelf());
        for (eng::Node* s : {popup->coinSplash, popup->keySplash, popup->treasureKeySplash}) {
            if (s != popup->*c.splash) {
                EXPECT_FALSE(s->isActiveSelf());
            }
        }
        // The expected price is derived by the same two steps as in the popup's text: the
        // shortfall of 5 gives the amount to buy, and that amount gives the price.
        const float price = record().getCost(record().getBuy(5));
        EXPECT_GT(price, 0);
        EXPECT_NE(popup->desc1->text.find(number(price)), std::string::npos)
            << popup->desc1->text << " names the top-up's price " << price;
        EXPECT_FALSE(popup->desc->node().isActiveSelf()) << "the shortfall line is hidden, its text set";
        EXPECT_NE(popup->desc->text.find('5'), std::string::npos);
    }
    // Payments stopped: only the acknowledge button.
    OnlineSettings::SetForTests({{"stopPayFromSecondPay", "true"}});
    // The record is still the treasure keys from the loop's last pass; only the setting has
    // changed.
    popup->Show();
    EXPECT_TRUE(popup->sure->isActiveSelf());
    EXPECT_FALSE(popup->buyButton->isActiveSelf());
    EXPECT_FALSE(popup->cancelButton->isActiveSelf());

    record().clearProfile();
    record().confirmType = SecondConfirmType::package;
    record().setProfile("", "Double coins", 20, kDoubleCoins, "1");
    // The stop setting is still in force here, so only the texts and the product are checked, not
    // the buttons.
    popup->Show();
    EXPECT_EQ(popup->packageDesc->text, Strings::Get("SECONDCONFIRM_DESC", {"Double coins", "20"}));
    EXPECT_EQ(popup->title->text, Strings::Get("SECOND_CONFIRM_TITLE")) << "the callers' marker is no title";
    EXPECT_EQ(popup->appid, "doublecoins") << "the product for the reports";
}

// Three records pass through the same popup: a package that fails, a key top-up that succeeds and
// a key top-up held by the family-mode gate. The purchase counter runs on through all of them.
TEST_F(ConfirmPopup, AnItemIsPaidOnlyThroughItsOwnOrderAndAFailureCancelsOnce) {
    int failures = 0;
    record().confirmType = SecondConfirmType::package;
    record().setProfile("", "Double coins", 20, kDoubleCoins, "1");
    record().mFailureAction = [&] { ++failures; };
    std::size_t clicks = 0;
    {
        // Only click reports sent inside this block are collected, so the count is copied out
        // before the collector goes.
        testkit::EventReports reports(EventLogType::ClickRate);
        popup->Show();
        popup->ClickBuy();
        popup->ClickBuy();  // the waiting order answers for both taps
        clicks = reports.reports().size();
    }
    // Two taps give one purchase but two reports, so the report is made for the tap and not for a
    // new order.
    EXPECT_EQ(purchases(), 1u);
    EXPECT_EQ(clicks, 2u) << "every tap is reported";
    EXPECT_EQ(record().appid, kDoubleCoins) << "nothing is settled before the answer";
    send("onPurchaseProductFail", kDoubleCoins);
    // The order is settled by the first failure; a repeat that still reached the record would
    // raise the count to 2.
    send("onPurchaseProductFail", kDoubleCoins);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(record().appid.empty()) << "the record is cancelled";

    // A key top-up announces its keys on its own delivery only.
    record().clearProfile();
    record().confirmType = SecondConfirmType::keys;
    record().notEnoughKeys = 3;
    int announced = 0;
    // The connection is declared after the counter, so it is released first and the listener
    // cannot outlive the variable it refers to.
    eng::ScopedConnection wish =
        SecondConfirmManager::buyKeysAction.subscribeScoped([&](int) { ++announced; });
    popup->Show();
    popup->ClickBuy();
    // This is the second purchase of the test; the failed package was the first.
    ASSERT_EQ(purchases(), 2u);
    // The popup chose the product for the top-up, so the id is taken from the record, and before
    // the answer, since settling an order may clear it.
    const std::string product = record().appid;
    ASSERT_FALSE(product.empty());
    EXPECT_EQ(announced, 0) << "not when the purchase starts";
    send("onPurchaseProductSuccess", product);
    send("onPurchaseProductSuccess", product);
    EXPECT_EQ(announced, 1);

    // A top-up is titled by the item it is for (the family-mode gate's wait names it).
    record().clearProfile();
    record().confirmType = SecondConfirmType::keys;
    record().notEnoughKeys = 3;
    record().PopupDesc = "Keys";
    record().dataName = "Jetpack";
    // Both preferences are switched on so that the order is held at the gate, and switched off
    // again after the tap, as preferences outlast this popup.
    eng::Prefs::setInt("HasBoughtParentsModel", 1);
    eng::Prefs::setInt("IsParentsModelOn", 1);
    testkit::LogCapture log;
    popup->Show();
    popup->ClickBuy();
    eng::Prefs::setInt("IsParentsModelOn", 0);
    eng::Prefs::setInt("HasBoughtParentsModel", 0);
    // The log names the item from dataName, "Jetpack", and not the description "Keys".
    EXPECT_TRUE(log.contains(record().appid + " (Jetpack) waits")) << record().appid;
}

// The popup tells boards from characters by the prefix of the recorded product id and raises a
// static flag that the matching wardrobe screen reads. A recorded wardrobe button suppresses those
// flags.
TEST_F(ConfirmPopup, GoingToTheWardrobeAsksItToOpenOnThePendingItem) {
    // The flags are static and only ever raised by the popup, so each step starts by lowering
    // them.
    const auto reset = [] {
        BoardScreen::forceCenterOnGameOverBoard = false;
        CharacterScreen::foreRefreshCharacters = CharacterScreen::forceOnGameOverCharacter = false;
    };
    reset();
    record().confirmType = SecondConfirmType::package;
    record().appid = std::string(InAppData::inScreenHoverboardPrefix[0]) + "fireBoard";
    popup->GoToScreen();
    EXPECT_TRUE(BoardScreen::forceCenterOnGameOverBoard);
    // The characters are told to refresh even for a board; only the flag that centres on an item
    // differs between the kinds.
    EXPECT_TRUE(CharacterScreen::foreRefreshCharacters);
    EXPECT_FALSE(CharacterScreen::forceOnGameOverCharacter);
    reset();
    record().appid = std::string(InAppData::inAppCharacterPrefix[0]) + "spike";
    popup->GoToScreen();
    EXPECT_TRUE(CharacterScreen::forceOnGameOverCharacter);
    EXPECT_FALSE(BoardScreen::forceCenterOnGameOverBoard);
    reset();
    // Bought from the wardrobe's own button: the player is in the wardrobe, the popup only closes.
    record().btnActivateItemButton = &engine.world().create("Wardrobe").add<ActivateItemButton>();
    popup->GoToScreen();
    EXPECT_FALSE(CharacterScreen::forceOnGameOverCharacter);
    // Only the product changes. The wardrobe button is still on the record, so the board must be
    // held back just as the character was.
    record().appid = std::string(InAppData::inScreenHoverboardPrefix[0]) + "fireBoard";
    popup->GoToScreen();
    EXPECT_FALSE(BoardScreen::forceCenterOnGameOverBoard);
    reset();
}

// The record holds a handle to the board button that does not keep it alive. The order asks
// through this handle when the answer comes, so a button that is gone is skipped while the board
// is still unlocked.
TEST_F(ConfirmPopup, ABoardFromTheWardrobeAnswersItsRecordedBoardButtonWhileItLives) {
    using BoardType = Rovurirediz::BoardType;
    // Prices the board at 15 to go with the product id answered below. The board data is shared,
    // so the edit is undone at the end of the test.
    Rovurirediz::boardData.Edit(BoardType::soccer).replacePrice = 15;
    int saved = 0;
    RovurirediZelectButton::Actions actions;
    actions.save = [&] { ++saved; };
    // Held by a unique_ptr so that the test can destroy the button while an order is still
    // waiting.
    auto button = std::make_unique<RovurirediZelectButton>(actions);
    const auto recordBoard = [&] {
        record().clearProfile();
        record().confirmType = SecondConfirmType::package;
        record().appid = std::string(InAppData::inScreenHoverboardPrefix[1]) + "soccer";
        record().boardName = BoardType::soccer;
        record().btnActivateItemButton = &engine.world().create("Wardrobe").add<ActivateItemButton>();
    };
    // The handle is set before recordBoard, whose first step clears the record, so the check that
    // follows shows that the clearing leaves it in place.
    record()._rovurirediZelectButton = button->Handle();
    recordBoard();
    EXPECT_FALSE(record()._rovurirediZelectButton.expired()) << "clearing the record keeps the board button";
    popup->Show();
    popup->ClickBuy();
    ASSERT_EQ(purchases(), 1u);
    send("onPurchaseProductSuccess", "com.tovrik.velmorhoverboards15.soccer");
    send("onPurchaseProductSuccess", "com.tovrik.velmorhoverboards15.soccer");
    EXPECT_EQ(saved, 1) << "the board button's own success, once";
    EXPECT_TRUE(PlayerInfo::Instance().Boards().isHoverboardUnlocked(BoardType::soccer));

    // The button went away before the answer: the purchase still delivers, nobody is told.
    Rovurirediz::boardData.Edit(BoardType::bouncer).replacePrice = 15;
    recordBoard();
    // recordBoard fills in soccer, so both the board and its product id are replaced; they must
    // name the same board.
    record().boardName = BoardType::bouncer;
    record().appid = std::string(InAppData::inScreenHoverboardPrefix[1]) + "bouncer";
    popup->Show();
    popup->ClickBuy();
    ASSERT_EQ(purchases(), 2u);
    // The button goes after the purchase has started and before its answer, which is the moment
    // when the handle expires.
    button.reset();
    send("onPurchaseProductSuccess", "com.tovrik.velmorhoverboards15.bouncer");
    EXPECT_EQ(saved, 1);
    EXPECT_TRUE(PlayerInfo::Instance().Boards().isHoverboardUnlocked(BoardType::bouncer));
    // Clearing the record keeps this handle, so the fixture's TearDown would not drop it.
    record()._rovurirediZelectButton.reset();
    Rovurirediz::boardData.Reset();
}

// The wardrobe's character record names only its price family; after the direct purchase failed the
// payment-method view pays for it, and the character bought must be the recorded one.
TEST_F(ConfirmPopup, AWardrobeCharacterPaidByAPaymentMethodBuysAndGrantsThatCharacterOnce) {
    const auto character = Characters::CharacterType::harbinCharacter01;
    const std::string family(InAppData::inAppCharacterPrefix[0]);
    // The record carries the family prefix alone, while the order must be for the prefix followed
    // by the character's model name; the answers below use that full id.
    const std::string own = family + Characters::Find(character)->modelName;
    int told = 0;
    record().confirmType = SecondConfirmType::package;
    record().setProfile("", "Harbin", 12, family, "1");
    record().characterName = character;
    // Counts how often the button's callback is told of the success; the repeated message below
    // must not add a second call.
    record().mSuccessCallBack = [&](bool, int) { ++told; };
    auto& methods = engine.world().create("Methods").add<PaymentMethods>();
    methods.ClickWeiXinPay();
    ASSERT_EQ(purchases(), 1u);
    send("onPurchaseProductSuccess", own);
    send("onPurchaseProductSuccess", own);
    EXPECT_TRUE(PlayerInfo::Instance().Collection().IsCollectionComplete(character));
    EXPECT_EQ(told, 1) << "the button hears of its character once";
}

// A failed payment by WeChat, Alipay or the bill cancels the item's record once; a failed special
// payment leaves the choice up with its record, for another method.
TEST_F(ConfirmPopup, AFailedMethodCancelsTheItemOnceAndAFailedSpecialPaymentLeavesIt) {
    struct Case {
        const char* what;
        void (PaymentMethods::*click)();
        int failures;
    };
    for (const Case& c : {Case{"WeChat", &PaymentMethods::ClickWeiXinPay, 1},
                          Case{"the special payment", &PaymentMethods::ClickTheSpecialBuy, 0}}) {
        SCOPED_TRACE(c.what);
        // Orders left by the previous method are dropped, so the failure messages can settle only
        // this pass's order.
        InAppManager::ResetForTests();
        int failures = 0;
        record().clearProfile();
        record().confirmType = SecondConfirmType::package;
        record().setProfile("", "Double coins", 20, kDoubleCoins, "1");
        record().mFailureAction = [&failures] { ++failures; };
        auto& methods = engine.world().create("Methods").add<PaymentMethods>();
        (methods.*c.click)();
        // An order must be waiting before the failure is sent. Without this check, the special
        // payment's expected 0 failures would also hold if nothing had been started.
        ASSERT_FALSE(methods.WaitingOrder().empty());
        send("onPurchaseProductFail", kDoubleCoins);
        send("onPurchaseProductFail", kDoubleCoins);
        EXPECT_EQ(failures, c.failures);
        // The record must be empty exactly when a cancel was expected, so for the special payment
        // this checks that the product is still there.
        EXPECT_EQ(record().appid.empty(), c.failures == 1) << "a cancel clears the record";
        EXPECT_TRUE(methods.WaitingOrder().empty());
    }
}

// A plain purchase or a treasure-key top-up paid by the bill through the methods books its price in
// the total paid, which gates the adverts, mails and offers.
TEST_F(ConfirmPopup, AMethodPaidPurchaseWithoutAnItemAddsItsPriceToTheTotalPaid) {
    // front() on an empty list is undefined, so the test stops here before the cases are built.
    ASSERT_FALSE(InAppData::inAppTierTreasureKeys.empty());
    const struct {
        SecondConfirmType type;
        std::string product;
        float price;
    } cases[] = {{SecondConfirmType::none, kDoubleCoins, 20},
                 {SecondConfirmType::treasurekeys, InAppData::inAppTierTreasureKeys.front(), 6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        record().clearProfile();
        record().confirmType = c.type;
        record().setProfile("", "", c.price, c.product, "1");
        PlayerInfoPurchases& pay = PlayerInfo::Instance().Purchases();
        // The total and the purchase counter both run on across the cases, so each pass compares
        // with its own starting values: the first adds 20, the second 6.
        const int before = pay.TotalPay();
        const std::size_t started = purchases();
        engine.world().create("Methods").add<PaymentMethods>().ClickBuy();
        ASSERT_EQ(Globals::ThirddPayType, 0) << "the bill";
        ASSERT_EQ(purchases(), started + 1);
        send("onPurchaseProductSuccess", c.product);
        EXPECT_EQ(pay.TotalPay(), before + static_cast<int>(c.price));
    }
}

// The function under test is static and reads only the online settings, so no popup or store
// fixture is needed.
TEST(ConfirmVectors, OnlineVectorsNeedThreeNumbers) {
    const eng::Vec3 fallback{6, 6, 6};
    struct Case {
        const char* text;
        eng::Vec3 want;
        bool warned;
    };
    // A missing value and one with two parts fall back silently. Three parts of which one is no
    // number also fall back, but with a warning in the log. Spaces, fractions and signs are
    // accepted.
    for (const Case& c : {Case{nullptr, fallback, false}, Case{"8,8", fallback, false},
                          Case{"8,x,8", fallback, true}, Case{"1, 2.5,-3", {1, 2.5f, -3}, false}}) {
        SCOPED_TRACE(c.text ? c.text : "none");
        // A null text must not reach the settings map, as a string cannot be built from it; that
        // case sets no value at all.
        if (c.text)
            OnlineSettings::SetForTests(
                {{SecondConfirmPopup::ONLINE_SETTING_EVENT_ELEMENT_NEW_SCALE, c.text}});
        else
            OnlineSettings::SetForTests({});
        testkit::LogCapture log;
        const eng::Vec3 v = SecondConfirmPopup::VerifySettingOnline(
            SecondConfirmPopup::ONLINE_SETTING_EVENT_ELEMENT_NEW_SCALE, fallback);
        EXPECT_EQ(v.x, c.want.x);
        EXPECT_EQ(v.y, c.want.y);
        EXPECT_EQ(v.z, c.want.z);
        EXPECT_EQ(log.contains("Wrong pos, scale or rotation"), c.warned);
    }
    OnlineSettings::SetForTests({});
}

// The coin shop's bundle row on a channel that confirms packages first: the confirmation's own order
// delivers the bundle, and the row moves on to the next bundle and counts the shop mission, once.
TEST_F(ConfirmPopup, ABundleBoughtThroughTheConfirmationMovesItsRowOnAndCountsTheMissionOnce) {
    // The content root and the registered component types have to be in place before the row's
    // template is loaded and cloned.
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    uiframework::registerTypes();
    struct Content {
        // The clean-up sits in a destructor so that it also runs when a failed ASSERT leaves the
        // test early; plain statements at the end would be skipped and the settings would stay for
        // later tests.
        ~Content() {
            ThirdPaymentManager::mdata = ThirdPaymentStruct{};
            MissionsManager::StopRecording();
            eng::Resources::setContentRoot("");
        }
    } content;
    const auto tpl = eng::Resources::loadTemplate("Prefabs/UI/CoinShop/GiftBundleRow");
    ASSERT_NE(tpl, nullptr);
    BundlePurchaseButton* row = engine.world().clone(*tpl).get<BundlePurchaseButton>();
    ASSERT_NE(row, nullptr);
    // The row must start at the first bundle, or the move to the second would prove nothing.
    ASSERT_EQ(BundlePurchaseButton::GetBundleToSell(), InAppData::BundleTier::BundleTier1);
    // With these settings the row's purchase goes to the confirmation instead of the store, which
    // is why no purchase is counted after Buy.
    ThirdPaymentStruct confirms;
    confirms.confirmType = 2;
    confirms.saleProducts = 1;
    confirms.openAll = 1;
    ThirdPaymentManager::mdata = confirms;
    MissionsManager::Clear();
    row->Buy();
    EXPECT_EQ(purchases(), 0u) << "the player confirms first";
    // Buy has left the bundle on the shared record. The popup reads it from there, and its own tap
    // starts the order.
    popup->Show();
    popup->ClickBuy();
    ASSERT_EQ(purchases(), 1u);
    send("onPurchaseProductSuccess", std::string(InAppData::inAppBundleTier1));
    // A repeat that was handled again would count the mission a second time and could move the row
    // past the second bundle.
    send("onPurchaseProductSuccess", std::string(InAppData::inAppBundleTier1));
    EXPECT_EQ(BundlePurchaseButton::GetBundleToSell(), InAppData::BundleTier::BundleTier2);
    EXPECT_TRUE(row->bundle2Icon->node().isActiveSelf()) << "the row shows the next bundle";
    EXPECT_FALSE(row->bundle1Icon->node().isActiveSelf());
    EXPECT_EQ(row->keysSlot->amountField->text, "18");
    EXPECT_EQ(MissionsManager::Total(MissionTarget::BuyInShop), 1);
}
