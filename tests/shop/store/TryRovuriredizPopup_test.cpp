// The board-try popup on its shipped layout, over the simulated phone and the real purchase road: it
// offers the manager's try board with its two colours, the price forms and its character model; the buy
// pays the shown board for its own order once; the try runs on the board and gives the player's own back.
#include "shop/store/TryRovuriredizPopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Culture.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/text/CDateTime.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/platform/PlatformFixture.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/RRInappBillingCallback.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/PackageCenterPopup.h"
#include "testkit/LogCapture.h"
#include "testkit/VideoAds.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/TimerHelper.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/UIModelController.h"
#include "velmor_source_dir.h"

namespace {
using B = Rovurirediz::BoardType;
using M = CustomizationDataManager;
const std::string kTryProduct = "com.tovrik.velmorglidders.tryboardpack";

class TryBoardOffer : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        reset();
        uiframework::registerTypes();
        playloop::registerTypes();
        phone().returns("PurchaseProduct", native::Null{}).returns("WeixinPayProduct", native::Null{});
        receiver();
        engine.world().create("billing").add<RRInappBillingCallback>();
        engine.world().create("Models").add<UIModelController>();
        engine.runFrame(1.0 / 60);
        InAppManager::Init();
    }
    void TearDown() override {
        reset();
        eng::Resources::setContentRoot("");
        PlatformFixture::TearDown();
    }
    static void reset() {
        InAppManager::ResetForTests();
        InAppData::ResetForTests();
        ThirdPaymentManager::ResetForTests();
        RRInappBillingCallback::ResetForTests();
        M::ResetForTests();
        OnlineSettings::SetForTests({});
    }
    static CustomizationDataStruct& sell(int clickTitle = 4, std::string costPrice = "18") {
        CustomizationDataStruct pack;
        pack.packageType = TryRovuriredizPopup::Hoverboard_Try;
        pack.name = "board try";
        pack.subTitle = "one run free";
        pack.productId = kTryProduct;
        pack.price = 6;
        pack.discount = 0.35f;
        pack.clickTitle = clickTitle;
        pack.costPrice = std::move(costPrice);
        pack.try_ = 1;
        pack.try_Num = 1;
        pack.activityEndTime = Tovrik::CDateTime::UtcNow() + Tovrik::TimeSpan::FromDays(3);
        M::mData.push_back(pack);
        return M::mData.back();
    }
    TryRovuriredizPopup& open() {
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/TryRovuriredizPopup");
        EXPECT_NE(tpl, nullptr);
        auto& popup = *engine.world().clone(*tpl).get<TryRovuriredizPopup>();
        popup.Init();
        engine.runFrame(1.0 / 60);
        UIScreenController::popupQueue = {"TryRovuriredizPopup"};  // on screen
        popup.Show();
        return popup;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 60);
    }
    // The popup on screen closed (it heads the detached navigation's queue while it shows).
    static int closes() { return UIScreenController::popupQueue.empty() ? 1 : 0; }
};

}  // namespace

TEST_F(TryBoardOffer, ShowsTheTryBoardWithItsTwoColoursThePricesAndItsModel) {
    sell();
    TryRovuriredizPopup& popup = open();
    EXPECT_EQ(closes(), 0);
    // A fresh player owns none of the try boards: the first of the list is offered, the next prepared.
    EXPECT_EQ(M::currentShowTryBoardType, B::xiaoTianQuanBoard);
    EXPECT_EQ(PlayerInfo::Instance().Offers().nextShowHoverboardTryType(), B::fireBoard);
    EXPECT_EQ(popup.mainTitle->text, "board try");
    EXPECT_EQ(popup.subTitle->text, "one run free");
    EXPECT_FALSE(popup.boardName->text.empty()) << "the board's name";
    const auto* themes = HoverboardThemes::TryGetCustomThemesForBoard(B::xiaoTianQuanBoard);
    ASSERT_NE(themes, nullptr);
    EXPECT_EQ(popup.theme1->spriteName, std::string((*themes)[0].iconName));
    EXPECT_EQ(popup.theme2->spriteName, std::string((*themes)[1].iconName));
    // Each button takes its own theme's colours.
    for (const auto& [fill, icon, theme] : {std::tuple{popup.background1, popup.theme1, (*themes)[0]},
                                            std::tuple{popup.background2, popup.theme2, (*themes)[1]}}) {
        EXPECT_EQ(eng::Color32(fill->color), theme.buttonBgColor);
        EXPECT_EQ(eng::Color32(icon->color), theme.buttonIconColor);
    }
    EXPECT_FALSE(popup.boardPowerlabel2->text.empty()) << "the second colour's title";
    // The try is offered today: the try group with the two-line price, the struck former price and
    // the discount sticker; the buy-only group stays hidden.
    EXPECT_TRUE(popup.TryObj->isActiveSelf());
    EXPECT_FALSE(popup.ConnectObj->isActiveSelf());
    EXPECT_TRUE(popup.TryOriginPriceObj->isActiveSelf());
    EXPECT_FALSE(popup.connectLabel->enabled());
    EXPECT_NE(popup.purchaseLabel->text.find('6'), std::string::npos);
    EXPECT_EQ(popup.originPrice->text.rfind("[s]", 0), 0u) << popup.originPrice->text;
    EXPECT_NE(popup.originPrice->text.find("18"), std::string::npos);
    EXPECT_TRUE(popup.DiscountObj->isActiveSelf());
    EXPECT_EQ(popup.discountLabel->text.rfind("3.5", 0), 0u);
    ASSERT_NE(popup.m_timerHelper, nullptr) << "the countdown is made from its template";
    EXPECT_TRUE(popup.m_timerHelper->node().isActiveSelf());
    // The player's character rides the try board on the popup's stage, placed two frames later.
    ASSERT_NE(popup.model(), nullptr);
    EXPECT_EQ(popup.modelStage->modelCount(), 1);
    EXPECT_FALSE(popup.model()->isActiveSelf()) << "hidden until placed";
    frames(3);
    EXPECT_TRUE(popup.model()->isActiveSelf());
    popup.Hide();
    EXPECT_EQ(popup.modelStage->modelCount(), 0) << "the preview goes with the popup";
    // Closed before its model is placed: the placement finds it gone and does nothing.
    popup.Show();
    popup.Hide();
    frames(3);
    EXPECT_EQ(popup.modelStage->modelCount(), 0);
    EXPECT_EQ(popup.model(), nullptr);
}

// The pack's end comes from the server's seconds as a China wall-clock time; on a device in that zone the
// countdown counts from the local now, so 30 whole days left still show the timer.
TEST_F(TryBoardOffer, TheCountdownCountsTheTimeLeftOnTheDevicesLocalClock) {
    eng::Culture::setTimeZoneOffsetMinutes(480);
    const int64_t nowSec = 1'800'000'000;
    eng::WallClock::setNowUtcMs(nowSec * 1000);
    struct Case {
        const char* name;
        int64_t leftSeconds;
        bool shown;
    };
    for (const Case c : {Case{"30 days 20 hours", (30 * 24 + 20) * 3600, true},
                         Case{"31 days 1 hour", (31 * 24 + 1) * 3600, false}}) {
        SCOPED_TRACE(c.name);
        M::ResetForTests();
        sell().activityEndTime = M::ConvertSecondsToDateTime(nowSec + c.leftSeconds);
        TryRovuriredizPopup& popup = open();
        ASSERT_NE(popup.m_timerHelper, nullptr);
        EXPECT_EQ(popup.m_timerHelper->node().isActiveSelf(), c.shown);
        popup.Hide();
        engine.world().destroyNow(popup.node());
    }
    eng::WallClock::clearOverride();
    eng::Culture::clearTimeZoneOverride();
}

TEST_F(TryBoardOffer, WithoutATryTheBuyOnlyGroupShowsItsPriceForm) {
    for (const auto& [clickTitle, costPrice, twoLines] :
         {std::tuple{4, "18", true}, std::tuple{4, "0", true}, std::tuple{1, "18", false}}) {
        SCOPED_TRACE(std::to_string(clickTitle) + " " + costPrice);
        reset();
        sell(clickTitle, costPrice).try_ = 0;
        TryRovuriredizPopup& popup = open();
        EXPECT_FALSE(popup.TryObj->isActiveSelf());
        EXPECT_TRUE(popup.ConnectObj->isActiveSelf());
        EXPECT_EQ(popup.ConnectOriginPriceObj->isActiveSelf(), twoLines);
        EXPECT_EQ(popup.NoTryconnectLabel->enabled(), !twoLines);
        // A former price of "0" is none: the struck line hides even in the two-line form.
        if (twoLines) {
            EXPECT_EQ(popup.NoTryoriginPrice->enabled(), std::string(costPrice) != "0");
        }
        popup.Hide();
    }
}

TEST_F(TryBoardOffer, NoPackageOrNoBoardLeftToTryClosesWithALog) {
    {
        testkit::LogCapture logs;
        EXPECT_FALSE(open().HasSomethingToShow()) << "the screen controller passes a queued one over";
        EXPECT_EQ(closes(), 1);
        EXPECT_TRUE(logs.contains("TryRovuriredizPopup"));
    }
    sell();
    for (B b : M::TryRovuriredizList()) PlayerInfo::Instance().Boards().UnlockHoverboard(b, false);
    testkit::LogCapture logs;
    TryRovuriredizPopup& popup = open();
    EXPECT_EQ(closes(), 1) << "every try board is owned";
    popup.OnClickBuy();
    EXPECT_TRUE(popup.pendingOrder().empty()) << "nothing to buy";
}

TEST_F(TryBoardOffer, TheBuyPaysTheShownBoardForItsOwnOrderOnce) {
    sell();
    PlayerInfoBoards& boards = PlayerInfo::Instance().Boards();
    TryRovuriredizPopup& popup = open();
    const B shown = M::currentShowTryBoardType;
    ASSERT_FALSE(boards.isHoverboardUnlocked(shown));
    popup.OnClickBuy();
    ASSERT_FALSE(popup.pendingOrder().empty());
    // The offer moves on while the order waits: the order still pays the board the player saw.
    M::currentShowTryBoardType = B::monster;
    send("onPurchaseProductSuccess", std::string(InAppData::inAppRestorePurchase));
    engine.runFrame(1.0 / 60);
    EXPECT_FALSE(boards.isHoverboardUnlocked(shown)) << "another product's answer grants nothing";
    send("onPurchaseProductSuccess", kTryProduct);
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(boards.isHoverboardUnlocked(shown));
    EXPECT_FALSE(boards.isHoverboardUnlocked(B::monster));
    EXPECT_EQ(boards.currentHoverboard(), shown);
    const auto& record = boards.hoverboardCustomizationData();
    EXPECT_TRUE(record.IsThemeActive(shown, HoverboardThemes::GetThemeIdentifier(shown, 0)));
    EXPECT_TRUE(record.IsThemeActive(shown, HoverboardThemes::GetThemeIdentifier(shown, 1)));
    EXPECT_TRUE(popup.pendingOrder().empty());
    send("onPurchaseProductSuccess", kTryProduct);
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(popup.pendingOrder().empty()) << "a repeated answer finds no waiting order";
}

// The package read when the popup was made stays its package for later showings.
TEST_F(TryBoardOffer, KeepsThePackageOfItsFirstShowing) {
    sell();
    TryRovuriredizPopup& popup = open();
    EXPECT_EQ(popup.mainTitle->text, "board try");
    popup.Hide();
    M::mData.back().name = "a later list's name";
    popup.Show();
    EXPECT_EQ(popup.mainTitle->text, "board try");
    popup.Hide();
}

// As the package centre's page the popup closes the centre once its order is paid, whatever the
// delivery's celebration put in front of it.
TEST_F(TryBoardOffer, ABuyOnThePackageCentresPageClosesTheCentre) {
    M::mData_Center = {&sell()};
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/PackageCenterPopup");
    ASSERT_NE(tpl, nullptr);
    auto& centre = *engine.world().clone(*tpl).get<PackageCenterPopup>();
    centre.Init();
    frames(1);
    UIScreenController::popupQueue = {"PackageCenterPopup"};  // on screen
    M::SetPackageCenterData(0);
    PackageCenterPopup::currentIndex = 0;
    centre.Show();
    ASSERT_NE(centre.tryRovuriredizPopup, nullptr);
    const B shown = M::currentShowTryBoardType;
    centre.tryRovuriredizPopup->OnClickBuy();
    ASSERT_FALSE(centre.tryRovuriredizPopup->pendingOrder().empty());
    send("onPurchaseProductSuccess", kTryProduct);
    frames(1);
    EXPECT_TRUE(PlayerInfo::Instance().Boards().isHoverboardUnlocked(shown));
    const auto& queue = UIScreenController::popupQueue;
    EXPECT_EQ(std::count(queue.begin(), queue.end(), "PackageCenterPopup"), 0) << "the centre closed";
    PackageCenterPopup::ResetForTests();
}

TEST_F(TryBoardOffer, TheTryRidesTheBoardForOneRunAndOffersItAgainAfter) {
    sell();
    PlayerInfo::Instance().Prompts().IsTutorialCompleted(true);
    PlayerInfoBoards& boards = PlayerInfo::Instance().Boards();
    const B own = boards.currentHoverboard();
    TryRovuriredizPopup& popup = open();
    const B tried = M::currentShowTryBoardType;
    popup.OnClickTry();
    EXPECT_EQ(closes(), 1);
    EXPECT_TRUE(M::IsTryGames);
    EXPECT_EQ(boards.currentHoverboard(), tried);
    EXPECT_FALSE(boards.isHoverboardUnlocked(tried)) << "a try lends, it does not give";
    EXPECT_FALSE(M::IsShowTryObj(TryRovuriredizPopup::Hoverboard_Try)) << "today's one try is used";
    M::ResetAll();
    EXPECT_EQ(boards.currentHoverboard(), own);
    EXPECT_EQ(PlayerInfo::Instance().Offers().nextShowHoverboardTryType(), tried);
    // The next show offers the tried board again, now with the buy alone.
    popup.Hide();
    popup.Show();
    EXPECT_EQ(M::currentShowTryBoardType, tried);
    EXPECT_FALSE(popup.TryObj->isActiveSelf());
    EXPECT_TRUE(popup.ConnectObj->isActiveSelf());
}
