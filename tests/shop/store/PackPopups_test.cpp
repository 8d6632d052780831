// The colour-board pack popup on its shipped layout, over the simulated phone and the real purchase
// road: a pack without a board the game knows closes with a log, the pack pays only its own order, and
// the try waits for its own video before the trial run.
#include "shop/store/PackPopups.h"

#include <gtest/gtest.h>

#include <string>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "framework/text/CDateTime.h"
#include "meta/catalogue/HoverboardThemes.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoBoards.h"
#include "meta/profile/PlayerInfoPrompts.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/platform/PlatformFixture.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/RRInappBillingCallback.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/offers/CustomizationDataManager.h"
#include "testkit/LogCapture.h"
#include "testkit/VideoAds.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/ShippedStrings.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/ingame/UIModelStage.h"
#include "ui/wardrobe/UIModelController.h"
#include "velmor_source_dir.h"

namespace {
using B = Rovurirediz::BoardType;
// sell() puts this id on the colour-board pack and the tests send it back as the store's answer.
// The multi-pack test uses the same id as the foreign product its popup must ignore.
const std::string kProduct = "com.tovrik.velmorglidders.colorboardpack";

// The shop managers hold their state in statics that outlive a test, so the fixture clears them
// both before and after each one. A test calls sell() first and open() second, because the popup
// looks for its pack while it is being shown.
class ColorBoardPack : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        reset();
        uiframework::registerTypes();
        playloop::registerTypes();
        // Both purchase calls answer null at once, so a purchase stays undecided until the test
        // delivers the store's answer with send(). That gap is what lets a test look at the
        // pending order.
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
    // Tests that loop over cases call this between rounds as well, since sell() appends to the
    // pack list and an earlier round's pack would otherwise still be on sale.
    static void reset() {
        InAppManager::ResetForTests();
        InAppData::ResetForTests();
        ThirdPaymentManager::ResetForTests();
        RRInappBillingCallback::ResetForTests();
        CustomizationDataManager::ResetForTests();
        OnlineSettings::SetForTests({});
    }
    // The pack is stored twice, in the list and as ColorBoardData, and the two are separate
    // copies: a test that changes mData.back() afterwards leaves ColorBoardData with the values
    // set here.
    static void sell(const std::string& board) {
        CustomizationDataStruct pack;
        pack.packageType = packpopups::ColorBoard_Pack;
        pack.name = "colour boards";
        pack.productId = kProduct;
        pack.price = 30;
        pack.try_ = 1;  // one try a day
        pack.try_Num = 1;
        pack.boardName = board;
        // The end is counted from the current time, so the offer is still running on whatever day
        // the test is run.
        pack.activityEndTime = Tovrik::CDateTime::UtcNow() + Tovrik::TimeSpan::FromDays(3);
        CustomizationDataManager::mData.push_back(pack);
        CustomizationDataManager::ColorBoardData = pack;
    }
    ColorBoardPopup& open() {
        const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/ColorBoardPopup");
        // An ASSERT does not compile here, because its bare return does not fit a function that
        // returns a reference; hence the softer check.
        EXPECT_NE(tpl, nullptr);
        auto& popup = *engine.world().clone(*tpl).get<ColorBoardPopup>();
        popup.Init();
        engine.runFrame(1.0 / 60);
        // The queue is filled before Show() because Show() may close the popup itself, as it does
        // for an unknown board. An empty queue afterwards is how closes() sees that; filled later,
        // the name would hide the closing.
        UIScreenController::popupQueue = {"ColorBoardPopup"};  // on screen
        popup.Show();
        return popup;
    }
    // The popup on screen closed (it heads the detached navigation's queue while it shows).
    static int closes() { return UIScreenController::popupQueue.empty() ? 1 : 0; }
};

}  // namespace

TEST_F(ColorBoardPack, APackWithoutABoardTheGameKnowsClosesWithALog) {
    // Three ways to miss: no name, a name that matches no board, and digits, which must not pass
    // for a board's number.
    for (const char* board : {"", "noSuchBoard", "12"}) {
        SCOPED_TRACE(board);
        reset();
        sell(board);
        // The capture has to exist before open(), because the reason is logged while the popup is
        // being shown.
        testkit::LogCapture logs;
        ColorBoardPopup& popup = open();
        EXPECT_EQ(closes(), 1);
        EXPECT_TRUE(logs.contains("ColorBoardPopup")) << "the reason is logged";
        EXPECT_EQ(logs.count(eng::LogLevel::Error), 0) << "a normal run can meet it: at info";
        EXPECT_FALSE(popup.HasSomethingToShow()) << "the screen controller passes a queued one over";
        EXPECT_TRUE(popup.shownBoard().empty());
        popup.OnClickBuy();
        EXPECT_TRUE(popup.pendingOrder().empty()) << "nothing to buy";
    }
    // This also drops the ColorBoardData left by the last round, so the popup now opens with
    // neither a listed pack nor a stored one.
    reset();
    testkit::LogCapture logs;
    EXPECT_FALSE(open().HasSomethingToShow());
    EXPECT_EQ(closes(), 1) << "no pack at all";
}

TEST_F(ColorBoardPack, ThePackPaysItsOwnOrderOnceAndNothingForAnother) {
    sell("mumbaiBoard02");
    PlayerInfoBoards& boards = PlayerInfo::Instance().Boards();
    // The board must start locked, or finding it unlocked after the payment would prove nothing.
    ASSERT_FALSE(boards.isHoverboardUnlocked(B::mumbaiBoard02));
    ColorBoardPopup& popup = open();
    EXPECT_EQ(popup.shownBoard(), "mumbaiBoard02");
    // The player's character on the colour board stands on the popup's stage, placed two frames later.
    ASSERT_NE(popup.modelStage, nullptr);
    EXPECT_EQ(popup.modelStage->modelCount(), 1);
    // Three frames run, one more than the placing takes, so the check does not sit on the exact
    // frame of the change.
    engine.runFrame(1.0 / 60);
    engine.runFrame(1.0 / 60);
    engine.runFrame(1.0 / 60);
    bool placed = false;
    // The stage's children include the camera's own node, which may be active without any model.
    // It is skipped, and one other active child is enough.
    for (const auto& m : popup.modelStage->stage->children())
        if (m.get() != &popup.modelStage->modelCamera->node()) placed = placed || m->isActiveSelf();
    EXPECT_TRUE(placed);
    popup.OnClickBuy();
    ASSERT_FALSE(popup.pendingOrder().empty());
    // Another product's success is not this popup's order.
    send("onPurchaseProductSuccess", std::string(InAppData::inAppRestorePurchase));
    // The frame gives a grant handed on to the next update the chance to appear. Without it the
    // check that nothing was unlocked could pass too early.
    engine.runFrame(1.0 / 60);
    EXPECT_FALSE(boards.isHoverboardUnlocked(B::mumbaiBoard02));
    send("onPurchaseProductSuccess", kProduct);
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(boards.isHoverboardUnlocked(B::mumbaiBoard02));
    EXPECT_TRUE(popup.pendingOrder().empty());
    // A repeated answer finds no waiting order.
    send("onPurchaseProductSuccess", kProduct);
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(popup.pendingOrder().empty());
}

TEST_F(ColorBoardPack, TheTryWaitsForItsOwnVideoBeforeTheTrialRun) {
    sell("rioBoard03");
    PlayerInfo::Instance().Prompts().IsTutorialCompleted(true);
    // Only the try's own slot has a video to offer. The other slot's finish is raised by hand
    // below, so it needs none.
    testkit::OfferVideos({Corvala::videoAd_17});
    ColorBoardPopup& popup = open();
    ASSERT_TRUE(popup.tryOffered());
    EXPECT_TRUE(popup.m_videoIcon->isActiveSelf()) << "the try plays a video first";
    // The video mark and the caption stand side by side on the try button.
    const eng::Node* caption = popup.m_videoIcon->parent()->findChild("Label");
    ASSERT_NE(caption, nullptr);
    EXPECT_LT(popup.m_videoIcon->xform().localPosition().x, 0.0f);
    EXPECT_GT(caption->xform().localPosition().x, 0.0f);
    // Another slot's video ends the wait without a try: the try's own video must be played again.
    popup.OnClickTry();
    // The first finish uses up the wait although its slot is wrong, so the right slot's finish on
    // the next line finds nobody waiting. The popup stays open with its try still on offer.
    CorvalaSDKController::VideoFinishEvent.invoke(Corvala::videoAd_01);
    CorvalaSDKController::VideoFinishEvent.invoke(Corvala::videoAd_17);
    EXPECT_TRUE(popup.tryOffered()) << "no try from another slot's video";
    EXPECT_EQ(closes(), 0);
    popup.OnClickTry();
    // Hiding must not drop the wait: the finish raised below still has to start the trial run.
    popup.Hide();  // another popup pushed in front while the video plays
    testkit::LogCapture logs;
    CorvalaSDKController::VideoFinishEvent.invoke(Corvala::videoAd_17);
    // The pack allows one try a day (try_Num is 1), so a single counted try is enough to take the
    // offer away.
    EXPECT_FALSE(popup.tryOffered()) << "today's try is counted";
    EXPECT_TRUE(CustomizationDataManager::IsTryGames) << "the try's run began";
    CustomizationDataManager::ResetAll();
    CorvalaSDKController::VideoFinishEvent.invoke(Corvala::videoAd_17);
    EXPECT_EQ(closes(), 1) << "one video, one try";
}

// RedDotDue gets the time as an argument, so the day's edges can be tested without a clock or the
// purchase fixture.
TEST(MultiPackRedDot, ShowsOnceAUtcDayUntilItsClick) {
    struct Case {
        long long lastClick, now;
        bool due;
    };
    // Day 20000 times 86400 gives 1,728,000,000 seconds, exactly a UTC midnight. It still fits a
    // 32-bit int, which matters because the click time is stored through a cast to int.
    constexpr long long kDay = 86400, kToday = 20000 * kDay;
    // The rule compares calendar days, not 24 hours. A click at 10 seconds past midnight silences
    // the dot up to the day's last second, while a click one second before midnight lets it return
    // a second later. A last click of 0 stands for no click yet.
    for (const Case& c : {Case{0, kToday + 5, true}, Case{kToday + 10, kToday + kDay - 1, false},
                          Case{kToday - 1, kToday, true}, Case{kToday, kToday + kDay, true}}) {
        SCOPED_TRACE(c.now);
        eng::Prefs::setInt(MultiCharacterAndBoardButtonHelper::RED_PREFS_KEY, static_cast<int>(c.lastClick));
        EXPECT_EQ(MultiCharacterAndBoardButtonHelper::RedDotDue(c.now), c.due);
    }
    // The preference would outlast this test, so the key is removed for whoever reads it next.
    eng::Prefs::deleteKey(MultiCharacterAndBoardButtonHelper::RED_PREFS_KEY);
}

TEST_F(ColorBoardPack, TheMultiPackShowsItsPairsAndPaysOnlyItsOwnOrder) {
    using C = Characters::CharacterType;
    CustomizationDataStruct multi;
    multi.packageType = packpopups::MultiCharAndBoard_Pack;
    multi.productId = "com.tovrik.velmorglidders.multipack";
    multi.name = "three pairs";
    multi.price = 30;
    multi.discount = 0.8f;
    multi.costPrice = "68";
    multi.clickTitle = 4;
    multi.payType = {0};
    multi.activityEndTime = Tovrik::CDateTime::UtcNow() + Tovrik::TimeSpan::FromDays(3);
    multi.MultiCharacterAndBoardList = {{C::tony, B::kitty}, {C::kim, B::rose}, {C::nick, B::panda}};
    // Assigning the whole list makes this the one pack on sale. The popup's own data() is set
    // separately, since it is a different static.
    CustomizationDataManager::mData = {multi};
    MultiCharAndBoardPopup::data() = multi;
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/MultiCharAndBoardPopup");
    ASSERT_NE(tpl, nullptr);
    auto& popup = *engine.world().clone(*tpl).get<MultiCharAndBoardPopup>();
    popup.Init();
    engine.runFrame(1.0 / 60);
    // Opened before any pack was set: the empty popup shows, and its buy click closes it buying nothing.
    MultiCharAndBoardPopup::data() = {};
    UIScreenController::popupQueue = {"MultiCharAndBoardPopup"};
    popup.Show();
    EXPECT_EQ(closes(), 0);
    popup.OnConnectClicked();
    EXPECT_EQ(closes(), 1);
    EXPECT_TRUE(popup.pendingOrder().empty());
    // The same popup object is shown a second time without another Init(), so Show() alone has to
    // fill the items, the prices and the countdown from the new data.
    MultiCharAndBoardPopup::data() = multi;
    UIScreenController::popupQueue = {"MultiCharAndBoardPopup"};
    popup.Show();
    EXPECT_EQ(closes(), 0);
    ASSERT_EQ(popup.m_items.size(), 3u);
    for (const MultiCharAndBoardItem* item : popup.m_items)
        EXPECT_FALSE(item->m_characterNameLabel->text.empty());
    EXPECT_TRUE(popup.priceTwoObj->isActiveSelf()) << "a full price gives the two-price caption";
    EXPECT_TRUE(popup.m_discountObj->isActiveSelf());
    // The countdown was made from its template under its author, and runs to the offer's end.
    ASSERT_NE(popup.m_timerHelper, nullptr);
    EXPECT_EQ(popup.m_timerHelper->node().parent(), popup.m_timerAuthor);
    EXPECT_TRUE(popup.m_timerHelper->node().isActiveSelf());
    // A player who never paid counts the closing of the pack (saved with the profile).
    auto& cancels = PlayerInfo::Instance().Container<PlayerInfo::Key::SpecialCancelCount>();
    // The count is read first and compared by difference, so the check does not depend on what the
    // profile started with.
    const auto before = cancels.Value();
    popup.ClickClose();
    EXPECT_EQ(cancels.Value(), before + 1);
    PlayerInfoBoards& boards = PlayerInfo::Instance().Boards();
    // The handler is called directly, after the popup was closed, so the buy does not depend on
    // the popup being on screen.
    popup.OnConnectClicked();
    send("onPurchaseProductSuccess", kProduct);  // another pack's product
    engine.runFrame(1.0 / 60);
    EXPECT_FALSE(boards.isHoverboardUnlocked(B::rose));
    send("onPurchaseProductSuccess", multi.productId);
    engine.runFrame(1.0 / 60);
    EXPECT_TRUE(boards.isHoverboardUnlocked(B::rose)) << "its own order grants the pairs";
    // Each logged call's string arguments are joined into one line, skipping arguments of other
    // types. Both fragments must be found in the same call. The second is the price, the
    // characters and the boards, joined in list order: 30, then tony&kim&nick, then
    // kitty&rose&panda.
    bool paidLine = false;
    for (const native::Call& c : phone().callsOf("onEvent_SimpleStr")) {
        std::string line;
        for (const auto& a : c.args)
            if (const auto* text = std::get_if<std::string>(&a)) line += *text + " ";
        paidLine = paidLine || (line.find("succeedBuy") != std::string::npos &&
                                line.find("30,tony&kim&nick,kitty&rose&panda") != std::string::npos);
    }
    EXPECT_TRUE(paidLine) << "the popup's own success line names the pairs";
    popup.ClickClose();
    // The purchase above turned the player into a payer, so the count stays at the one closing
    // made before it.
    EXPECT_EQ(cancels.Value(), before + 1) << "a paying player's closing is not counted";
}

TEST_F(ColorBoardPack, TheButtonLayoutFollowsTheTriesLeftAndTheCaptionStyle) {
    // The object lives to the end of the test, so the popup's captions and the Strings::Get calls
    // that build the expected ones read the same English table.
    const ShippedStringsIn english("english");
    struct Case {
        const char* name;
        int tries;  // the pack's tries a day
        int clickTitle;
        const char* costPrice;
        bool twoPrices;
    };
    for (const Case& c : {Case{"a try, the plain caption", 1, 3, "0", false},
                          Case{"a try, the price beside the full price", 1, 4, "68", true},
                          Case{"no try, the price alone", 0, 4, "0", false},
                          Case{"no try, the price beside the full price", 0, 4, "68", true}}) {
        SCOPED_TRACE(c.name);
        reset();
        sell("rioBoard03");
        // The case's values go in after sell() and before open(). They change the listed pack and
        // not ColorBoardData, so the checks below also show that the popup reads the list.
        CustomizationDataStruct& pack = CustomizationDataManager::mData.back();
        pack.try_ = c.tries > 0 ? 1 : 0;
        pack.try_Num = c.tries;
        pack.clickTitle = c.clickTitle;
        pack.costPrice = c.costPrice;
        ColorBoardPopup& popup = open();
        const bool withTry = c.tries > 0;
        EXPECT_EQ(popup.TryObj->isActiveSelf(), withTry);
        EXPECT_EQ(popup.ConnectObj->isActiveSelf(), !withTry);
        // The popup has one set of price widgets for the layout with a try and another for the
        // layout without. Checking the wrong set would read widgets whose button is hidden.
        eng::Node* twoPrices = withTry ? popup.TryOriginPriceObj : popup.ConnectOriginPriceObj;
        ASSERT_NE(twoPrices, nullptr);
        // The group follows the caption style alone. In the third case, style 4 with a full price
        // of "0", the group is active while the full-price label inside it is switched off.
        EXPECT_EQ(twoPrices->isActiveSelf(), c.clickTitle == 4);
        ui::Label* caption = withTry ? popup.connectLabel : popup.NoTryconnectLabel;
        EXPECT_EQ(caption->node().isActiveSelf(), c.clickTitle != 4);
        ui::Label* full = withTry ? popup.originPrice : popup.NoTryoriginPrice;
        ui::Label* price = withTry ? popup.purchaseLabel : popup.NoTrypurchaseLabel;
        if (c.clickTitle == 4) {
            EXPECT_EQ(price->text, Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_4", {"30"}));
            EXPECT_EQ(full->enabled(), c.twoPrices) << "a full price of 0 is not shown";
            if (c.twoPrices) {
                // The full price is only searched for in the text, which leaves the wording around
                // the number free.
                EXPECT_NE(full->text.find("68"), std::string::npos);
            }
        } else {
            EXPECT_EQ(caption->text, Strings::Get("CUSTOMIZE_NEW_POPUP_PRICE_3", {"30"}));
        }
        // The two themes of the board colour their buttons.
        const auto themes = HoverboardThemes::hoverboardCustomThemes().TryGet(B::rioBoard03);
        // The next lines index both themes, so the test has to stop here unless there are exactly
        // two.
        ASSERT_TRUE(themes && themes->size() == 2);
        EXPECT_FLOAT_EQ(popup.background2->color.g, eng::Color((*themes)[1].buttonBgColor).g);
        EXPECT_FLOAT_EQ(popup.theme1->color.b, eng::Color((*themes)[0].buttonIconColor).b);
    }
}
