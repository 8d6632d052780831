// The coin shop's direct-payment row on the simulated phone: a row of a catalogue pack is offered, a
// tap buys it under its own order and fixes the pay type, a second tap while it waits starts nothing,
// and the success grants the row's coins once; rows that cannot be sold are not offered.
#include <gtest/gtest.h>

#include "data/store/Globals.h"
#include "engine/core/Node.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/PlatformFixture.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/StoreDataManager.h"
#include "shop/store/ThirdCoinButtonHelper.h"

namespace {

class ThirdCoinRow : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        InAppManager::ResetForTests();
        ThirdPaymentManager::ResetForTests();
        InAppData::Build();
        sdk = &phone();
        sdk->returns("PurchaseProduct", native::Null{}).returns("WeixinPayProduct", native::Null{});
        receiver();
        engine.runFrame(1.0 / 60);
        StoreDataManager::cData = std::vector<CoinShopForThirdpay>{row()};
    }
    void TearDown() override {
        StoreDataManager::cData.clear();
        InAppManager::ResetForTests();
        Globals::ThirddPayType = 0;
        PlatformFixture::TearDown();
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
    native::Simulator* sdk = nullptr;
};

}  // namespace

TEST_F(ThirdCoinRow, ATappedTwiceRowIsPaidOnceOnItsOwnOrder) {
    ASSERT_TRUE(InAppData::inAppData.contains(InAppData::inAppThirdCoinTier1)) << "the catalogue is built";
    ThirdCoinButtonHelper& r = make();
    ASSERT_TRUE(r.LoadThirdProductData(row(), 1));
    EXPECT_EQ(r.coinsCount, 130);
    EXPECT_EQ(r.keysCount, 0);
    const int coins = PlayerInfo::Instance().amountOfCoins();
    r.OnClick();
    r.OnClick();
    EXPECT_EQ(Globals::ThirddPayType, 79) << "the WeChat table pays by WeChat";
    EXPECT_EQ(payments(), 1);
    ASSERT_FALSE(r.WaitingOrder().empty());
    send("onPurchaseProductSuccess", std::string(InAppData::inAppThirdCoinTier1));
    send("onPurchaseProductSuccess", std::string(InAppData::inAppThirdCoinTier1));
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins + 130);
    EXPECT_TRUE(r.WaitingOrder().empty()) << "its handlers left on its own answer";
    EXPECT_EQ(StoreDataManager::cData.front().extraNum, 0) << "the extra is given once";
}

TEST_F(ThirdCoinRow, RowsThatCannotBeSoldAreNotOffered) {
    for (const CoinShopForThirdpay& bad : {row(3), row(2, ""), row(2, "com.tovrik.velmorglidders.nothing")}) {
        ThirdCoinButtonHelper& r = make();
        EXPECT_FALSE(r.LoadThirdProductData(bad, 0)) << bad.appDataId << "/" << bad.goodsType;
        EXPECT_FALSE(r.node().isActiveSelf());
        r.OnClick();
        EXPECT_EQ(payments(), 0);
    }
}
