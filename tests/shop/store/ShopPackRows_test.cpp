// The shop's one-time pack rows (the thanks gift of the upgrades shop, the gift bundle of the coin shop)
// on the simulated phone: each hears the delivery of the orders it started, a late one after the
// time-out too, once; and a buyer the bundle row left in the second-confirm record never hears a later
// purchase of something else.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/progression/MissionsManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/BundlePurchaseButton.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/store/SecondConfirmPopup.h"
#include "shop/store/StoreFixture.h"
#include "shop/store/ThanksGiftButton.h"
#include "shop/vip/FamilyModeScreens.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/Strings.h"
#include "velmor_source_dir.h"

namespace {

using State = PurchaseOrder::State;

class PackRows : public StoreFixture {
  protected:
    void SetUp() override {
        StoreFixture::SetUp();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        uiframework::registerTypes();
        SecondConfirmManager::instance().clearProfile();
        MissionsManager::Clear();
        delivered_ = InAppManager::OnPurchaseDelivered.subscribeScoped(
            [this](const PurchaseOrder& o) { delivered.push_back(o.productId); });
    }
    void TearDown() override {
        delivered_.reset();
        eng::WallClock::clearOverride();
        SecondConfirmManager::instance().clearProfile();
        ThirdPaymentManager::mdata = ThirdPaymentStruct{};
        MissionsManager::StopRecording();
        StoreFixture::TearDown();
    }
    bool shippedStrings() const override { return true; }
    // The coin shop's bundle row from its shipped layout.
    BundlePurchaseButton* bundleRow() {
        const auto tpl = eng::Resources::loadTemplate("Prefabs/UI/CoinShop/GiftBundleRow");
        return tpl ? engine.world().clone(*tpl).get<BundlePurchaseButton>() : nullptr;
    }
    static int shopMissions() { return MissionsManager::Total(MissionTarget::BuyInShop); }
    // Every purchase asks for the player's confirmation first (sales, game over and all the others).
    static void confirmEverything() {
        ThirdPaymentStruct confirms;
        confirms.confirmType = 2;
        confirms.saleProducts = 1;
        confirms.openAll = 1;
        confirms.gameover = 1;
        ThirdPaymentManager::mdata = confirms;
    }

    std::vector<std::string> delivered;
    eng::ScopedConnection delivered_;
};

}  // namespace

// The store names its order, the order times out (the next purchase may run), then the store's late
// answer for it pays it: the row hears that delivery once, as it would a prompt one. A plain failure
// before it leaves the row waiting for its next order.
TEST_F(PackRows, EachRowHearsTheLateDeliveryOfItsOwnOrderAfterTheTimeOutOnce) {
    eng::WallClock::setNowUtcMs(eng::WallClock::nowUtcMs());
    PlayerInfo::Instance().Offers().canBuyThanksGifts(true);
    eng::Node& n = engine.world().create("thanks");
    ThanksGiftButton& thanks = n.add<ThanksGiftButton>();
    int told = 0;
    thanks.successCallBack = [&](eng::Node&) { ++told; };
    BundlePurchaseButton* bundle = bundleRow();
    ASSERT_NE(bundle, nullptr);
    ASSERT_EQ(BundlePurchaseButton::GetBundleToSell(), InAppData::BundleTier::BundleTier1);
    struct Case {
        const char* what;
        std::string product;
        std::function<void()> buy;
        std::function<bool()> heard;
    };
    const Case cases[] = {
        {"thanks gift", std::string(InAppData::inAppTier12), [&] { thanks.Buy(); },
         [&] { return told == 1; }},
        {"gift bundle", std::string(InAppData::inAppBundleTier1), [&] { bundle->Buy(); },
         [&] { return bundle->bundle2Icon->node().isActiveSelf() && bundle->WaitingOrder().empty(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int missions = shopMissions();
        // a first payment that fails leaves the row waiting for the next one
        c.buy();
        send("onPurchaseProductFail", c.product);
        c.buy();
        send("onPurchaseProductOrder", c.product + ",GPA." + c.product);
        eng::WallClock::advanceMs(InAppManager::kPurchaseTimeoutMs + 1000);
        ASSERT_FALSE(InAppManager::Instance().PurchaseRunning()) << "the order timed out";
        EXPECT_FALSE(c.heard());
        for (int i = 0; i < 2; ++i)
            send("onPurchaseProductSuccessWithOrder", c.product + ",GPA." + c.product);
        EXPECT_EQ(std::count(delivered.begin(), delivered.end(), c.product), 1) << "paid once";
        EXPECT_TRUE(c.heard());
        EXPECT_EQ(shopMissions(), missions + 1) << "one shop mission step";
    }
}

// The bundle row bought through the confirmation: the confirmation's order times out, then the store's
// late answer pays it. The row hears that delivery once, as after its own order.
TEST_F(PackRows, TheBundleRowHearsTheLateDeliveryOfTheConfirmationsOrderOnce) {
    eng::WallClock::setNowUtcMs(eng::WallClock::nowUtcMs());
    BundlePurchaseButton* bundle = bundleRow();
    ASSERT_NE(bundle, nullptr);
    confirmEverything();
    const std::string product(InAppData::inAppBundleTier1);
    bundle->Buy();
    ASSERT_EQ(SecondConfirmManager::instance().appid, product);
    eng::Node& n = engine.world().create("Confirm");
    n.add<SecondConfirmPopup>().ClickBuy();
    ASSERT_EQ(purchases(), 1u);
    send("onPurchaseProductOrder", product + ",GPA." + product);
    eng::WallClock::advanceMs(InAppManager::kPurchaseTimeoutMs + 1000);
    ASSERT_FALSE(InAppManager::Instance().PurchaseRunning()) << "the order timed out";
    EXPECT_FALSE(bundle->bundle2Icon->node().isActiveSelf());
    for (int i = 0; i < 2; ++i) send("onPurchaseProductSuccessWithOrder", product + ",GPA." + product);
    EXPECT_EQ(delivered, std::vector<std::string>{product}) << "paid once";
    EXPECT_TRUE(bundle->bundle2Icon->node().isActiveSelf());
    EXPECT_EQ(shopMissions(), 1) << "one shop mission step";
}

// The bundle row bought straight from the store, then destroyed while its order waits (the shop
// rebuilt its list): the delivery still counts the shop mission step, once, and pays once.
TEST_F(PackRows, ABundleRowGoneWhileItsOrderWaitsStillCountsTheShopMissionOnce) {
    BundlePurchaseButton* bundle = bundleRow();
    ASSERT_NE(bundle, nullptr);
    const std::string product(InAppData::inAppBundleTier1);
    bundle->Buy();
    ASSERT_FALSE(bundle->WaitingOrder().empty());
    engine.world().destroyNow(bundle->node());
    for (int i = 0; i < 2; ++i) send("onPurchaseProductSuccess", product);
    EXPECT_EQ(delivered, std::vector<std::string>{product}) << "paid once";
    EXPECT_EQ(shopMissions(), 1) << "one shop mission step";
}

// The bundle row's tap opens the confirmation with the row as its buyer; that popup goes without its
// cancel. The family-mode purchase then fills the record anew and is confirmed: its delivery is not the
// row's (no shop mission step, the row stays on its bundle).
TEST_F(PackRows, ABuyerTheBundleRowLeftInTheConfirmRecordNeverHearsALaterPurchase) {
    BundlePurchaseButton* bundle = bundleRow();
    ASSERT_NE(bundle, nullptr);
    confirmEverything();
    bundle->Buy();
    ASSERT_EQ(purchases(), 0u) << "the player confirms first";
    UIScreenController::ClosePopup();
    eng::Node& family = engine.world().create("Family");
    family.add<ParentModePopup>().GoToButton();
    const std::string product(InAppData::inAppTier32);
    ASSERT_EQ(SecondConfirmManager::instance().appid, product);
    eng::Node& n = engine.world().create("Confirm");
    SecondConfirmPopup& popup = n.add<SecondConfirmPopup>();
    popup.ClickBuy();
    ASSERT_EQ(purchases(), 1u);
    send("onPurchaseProductSuccess", product);
    EXPECT_EQ(delivered, std::vector<std::string>{product});
    EXPECT_EQ(shopMissions(), 0) << "no bundle was bought";
    EXPECT_EQ(BundlePurchaseButton::GetBundleToSell(), InAppData::BundleTier::BundleTier1);
}

// The bundle row on the plain store road: the origin price shown in its format even at 0, a new purchase
// on each tap (the ledger refuses the second while the first waits), the delivery heard by the waiting
// row, no advert queued after the bundle
// was bought, and a tap with nothing left on sale logged and buying nothing.
TEST_F(PackRows, TheBundleRowShowsItsOriginPriceBuysOnEachTapAndQueuesNoAdvert) {
    BundlePurchaseButton* bundle = bundleRow();
    ASSERT_NE(bundle, nullptr);
    EXPECT_TRUE(bundle->oldPriceLabel->node().isActiveSelf());
    EXPECT_EQ(bundle->oldPriceLabel->text, Strings::Get("INAPP_DATA_BUNDLE_TIER_ORIGIN_PRICE", {"0"}));
    std::vector<State> failures;
    auto failed = InAppManager::OnPurchaseFailed.subscribeScoped(
        [&](const PurchaseOrder& o) { failures.push_back(o.state); });
    const std::string product(InAppData::inAppBundleTier1);
    bundle->Buy();
    const std::string first = bundle->WaitingOrder();
    bundle->Buy();
    EXPECT_EQ(failures, std::vector<State>{State::Failed}) << "the second tap's order, refused";
    EXPECT_EQ(bundle->WaitingOrder(), first);
    {
        // The waiting row is the bundle delivery's listener.
        testkit::LogCapture quiet;
        send("onPurchaseProductSuccess", product);
        EXPECT_FALSE(quiet.contains("buyBundleTiersSuccessfullyEventHandle: null"));
    }
    EXPECT_EQ(delivered, std::vector<std::string>{product});
    EXPECT_EQ(shopMissions(), 1);
    EXPECT_TRUE(bundle->bundle2Icon->node().isActiveSelf());
    EXPECT_FALSE(UIScreenController::IsPopupInQueue("PackagePopupAd"));
    PlayerInfoOffers& offers = PlayerInfo::Instance().Offers();
    for (auto id : {InAppData::inAppBundleTier2, InAppData::inAppBundleTier3})
        offers.SetBuyedBundle(std::string(id), true);
    testkit::LogCapture log;
    const std::size_t before = purchases();
    bundle->Buy();
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "Bundle ID could notbe found. BundleTier: None"));
    EXPECT_EQ(purchases(), before);
}
