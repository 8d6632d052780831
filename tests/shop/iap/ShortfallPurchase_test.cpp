// The shortfall purchase on the simulated phone and the real profile: the product that covers what
// the player lacks is chosen from the server's direct-payment rows or the running catalogue, by
// balance, cost and currency; the revive buys it at once at its own price, the second confirmation is
// filled and opened where it is switched on, and a dead end answers failed so no button waits.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/settings/OnlineSettings.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/platform/PlatformFixture.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/store/ShopDiscountManager.h"
#include "shop/store/StoreDataManager.h"

namespace {

using Type = InAppData::DataType;
using State = PurchaseOrder::State;
// Joined before the short ids by row() and by the expectations, so the tables name just the last
// part while the code under test is handed and returns whole product ids.
const std::string kPack = "com.tovrik.velmorglidders.";

// The managers here keep their state in statics and singletons, so it is cleared on both sides of
// a test. Orders are followed through two channels: the calls recorded by the simulated phone, and
// the manager's own order records.
class Shortfall : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        InAppManager::ResetForTests();
        ThirdPaymentManager::ResetForTests();
        InAppData::Build();
        sdk = &phone();
        // Both payment calls answer null, which settles nothing: an order stays Pending until the
        // test sends a result such as onPurchaseProductSuccess.
        sdk->returns("PurchaseProduct", native::Null{}).returns("WeixinPayProduct", native::Null{});
        // the player pays by the store, not the telephone bill: the server rows may stand
        sdk->returns("isSmsUser", false);
        receiver();
        engine.runFrame(1.0 / 60);
        SecondConfirmManager::instance().clearProfile();
    }
    void TearDown() override {
        // SetUp above does not empty the server rows, so rows left by one test would otherwise
        // decide the product chosen in the next.
        StoreDataManager::cData.clear();
        InAppManager::ResetForTests();
        ThirdPaymentManager::ResetForTests();
        SecondConfirmManager::instance().clearProfile();
        PlatformFixture::TearDown();
    }
    // The switch that sends a shortfall to the second confirmation (on from the first start).
    static void confirmationSwitch(bool on) { ThirdPaymentManager::mdata.coinEmpty = on ? 1 : 0; }
    // Sets all three currencies at once, so a test that names one balance also fixes the other
    // two.
    static void balances(int coins, int keys, int treasureKeys) {
        PlayerInfo& p = PlayerInfo::Instance();
        p.amountOfCoins(coins);
        p.amountOfKeys(keys);
        p.Treasures().treasureKey(treasureKeys);
    }
    // In the tables goodsType 2 goes with coin packs and 1 with key packs. The amount is the
    // pack's content and returnNum the bonus on top. The price is the same for each row, so it
    // cannot be what tells two rows apart.
    static CoinShopForThirdpay row(std::string id, int goodsType, int amount, int returnNum) {
        CoinShopForThirdpay r;
        r.appDataId = kPack + id;
        r.goodsType = goodsType;
        r.amount = amount;
        r.returnNum = returnNum;
        r.price = 6;
        return r;
    }
    // Counts store payments alone; a WeixinPayProduct call would not show up here.
    int payments() const { return static_cast<int>(sdk->callsOf("PurchaseProduct").size()); }
    native::Simulator* sdk = nullptr;
};

}  // namespace

// Both ways of choosing run over the same cases: ChooseShortfall, which serves the popup, and
// GetPurchaseProductId. They agree except on the bonus of server rows and on treasure keys, where
// the second has no answer.
TEST_F(Shortfall, TheCoveringProductIsChosenByBalanceCostCurrencyAndServerRows) {
    struct Case {
        const char* what;
        Type type;
        int balance, cost;
        std::vector<CoinShopForThirdpay> rows;
        std::string product;  // SetupNativePopup's choice
        std::string idOnly;   // GetPurchaseProductId's ("" = none)
    };
    // The gap is cost minus balance: 30000 - 10000 = 20000 coins picks coinstier555, and 12 - 2 =
    // 10 keys picks keystier3. In the first server case 10000 + 2000 covers 11000, so the bonus
    // counts towards covering. In the bonus case both rows cover 5000: the popup compares 10000
    // with 12000 and takes coinstier45, while the product-id variant compares 19000 with 12000 and
    // takes coinstier555.
    const std::vector<Case> cases = {
        {"a small coin gap: the smallest pack above 3000 coins",
         Type::Coin,
         0,
         100,
         {},
         "coinstier45",
         "coinstier45"},
        {"the balance counts", Type::Coin, 10000, 30000, {}, "coinstier555", "coinstier555"},
        {"a gap no pack up to the largest covers: the largest",
         Type::Coin,
         0,
         260000,
         {},
         "coinstier7",
         "coinstier7"},
        {"nothing missing still offers the smallest pack",
         Type::Coin,
         50000,
         100,
         {},
         "coinstier45",
         "coinstier45"},
        {"one key short", Type::Key, 0, 1, {}, "keystier42", "keystier42"},
        {"ten keys short", Type::Key, 2, 12, {}, "keystier3", "keystier3"},
        {"more keys than any pack", Type::Key, 0, 500, {}, "keystier7", "keystier7"},
        {"treasure keys: the smallest covering pack", Type::TreasureKey, 0, 30, {}, "treasureKey30", ""},
        {"treasure keys beyond the list: its last pack", Type::TreasureKey, 0, 200, {}, "treasureKey68", ""},
        {"server rows: the smallest covering row by its amount",
         Type::Coin,
         0,
         11000,
         {row("coinstier45", 2, 10000, 2000), row("coinstier3", 2, 20000, 0), row("keystier3", 1, 10, 0)},
         "coinstier45",
         "coinstier45"},
        {"server rows: equal amounts, the later row",
         Type::Coin,
         0,
         5000,
         {row("coinstier45", 2, 10000, 0), row("coinstier555", 2, 10000, 0)},
         "coinstier555",
         "coinstier555"},
        {"server rows: the bonus decides for the product-id variant only",
         Type::Coin,
         0,
         5000,
         {row("coinstier45", 2, 10000, 9000), row("coinstier555", 2, 12000, 0)},
         "coinstier45",
         "coinstier555"},
        {"server rows for keys",
         Type::Key,
         0,
         20,
         {row("keystier3", 1, 24, 0), row("keystier5", 1, 48, 0)},
         "keystier3",
         "keystier3"},
        {"server rows leave treasure keys to the catalogue",
         Type::TreasureKey,
         0,
         1,
         {row("keystier3", 1, 24, 0)},
         "treasureKey6",
         ""},
    };
    InAppManager& m = InAppManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty list matters as much as a filled one: it leaves the choice to the running
        // catalogue.
        StoreDataManager::cData = c.rows;
        // The balance goes to the asked currency and the others stay 0, so a choice that read the
        // wrong currency would see a larger gap and pick another pack.
        balances(c.type == Type::Coin ? c.balance : 0, c.type == Type::Key ? c.balance : 0,
                 c.type == Type::TreasureKey ? c.balance : 0);
        EXPECT_EQ(m.ChooseShortfall(c.cost, c.type, false).productId, kPack + c.product);
        const std::optional<std::string> id = m.GetPurchaseProductId(c.cost, c.type);
        // No answer is compared as an empty text. The prefix is left off for such a case, since
        // otherwise the bare prefix would be expected.
        EXPECT_EQ(id.value_or(""), c.idOnly.empty() ? "" : kPack + c.idOnly);
    }
}

TEST_F(Shortfall, AShopBonusTheShopOffersAddsToTheAmountShownWhateverItsActivityId) {
    balances(0, 0, 0);
    const std::string pack = kPack + "coinstier45";
    const InAppProfile* row = InAppData::inAppData.get(pack);
    ASSERT_NE(row, nullptr);
    InAppManager& m = InAppManager::Instance();
    // The amount without a bonus is measured first instead of being written down, so the test
    // holds whatever the catalogue gives for this pack.
    const int plain = m.ChooseShortfall(5000, Type::Coin, false).amount;
    // The bonus is a text setting stored under the product's tier name, and the activity below
    // names the same tier; the 700 expected further down comes from here.
    OnlineSettings::SetForTests({{row->inAppTierName, "700"}});
    // a running activity whose reply carried no id
    ShopDiscountManager::SetActivity(0, INT32_MAX, {{row->inAppTierName, 10}});
    const InAppManager::ShortfallChoice bonus = m.ChooseShortfall(5000, Type::Coin, false);
    EXPECT_EQ(bonus.productId, pack);
    EXPECT_EQ(bonus.amount, plain + 700);
    EXPECT_EQ(m.ChooseShortfall(5000, Type::Coin, true).amount, plain) << "the product-id variant adds none";
    // The fixture's TearDown resets neither the activity nor the settings, so both are put back
    // here. The one ASSERT stands before they are changed, so a failed check after it still
    // reaches these lines.
    ShopDiscountManager::ResetForTests();
    OnlineSettings::SetForTests({});
}

TEST_F(Shortfall, TheReviveBuysAtOnceAtTheProductsPriceAndTheRestAskForConfirmation) {
    balances(0, 0, 0);
    InAppManager& m = InAppManager::Instance();
    SecondConfirmManager& record = SecondConfirmManager::instance();

    // the revive never waits on a second popup, even with the confirmation switched on
    confirmationSwitch(true);
    // One key is lacking, so the pack is the smallest one, as in the catalogue table. The returned
    // order is a copy: it keeps saying Pending after the store has answered.
    const PurchaseOrder revive = m.SetupNativePopup(1, "Keys popup", Type::Key);
    EXPECT_EQ(revive.state, State::Pending);
    EXPECT_EQ(revive.productId, kPack + "keystier42");
    EXPECT_FLOAT_EQ(revive.price, 6.0f) << "the product's price is booked, not 0";
    EXPECT_EQ(payments(), 1);
    EXPECT_EQ(record.confirmType, SecondConfirmType::none);
    send("onPurchaseProductSuccess", revive.productId);
    // The order is looked up again by its id because the copy held above does not follow the
    // change of state.
    EXPECT_EQ(m.Order(revive.id)->state, State::Delivered);

    // anything else fills the record for the popup and opens no order
    const PurchaseOrder asked = m.SetupNativePopup(30, "Upgrades", Type::TreasureKey);
    // An empty id with state Pending means that a question is open but nothing has been ordered. A
    // caller has to look at the id to tell this from a running purchase, which is Pending too.
    EXPECT_TRUE(asked.id.empty());
    EXPECT_EQ(asked.state, State::Pending);
    EXPECT_EQ(payments(), 1);
    EXPECT_EQ(record.confirmType, SecondConfirmType::treasurekeys);
    EXPECT_EQ(record.cost, 30);
    // The record keeps the whole cost and the lacking part separately; they are equal here, 30 - 0
    // = 30, because the balance was set to 0.
    EXPECT_EQ(record.notEnoughTreasureKeys, 30);
    EXPECT_EQ(record.appid, kPack + "treasureKey30");
    EXPECT_FLOAT_EQ(record.PopupPrice, 30.0f);
    EXPECT_FALSE(record.dataName.empty());
    EXPECT_EQ(m.itemRequested, "Upgrades");

    // switched off: bought at once
    confirmationSwitch(false);
    const PurchaseOrder coins = m.SetupNativePopup(5000, "Coins popup", Type::Coin);
    EXPECT_EQ(coins.productId, kPack + "coinstier45");
    // One payment from the revive and one from this purchase; the confirmed path in between added
    // none.
    EXPECT_EQ(payments(), 2);
    send("onPurchaseProductFail", coins.productId);
    EXPECT_EQ(m.Order(coins.id)->state, State::Failed);
}

TEST_F(Shortfall, DeadEndsAnswerFailedAndNativeAnswersUseThePreparedProduct) {
    InAppManager& m = InAppManager::Instance();
    // With the confirmation off, a failure cannot be hidden behind a popup that is waiting for an
    // answer.
    confirmationSwitch(false);
    const PurchaseOrder unknown = m.SetupNativePopup(10, "x", Type::Bundle);
    EXPECT_EQ(unknown.state, State::Failed) << "an unknown currency leaves no button waiting";
    EXPECT_TRUE(m.inAppPurchaseKey.empty());
    EXPECT_FALSE(m.GetPurchaseProductId(10, Type::Bundle).has_value());

    // the native dialog: "0" declines and forgets the product; a yes buys it at its price
    ASSERT_TRUE(m.GetPurchaseProductId(10, Type::Key).has_value());
    m.NativePurchaseInappPack("0");
    EXPECT_TRUE(m.inAppPurchaseKey.empty());
    EXPECT_EQ(payments(), 0);
    m.productRequestSucceeded = true;
    // The product is prepared a second time because the "0" above has emptied inAppPurchaseKey.
    ASSERT_TRUE(m.GetPurchaseProductId(10, Type::Key).has_value());
    m.NativePurchaseInappPack("1");
    ASSERT_TRUE(m.pending().has_value());
    // Ten keys are lacking, which picks keystier3 as in the table, and the order carries that
    // pack's own price of 18.
    EXPECT_EQ(m.pending()->productId, kPack + "keystier3");
    EXPECT_FLOAT_EQ(m.pending()->price, 18.0f);
    m.NativePurchaseFail("0");
    EXPECT_TRUE(m.inAppPurchaseKey.empty());
}
