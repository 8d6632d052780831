// The currency table and items on the real profile: spend and grant by the table, the shortfall offer
// of a failed test (the second confirmation, the fixed pack, or nothing in family mode), items parsed
// from names or numbers, the treasure currencies paid as keys without a SIM, and the refusals that keep
// balances from going below zero.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../../ui/framework/ShippedStrings.h"
#include "data/store/Globals.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "online/platform/PlatformFixture.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/Currencys.h"
#include "shop/store/SecondConfirmManager.h"
#include "ui/framework/widgets/SmallWidgets.h"

namespace {

using C = Currencys::CurrencyType;

// Fixture on the platform one, with the purchase managers reset, the product table built and the
// phone's purchase call given a null answer, so a test can open an order and read it from the
// ledger. The family-mode preference, the SIM flag and the confirmation record are static and are
// put back in TearDown.
class CurrencyTest : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        InAppManager::ResetForTests();
        ThirdPaymentManager::ResetForTests();
        InAppData::Build();
        phone().returns("PurchaseProduct", native::Null{});
        receiver();
        engine.runFrame(1.0 / 60);
        SecondConfirmManager::instance().clearProfile();
    }
    void TearDown() override {
        eng::Prefs::setInt("IsParentsModelOn", 0);
        // Tests assign hasSIM directly, which holds it at that value; unpinning releases it for
        // the tests that follow.
        Globals::hasSIM.Unpin();
        InAppManager::ResetForTests();
        ThirdPaymentManager::ResetForTests();
        SecondConfirmManager::instance().clearProfile();
        PlatformFixture::TearDown();
    }
    // Chooses the branch a shortfall takes: on records a second confirmation, off opens an order
    // for a fixed pack.
    static void confirmationSwitch(bool on) { ThirdPaymentManager::mdata.coinEmpty = on ? 1 : 0; }
    // Returns a copy of the ledger's orders, so a list taken earlier does not change when a later
    // call opens another one.
    static std::vector<PurchaseOrder> orders() { return InAppManager::Instance().Ledger().orders(); }
};

}  // namespace

TEST_F(CurrencyTest, ATestShortOfTheBalanceOffersTheShortfallPurchaseByCurrencyAndSwitches) {
    // One row is a currency under a pair of switches, with the outcome expected in two places: the
    // ledger for a direct order and the confirmation manager for a record. No row expects both.
    struct Case {
        const char* what;
        C type;
        bool confirmation, familyMode;
        std::string product;       // the order opened at once ("" none)
        SecondConfirmType record;  // the confirmation's record
    };
    const std::vector<Case> cases = {
        {"coins, no confirmation: the fixed coin pack", C::coin, false, false,
         "com.tovrik.velmorglidders.coinstier3", SecondConfirmType::none},
        {"keys, no confirmation: the fixed key pack", C::key, false, false,
         "com.tovrik.velmorglidders.keystier3", SecondConfirmType::none},
        {"coins in family mode: nothing", C::coin, false, true, "", SecondConfirmType::none},
        {"badges have no pack", C::badge, false, false, "", SecondConfirmType::none},
        {"treasure keys through the confirmation", C::treasureKey, true, false, "",
         SecondConfirmType::treasurekeys},
        {"hero tickets are asked as coins", C::treasureTickHero, true, false, "", SecondConfirmType::coins},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Orders and the confirmation record are cleared for every row, or the check for an empty
        // ledger below would see the order of the row before.
        InAppManager::ResetForTests();
        SecondConfirmManager::instance().clearProfile();
        confirmationSwitch(c.confirmation);
        // Both preferences are set together, so a family-mode row stands for a profile that has
        // bought the mode and switched it on.
        eng::Prefs::setInt("HasBoughtParentsModel", c.familyMode ? 1 : 0);
        eng::Prefs::setInt("IsParentsModelOn", c.familyMode ? 1 : 0);
        PlayerInfo::Instance().amountOfCoins(0);
        PlayerInfo::Instance().amountOfKeys(0);
        // The last argument is goBuy. The same shortfall is tried first without it, to show that
        // asking has no side effect, and then with it through CostCurrency.
        EXPECT_FALSE(Currencys::HasEnough(c.type, 10, false));
        EXPECT_TRUE(orders().empty()) << "a test without goBuy offers nothing";
        EXPECT_FALSE(Currencys::CostCurrency(c.type, 10, true));
        // A refused charge must leave the balance at 0 even when an offer was made.
        EXPECT_EQ(Currencys::Balance(c.type), 0);
        const std::vector<PurchaseOrder> opened = orders();
        if (c.product.empty()) {
            EXPECT_TRUE(opened.empty());
        } else {
            // The count is asserted rather than expected because the next lines index the first
            // order.
            ASSERT_EQ(opened.size(), 1u);
            EXPECT_EQ(opened[0].productId, c.product);
            EXPECT_FLOAT_EQ(opened[0].price, InAppData::inAppData.get(c.product)->nPrice);
        }
        EXPECT_EQ(SecondConfirmManager::instance().confirmType, c.record);
        if (c.record != SecondConfirmType::none) {
            // The balance is 0, so the missing amount equals the whole charge of 10.
            EXPECT_EQ(SecondConfirmManager::instance().cost, 10);
        }
    }
}

// Goes through the refusals one by one: too large a charge, a negative charge or grant, and a
// currency outside the table. Between them stands the charge that takes exactly what is there.
TEST_F(CurrencyTest, SpendingAndGrantingKeepBalancesAtOrAboveZero) {
    PlayerInfo& p = PlayerInfo::Instance();
    p.Treasures().treasureTickHero(2);
    // With 2 tickets a charge of 3 is refused whole and not paid in part, so 2 remain; the charge
    // of 2 then passes and leaves 0.
    EXPECT_FALSE(Currencys::CostCurrency(C::treasureTickHero, 3, false));
    EXPECT_EQ(p.Treasures().treasureTickHero(), 2);
    EXPECT_TRUE(Currencys::CostCurrency(C::treasureTickHero, 2, false));
    EXPECT_EQ(p.Treasures().treasureTickHero(), 0);
    // Plain subtraction would turn this charge into a gift, as 0 - (-5) is 5.
    EXPECT_FALSE(Currencys::CostCurrency(C::treasureTickHero, -5, false))
        << "a negative charge grants nothing";
    EXPECT_EQ(p.Treasures().treasureTickHero(), 0);
    EXPECT_FALSE(Currencys::AddCurrency(C::key, -1));
    EXPECT_FALSE(Currencys::AddCurrency(static_cast<C>(9), 5));
    // The amount is 0, which any balance covers, so the refusal can come from the unknown currency
    // alone.
    EXPECT_FALSE(Currencys::CostCurrency(static_cast<C>(9), 0, false)) << "an unknown currency is refused";
    EXPECT_TRUE(Currencys::AddCurrency(C::badge, 4));
    EXPECT_EQ(Currencys::Balance(C::badge), 4);

    // A grant or charge that changes no balance still writes the change waiting for its save.
    const struct {
        const char* what;
        // The result is left out of this check on purpose, since the row with the unknown currency
        // returns false and must still write the waiting change.
        bool (*call)();
    } unchanged[] = {
        {"nothing added", [] { return Currencys::AddCurrency(C::coin, 0); }},
        {"a currency outside the table", [] { return Currencys::AddCurrency(static_cast<C>(9), 5); }},
        {"nothing spent", [] { return Currencys::CostCurrency(C::coin, 0, false); }},
    };
    for (const auto& c : unchanged) {
        SCOPED_TRACE(c.what);
        // Marks the profile as changed by hand; the flag is clear afterwards only if the call
        // saved it, even though no balance moved.
        p.SetDirty();
        c.call();
        EXPECT_FALSE(p.dirty());
    }
}

TEST_F(CurrencyTest, ItemsParseNamesOrNumbersAndPayTreasureAsKeysWithoutASim) {
    // Held in an optional so the language can be changed and dropped in the middle of the test;
    // emplace destroys the old strings' guard before it builds the next.
    std::optional<ShippedStringsIn> texts;
    texts.emplace("chinese");
    struct Case {
        const char* id;
        int num;
        bool sim;
        bool ok;
        C type;
        int amount;
        std::string name;
    };
    // Names match in any letter case, and a number selects the currency by its value, "6" being
    // treasureTickLegend. Without a SIM the treasure currencies become keys at 10 for a legend
    // ticket, 2 for a hero ticket and 1 for a treasure key, so 3 legend tickets give 30 keys and 3
    // hero tickets give 6. Badges stay badges.
    const std::vector<Case> cases = {
        {"Coin", 5, true, true, C::coin, 5, "金币"},
        {"6", 3, true, true, C::treasureTickLegend, 3, "传奇宝箱劵"},
        {"treasureTickLegend", 3, false, true, C::key, 30, "钥匙"},
        {"treasureTickHero", 3, false, true, C::key, 6, "钥匙"},
        {"TREASUREKEY", 4, false, true, C::key, 4, "钥匙"},
        {"badge", 4, false, true, C::badge, 4, "幸运徽章"},
        {"gold", 1, true, false, C::coin, 1, ""},
        {"9", 1, true, false, C::coin, 1, ""},
        {"coin", -3, true, false, C::coin, -3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        Globals::hasSIM = c.sim;
        CurrencysItemSIM item(c.id, c.num);
        EXPECT_EQ(item.Successful(), c.ok);
        // In the refused rows the type, amount and name are fillers and are not compared.
        if (!c.ok) continue;
        EXPECT_EQ(item.currencyType(), c.type);
        EXPECT_EQ(item.Num(), c.amount);
        EXPECT_EQ(item.Name(), c.name);
    }
    texts.emplace("english");
    EXPECT_EQ(CurrencysItemSIM("6", 3).Name(), "Myth chest ticket");
    texts.reset();
    // the ticket rows carry each other's sprite names
    EXPECT_EQ(Currencys::Find(C::treasureTickHero)->icon, "treasureTickLegend");
    EXPECT_EQ(Currencys::Find(C::treasureTickLegend)->icon, "treasureTickHero");

    // the icon comes with the resource table's atlas that holds it
    uiwidgets::registerSmallWidgetTypes();
    // Resets the resource table so that this test builds its own instance, and again at the end so
    // that none is left behind.
    HUIResourcer::ResetForTests();
    ASSERT_NE(HUIResourcer::instance(), nullptr);
    ui::Sprite& icon = engine.world().create("Icon").add<ui::Sprite>();
    CurrencysItemSIM ticket("treasureTickHero", 1);
    ticket.SetIcon(icon);
    EXPECT_EQ(icon.spriteName, "treasureTickLegend");
    EXPECT_EQ(icon.atlas, HUIResourcer::instance()->GetAtlasForSpriteName("treasureTickLegend"));
    // Two null atlases would also have compared equal, so the atlas has to be checked by itself.
    ASSERT_NE(icon.atlas, nullptr);
    ASSERT_TRUE(ticket.Data());
    EXPECT_EQ(ticket.Data()->icon, "treasureTickLegend");
    HUIResourcer::ResetForTests();

    // a badge grant with the celebration is paid at once; a key grant waits for the reveal
    Globals::hasSIM = true;
    CurrencysItem badge("badge", 2);
    EXPECT_FALSE(badge.UseItemWithTips(true));
    EXPECT_EQ(Currencys::Balance(C::badge), 2);
    CurrencysItem keys("key", 2);
    const int before = PlayerInfo::Instance().amountOfKeys();
    // True means that the payment is still to come: the balance stands where it was, whereas the
    // badges returned false and were already counted.
    EXPECT_TRUE(keys.UseItemWithTips(true));
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), before);
}
