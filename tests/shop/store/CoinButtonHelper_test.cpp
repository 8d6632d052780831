// The coin shop's pack button on the simulated phone: its looks follow the shop bonus activity, a
// click routes by the direct-payment configuration, the last pay type and the price, and the button
// hears only its own order; the countdown counts Unix seconds to the activity's end.
#include "shop/store/CoinButtonHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/platform/Corvala.h"
#include "online/platform/PlatformFixture.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/CoinScreen.h"
#include "shop/store/DiscountButton.h"
#include "shop/store/NotEnoughCurrencyPopup.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/store/ShopDiscountManager.h"
#include "ui/framework/ShippedStrings.h"
#include "ui/framework/Strings.h"

namespace {

const std::string kKeys = "com.tovrik.velmorglidders.keystier5";
const std::string kCoins = "com.tovrik.velmorglidders.coinstier5";
// The fixed present for the discount manager. An activity ending at kPackNow + 3600 has one hour
// left, however long the test itself takes.
constexpr int64_t kPackNow = 1'800'000'000;

// The simulated phone with a built catalogue, a fixed discount clock and payment calls that finish
// only when a test sends their result. The managers and settings used here are shared by the whole
// process, so they are reset on both sides of each test.
class PackButton : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        InAppManager::ResetForTests();
        ThirdPaymentManager::ResetForTests();
        ShopDiscountManager::ResetForTests();
        ShopDiscountManager::instance().clock = [] { return kPackNow; };
        InAppData::Build();
        sdk = &phone();
        // Both payment calls return at once with null. The outcome comes separately, when a test
        // sends the success message, so an order can be observed while it waits.
        sdk->returns("PurchaseProduct", native::Null{}).returns("WeixinPayProduct", native::Null{});
        receiver();
        engine.runFrame(1.0 / 60);
        ThirdPaymentManager::mdata = ThirdPaymentStruct{};
        SecondConfirmManager::instance().clearProfile();
    }
    // The shop's own state is cleared before the base fixture takes the platform down.
    void TearDown() override {
        ShopDiscountManager::ResetForTests();
        InAppManager::ResetForTests();
        ThirdPaymentManager::ResetForTests();
        SecondConfirmManager::instance().clearProfile();
        OnlineSettings::SetForTests({});
        Globals::ThirddPayType = 0;
        PlatformFixture::TearDown();
    }
    // Builds a button as a root node with just three labels. The labels are attached before Init
    // because Init already writes the look, and the other widgets stay unset, so a test that needs
    // an icon, a waiting mark or a parent list builds its own button.
    CoinButtonHelper& make(const std::string& id, int payType = 0) {
        eng::Node& n = engine.world().create("Pack");
        auto& b = n.add<CoinButtonHelper>();
        b.title = &engine.world().create("Title", &n).add<ui::Label>();
        b.description1 = &engine.world().create("Description", &n).add<ui::Label>();
        b.price = &engine.world().create("Price", &n).add<ui::Label>();
        b.Init(0, id, payType);
        return b;
    }
    // The tier name is the key shared by the activity's bonus list, the online settings and the
    // profile's record of used bonuses. The id must be in the catalogue, since the entry is read
    // without a null check.
    static std::string tier(const std::string& id) { return InAppData::inAppData.get(id)->inAppTierName; }
    native::Simulator* sdk = nullptr;
};

}  // namespace

TEST_F(PackButton, TheLookFollowsTheBonusAndTheOnlineValue) {
    // Stops the test here if the pack is missing, because tier() on the next line reads through
    // the entry.
    ASSERT_NE(InAppData::inAppData.get(kKeys), nullptr) << "the catalogue is built";
    // Activity 5 gives 12 extra on this one tier. The number 5 is what the profile later stores to
    // mark the bonus as used, and 12 is what is added to the pack's own amount.
    ShopDiscountManager::SetActivity(5, kPackNow + 3600, {{tier(kKeys), 12}});
    struct Case {
        const char* name;
        const char* online;  // the online value under the tier name
        bool sale, extra;
    };
    for (const Case& c : {Case{"a negative value is a sale", "-30", true, true},
                          Case{"zero or more is the bonus look", "8", false, true},
                          Case{"no value is the bonus look", nullptr, false, true}}) {
        std::map<std::string, std::string> settings;
        if (c.online) settings[tier(kKeys)] = c.online;
        // The settings go in before the button is made, because the look is chosen during Init.
        OnlineSettings::SetForTests(settings);
        CoinButtonHelper& b = make(kKeys);
        EXPECT_EQ(b.OnSale(), c.sale) << c.name;
        EXPECT_EQ(b.ExtraStuff(), c.extra) << c.name;
        if (c.sale) {
            EXPECT_EQ(b.priceModifier, -30) << c.name;
        }
    }
    // Without a bonus on the tier the online value means nothing.
    OnlineSettings::SetForTests({{tier(kCoins), "-30"}});
    // The same -30 that made a sale above is ignored here, because the activity lists only the
    // keys tier.
    EXPECT_FALSE(make(kCoins).OnSale());
    // A product the catalogue does not know hides its button.
    EXPECT_FALSE(make("com.tovrik.velmorglidders.nothing").node().isActiveSelf());
}

TEST_F(PackButton, AClickRoutesByTheConfigurationTheLastPayTypeAndThePrice) {
    struct Case {
        const char* name;
        // The first three fill the direct-payment configuration. The field last is the pay type
        // saved in the profile, where the rows use 1 for WeChat and 2 for Alipay, and payType is
        // the button's own, where 0 means that it names none.
        int confirmType, saleProducts, openAll, last, payType;
        float price;
        bool confirm;      // left to the second-confirm popup
        int thirdPayType;  // -7: left as it was; -1: the last pay type's
    };
    // The rows at 60 and 60.5 fix the price limit from both sides: 60 still goes to the popup,
    // 60.5 is ordered at once. The final row has a configuration and a price that would lead to
    // the popup, and shows that the button's own pay type comes first.
    const std::vector<Case> cases = {
        {"no configuration buys by the store", 0, 0, 0, 2, 0, 18, false, 0},
        {"a WeChat button", 0, 0, 0, 0, 1, 18, false, 79},
        {"an Alipay button", 0, 0, 0, 0, 2, 18, false, 31},
        {"Alipay last, exactly 60", 2, 1, 0, 2, 0, 60, true, -7},
        {"Alipay last, above 60", 2, 1, 0, 2, 0, 60.5f, false, -1},
        {"WeChat last buys at once", 2, 1, 0, 1, 0, 18, false, -1},
        {"no last type but open to all", 2, 1, 1, 0, 0, 18, true, -7},
        {"no last type, not open", 2, 1, 0, 0, 0, 18, false, 0},
        {"a direct button skips the popup", 2, 1, 1, 2, 1, 18, false, 79},
    };
    // Closes what the previous case opened. The limit of 8 keeps a popup that will not close from
    // hanging the test.
    const auto closePopups = [] {
        for (int i = 0; i < 8 && !UIScreenController::GetCurrentPopupName().empty(); ++i)
            UIScreenController::ClosePopup();
    };
    for (const Case& c : cases) {
        closePopups();
        InAppManager::ResetForTests();
        SecondConfirmManager::instance().clearProfile();
        // A marker that no route sets: finding -7 after the click proves that the pay type was not
        // touched.
        Globals::ThirddPayType = -7;
        ThirdPaymentStruct t;
        t.confirmType = c.confirmType;
        t.saleProducts = c.saleProducts;
        t.openAll = c.openAll;
        ThirdPaymentManager::mdata = t;
        PlayerInfo::Instance().Purchases().thirdLastPayType(c.last);
        // The catalogue hands out const entries, so the price is written in place. This comes
        // before make(), so that both the set-up and the click see the case's price.
        const_cast<InAppProfile*>(InAppData::inAppData.get(kCoins))->nPrice = c.price;
        CoinButtonHelper& b = make(kCoins, c.payType);
        int clicked = 0;
        b.onClick = [&] { ++clicked; };
        b.OnClick();
        EXPECT_EQ(clicked, 1) << c.name;
        // An order waits exactly when the click went straight to payment. A click left to the
        // popup has ordered nothing yet, so its order must be empty.
        EXPECT_EQ(b.WaitingOrder().empty(), c.confirm) << c.name;
        if (c.confirm) {
            EXPECT_EQ(SecondConfirmManager::instance().appid, kCoins) << c.name;
        }
        // The expected -1 is never compared as a value. For those rows it is enough that the
        // marker -7 has been replaced.
        if (c.thirdPayType != -1) {
            EXPECT_EQ(Globals::ThirddPayType, c.thirdPayType) << c.name;
        } else {
            EXPECT_NE(Globals::ThirddPayType, -7) << c.name << ": the last pay type is set";
        }
        // The button is removed at once, so that it does not live on into the next case and react
        // to that case's events.
        b.node().world().destroyNow(b.node());
    }
}

TEST_F(PackButton, EachButtonHearsOnlyItsOwnOrderAndABonusIsMarkedUsedOnce) {
    ShopDiscountManager::SetActivity(5, kPackNow + 3600, {{tier(kKeys), 12}});
    CoinButtonHelper& a = make(kKeys);
    CoinButtonHelper& other = make(kCoins);
    CoinButtonHelper& twin = make(kKeys);  // the same pack in another list
    engine.runFrame(1.0 / 60);             // the set-up due after creation is done
    ASSERT_TRUE(a.ExtraStuff());
    // The twin is never clicked. Its text is taken while the bonus is still open, so that the
    // later comparison shows a change made by the order of another button.
    const std::string bonusLook = twin.title->text + "|" + twin.description1->text;
    const int keys = PlayerInfo::Instance().amountOfKeys();
    int clicks = 0;
    a.onClick = [&clicks] { ++clicks; };
    a.OnClick();
    const std::string first = a.WaitingOrder();
    a.OnClick();      // the manager refuses the second payment; the first order still waits
    other.OnClick();  // refused while a purchase runs: it waits for nothing
    EXPECT_EQ(clicks, 2) << "each tap is heard";
    ASSERT_FALSE(a.WaitingOrder().empty());
    EXPECT_EQ(a.WaitingOrder(), first);
    EXPECT_TRUE(other.WaitingOrder().empty());
    // The two calls are counted together, so the check holds whichever of them the route takes:
    // three taps on two packs have sent one payment.
    EXPECT_EQ(sdk->callsOf("PurchaseProduct").size() + sdk->callsOf("WeixinPayProduct").size(), 1u);
    // The success is sent twice, as a repeated message would be. The second finds no waiting order
    // and must pay nothing: the total rises by the pack's keys plus 12, not by twice that sum.
    send("onPurchaseProductSuccess", kKeys);
    send("onPurchaseProductSuccess", kKeys);
    const InAppProfile& pack = *InAppData::inAppData.get(kKeys);
    EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + pack.amountOfKeys + 12)
        << "paid once, bonus once";
    EXPECT_TRUE(a.WaitingOrder().empty());
    EXPECT_FALSE(a.ExtraStuff()) << "the bonus of this activity is used";
    const std::string plainLook = a.title->text + "|" + a.description1->text;
    EXPECT_NE(plainLook, bonusLook);
    EXPECT_EQ(twin.title->text + "|" + twin.description1->text, plainLook) << "every shown pack redraws";
    // The profile keeps the number of the activity, not a plain yes. The bonus counts as used
    // because the stored 5 equals the number of the running activity.
    EXPECT_EQ(PlayerInfo::Instance()._shopDiscount.at(tier(kKeys)), 5);
    // The saved form writes each entry as the tier name, a colon and the activity number.
    const std::string saved = CoinButtonHelper::getStringFromDictionary(PlayerInfo::Instance()._shopDiscount);
    EXPECT_NE(saved.find(tier(kKeys) + ":5"), std::string::npos);
}

// A pack without a deal shows the base's plain look: the catalogue's texts, the description hidden, the
// currency's icon background; on the store channel its price waits behind the waiting mark until the
// store's prices come.
TEST_F(PackButton, ThePlainLookIsTheDealButtonsOwnPlainLook) {
    const ShippedStringsIn english("english");
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_GOOGLE);
    // Gives the pack and the plain base button the same set of widgets, so that a difference in
    // look can come only from their code. awake() is called by hand, once the widgets are
    // attached.
    const auto dress = [&](DiscountButton& b) {
        eng::Node& n = b.node();
        b.title = &engine.world().create("Title", &n).add<ui::Label>();
        b.description1 = &engine.world().create("Description", &n).add<ui::Label>();
        b.price = &engine.world().create("Price", &n).add<ui::Label>();
        b.iconBG = &engine.world().create("IconBG", &n).add<ui::Sprite>();
        b.m_waitObject = &engine.world().create("Wait", &n);
        b.awake();
    };
    std::vector<CoinButtonHelper*> packs;
    for (const std::string& id : {kCoins, kKeys}) {
        SCOPED_TRACE(id);
        auto& pack = engine.world().create("Pack").add<CoinButtonHelper>();
        dress(pack);
        pack.Init(0, id, 0);
        auto& base = engine.world().create("Base").add<DiscountButton>();
        dress(base);
        // The base is told outright to show no discount, while the pack has to reach the same look
        // through Init, by finding no deal for its id.
        base.ShowNoDiscount(id, "", false);
        EXPECT_EQ(pack.title->text, base.title->text);
        EXPECT_EQ(pack.description1->text, base.description1->text);
        EXPECT_FALSE(pack.description1->enabled());
        EXPECT_EQ(pack.iconBG->spriteName, id == kCoins ? "icon_background_normal" : "icon_background_keys");
        EXPECT_TRUE(pack.m_waitObject->isActiveSelf()) << "the store's prices have not come";
        EXPECT_FALSE(pack.price->enabled());
        // Kept for the second half, which needs both packs still waiting when the prices come.
        packs.push_back(&pack);
    }
    Corvala::UpdateGooglePrice("no list");  // any answer marks the prices as come
    // The event is raised after the prices are marked as come, so that a button redrawing on it
    // finds them ready.
    InAppManager::onProductRequestSuccess.invoke();
    for (const CoinButtonHelper* pack : packs) {
        EXPECT_FALSE(pack->m_waitObject->isActiveSelf());
        EXPECT_TRUE(pack->price->enabled());
        // The answer carried no price list, so the price shown is the one from the catalogue.
        EXPECT_EQ(pack->price->text, InAppData::inAppData.get(pack->key)->price);
    }
}

TEST_F(PackButton, ASpecialDealsAmountsAreWrittenAsTheChosenLanguageWritesThem) {
    eng::Node& n = engine.world().create("Deal");
    auto& deal = n.add<DiscountButton>();
    // Only the two description labels are attached, and the same button is dressed again for each
    // pack, so each call has to overwrite the text of the one before.
    deal.description1 = &engine.world().create("Amount", &n).add<ui::Label>();
    deal.description2 = &engine.world().create("Bonus", &n).add<ui::Label>();
    const InAppProfile* keys = InAppData::inAppData.get(kKeys);
    const InAppProfile* coins = InAppData::inAppData.get(kCoins);
    ASSERT_TRUE(keys && coins);
    {
        // The language object lives to the end of this block, so English is over before Chinese is
        // chosen below.
        const ShippedStringsIn english("english");
        deal.ShowExtraStuff(kKeys, "", 0, false);
        EXPECT_EQ(deal.description1->text, std::to_string(keys->amountOfKeys) + " keys");
        deal.ShowExtraStuff(kCoins, "", 0, false);
        EXPECT_EQ(deal.description1->text, std::to_string(coins->amountOfCoins) + " coins");
    }
    const ShippedStringsIn chinese("chinese");
    deal.ShowExtraStuff(kKeys, "", 0, false);
    // In Chinese the unit follows the number without a space, so the text cannot be built by
    // swapping the English word alone.
    EXPECT_EQ(deal.description1->text, std::to_string(keys->amountOfKeys) + "把钥匙");
}

TEST(DiscountTimer, CountsUnixSecondsAcrossADayBoundary) {
    {
        const ShippedStringsIn english("english");
        // 93784 seconds: one day of 86400 leaves 7384, which is 2 hours (7200), 3 minutes (180)
        // and 4 seconds.
        EXPECT_EQ(UIDiscountTimer::Format(86400 + 2 * 3600 + 3 * 60 + 4), "1d02:03:04");
    }
    const ShippedStringsIn chinese("chinese");
    // 86399 seconds, the largest value without a day part. One second more gives a full day with
    // the hours back at 00, not 24:00:00.
    EXPECT_EQ(UIDiscountTimer::Format(23 * 3600 + 59 * 60 + 59), "23:59:59");
    EXPECT_EQ(UIDiscountTimer::Format(86400), "1天00:00:00");
    EXPECT_EQ(UIDiscountTimer::Format(86400 + 2 * 3600 + 3 * 60 + 4), "1天02:03:04");
    // One second past a day left, then one second under: the day part goes, the hours count on.
    EXPECT_EQ(UIDiscountTimer::Format(86401), "1天00:00:01");
    EXPECT_EQ(UIDiscountTimer::Format(86399), "23:59:59");
}

// A hoverboard pack tells the stock the player has and follows its changes while enabled; a bonus
// button stacked in a coin shop's sale banner goes back to the list once its bonus is gone.
TEST_F(PackButton, AStockChangeRedrawsTheTipAndTakesAPlainButtonOutOfTheBanner) {
    ShippedStringsIn texts("english");
    const std::string boards = "com.tovrik.velmorglidders.hoverboard10";
    PlayerInfoPowerups& stock = PlayerInfo::Instance().Powerups();
    CoinButtonHelper& pack = make(boards);
    const std::string youHave = Strings::Get("UPGRADES_HELPER_YOU_HAVE");
    EXPECT_EQ(pack.description1->text, youHave + "0");
    // Nothing is called on the pack here: the button redraws because it listens to the stock.
    stock.IncreaseUpgradeAmount(PowerupType::hoverboard, 3);
    EXPECT_EQ(pack.description1->text, youHave + "3");
    pack.node().activate(false);
    // The stock is now 5, but the label keeps the 3 it had when the node was switched off.
    stock.IncreaseUpgradeAmount(PowerupType::hoverboard, 2);
    EXPECT_EQ(pack.description1->text, youHave + "3") << "a disabled button follows nothing";

    // a coin shop's list with its banner "005"
    eng::Node& shop = engine.world().create("Shop");
    auto& screen = shop.add<CoinScreen>();
    eng::Node& list = engine.world().create("List", &shop);
    eng::Node& banner = engine.world().create("005", &list);
    // The activity is set and the banner is in the list before Init, because Init is what moves a
    // bonus button into the banner. The button is built by hand here, since make() would give it
    // no parent list.
    ShopDiscountManager::SetActivity(5, kPackNow + 3600, {{tier(kKeys), 12}});
    eng::Node& n = engine.world().create("Pack", &list);
    auto& b = n.add<CoinButtonHelper>();
    b.description1 = &engine.world().create("Description", &n).add<ui::Label>();
    b.Init(0, kKeys, 0);
    ASSERT_EQ(n.parent(), &banner) << "the bonus button moved into the banner";
    EXPECT_EQ(screen.counterForElementsOnDisplay, 1);
    // The pack sells keys, yet a change of the hoverboard stock redraws it too. The redraw must
    // place it again without taking it out of the banner or counting it into a lower place.
    stock.IncreaseUpgradeAmount(PowerupType::hoverboard, 1);
    EXPECT_EQ(n.parent(), &banner);
    EXPECT_EQ(n.xform().localPosition().y, -45) << "the first of the banner after a stock change";
    ShopDiscountManager::ResetForTests();
    // The fixed clock is put back after the reset, just as in SetUp, so the remaining steps run at
    // the same moment without an activity.
    ShopDiscountManager::instance().clock = [] { return kPackNow; };
    stock.IncreaseUpgradeAmount(PowerupType::hoverboard, 1);
    EXPECT_EQ(n.parent(), &list) << "plain again: back in the list";
}

// Only the largest hoverboard pack shows a struck price beside its own, with its strike line.
TEST_F(PackButton, OnlyTheLargestHoverboardPackShowsItsStruckPrice) {
    // Held for the whole test, because the expected text is also read from the string table.
    ShippedStringsIn texts("english");
    struct Case {
        std::string id;
        bool struck;
    };
    for (const Case& c : {Case{"com.tovrik.velmorglidders.hoverboard125", true},
                          Case{"com.tovrik.velmorglidders.hoverboard10", false}, Case{kCoins, false}}) {
        SCOPED_TRACE(c.id);
        eng::Node& n = engine.world().create("Pack");
        auto& b = n.add<CoinButtonHelper>();
        b.originProducts = &engine.world().create("Origin", &n).add<ui::Label>();
        b.originProductsLine = &engine.world().create("Line", &b.originProducts->node()).add<ui::Sprite>();
        // A starting width that differs from the drawn one: 50 shows that the line was sized for
        // the struck price, and 10 that the other packs left it alone.
        b.originProductsLine->width = 10;
        b.Init(0, c.id, 0);
        EXPECT_EQ(b.originProducts->node().isActiveSelf(), c.struck);
        // The line is a child of the label, but its own active flag is checked as well, so hiding
        // the label alone would not pass.
        EXPECT_EQ(b.originProductsLine->node().isActiveSelf(), c.struck);
        EXPECT_EQ(b.originProducts->text, c.struck ? Strings::Get("BOARD_ORIGIN_PRICE") : "");
        EXPECT_EQ(b.originProductsLine->width, c.struck ? 50 : 10);
    }
}
