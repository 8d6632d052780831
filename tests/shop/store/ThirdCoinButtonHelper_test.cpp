// The coin shop's direct-payment row on the simulated phone: a row of a catalogue pack is offered, a
// tap buys it and fixes the pay type, every tap is reported but a second one while the first waits
// pays nothing, and the success grants the row's coins once; rows that cannot be sold are not offered.
#include <cstddef>

#include <gtest/gtest.h>

#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/analytics/EventLogType.h"
#include "meta/profile/PlayerInfo.h"
#include "shop/iap/InAppData.h"
#include "shop/store/CoinScreen.h"
#include "shop/store/StoreDataManager.h"
#include "shop/store/StoreFixture.h"
#include "shop/store/ThirdCoinButtonHelper.h"
#include "testkit/EventReports.h"
#include "ui/framework/Strings.h"

namespace {

class ThirdCoinRow : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        StoreDataManager::cData = std::vector<CoinShopForThirdpay>{row()};
    }
    void TearDown() override {
        StoreDataManager::cData.clear();
        Globals::ThirddPayType = 0;
        StoreFixture::TearDown();
    }
    static CoinShopForThirdpay row(int goodsType = 2,
                                   std::string id = std::string(InAppData::inAppThirdCoinTier1)) {
        CoinShopForThirdpay r;
        r.appDataId = std::move(id);
        r.goodsType = goodsType;
        r.price = 6;
        r.amount = 100;
        r.returnNum = 20;
        r.extraNum = 10;
        return r;
    }
    ThirdCoinButtonHelper& make() { return engine.world().create("Row").add<ThirdCoinButtonHelper>(); }
    int payments() const {
        return static_cast<int>(sdk->callsOf("PurchaseProduct").size() +
                                sdk->callsOf("WeixinPayProduct").size());
    }
};

}  // namespace

TEST_F(ThirdCoinRow, ATappedTwiceRowIsPaidOnceOnItsOwnOrder) {
    ASSERT_TRUE(InAppData::inAppData.contains(InAppData::inAppThirdCoinTier1)) << "the catalogue is built";
    ThirdCoinButtonHelper& r = make();
    ASSERT_TRUE(r.LoadThirdProductData(row(), 1));
    EXPECT_EQ(r.coinsCount, 130);
    EXPECT_EQ(r.keysCount, 0);
    const int coins = PlayerInfo::Instance().amountOfCoins();
    std::size_t clicks = 0;
    {
        testkit::EventReports reports(EventLogType::ClickRate);
        r.OnClick();
        r.OnClick();
        clicks = reports.reports().size();
    }
    EXPECT_EQ(Globals::ThirddPayType, 79) << "the WeChat table pays by WeChat";
    EXPECT_EQ(payments(), 1);
    EXPECT_EQ(clicks, 2u) << "every tap is reported";
    send("onPurchaseProductSuccess", std::string(InAppData::inAppThirdCoinTier1));
    send("onPurchaseProductSuccess", std::string(InAppData::inAppThirdCoinTier1));
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 130);
    EXPECT_EQ(StoreDataManager::cData.front().extraNum, 0) << "the extra is given once";
}

// A failed WeChat-row order gives the next purchase the message pay back: a later buy that sets no
// pay type of its own is not sent as a WeChat payment.
TEST_F(ThirdCoinRow, AFailedWeChatRowOrderLeavesTheMessagePayForTheNextPurchase) {
    ThirdCoinButtonHelper& r = make();
    ASSERT_TRUE(r.LoadThirdProductData(row(), 1));
    const int coins = PlayerInfo::Instance().amountOfCoins();
    r.OnClick();
    ASSERT_EQ(Globals::ThirddPayType, 79);
    send("onPurchaseProductFail", std::string(InAppData::inAppThirdCoinTier1));
    EXPECT_EQ(Globals::ThirddPayType, 0) << "the message pay again";
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins) << "a failure credits nothing";
}

// A row of any goods type but coins (2) is a keys row: shown with the keys' background, paid in keys.
TEST_F(ThirdCoinRow, EveryGoodsTypeButCoinsIsAKeysRowPaidInKeys) {
    for (const int goodsType : {1, 3}) {
        SCOPED_TRACE(goodsType);
        CoinShopForThirdpay item = row(goodsType);
        item.extraNum = 0;  // not highlighted: the keys' own background
        StoreDataManager::cData = std::vector<CoinShopForThirdpay>{item};
        ThirdCoinButtonHelper& r = make();
        r.iconBg = &engine.world().create("IconBG", &r.node()).add<ui::Sprite>();
        ASSERT_TRUE(r.LoadThirdProductData(item, 0));
        EXPECT_TRUE(r.node().isActiveSelf());
        EXPECT_EQ(r.keysCount, 120);
        EXPECT_EQ(r.coinsCount, 0);
        EXPECT_EQ(r.iconBg->spriteName, "icon_background_keys");
        const int keys = PlayerInfo::Instance().amountOfKeys();
        const int coins = PlayerInfo::Instance().amountOfCoins();
        r.OnClick();
        send("onPurchaseProductSuccess", std::string(InAppData::inAppThirdCoinTier1));
        EXPECT_EQ(PlayerInfo::Instance().amountOfKeys(), keys + 120);
        EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins);
    }
}

TEST_F(ThirdCoinRow, RowsThatCannotBeSoldAreNotOffered) {
    for (const CoinShopForThirdpay& bad : {row(2, ""), row(2, "com.tovrik.velmorglidders.nothing")}) {
        ThirdCoinButtonHelper& r = make();
        EXPECT_FALSE(r.LoadThirdProductData(bad, 0)) << bad.appDataId << "/" << bad.goodsType;
        EXPECT_FALSE(r.node().isActiveSelf());
        r.OnClick();
        EXPECT_EQ(payments(), 0);
    }
}

// Rows with a running shop bonus are highlighted and stacked into the list's head row "004" of a coin
// screen: the first at -45, each later one 70 lower; the bonus label tells the bonus once; a row
// without a returned bonus hides its bonus label but is still highlighted; a row without the shop
// bonus stays in the list, its sticker hidden.
TEST_F(ThirdCoinRow, BonusRowsAreHighlightedIntoTheHeadRowOneBelowTheOther) {
    eng::Node& shop = engine.world().create("Shop");
    CoinScreen& screen = shop.add<CoinScreen>();
    eng::Node& table = engine.world().create("Table", &shop);
    eng::Node& head = engine.world().create("004", &table);
    engine.runFrame(1.0 / 60);
    const auto makeRow = [&] {
        eng::Node& n = engine.world().create("Row", &table);
        ThirdCoinButtonHelper& r = n.add<ThirdCoinButtonHelper>();
        r.returnNum = &engine.world().create("ReturnNum", &n).add<ui::Label>();
        r.rightSticker = &engine.world().create("RightSticker", &n).add<ui::Sprite>();
        r.rightLabel = &engine.world().create("RightLabel", &n).add<ui::Label>();
        r.fill = &engine.world().create("Fill", &n).add<ui::Sprite>();
        r.rightSticker->node().activate(false);
        return &r;
    };
    struct Case {
        int returnNum, extraNum;
        bool returnShown, highlighted;
        float y;
        std::string returnText;
    };
    const std::string once = "(" + Strings::Get("ONLY_ONCE") + ")";
    const std::vector<Case> cases = {
        {20, 10, true, true, -45.0f, "30" + once},
        {0, 5, false, true, -115.0f, "5" + once},
        {20, 0, true, false, 0.0f, "20"},
        {3, 1, true, true, -185.0f, "4" + once},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.returnText);
        ThirdCoinButtonHelper* r = makeRow();
        CoinShopForThirdpay item = row();
        item.returnNum = c.returnNum;
        item.extraNum = c.extraNum;
        ASSERT_TRUE(r->LoadThirdProductData(item, 0));
        EXPECT_EQ(r->coinScreen, &screen);
        EXPECT_EQ(r->coinsCount, 100 + c.returnNum + c.extraNum);
        EXPECT_EQ(r->returnNum->node().isActiveSelf(), c.returnShown);
        EXPECT_EQ(r->returnNum->text, c.returnText);
        EXPECT_EQ(r->rightSticker->node().isActiveSelf(), c.highlighted);
        EXPECT_EQ(r->node().parent(), c.highlighted ? &head : &table);
        if (c.highlighted) {
            EXPECT_EQ(r->node().xform().localPosition().y, c.y);
            EXPECT_EQ(r->fill->spriteName, "button_fill_shopItem_main_sale");
            EXPECT_EQ(r->rightLabel->text, Strings::Get("DISCOUNT_BUTTON_COOL_DEAL_SINGLE_LINE"));
        }
    }
    EXPECT_EQ(screen.counterForElementsOnDisplay, 3);
}
