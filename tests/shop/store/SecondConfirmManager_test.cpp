// The second-confirm record on the real profile and preference store: the coin-shortfall popups counted
// per UTC day and the double-coins offer at the third cancel, the top-up amount and its price from the
// fixed tiers or the server's rows, and buyKeysAction raised by its own order's success only.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Node.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "online/platform/PlatformFixture.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/offers/CharactersAdPopup.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/store/StoreDataManager.h"

namespace {

using T = SecondConfirmType;

// The confirmation record, the payment managers, the server rows and the clock are all shared by
// the whole process, so they are reset both before and after each test. The helpers read the day's
// counters straight from the preferences, which shows what was stored and not just what the
// manager holds.
class SecondConfirm : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        InAppManager::ResetForTests();
        ThirdPaymentManager::ResetForTests();
        InAppData::Build();
        // the player pays by the store, not the telephone bill: the server rows may stand
        phone().returns("isSmsUser", false);
        for (const char* k :
             {SecondConfirmManager::SHOW_COIN_TIME_STAMP_KEY, SecondConfirmManager::SHOW_COIN_COUNT_KEY,
              SecondConfirmManager::SHOW_DOUBLE_COIN_KEY})
            eng::Prefs::deleteKey(k);
        m().clearProfile();
        SecondConfirmManager::buyKeysAction.clear();
        // The clock stands at 01:00 UTC on day 20000, so all shows of a test fall on one day and
        // adding 24 hours lands on the next. kDay is 64 bits wide because the product in
        // milliseconds does not fit into 32.
        eng::WallClock::setNowUtcMs(kDay * 20000 * 1000 + 3600 * 1000);
    }
    void TearDown() override {
        // Rows left here would replace the fixed tiers in whichever test runs next.
        StoreDataManager::cData.clear();
        SecondConfirmManager::buyKeysAction.clear();
        m().clearProfile();
        InAppManager::ResetForTests();
        ThirdPaymentManager::ResetForTests();
        eng::WallClock::clearOverride();
        PlatformFixture::TearDown();
    }
    static constexpr std::int64_t kDay = 86400;
    static SecondConfirmManager& m() { return SecondConfirmManager::instance(); }
    static int count() { return eng::Prefs::getInt(SecondConfirmManager::SHOW_COIN_COUNT_KEY, 0); }
    static int mark() { return eng::Prefs::getInt(SecondConfirmManager::SHOW_DOUBLE_COIN_KEY, 0); }
    // The type is set on every call because the cancel empties the record back to none.
    static void showAndCancel(T type) {
        m().confirmType = type;
        m().OnPopupShow();
        m().ClickCancel();
    }
};

}  // namespace

// The stored count runs 1, 1, 2, 3, 3 over the five cancels: the keys add nothing, the third coin
// cancel sets the mark, and the mark then stops the counting for that day.
TEST_F(SecondConfirm, TheThirdCoinCancelOfADayOffersTheDoubleCoinsOnce) {
    showAndCancel(T::coins);
    showAndCancel(T::keys);  // another currency is never counted
    showAndCancel(T::coins);
    EXPECT_EQ(count(), 2);
    EXPECT_EQ(mark(), 0);
    showAndCancel(T::coins);
    EXPECT_EQ(count(), 3);
    EXPECT_EQ(mark(), 1) << "offered at the third cancel";
    showAndCancel(T::coins);
    EXPECT_EQ(count(), 3) << "after the offer the day's shows are not counted";
    EXPECT_EQ(m().confirmType, T::none) << "cancel empties the record";

    // the next UTC day starts again at 1 with no mark
    eng::WallClock::advanceMs(kDay * 1000);
    // The last cancel left the type at none, so it has to be set again for this show to count.
    m().confirmType = T::coins;
    m().OnPopupShow();
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(mark(), 0);

    // a player owning double coins is never counted
    PlayerInfo::Instance().Powerups().hasDoubleCoins(true);
    // This record was shown but not cancelled, so its type is still coins and only the owned
    // double coins can be what keeps the count at 1.
    m().OnPopupShow();
    EXPECT_EQ(count(), 1);
}

// Each case asks getBuy for the amount that covers a shortfall and then getCost for the price of
// that amount.
TEST_F(SecondConfirm, TheTopUpAmountAndItsPriceFollowTheTiersOrTheServerRows) {
    struct Case {
        const char* what;
        T type;
        int shortfall;
        std::vector<CoinShopForThirdpay> rows;
        int buy;
        float cost;
    };
    // In these rows goods type 1 stands for keys and 2 for coins. The product id is the same in
    // every row, so the choice can rest only on the goods type, the amount and the price.
    const auto row = [](int goods, int amount, int returnNum, float price) {
        CoinShopForThirdpay r;
        r.appDataId = "com.tovrik.velmorglidders.coinstier3";
        r.goodsType = goods;
        r.amount = amount;
        r.returnNum = returnNum;
        r.price = price;
        return r;
    };
    // With no rows the fixed tiers apply: 7 treasure keys are more than the tier of 6 holds, so 24
    // are bought for 18. With rows, a shortfall of 100 coins is covered by both 300 and 200, and
    // the smaller wins; its returnNum of 50 is not part of the amount.
    const std::vector<Case> cases = {
        {"treasure keys 1", T::treasurekeys, 1, {}, 6, 6},
        {"treasure keys 7", T::treasurekeys, 7, {}, 24, 18},
        {"treasure keys 25", T::treasurekeys, 25, {}, 48, 30},
        {"treasure keys 49, also with rows", T::treasurekeys, 49, {row(2, 100, 0, 6)}, 230, 128},
        {"a few coins: the new small tier", T::coins, 5000, {}, 12000, 6},
        {"many coins", T::coins, 50000, {}, 96000, 30},
        {"a few keys", T::keys, 3, {}, 6, 6},
        {"more keys", T::keys, 9, {}, 24, 18},
        {"many keys", T::keys, 30, {}, 48, 30},
        {"rows: the smallest covering row", T::coins, 100, {row(2, 300, 0, 6), row(2, 200, 50, 3)}, 200, 3},
        {"rows: beyond every row, the largest amount",
         T::coins,
         10000,
         {row(2, 300, 0, 6), row(2, 200, 50, 3)},
         300,
         6},
        {"rows without the goods type: nothing to buy, the list's dearest price",
         T::keys,
         5,
         {row(2, 300, 0, 6), row(2, 900, 0, 18)},
         0,
         18},
        {"rows: beyond every key row, the dearest key row's price",
         T::keys,
         500,
         {row(1, 24, 0, 18), row(2, 300, 0, 99), row(1, 48, 0, 30)},
         48,
         30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty list selects the fixed tiers. Treasure keys stay on them even when rows are
        // present, as the case with 49 shows.
        StoreDataManager::cData = c.rows;
        m().confirmType = c.type;
        const int buy = m().getBuy(c.shortfall);
        EXPECT_EQ(buy, c.buy);
        // The price is looked up by the amount bought. When no row sells the goods, getBuy gives 0
        // and the shortfall itself is priced: 5 keys against coin rows only cost 18, the dearest
        // row in the list.
        EXPECT_FLOAT_EQ(m().getCost(c.buy == 0 ? c.shortfall : buy), c.cost);
    }
}

TEST_F(SecondConfirm, KeysBoughtThroughTheConfirmationPayOnlyForTheirOwnOrder) {
    // The simulated store starts the purchase without a result; the outcome comes only with the
    // messages sent below.
    phone().returns("PurchaseProduct", native::Null{});
    receiver();
    engine.runFrame(1.0 / 60);
    std::vector<int> heard;
    SecondConfirmManager::buyKeysAction.subscribe([&](int keys) { heard.push_back(keys); });

    m().clearProfile();
    m().confirmType = T::keys;
    m().notEnoughKeys = 3;
    m().appid = "com.tovrik.velmorglidders.keystier42";
    m().PopupPrice = 6;
    const PurchaseOrder failed = m().ConfirmPurchase();
    send("onPurchaseProductFail", failed.productId);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(SecondConfirmManager::buyKeysAction.empty()) << "a failure leaves no stale wish behind";

    // The failure dropped the first listener, so the second attempt needs its own.
    SecondConfirmManager::buyKeysAction.subscribe([&](int keys) { heard.push_back(keys); });
    // The record is not filled again: the new order is made from the type, shortfall and product
    // that still stand after the failure.
    const PurchaseOrder paid = m().ConfirmPurchase();
    send("onPurchaseProductSuccess", paid.productId);
    // The repeated message must find the order already settled, or the listener would hear the
    // keys twice.
    send("onPurchaseProductSuccess", paid.productId);
    ASSERT_EQ(heard.size(), 1u);
    // What is announced is the shortfall plus the keys then held, so a balance of 6 would give 9.
    EXPECT_EQ(heard[0], 3 + PlayerInfo::Instance().amountOfKeys());
    EXPECT_TRUE(SecondConfirmManager::buyKeysAction.empty());
}

// A cancel calls the failure action and then empties the record, action included, which is why a
// second cancel has nothing left to call. The static flag is raised only when the record names the
// offer popup.
TEST_F(SecondConfirm, ACancelledItemTellsItsBuyerOnceAndAnOfferPopupKeepsItsOffer) {
    eng::Node& n = engine.world().create("Offer");
    CharactersAdPopup& popup = n.add<CharactersAdPopup>();
    struct Case {
        const char* name;
        bool fromPopup;
    };
    for (const Case& c : {Case{"the wardrobe's purchase", false}, Case{"the offer popup's purchase", true}}) {
        // The flag is static and would otherwise carry over from an earlier case or test.
        CharactersAdPopup::fromSecondConfirm = false;
        int failures = 0;
        m().clearProfile();
        m().confirmType = T::package;
        m().mFailureAction = [&failures] { ++failures; };
        // This pointer is the only difference between the two cases, so it alone decides whether
        // the flag is raised.
        if (c.fromPopup) m().btnBuyInCharactersAdPopup = &popup;
        m().ClickCancel();
        EXPECT_EQ(failures, 1) << c.name;
        EXPECT_EQ(CharactersAdPopup::fromSecondConfirm, c.fromPopup) << c.name;
        EXPECT_EQ(m().btnBuyInCharactersAdPopup, nullptr) << c.name << ": the record is emptied";
        m().ClickCancel();
        EXPECT_EQ(failures, 1) << c.name << ": a second cancel tells nobody";
    }
    CharactersAdPopup::fromSecondConfirm = false;
}
