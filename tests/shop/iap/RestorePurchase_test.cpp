// The restore-data unlock against the simulated phone and the real purchase road: one unlock pays its
// gift once whatever rows were built, rebuilt and tapped; the read and upload results show their
// banners by code; the row's short and tall forms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Resources.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/platform/PlatformFixture.h"
#include "online/social/SocialManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/RRInappBillingCallback.h"
#include "shop/iap/RestorePurchase.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/PayChannelPopups.h"
#include "shop/store/SecondConfirmManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "velmor_source_dir.h"

namespace {

using T = UIScreenController::SlideInType;
const std::string kProduct(InAppData::inAppRestorePurchase);

class RestoreData : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        reset();
        phone().returns("PurchaseProduct", native::Null{}).returns("WeixinPayProduct", native::Null{});
        receiver();
        engine.world().create("billing").add<RRInappBillingCallback>();
        engine.runFrame(1.0 / 60);
        InAppManager::Init();
        restoredata::Install();
        OnlineSettings::SetForTests({{"RestorePurchase", "300;5"}});
        Globals::hasSIM = true;
    }
    void TearDown() override {
        reset();
        Globals::hasSIM.Unpin();
        eng::Resources::setContentRoot("");
        PlatformFixture::TearDown();
    }
    static void reset() {
        InAppManager::ResetForTests();
        InAppData::ResetForTests();
        ThirdPaymentManager::ResetForTests();
        RRInappBillingCallback::ResetForTests();
        OnlineSettings::SetForTests({});
        RestorePurcharsePopup::eventUnlockRestoreData().clear();
        UIScreenController::detachedSlideIns.clear();
    }
    UnlockRestorePurchasesButton& row() {
        eng::Node& n = engine.world().create("unlock row");
        auto& r = n.add<UnlockRestorePurchasesButton>();
        engine.runFrame(1.0 / 60);
        return r;
    }
    int bannersOf(T type) {
        int n = 0;
        for (T t : UIScreenController::detachedSlideInTypes()) n += t == type;
        return n;
    }
};

}  // namespace

// The shop rebuilds its rows on every showing: the row that was tapped is gone with its fill, later rows
// listen, two of them were tapped again. The one delivered unlock pays 300 coins and 5 keys once.
TEST_F(RestoreData, OneUnlockWithSeveralRebuiltRowsPaysItsGiftOnce) {
    PlayerInfo& p = PlayerInfo::Instance();
    const int coins = p.amountOfCoins(), keys = p.amountOfKeys();
    for (int fill = 0; fill < 3; ++fill) {
        UnlockRestorePurchasesButton& old = row();
        old.OnClick();
        engine.world().destroy(old.node());
    }
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(InAppManager::eventBuyUnlockRestoreSuccessfully.empty()) << "gone rows left their handlers";
    EXPECT_TRUE(RestorePurcharsePopup::eventUnlockRestoreData().empty());
    UnlockRestorePurchasesButton& a = row();
    UnlockRestorePurchasesButton& b = row();
    a.OnClick();
    b.OnClick();
    send("onPurchaseProductSuccess", kProduct);
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(p.HasUnlockedRestore());
    EXPECT_EQ(p.amountOfCoins(), coins + 300);
    EXPECT_EQ(p.amountOfKeys(), keys + 5);
    EXPECT_FALSE(a.subscribedToPurchase());
    EXPECT_FALSE(b.subscribedToPurchase());
    // Unlocked: a tap buys nothing more, and a second finisher pays nothing.
    a.OnClick();
    EXPECT_FALSE(a.subscribedToPurchase());
    restoredata::FinishUnlock();
    EXPECT_EQ(p.amountOfCoins(), coins + 300);
    // the gift reached the disk with the unlock and the order's delivered record
    PlayerInfo::Reset();
    PlayerInfo::Instance().Init();
    PlayerInfo& again = PlayerInfo::Instance();
    EXPECT_TRUE(again.HasUnlockedRestore());
    EXPECT_EQ(again.amountOfCoins(), coins + 300);
    EXPECT_EQ(again.amountOfKeys(), keys + 5);
}

// The unlock closes the popup on screen, once: the quick upgrades popup the row sits in, or the
// game-over popup (with a tapped row listening too); the popups behind it stay queued.
TEST_F(RestoreData, TheUnlockClosesThePopupOnScreenOnce) {
    struct Case {
        const char* what;
        bool fromPopup;
        std::string onScreen;
    };
    const Case cases[] = {{"the row in a popup", false, "UpgradesUI_quick"},
                          {"the game-over popup and a row", true, std::string(UIScreens::RESTORE_POPUP)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerInfo::Instance().HasUnlockedRestore(false);
        UIScreenController::popupQueue = {c.onScreen, "LaterPopup"};
        row().OnClick();
        if (c.fromPopup) engine.world().create("restore popup").add<RestorePurcharsePopup>().OnClickBuy();
        send("onPurchaseProductSuccess", kProduct);
        engine.runFrame(1.0 / 60);
        EXPECT_TRUE(PlayerInfo::Instance().HasUnlockedRestore());
        EXPECT_EQ(UIScreenController::popupQueue, std::vector<std::string>{"LaterPopup"});
    }
    UIScreenController::popupQueue.clear();
}

TEST_F(RestoreData, AnotherProductsDeliveryFinishesNoUnlock) {
    UnlockRestorePurchasesButton& r = row();
    r.OnClick();
    PurchaseOrder other;
    other.productId = "com.tovrik.velmorglidders.keystier1";
    InAppManager::eventBuyUnlockRestoreSuccessfully.invoke(other);
    EXPECT_TRUE(r.subscribedToPurchase()) << "still waiting for its own product";
    EXPECT_FALSE(PlayerInfo::Instance().HasUnlockedRestore());
}

TEST_F(RestoreData, TheRowShowsTheGiftOnlyWhenItCounts) {
    const struct {
        const char* what;
        const char* setting;
        bool sim;
        bool gift;
    } cases[] = {
        {"two numbers and a SIM card", "300;5", true, true},
        {"no SIM card", "300;5", false, false},
        {"one number", "300", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OnlineSettings::SetForTests({{"RestorePurchase", c.setting}});
        Globals::hasSIM = c.sim;
        eng::Node& n = engine.world().create("row");
        auto& r = n.add<UnlockRestorePurchasesButton>();
        eng::Node& fill = engine.world().create("fill", &n);
        r.spriteFillColor = &fill.add<ui::Sprite>();
        eng::Node& gift = engine.world().create("gift", &n);
        gift.activate(false);
        r.gift = &gift;
        eng::Node& coins = engine.world().create("coins", &n);
        r.coinNum = &coins.add<ui::Label>();
        engine.runFrame(1.0 / 60);
        EXPECT_EQ(gift.isActiveSelf(), c.gift);
        EXPECT_EQ(r.spriteFillColor->height, c.gift ? 66 : 54);
        if (c.gift) {
            EXPECT_EQ(r.coinNum->text, "300");
        }
        engine.world().destroy(n);
    }
}

TEST_F(RestoreData, ReadAndUploadResultsShowTheirBanners) {
    const struct {
        int code;
        T type;
        const char* text;
    } reads[] = {
        {0, T::TwoLineTip, "RESTORE_DATA_SLIDE_IN_0"},
        {3301, T::ErrorMessage, "RESTORE_DATA_SLIDE_IN_2"},
        {3302, T::ErrorMessageRestoreData, "RESTORE_DATA_SLIDE_IN_6"},
        {3305, T::ErrorMessageRestoreData, "MY_ACCOUNT_RESTORE_DATA_SLIDE_0"},
        {42, T::ErrorMessage, "RESTORE_DATA_SLIDE_IN_1"},
        {-1, T::ErrorMessage, "RESTORE_DATA_SLIDE_IN_1"},
    };
    for (const auto& c : reads) {
        SCOPED_TRACE(c.code);
        UIScreenController::detachedSlideIns.clear();
        restoredata::ShowReadResult(c.code);
        ASSERT_EQ(UIScreenController::detachedSlideIns.size(), 1u);
        EXPECT_EQ(UIScreenController::detachedSlideIns[0].type(), c.type);
        EXPECT_EQ(UIScreenController::detachedSlideIns[0].payload(), Strings::Get(std::string_view(c.text)));
    }
    UIScreenController::detachedSlideIns.clear();
    restoredata::ShowSaveResult(0);
    EXPECT_EQ(bannersOf(T::TwoLineTip), 2);
    UIScreenController::detachedSlideIns.clear();
    restoredata::ShowSaveResult(5);
    EXPECT_EQ(bannersOf(T::ErrorMessageRestoreData), 1);
}

// Two taps before the read answers start one read; the answer frees the row again.
TEST_F(RestoreData, TheRestoreRowReadsOnceAtATime) {
    eng::Node& n = engine.world().create("restore row");
    auto& r = n.add<RestorePurchaseHelper>();
    engine.runFrame(1.0 / 60);
    r.OnClick();
    r.OnClick();
    EXPECT_TRUE(r.isInProgress);
    EXPECT_EQ(SocialManager::eventReadDataCallback().count(), 1u);
    SocialManager::eventReadDataCallback().invoke(3305);
    EXPECT_FALSE(r.isInProgress);
    EXPECT_TRUE(SocialManager::eventReadDataCallback().empty());
}

// Where the second confirmation of the unlock goes: from the shop row in front of every popup; from the
// game-over popup right after it, the popup closing so the confirmation follows it.
TEST_F(RestoreData, TheSecondConfirmationComesInFrontFromTheRowAndNextFromThePopup) {
    struct Case {
        const char* what;
        bool fromPopup;
        std::vector<std::string> queueAfter;
    };
    const std::string confirm(UIScreens::SECONDECONFIRM_POPUP);
    const std::vector<Case> cases = {
        {"the shop row", false, {confirm, UIScreens::RESTORE_POPUP, "LaterPopup"}},
        {"the game-over popup", true, {confirm, "LaterPopup"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThirdPaymentManager::mdata.confirmType = 2;
        ThirdPaymentManager::mdata.saleProducts = 1;
        ThirdPaymentManager::mdata.openAll = 1;
        ThirdPaymentManager::mdata.gameover = 1;
        PlayerInfo::Instance().Purchases().thirdLastPayType(0);
        UIScreenController::popupQueue = {UIScreens::RESTORE_POPUP, "LaterPopup"};
        restoredata::Buy(c.fromPopup);
        EXPECT_EQ(UIScreenController::popupQueue, c.queueAfter);
        EXPECT_EQ(SecondConfirmManager::instance().appid, kProduct);
        EXPECT_FALSE(InAppManager::Instance().pending()) << "nothing bought before the confirmation";
    }
    UIScreenController::popupQueue.clear();
}

// The hidden re-check entry never stays on screen, however often it is switched on, and passes what the
// platform found bought to the purchase manager, which sets double coins back.
TEST_F(RestoreData, TheRecheckEntryHidesItselfAndSetsBackWhatThePlatformFound) {
    eng::Node& n = engine.world().create("ReturntobuySetting");
    auto& entry = n.add<ReturntobuySetting>();
    engine.runFrame(1.0 / 60);
    for (int shown = 0; shown < 2; ++shown) {
        n.activate(true);
        EXPECT_FALSE(n.isActiveSelf());
    }
    PlayerInfo& p = PlayerInfo::Instance();
    ASSERT_FALSE(p.Powerups().hasDoubleCoins());
    entry.PurchaseSuccess("com.tovrik.velmorglidders.keystier1");
    EXPECT_FALSE(p.Powerups().hasDoubleCoins()) << "another product is ignored";
    entry.PurchaseSuccess(InAppData::inAppDoubleCoins());
    EXPECT_TRUE(p.Powerups().hasDoubleCoins());
}
