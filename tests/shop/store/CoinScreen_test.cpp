// The coin shop's screens and popups from their shipped layouts: the standard list with its head, sale
// banner and packs (rebuilt when a bonus is used), the pause variant's key packs, the not-enough-
// currency popup with its pack or its payment methods, and the special-coin popup's tiers and balance.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../../meta/profile/ProfileFixture.h"
#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/native/Simulator.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "events/holiday/ViravevBagButtons.h"
#include "events/holiday/ViravevGiftManager.h"
#include "events/holiday/ViravevRaffleManager.h"
#include "events/lottery/TreasureShop.h"
#include "framework/events/Layers.h"
#include "meta/catalogue/Characters.h"
#include "meta/models/CharacterModel.h"
#include "meta/models/CharacterModelPreviewFactory.h"
#include "meta/models/Factories.h"
#include "meta/profile/PlayerInfoCollect.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/transport/AssetBundleManager.h"
#include "run/control/Game.h"
#include "shop/giftpacks/FirstPurchaseBonusManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/QuickPayManager.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/AlipayRegisterScreen.h"
#include "shop/store/BundlePurchaseButton.h"
#include "shop/store/CoinButtonHelper.h"
#include "shop/store/CoinScreen.h"
#include "shop/store/FirstPurchaseBonusQuickShopHelper.h"
#include "shop/store/FirstPurchaseBonusStoreHelper.h"
#include "shop/store/ListTitleComponentHelper.h"
#include "shop/store/NotEnoughCurrencyPopup.h"
#include "shop/store/PaymentMethods.h"
#include "shop/store/SecondConfirmManager.h"
#include "shop/store/SecondConfirmPopup.h"
#include "shop/store/ShopDiscountManager.h"
#include "shop/store/ShopListWidgets.h"
#include "shop/vip/MonthCardButtons.h"
#include "shop/vip/MonthCardManager.h"
#include "shop/store/StoreDataManager.h"
#include "shop/store/ThirdCoinButtonHelper.h"
#include "testkit/LogCapture.h"
#include "testkit/MenuScene.h"
#include "testkit/PreviewFactory.h"
#include "testkit/ScopedAndroidPlatform.h"
#include "testkit/SimulatedActivity.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/ShippedStrings.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/framework/widgets/Scaling.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "ui/ingame/UIModelStage.h"
#include "velmor_source_dir.h"

namespace {

// Product id of the pack most bonus tests put on sale. Rows, recharge records and packs() work
// with this id, while a sale activity is keyed by the tier name, so pass it through tier() before
// giving it to SetActivity.
const std::string kKeys5 = "com.tovrik.velmorglidders.keystier5";
// The discount manager's "now" in these tests. Activities are made to end at kShopNow + 3600, so
// they are still running at this moment whatever the date of the machine that runs the suite.
constexpr int64_t kShopNow = 1'800'000'000;

// Each test gets a fresh fixture with its own engine and menu scene, but the shop's managers,
// settings and string table are shared by the whole process. That is why SetUp resets them before
// use and TearDown resets them again: state left by one test would decide which view or which rows
// the next one sees.
class CoinShop : public ProfileTest {
  protected:
    // The order counts. The base profile comes first, then the layers, component types and content
    // root that a shipped layout needs when a test pushes its first screen, then the managers. The
    // catalogue is built before a test can ask for a row, since rows and tier() both look their
    // products up in it.
    void SetUp() override {
        ProfileTest::SetUp();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UIScreenController::ResetForTests();
        UseShippedStrings();
        ThirdPaymentManager::ResetForTests();
        QuickPayManager::ResetForTests();
        ShopDiscountManager::ResetForTests();
        ShopDiscountManager::instance().clock = [] { return kShopNow; };
        // The popups choose their view from this shared record, so a confirm type or product id
        // left by another test would open a different view here.
        SecondConfirmManager::instance().clearProfile();
        FirstPurchaseBonusManager::ResetForTests();
        InAppData::Build();
        controller = &testkit::MakeMenuScene(engine);
    }
    // Runs while the engine member is still alive, so the preview factory can be taken out of its
    // world. It undoes what the tests pin or fill in the shared state. The sales channel, the
    // pinned SIM card type and the first-revive flag are not handled here; tests that change them
    // put them back themselves.
    void TearDown() override {
        if (standsFactory) testkit::RemovePreviewFactory(engine);
        // Rows left here would make the next shop open its direct payment view in place of the
        // standard list.
        StoreDataManager::cData.clear();
        FirstPurchaseBonusManager::ResetForTests();
        // Tests set this by plain assignment, which pins it; the pin outlives the test unless it
        // is taken off here.
        Globals::hasSIM.Unpin();
        ShopDiscountManager::ResetForTests();
        ThirdPaymentManager::ResetForTests();
        QuickPayManager::ResetForTests();
        SecondConfirmManager::instance().clearProfile();
        OnlineSettings::SetForTests({});
        Corvala::isSupportSms = false;
        UIScreenController::ResetForTests();
        Strings::SetLoader(nullptr);
        Strings::Unload();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    // The menu scene's preview factory, which makes the popups' showcase figures.
    void previewFactory() {
        testkit::StandPreviewFactory(engine);
        standsFactory = true;
    }
    // Set by previewFactory() alone, so that TearDown removes a factory just when one was stood.
    bool standsFactory = false;
    // Looks in the screen cache, so it also reaches a popup that has been closed, which tests use
    // to dirty or inspect a hidden view. Gives null for a screen that is not cached and for a path
    // that does not exist; tests that go on to use the node assert on it first or rely on the path
    // being in the layout.
    static eng::Node* find(const std::string& screen, const std::string& path) {
        UIScreen* s = UIScreenController::GetScreenFromCache(screen);
        return s ? s->node().findChild(path) : nullptr;
    }
    // A missing screen, node or label gives the marker text instead of a crash, so the failed
    // comparison shows what was wrong.
    static std::string text(const std::string& screen, const std::string& path) {
        eng::Node* n = find(screen, path);
        ui::Label* l = n ? n->get<ui::Label>() : nullptr;
        return l ? l->text : "<no label>";
    }
    // Tells the node's own switch, not whether its parents are on: "Methods/QuickPay" can be shown
    // while "Methods" is off. A missing node counts as not shown, so a false result alone does not
    // prove that the path exists.
    static bool shown(const std::string& screen, const std::string& path) {
        eng::Node* n = find(screen, path);
        return n && n->isActiveSelf();
    }
    // The widgets of a row (its deal looks too, shown or not) that stand outside the row's own frame.
    static std::vector<std::string> outsideItsFrame(const eng::Node& row) {
        std::vector<std::string> out;
        const ui::Widget* frame = row.get<ui::Widget>();
        if (!frame) return {"<no frame>"};
        // Corner 0 is read as the bottom left and corner 2 as the top right. World corners let
        // widgets at different depths and scales be compared with the row's frame directly.
        const auto box = frame->worldCorners();
        const float left = box[0].x, bottom = box[0].y, right = box[2].x, top = box[2].y;
        // The lambda takes itself as its first argument because a lambda has no name to call
        // itself by; the call below passes it in.
        const auto visit = [&](const auto& self, const eng::Node& n) -> void {
            for (const auto& c : n.children()) {
                if (const ui::Widget* w = c->get<ui::Widget>()) {
                    const auto q = w->worldCorners();
                    // Slack for rounding, so that a widget lying exactly on the frame's edge is
                    // not reported.
                    const float e = 0.01f;
                    if (q[0].x < left - e || q[2].x > right + e || q[0].y < bottom - e || q[2].y > top + e)
                        out.push_back(c->name());
                }
                // Goes down even where the child has no widget, and through inactive nodes too, so
                // hidden deal looks are measured. Every descendant is compared with the row's
                // frame, not with its own parent's.
                self(self, *c);
            }
        };
        visit(visit, row);
        return out;
    }
    // The products of the pack rows under a node, in order.
    static std::vector<std::string> packs(eng::Node* table) {
        // Looks at the direct children alone and leaves out hidden rows and rows that are no
        // packs, such as the head. Packs that have moved into a sale banner are therefore missing
        // from the table's result; pass the banner node to get them. A null table gives an empty
        // list, so callers check for emptiness before they loop over the result.
        std::vector<std::string> ids;
        if (!table) return ids;
        for (const auto& row : table->children())
            if (auto* b = row->get<CoinButtonHelper>(); b && row->isActiveSelf()) ids.push_back(b->key);
        return ids;
    }
    // Steps the engine by sixtieths of a second. The tests run two frames after opening or closing
    // a screen and one after a change that the open screen picks up by itself.
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.runFrame(1.0 / 60);
    }
    // Turns a product id into the tier name that sale activities are keyed by. The id has to be in
    // the catalogue as built for the current channel, because the entry is used directly.
    static std::string tier(const std::string& id) { return InAppData::inAppData.get(id)->inAppTierName; }
    // Collects the bonus character's full price in tokens, which makes it owned. With it owned the
    // first-purchase bonus is not offered, and the list starts with its title row "004". Call it
    // before the shop is pushed, as the head is chosen when the list is filled.
    static void ownBonusCharacter() {
        const auto c = Characters::CharacterType::firstPurchaseBonusCharacter01;
        PlayerInfo::Instance().Collection().CollectToken(c, Characters::Find(c)->Price, false, false);
    }

    // Built before SetUp and destroyed after TearDown, so nodes and screens stay valid through
    // both.
    eng::Engine engine;
    // A plain pointer into the scene that MakeMenuScene builds in the engine; the fixture does not
    // own it.
    UIScreenController* controller = nullptr;
};

}  // namespace

// Follows one list through two states: a bonus running on one tier, then the same bonus used. The
// pack has to move from the list into the banner and back again, and must be listed once in either
// state.
TEST_F(CoinShop, TheStandardListHasItsHeadBannerAndPacksAndFollowsTheUsedBonus) {
    ownBonusCharacter();  // no first-purchase bonus: the head is the title row
    // One tier has a bonus of 20, so the banner should take in exactly one pack.
    ShopDiscountManager::SetActivity(5, kShopNow + 3600, {{tier(kKeys5), 20}});
    UIScreenController::PushScreen("CoinsUI_shop");
    frames(2);
    const char* shop = "CoinsUI_shop";
    eng::Node* table = find(shop, "StandardList/DragPanel/Table");
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->findChild("004"), nullptr) << "the head takes the name 004";
    EXPECT_EQ(table->findChild("004/Label")->get<ui::Label>()->text, Strings::Get("COIN_SCREEN_STORE"));
    const auto* head = table->findChild("004")->get<ListTitleComponentHelper>();
    ASSERT_NE(head, nullptr) << "the head is a list title, set up by the shop";
    // The value is read from the component and then from the node itself, so the indent must be
    // both recorded and applied, and a second set-up that moved it further would be noticed.
    EXPECT_EQ(head->_outlinePosition.x, -145) << "its outline indented once";
    EXPECT_EQ(table->findChild("004/Outline")->xform().localPosition().x, -145);
    eng::Node* banner = table->findChild("005");
    ASSERT_NE(banner, nullptr) << "a running bonus makes the sale banner";
    EXPECT_EQ(packs(banner), std::vector<std::string>{kKeys5}) << "the bonus pack moved into the banner";
    // The pack inside the banner is not in this list, since packs() stops at the table's direct
    // children.
    const std::vector<std::string> listed = packs(table);
    for (const char* hidden : {"com.tovrik.velmorglidders.coinstier4", "com.tovrik.velmorglidders.keystier4",
                               "com.tovrik.velmorglidders.coinstier555"})
        EXPECT_EQ(std::count(listed.begin(), listed.end(), hidden), 0) << hidden << " is off by default";
    EXPECT_FALSE(listed.empty());
    // The bonus is used: the profile's change rebuilds the list, without a banner now.
    PlayerInfo::Instance().Purchases().updateRechargeData(kKeys5);
    // No refresh is called by the test. One frame has to be enough for the open shop to notice the
    // profile's change.
    frames(1);
    // Looked up again, because the rebuild may have replaced what the earlier pointers led to.
    table = find(shop, "StandardList/DragPanel/Table");
    // The name "005" alone would prove nothing: without a banner it is the next running number and
    // goes to an ordinary row. The "Band" child is what tells a banner from a pack.
    EXPECT_EQ(table->findChild("005/Band"), nullptr) << "no banner once every bonus is used";
    const std::vector<std::string> after = packs(table);
    EXPECT_EQ(std::count(after.begin(), after.end(), kKeys5), 1);
}

// Checks each listed product's type in the catalogue instead of comparing with a fixed list of
// ids, so the test keeps working when key packs are added or removed.
TEST_F(CoinShop, ThePauseVariantListsKeyPacksOnly) {
    UIScreenController::QueuePopup("CoinsUI_quick_Pause");
    frames(2);
    const std::vector<std::string> listed =
        packs(find("CoinsUI_quick_Pause", "StandardList/DragPanel/Table"));
    // Without this the loop below would pass on an empty list.
    ASSERT_FALSE(listed.empty());
    for (const std::string& id : listed)
        EXPECT_EQ(InAppData::inAppData.get(id)->type, InAppData::DataType::Key) << id;
}

// The pack lists start at the first key tier, right after the two board products, on every channel.
TEST_F(CoinShop, ThePackListsStartAtTheFirstKeyTier) {
    struct Case {
        Corvala::Channel channel;
        const char* firstPack;
    };
    // The two channels sell different key packs, so the expected first id differs: "keystier4" on
    // the free channel and "keystier42" on the CM channel.
    for (const Case& c : {Case{Corvala::Channel::CHANNEL_FREE, "com.tovrik.velmorglidders.keystier4"},
                          Case{Corvala::Channel::CHANNEL_CM, "com.tovrik.velmorglidders.keystier42"}}) {
        // The channel and the settings have to be in place before the catalogue is rebuilt, since
        // Build() makes it for the channel that is current at that moment.
        Corvala::SetChannelForTests(c.channel);
        // The standard list test finds "keystier4" hidden by default; with this setting it is
        // listed and comes first.
        OnlineSettings::SetForTests({{"shouShowInAppData100", "true"}});
        // Emptied first, so that no product of the previous channel stays in the catalogue.
        InAppData::ResetForTests();
        InAppData::Build();
        UIScreenController::PushScreen("CoinsUI_shop");
        frames(2);
        const std::vector<std::string> listed = packs(find("CoinsUI_shop", "StandardList/DragPanel/Table"));
        ASSERT_FALSE(listed.empty());
        EXPECT_EQ(listed.front(), c.firstPack);
        // The second kind of pack list, put together by hand with a grid and loaded without a
        // screen. It must begin at the same pack as the shop.
        eng::Node& holder = engine.world().create("ItemList");
        auto& list = holder.add<CoinsItemList>();
        // The grid hangs under the holder, so destroying the holder takes the grid and its rows
        // along.
        list._grid = &engine.world().create("Rows", &holder);
        list.ReloadGrid();
        ASSERT_FALSE(list._grid->children().empty());
        EXPECT_EQ(list._grid->children().front()->get<CoinButtonHelper>()->key, c.firstPack);
        engine.world().destroyNow(holder);
        UIScreenController::PushScreen("FrontUI");  // the shop fills again when it comes back
        frames(2);
    }
    // The fixture's own TearDown resets neither the channel nor the catalogue, so both are put
    // back here for the tests that follow.
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_FREE);
    InAppData::ResetForTests();
    InAppData::Build();
}

// Shows the same cached popup twice. The first showing has a coin shortfall and sells one pack;
// the second has a payment configuration and shows the methods. In between the popup is dirtied,
// which makes the second showing prove that it sets its own sizes.
TEST_F(CoinShop, NotEnoughCurrencyShowsTheShortfallAndItsPackOrThePaymentMethods) {
    const char* name = "NotEnoughCurrencyPopup";
    SecondConfirmManager& record = SecondConfirmManager::instance();
    record.confirmType = SecondConfirmType::coins;
    record.cost = 700;
    record.notEnoughCoins = 700;
    record.appid = "com.tovrik.velmorglidders.coinstier3";
    // The description must say 500, which is the cost of 700 less the 200 owned. The recorded
    // shortfall is set to 700 on purpose, so a popup that printed the record instead of working
    // from the balance would fail.
    PlayerInfo::Instance().amountOfCoins(200);
    UIScreenController::QueuePopup(name);
    frames(2);
    EXPECT_EQ(text(name, "Title"), Strings::Get("NOT_ENOUGH_COINS"));
    EXPECT_EQ(text(name, "Description"), Strings::Get("NOT_ENOUGH_COIN_NEEDED", {"500"}))
        << "from the balance now";
    EXPECT_TRUE(shown(name, "Pack/Coins"));
    EXPECT_FALSE(shown(name, "Pack/Keys"));
    EXPECT_EQ(packs(find(name, "Pack/Content/DynamicContent")), std::vector<std::string>{record.appid});
    // The one pack is the narrow row: 264 wide, its icon, texts, price and deal looks inside it.
    eng::Node* pack = find(name, "Pack/Content/DynamicContent/PackButton");
    ASSERT_NE(pack, nullptr);
    // The width is compared with the popup's constant and the constant with 264, so a change of
    // either one alone is caught.
    EXPECT_EQ(pack->get<ui::Widget>()->width, NotEnoughCurrencyPopup::CURRENCY_BUTTON_WIDTH);
    EXPECT_EQ(NotEnoughCurrencyPopup::CURRENCY_BUTTON_WIDTH, 264);
    EXPECT_EQ(outsideItsFrame(*pack), std::vector<std::string>{});
    EXPECT_FALSE(shown(name, "Methods"));
    UIScreenController::ClosePopup();
    frames(2);
    // What an earlier showing left: a wider frame and the coin artwork on.
    find(name, "Methods/Background")->get<ui::Sprite>()->width = 400;
    find(name, "Methods/Outline")->get<ui::Sprite>()->width = 410;
    find(name, "Methods/CoinSplash")->activate(true);

    // A configuration asking for the method: the methods instead of the pack, prices at the rate.
    ThirdPaymentStruct choice;
    // In these tests this value is what brings up the method view instead of the pack.
    choice.confirmType = 2;
    // Half price for the direct methods: the pack of 30 is offered at 30 x 0.5 = 15 by Alipay,
    // while the phone bill below keeps the full 30.
    choice.discount = choice.firstDiscount = 0.5f;
    ThirdPaymentManager::mdata = choice;
    // Makes the phone-bill button part of the view; it is off in the other tests unless they turn
    // it on.
    Corvala::isSupportSms = true;
    record.confirmType = SecondConfirmType::package;
    record.PopupDesc = "A pack";
    record.PopupPrice = 30;
    // Has to exist before the popup is queued, because the line it looks for is logged while the
    // popup shows.
    testkit::LogCapture log;
    UIScreenController::QueuePopup(name);
    frames(2);
    EXPECT_TRUE(shown(name, "Methods"));
    EXPECT_TRUE(log.has(eng::LogLevel::Info, "IngameScreen == NULL")) << "outside a run, no pause button";
    EXPECT_FALSE(shown(name, "Pack"));
    EXPECT_EQ(text(name, "Methods/Description/Amount"), "A pack");
    // Each price follows its method's name directly, as the description's price follows its label.
    EXPECT_EQ(text(name, "Methods/Buttons/Alipay/Label"),
              Strings::Get("SECONDCONFIRMPOPUP1_PAYTYPE1") + Strings::Get("YUAN", {"15"}));
    EXPECT_EQ(text(name, "Methods/Buttons/Message/Label"),
              Strings::Get("SECONDCONFIRMPOPUP1_PAYTYPE") + Strings::Get("YUAN", {"30"}));
    EXPECT_TRUE(shown(name, "Methods/QuickPay")) << "below 60 a non-customer is offered quick pay";
    // The phone bill below 60: all three methods in the frame sized for them, without the coin artwork.
    const auto* background = find(name, "Methods/Background")->get<ui::Sprite>();
    const auto* outline = find(name, "Methods/Outline")->get<ui::Sprite>();
    EXPECT_EQ(std::pair(background->width, background->height), std::pair(266, 300));
    EXPECT_EQ(std::pair(outline->width, outline->height), std::pair(275, 310));
    EXPECT_FALSE(find(name, "Methods/CoinSplash")->isActiveSelf());
}

// Runs one popup through prices on both sides of the limits. 59 offers quick pay and sends Alipay
// to the registration, 60 still shows the quick-pay row but asks for the purchase at once, and 80
// shows no row. A quick customer gets neither, even at 30.
TEST_F(CoinShop, PaymentMethodPriceThresholds) {
    ThirdPaymentStruct choice;
    choice.confirmType = 2;
    ThirdPaymentManager::mdata = choice;
    struct Case {
        float cost;
        // The first flag goes into the manager; the other two are the expected results: the
        // quick-pay row is visible, and a click on Alipay opens the registration. The trailing
        // underscore is there because "register" is a reserved word.
        bool customer, quickRow, register_;
    };
    for (const Case& c : {Case{59, false, true, true}, Case{60, false, true, false},
                          Case{80, false, false, false}, Case{30, true, false, false}}) {
        SCOPED_TRACE(c.cost);
        SecondConfirmManager& record = SecondConfirmManager::instance();
        // The record and the quick-pay manager are both shared, so every case starts them afresh;
        // otherwise a product id still waiting from the last case would be taken for this one's.
        record.clearProfile();
        record.confirmType = SecondConfirmType::package;
        record.PopupPrice = c.cost;
        record.appid = "com.tovrik.velmorglidders.keystier3";
        QuickPayManager::ResetForTests();
        QuickPayManager::instance().isQuickCustomer = c.customer;
        UIScreenController::QueuePopup("NotEnoughCurrencyPopup");
        frames(2);
        EXPECT_EQ(shown("NotEnoughCurrencyPopup", "Methods/QuickPay"), c.quickRow);
        auto* methods = find("NotEnoughCurrencyPopup", "Methods")->get<PaymentMethods>();
        ASSERT_NE(methods, nullptr);
        // Called on the component itself, so the case tests the decision behind the button and not
        // the button's wiring.
        methods->ClickALiPay();
        frames(2);
        // Sent to the registration, the purchase waits for it; otherwise it was asked for at once.
        EXPECT_EQ(QuickPayManager::instance().ProductId.empty(), !c.register_);
        if (c.register_) {
            EXPECT_EQ(UIScreenController::GetTopScreenName(), "Alipay_Register_Screen");
            // Declining the registration pays with plain Alipay, the pay type the screen leaves.
            auto* screen = dynamic_cast<AlipayRegisterScreen*>(
                UIScreenController::GetScreenFromCache(AlipayRegisterScreen::NAME));
            ASSERT_NE(screen, nullptr);
            // An impossible start value, so the check after it can pass only if the cancel wrote
            // the pay type.
            Globals::ThirddPayType = -1;
            screen->OnCancelBtn();
            EXPECT_EQ(Globals::ThirddPayType, OnlineSettings::instance().ALIPAY);
            frames(2);
        }
        // What is open here depends on the case: the registration is a screen, and the purchase
        // may have closed the popup already. The popup is closed just when there is one, so that
        // the next case starts with none in front.
        if (!UIScreenController::GetCurrentPopupName().empty()) UIScreenController::ClosePopup();
        frames(2);
    }
    // Without the quick-pay row the SMS button moves under the Alipay button, in its column.
    Corvala::isSupportSms = true;
    // At 80 the quick-pay row is gone, as in the table above, and that is the layout in which the
    // SMS button moves.
    SecondConfirmManager::instance().PopupPrice = 80;
    // Shifts the Alipay button off its laid-out column. The SMS button has to end at 12 as well,
    // which shows that it takes the other button's position and not a fixed one.
    find("NotEnoughCurrencyPopup", "Methods/Buttons/Alipay")->xform().setLocalPosition({12, 0, 0});
    UIScreenController::QueuePopup("NotEnoughCurrencyPopup");
    frames(2);
    ASSERT_TRUE(shown("NotEnoughCurrencyPopup", "Methods/Buttons/Message"));
    EXPECT_FLOAT_EQ(find("NotEnoughCurrencyPopup", "Methods/Buttons/Message")->xform().localPosition().x, 12);
    UIScreenController::ClosePopup();
    frames(2);
    auto* methods = find("NotEnoughCurrencyPopup", "Methods")->get<PaymentMethods>();
    ASSERT_TRUE(methods->discountBg1 && methods->discountBg2);
    const eng::Color sticker = GlobalColorsGenerated::DISCOUNT_STICKER_COLOR;
    for (const ui::Sprite* bg : {methods->discountBg1, methods->discountBg2}) {
        EXPECT_FLOAT_EQ(bg->color.r, sticker.r) << "the stickers wear the deal colours";
        EXPECT_FLOAT_EQ(bg->color.g, sticker.g);
    }
}

// Operator type 0 stands for no known operator here and 2 for a known one. The SMS flag must
// follow the type.
TEST_F(CoinShop, APhoneWithAKnownOperatorMayPayByItsBill) {
    for (const int operatorType : {0, 2}) {
        // Cleared in each round, so a true value can come from the component alone.
        Corvala::isSupportSms = false;
        Corvala::SetSimCardTypeForTests(operatorType);
        // Adding the component is enough to set the shared flag; no popup or screen is needed.
        engine.world().create("Methods").add<PaymentMethods>();
        EXPECT_EQ(Corvala::isSupportSms, operatorType != 0) << operatorType;
    }
    // The pinned type is optional and TearDown does not clear it, so it is dropped here.
    Corvala::simCardTypeForTests.reset();
    Corvala::isSupportSms = false;
}

// Shows the popup twice and checks the same things each time, then opens it a third time to follow
// a change of the balance. The repeat is there for what a cached popup could keep from before: old
// entries and an old scroll position.
TEST_F(CoinShop, TheSpecialCoinPopupListsItsTiersAndFollowsTheBalance) {
    const char* name = "ZeveCoinPopup";
    PlayerInfo::Instance().amountOfZeveCoins(0);
    for (int show = 0; show < 2; ++show) {
        UIScreenController::QueuePopup(name);
        frames(2);
        EXPECT_EQ(text(name, "Title"), "Vu coins");
        EXPECT_EQ(text(name, "Balance"), "0");
        eng::Node* grid = find(name, "DragPanel/Grid");
        ASSERT_NE(grid, nullptr);
        // A showing that added its entries without removing the old ones would have eight here in
        // the second round.
        ASSERT_EQ(grid->children().size(), 4u) << "the old entries are gone";
        for (int i = 0; i < 4; ++i) EXPECT_EQ(grid->children()[i]->name(), "00" + std::to_string(i));
        // Compares ids as well as order; together with the names "000" to "003" this ties each
        // position in the list to its tier.
        EXPECT_EQ(packs(grid), InAppData::getInAppTiersOfZeveCoin());
        // Every entry drags the list; each showing starts at the list's top.
        eng::Node* list = find(name, "DragPanel");
        ASSERT_TRUE(list && list->get<ui::Scroller>() && list->get<ui::Panel>());
        for (const auto& entry : grid->children()) {
            EXPECT_EQ(entry->get<ui::DragScrollView>()->scrollView, list->get<ui::Scroller>());
            EXPECT_EQ(outsideItsFrame(*entry), std::vector<std::string>{}) << entry->name();
            // The entry's hit area takes its taps, 290 by 64; its body keeps the cell's size.
            const auto* body = entry->get<ui::Widget>();
            // The collider sits on the "Hit" child and not on the body, so the tap area can be 290
            // wide while the body stays 264 for the layout.
            EXPECT_FALSE(body->collider);
            EXPECT_EQ(std::pair(body->width, body->height), std::pair(264, 64));
            eng::Node* area = entry->findChild("Hit");
            ASSERT_TRUE(area && area->isActiveSelf());
            const auto* hit = area->get<ui::Widget>();
            EXPECT_TRUE(hit->collider);
            EXPECT_EQ(std::pair(hit->width, hit->height), std::pair(290, 64)) << "the whole cell takes taps";
            EXPECT_EQ(area->get<ui::DragScrollView>()->scrollView, list->get<ui::Scroller>());
        }
        EXPECT_FLOAT_EQ(list->get<ui::Panel>()->clipOffset().y, 0) << "showing " << show;
        // The grid's top from the clip region: its centre plus (4 / 2) x 32, whatever the last scroll
        // was; the entries one 64-high cell under another.
        const float clipY = list->get<ui::Panel>()->clipRegion.y;
        EXPECT_FLOAT_EQ(grid->xform().localPosition().y, clipY + 64) << "showing " << show;
        EXPECT_FLOAT_EQ(grid->children()[1]->xform().localPosition().y, -64);
        // Scrolled after the checks, so the next showing finds a moved list and must bring it back
        // to the top.
        list->get<ui::Scroller>()->moveRelative({0, 120, 0});
        UIScreenController::ClosePopup();
        frames(2);
    }
    UIScreenController::QueuePopup(name);
    frames(2);
    // No frame is run before the check: the label has to follow the balance at once.
    PlayerInfo::Instance().amountOfZeveCoins(240);
    EXPECT_EQ(text(name, "Balance"), "240");
    UIScreenController::ClosePopup();
    frames(2);
    // The popup is closed but its label can still be read through the cache, which is how the test
    // sees that it no longer follows.
    PlayerInfo::Instance().amountOfZeveCoins(300);
    EXPECT_EQ(text(name, "Balance"), "240") << "switched off, the popup follows no change";
}

TEST(SpecialCoinGrid, TheTopRisesThirtyTwoPerWholePairOfEntries) {
    struct Case {
        float clipY;
        int entries;
        float top;
    };
    // The top is the clip centre plus 32 for every whole pair. Four entries at -20 give -20 + 2 x
    // 32 = 44; five entries count as two pairs and give 64; three give 32; one or none adds
    // nothing.
    for (const Case& c : {Case{-20, 4, 44}, Case{0, 5, 64}, Case{0, 1, 0}, Case{10, 0, 10}, Case{0, 3, 32}}) {
        SCOPED_TRACE(c.entries);
        EXPECT_FLOAT_EQ(ZeveCoinPopup::GridTop(c.clipY, c.entries), c.top);
    }
}

// Builds the label by hand to check its texts, then loads the shipped popup to check that the same
// fields are filled there. It does not use the fixture, so it sets up types, strings and content
// root by itself.
TEST(SpecialBuyLabel, ShowsTheChannelPaymentAndItsDiscount) {
    // Makes the shipped Chinese strings current for the checks that follow; the English ones take
    // over further down while this object still exists.
    const ShippedStringsIn chinese("chinese");
    eng::Engine engine;
    eng::Node& n = engine.world().create("Special");
    auto& b = n.add<TheSpecialBuyHelper>();
    b.buyNameAndPrice = &engine.world().create("Label", &n).add<ui::Label>();
    b.discountContainer = &engine.world().create("Discount", &n);
    b.dicountLbl = &engine.world().create("DiscountLabel", b.discountContainer).add<ui::Label>();
    // The price is the cost times the discount, 6 x 0.8 = 4.8, and the badge gives the discount in
    // tenths, here "8".
    b.LoadInfos(50, 6, 0.8f);
    EXPECT_TRUE(b.discountContainer->isActiveSelf());
    EXPECT_EQ(b.dicountLbl->text, Strings::Get("SECONDCONFIRMPOPUP1_DISCOUNTT", {"8"}));
    EXPECT_EQ(b.buyNameAndPrice->text, "优惠支付" + Strings::Get("YUAN", {"4.8"}));
    // Payment 31 is one the label has no name for, so the text stays as it was, price included.
    // The discount part is still handled: at 1 there is nothing off and the badge is hidden.
    b.LoadInfos(31, 6, 1);
    EXPECT_FALSE(b.discountContainer->isActiveSelf());
    EXPECT_EQ(b.buyNameAndPrice->text, "优惠支付" + Strings::Get("YUAN", {"4.8"}))
        << "an unknown payment keeps it";
    const ShippedStringsIn english("english");
    b.LoadInfos(50, 6, 0.8f);
    EXPECT_EQ(b.buyNameAndPrice->text, "Discount pay " + Strings::Get("YUAN", {"4.8"}));

    // The shipped popup wires every part of the label, the badge's background among them.
    uiframework::registerTypes();
    playloop::registerTypes();
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    // Loaded while the content root is set. The root is put back right after and before the
    // assertion, so a failed load cannot leave it set for other tests; the clone is made from the
    // loaded template.
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/NotEnoughCurrencyPopup");
    eng::Resources::setContentRoot("");
    ASSERT_NE(tpl, nullptr);
    eng::Node& popup = engine.world().clone(*tpl);
    eng::Node* special = popup.findChild("Methods/SpecialBuy");
    ASSERT_NE(special, nullptr);
    const auto* shipped = special->get<TheSpecialBuyHelper>();
    ASSERT_NE(shipped, nullptr);
    EXPECT_NE(shipped->buyLogo, nullptr);
    EXPECT_NE(shipped->buyNameAndPrice, nullptr);
    EXPECT_NE(shipped->discountContainer, nullptr);
    EXPECT_NE(shipped->dicountLbl, nullptr);
    ASSERT_NE(shipped->dicountBg, nullptr);
    EXPECT_EQ(shipped->dicountBg->node().name(), "Bg");
}

// The server's rows are given in a different order from the one expected, and two of them cannot
// be sold. The test follows them through the first pay tab, then opens the shop again on the VIVO
// channel to check the second pay tab.
TEST_F(CoinShop, TheDirectPaymentViewListsRowsWithABonusFirstAndSkipsUnsellableOnes) {
    const std::string plain(InAppData::inAppThirdCoinTier1), bonus(InAppData::inAppThirdKeyTier1);
    // The activity covers just the tier of the key product, which is listed second in the data and
    // has to come out first.
    ShopDiscountManager::SetActivity(5, kShopNow + 3600, {{tier(bonus), 7}});
    // Makes a server row. Price and amount are the same throughout because the checks here depend
    // on the id and the kind of goods.
    auto row = [](std::string id, int goods) {
        CoinShopForThirdpay r;
        r.appDataId = std::move(id);
        r.goodsType = goods;
        r.price = 6;
        r.amount = 100;
        return r;
    };
    // The last two rows are the unsellable ones: one has no product id and the other an id that
    // the catalogue does not know.
    StoreDataManager::cData = std::vector<CoinShopForThirdpay>{row(plain, 2), row(bonus, 1), row("", 2),
                                                               row("com.tovrik.nothing", 2)};
    UIScreenController::PushScreen("CoinsUI_shop");
    frames(2);
    const char* shop = "CoinsUI_shop";
    EXPECT_TRUE(shown(shop, "ThirdPay"));
    EXPECT_FALSE(shown(shop, "StandardList"));
    // the rows of a table in their order, the highlighted ones inside the head row "004" first
    const auto rowsOf = [](const eng::Node& table) {
        std::vector<ThirdCoinButtonHelper*> rows;
        for (const auto& r : table.children()) {
            if (r->name() == "004")
                for (const auto& in : r->children())
                    if (auto* b = in->get<ThirdCoinButtonHelper>(); b && in->isActiveSelf())
                        rows.push_back(b);
            if (auto* b = r->get<ThirdCoinButtonHelper>(); b && r->isActiveSelf()) rows.push_back(b);
        }
        return rows;
    };
    std::vector<std::string> order;
    for (ThirdCoinButtonHelper* b : rowsOf(*find(shop, "ThirdPay/WechatPays/PayList/DragPanel/Table")))
        order.push_back(b->productId);
    EXPECT_EQ(order, (std::vector<std::string>{bonus, plain}))
        << "the bonus first; no id and unknown ids left out";
    const std::vector<ThirdCoinButtonHelper*> rows =
        rowsOf(*find(shop, "ThirdPay/WechatPays/PayList/DragPanel/Table"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.front()->node().parent()->name(), "004") << "the bonus row moved into the head";
    // The place of the first bonus row below the head's title.
    EXPECT_EQ(rows.front()->node().xform().localPosition().y, -45.0f);
    EXPECT_EQ(rows.back()->node().parent()->name(), "Table");
    // A row keeps its template's name and takes its taps on a hit area of 290 by 64.
    EXPECT_EQ(rows.back()->node().name(), "ThirdProductRow(Clone)");
    const eng::Node* hit = rows.back()->node().findChild("Hit");
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(std::pair(hit->get<ui::Widget>()->width, hit->get<ui::Widget>()->height), std::pair(290, 64));
    // Index 1 is the bonus row's place in the data as given, so this also shows that the display
    // order does not reorder the stored rows.
    EXPECT_EQ(StoreDataManager::cData.at(1).extraNum, 7) << "the bonus is written into the row";
    EXPECT_FALSE(packs(find(shop, "ThirdPay/PhoneBillPays/MessageList/DragPanel/Table")).empty())
        << "the packs' tab";
    // The packs there take their taps on their hit areas of 290 by 64 alone.
    for (const auto& pack : find(shop, "ThirdPay/PhoneBillPays/MessageList/DragPanel/Table")->children()) {
        // The tab's table also holds rows that are no packs, and those have no need of the hit
        // area checked below.
        if (!pack->get<CoinButtonHelper>()) continue;
        const ui::Widget* area = pack->findChild("Hit")->get<ui::Widget>();
        EXPECT_EQ(std::pair(area->width, area->height), std::pair(290, 64));
        EXPECT_TRUE(area->collider);
        EXPECT_FALSE(pack->get<ui::Widget>()->collider);
    }
    EXPECT_FALSE(shown(shop, "ThirdPay/Tabs/TabPay1")) << "the second pay tab is the VIVO channel's";
    // The shop has to leave and come back, since it fills itself when it is shown; changing the
    // channel under an open shop would not be enough for this check.
    UIScreenController::PushScreen("FrontUI");
    frames(2);

    // On the VIVO channel the second pay tab lists the same rows for its own pay type.
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_VV);
    UIScreenController::PushScreen("CoinsUI_shop");
    frames(2);
    EXPECT_TRUE(shown(shop, "ThirdPay/Tabs/TabPay1"));
    // Three tabs on one bar: the outer looks 197 wide at -90 and 90, hit areas 77 by 40, labels at 16,
    // and no two tabs drawn over each other.
    const auto tabAt = [&](const char* tab) { return find(shop, std::string("ThirdPay/Tabs/") + tab); };
    for (const char* tab : {"TabPay", "TabMessage"}) {
        SCOPED_TRACE(tab);
        eng::Node* t = tabAt(tab);
        ASSERT_NE(t, nullptr);
        // The fourth letter tells the two names apart: "TabPay" has a P there and belongs at -90,
        // "TabMessage" has an M and belongs at 90.
        EXPECT_EQ(t->xform().localPosition(), (eng::Vec3{tab[3] == 'P' ? -90.0f : 90.0f, 1.5f, 0}));
        EXPECT_EQ(std::pair(t->get<ui::Widget>()->width, t->get<ui::Widget>()->height), std::pair(77, 40));
        EXPECT_EQ(t->findChild("Active")->get<ui::Sprite>()->width, 197);
        EXPECT_EQ(t->findChild("Inactive")->get<ui::Sprite>()->width, 197);
        EXPECT_EQ(t->findChild("Label")->get<ui::Label>()->fontSize, 16);
    }
    // Left and right edge of a tab's inactive look in world units. The three spans are then
    // compared from left to right, so two touching or crossing looks fail.
    const auto span = [&](const char* tab) {
        const auto q = tabAt(tab)->findChild("Inactive")->get<ui::Sprite>()->worldCorners();
        return std::pair(q[0].x, q[2].x);
    };
    EXPECT_LT(span("TabPay").second, span("TabPay1").first);
    EXPECT_LT(span("TabPay1").second, span("TabMessage").first);
    // The same two products appear here, but their rows have to carry pay type 1, the one of this
    // list.
    std::vector<int> types;
    for (ThirdCoinButtonHelper* b : rowsOf(*find(shop, "ThirdPay/AlipayPays/PayList1/DragPanel/Table")))
        types.push_back(b->_payType);
    EXPECT_EQ(types, (std::vector<int>{1, 1}));
    // Calls the tab's handler directly. Exactly one of the three lists may be open afterwards, so
    // the other two are checked as well.
    UIScreenController::GetScreenFromCache(shop)->node().get<CoinScreen>()->OnClickTabXiaoMiPayWeChat1();
    EXPECT_TRUE(shown(shop, "ThirdPay/AlipayPays/PayList1"));
    EXPECT_FALSE(shown(shop, "ThirdPay/WechatPays/PayList"));
    EXPECT_FALSE(shown(shop, "ThirdPay/PhoneBillPays/MessageList"));
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_FREE);
    StoreDataManager::cData.clear();
}

// The shop and its pause variant carry the payment-method tabs: with a configuration that confirms
// and sells the packs they open the last pay type's list, show the discount on both direct methods,
// and a header opens its own list; without a carrier SIM the telephone header stays hidden.
TEST_F(CoinShop, ThePayMethodTabsOpenTheLastPayTypesListAndEachHeaderItsOwn) {
    // A single sellable row is enough to bring up the direct payment view; the rest of the test is
    // about the tabs above it.
    CoinShopForThirdpay pack;
    pack.appDataId = InAppData::inAppThirdCoinTier1;
    pack.goodsType = 2;
    pack.price = 6;
    pack.amount = 100;
    StoreDataManager::cData = std::vector<CoinShopForThirdpay>{pack};
    ThirdPaymentStruct choice;
    choice.confirmType = 2;
    // Together with the confirm type this makes the method tabs appear in place of the plain ones.
    choice.saleProducts = 1;
    choice.discount = 0.8f;
    ThirdPaymentManager::mdata = choice;
    // 2 means Alipay here, so the middle list must be open from the start and not the first one.
    PlayerInfo::Instance().Purchases().thirdLastPayType(2);
    for (const std::string shop : {"CoinsUI_shop", "CoinsUI_quick_Pause"}) {
        SCOPED_TRACE(shop);
        if (shop == "CoinsUI_shop")
            UIScreenController::PushScreen(shop);
        else
            UIScreenController::PushPopup(shop);
        frames(2);
        ASSERT_TRUE(shown(shop, "ThirdPay/PayMethodTabs"));
        // Writes the three lists as digits in the order WeChat, Alipay, phone bill: "010" means
        // that Alipay's is open and the others are closed. One comparison then catches a wrong
        // list as well as two open at once.
        const auto lists = [&] {
            std::string s;
            for (const char* pays : {"ThirdPay/WechatPays", "ThirdPay/AlipayPays", "ThirdPay/PhoneBillPays"})
                s += shown(shop, pays) ? "1" : "0";
            return s;
        };
        EXPECT_EQ(lists(), "010") << "the last pay type was Alipay";
        // The discount of 0.8 is shown in tenths, as "8".
        const std::string sticker = Strings::Get("SECONDCONFIRMPOPUP1_DISCOUNTT", {"8"});
        EXPECT_EQ(text(shop, "ThirdPay/PayMethodTabs/TabWechat/DiscountLabel"), sticker);
        EXPECT_EQ(text(shop, "ThirdPay/PayMethodTabs/TabAirpay/DiscountLabel"), sticker);
        EXPECT_FALSE(shown(shop, "ThirdPay/PayMethodTabs/TabTelPay")) << "no carrier SIM";
        const auto tap = [&](const char* header) {
            // Goes through the button's own click handler, so the wiring in the layout is tested
            // together with the switch.
            find(shop, std::string("ThirdPay/PayMethodTabs/") + header)->get<ui::Button>()->onClick();
        };
        tap("TabWechat");
        EXPECT_EQ(lists(), "100");
        tap("TabAirpay");
        EXPECT_EQ(lists(), "010");
        // The shop is a screen and is left by pushing another one; the pause variant is a popup
        // and has to be closed.
        if (shop == "CoinsUI_shop")
            UIScreenController::PushScreen("FrontUI");
        else
            UIScreenController::ClosePopup();
        frames(2);
    }
    ThirdPaymentManager::mdata = ThirdPaymentStruct{};
    StoreDataManager::cData.clear();
}

// The VIVO shop during a shop bonus: in the message tab the packs with a bonus keep their places (its
// first pack is named "005" like a sale banner, and is none); a pay tab's bonus rows move into the
// head, one below the other, and the head grows by them. No two rows of a tab stand over each other.
TEST_F(CoinShop, NoTwoRowsOfATabOverlapDuringAShopBonus) {
    const std::string coins5 = "com.tovrik.velmorglidders.coinstier5";
    const std::string plain(InAppData::inAppThirdCoinTier1), bonus(InAppData::inAppThirdKeyTier1);
    const std::string other(InAppData::inAppThirdKeyTier2);
    // Two of the tiers belong to ordinary packs and act on the message tab; the other two belong
    // to direct payment products and act on the pay tabs.
    ShopDiscountManager::SetActivity(
        5, kShopNow + 3600, {{tier(kKeys5), 20}, {tier(coins5), 20}, {tier(bonus), 7}, {tier(other), 3}});
    auto row = [](std::string id, int goods) {
        CoinShopForThirdpay r;
        r.appDataId = std::move(id);
        r.goodsType = goods;
        r.price = 6;
        r.amount = 100;
        return r;
    };
    // The plain row comes first in the data, and the two bonus rows keep their order behind it.
    // The head has to show them in that same order.
    StoreDataManager::cData = std::vector<CoinShopForThirdpay>{row(plain, 2), row(bonus, 1), row(other, 1)};
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_VV);
    UIScreenController::PushScreen("CoinsUI_shop");
    frames(2);
    const char* shop = "CoinsUI_shop";
    struct Box {
        // Holds the parent's name and the row's own, so a reported overlap tells whether a row
        // stands in the head or in the table.
        std::string name;
        float left, bottom, right, top;
    };
    // The frames of the product rows of a table, also those inside another row.
    const auto boxes = [](const eng::Node& table) {
        std::vector<Box> out;
        const auto visit = [&](const auto& self, const eng::Node& n) -> void {
            for (const auto& c : n.children()) {
                // Skips a hidden row with everything in it, since something that is not drawn
                // cannot overlap anything.
                if (!c->isActiveSelf()) continue;
                const ui::Widget* frame = c->get<ui::Widget>();
                if (frame && (c->get<CoinButtonHelper>() || c->get<ThirdCoinButtonHelper>())) {
                    const auto q = frame->worldCorners();
                    out.push_back({n.name() + "/" + c->name(), q[0].x, q[0].y, q[2].x, q[2].y});
                }
                // Continues inside a row too, because the bonus rows are children of the head and
                // must be compared with the rows below it.
                self(self, *c);
            }
        };
        visit(visit, table);
        return out;
    };
    for (const char* tab :
         {"ThirdPay/WechatPays/PayList/DragPanel/Table", "ThirdPay/AlipayPays/PayList1/DragPanel/Table",
          "ThirdPay/PhoneBillPays/MessageList/DragPanel/Table"}) {
        SCOPED_TRACE(tab);
        eng::Node* table = find(shop, tab);
        ASSERT_NE(table, nullptr);
        const std::vector<Box> rows = boxes(*table);
        // With fewer than two rows there would be no pair to compare and the test would pass
        // without checking anything.
        EXPECT_GE(rows.size(), 2u);
        for (std::size_t i = 0; i < rows.size(); ++i)
            for (std::size_t j = i + 1; j < rows.size(); ++j) {
                const Box &a = rows[i], &b = rows[j];
                const float e = 0.01f;
                // Two frames are apart if one lies wholly to a side of the other or above or below
                // it. Touching edges are allowed: a row from -32 to 32 and the next one from -96
                // to -32 share the line at -32 and count as apart.
                const bool apart = a.right <= b.left + e || b.right <= a.left + e || a.top <= b.bottom + e ||
                                   b.top <= a.bottom + e;
                EXPECT_TRUE(apart) << a.name << " and " << b.name << " overlap";
            }
    }
    // The message tab: every pack a row of the list itself, the two with a bonus in their deal look.
    eng::Node* messages = find(shop, "ThirdPay/PhoneBillPays/MessageList/DragPanel/Table");
    ASSERT_NE(messages, nullptr);
    ASSERT_NE(messages->findChild("005"), nullptr);
    // A row named "005" could be mistaken for a sale banner and have the bonus packs moved into
    // it. It must have no packs as children.
    EXPECT_TRUE(packs(messages->findChild("005")).empty()) << "the first pack takes nobody in";
    const std::vector<std::string> listed = packs(messages);
    for (const std::string& id : {kKeys5, coins5}) {
        SCOPED_TRACE(id);
        // Both bonus packs are still direct rows of the list, and neither is there twice.
        EXPECT_EQ(std::count(listed.begin(), listed.end(), id), 1);
        for (const auto& r : messages->children())
            if (auto* b = r->get<CoinButtonHelper>(); b && b->key == id) {
                ASSERT_NE(b->limitedTitle, nullptr);
                EXPECT_TRUE(b->limitedTitle->node().isActiveSelf()) << "the bonus look";
            }
    }
    // The pay tab: the bonus rows inside the head "004", in server order.
    eng::Node* head = find(shop, "ThirdPay/WechatPays/PayList/DragPanel/Table/004");
    ASSERT_NE(head, nullptr);
    // Counting the children also shows that the plain row stayed outside the head.
    ASSERT_EQ(head->childCount(), 2);
    EXPECT_EQ(head->children()[0]->get<ThirdCoinButtonHelper>()->productId, bonus);
    EXPECT_EQ(head->children()[1]->get<ThirdCoinButtonHelper>()->productId, other);
    Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_FREE);
}

TEST_F(CoinShop, TheFirstPurchaseHeadTheTreasureKeyPacksAndTheBonusEnd) {
    // The treasure-key packs need a SIM card and the "goldkey" setting. Both have to be in place
    // before the shop fills its list.
    Globals::hasSIM = true;
    OnlineSettings::SetForTests({{"goldkey", "true"}});
    FirstPurchaseBonusManager::Step();  // the bonus is offered on a fresh profile
    UIScreenController::PushScreen("CoinsUI_shop");
    frames(2);
    const char* shop = "CoinsUI_shop";
    eng::Node* table = find(shop, "StandardList/DragPanel/Table");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->findChild("004"), nullptr) << "the head's name is used by the banner above the list";
    EXPECT_EQ(text(shop, "DynamicContent/FirstPurchaseBanner/Label"),
              Strings::Get("FIRST_PURCHASE_STORE_TAB_TITLE"));
    // The treasure-key packs follow the last key pack.
    std::vector<std::string> order;
    // Writes the rows as a short code: "K" for a pack with keys, "C" for one without, "T" and the
    // product id for a treasure-key pack. Rows of other kinds are left out, so the neighbours in
    // this code are neighbours among the packs.
    for (const auto& row : table->children()) {
        if (auto* b = row->get<CoinButtonHelper>())
            order.push_back(InAppData::inAppData.get(b->key)->amountOfKeys > 0 ? "K" : "C");
        if (auto* t = row->get<TreasureButtonHelper>()) order.push_back("T" + t->product);
    }
    // The expected block is taken from the catalogue, in the catalogue's order, so the test
    // follows it when tiers change.
    std::vector<std::string> treasure;
    for (const std::string& id : InAppData::inAppTierTreasureKeys) treasure.push_back("T" + id);
    const auto first = std::find(order.begin(), order.end(), treasure.front());
    ASSERT_NE(first, order.end()) << "treasure-key packs with a SIM card and the switch";
    // The entry just before the block must be a key pack, and the one just after it, checked
    // below, a coin pack. The whole sequence is then key packs, treasure keys, coins.
    EXPECT_EQ(first[-1], "K");
    EXPECT_EQ(std::vector<std::string>(first, first + static_cast<long>(treasure.size())), treasure);
    EXPECT_EQ(first[static_cast<long>(treasure.size())], "C");

    // The first coin purchase grants the bonus: the list is drawn again with its title row.
    PlayerInfo::Instance().Purchases().hasPurchaseCoin(true);
    // Setting the flag alone does not grant the bonus; this step reads the profile and does it.
    // The frame that follows lets the open shop draw its list again.
    FirstPurchaseBonusManager::Step();
    frames(1);
    table = find(shop, "StandardList/DragPanel/Table");
    ASSERT_NE(table->findChild("004"), nullptr);
    EXPECT_EQ(table->findChild("004/Label")->get<ui::Label>()->text, Strings::Get("COIN_SCREEN_STORE"));
    EXPECT_EQ(find(shop, "DynamicContent/FirstPurchaseBanner"), nullptr);
}

// The shop's list is fitted to the screen's height by its resizer. While the first-purchase bonus is
// offered the helper gives it the bonus heights (the banner stands over the list's top); the grant puts
// the laid-out heights back and fits the list again.
TEST_F(CoinShop, TheListIsFittedWithTheBonusHeightsUntilTheBonusIsGranted) {
    // the menu scene's root, which the resizer fits the list to
    controller->root = &controller->node().add<ui::Root>();
    FirstPurchaseBonusManager::Step();  // the bonus is offered on a fresh profile
    UIScreenController::PushScreen("CoinsUI_shop");
    frames(2);
    const char* shop = "CoinsUI_shop";
    eng::Node* list = find(shop, "StandardList");
    ASSERT_NE(list, nullptr);
    auto* resizer = list->get<ScrollViewHeightResizer>();
    ASSERT_NE(resizer, nullptr);
    auto* helper = UIScreenController::GetScreenFromCache(shop)->node().get<FirstPurchaseBonusStoreHelper>();
    ASSERT_NE(helper, nullptr);
    EXPECT_EQ(helper->_scrollViewHeightResizer, resizer);
    // The resizer works in whole units, so the root's height is cut to an integer here in the same
    // way.
    const int M = static_cast<int>(UIScreenController::Instance()->root->activeHeight());
    const ui::Panel* panel = find(shop, "StandardList/DragPanel")->get<ui::Panel>();
    // Asks the resizer's own calculation for the expected result. The top height is read at each
    // call, so the same helper fits both phases: it picks up the bonus height first and the
    // laid-out one after the grant.
    const auto fit = [&](float staticHeight) {
        return ScrollViewHeightResizer::Compute(M, staticHeight, resizer->CenterOffset(),
                                                resizer->topStaticObjectsHeight(), 0, false, 720);
    };
    EXPECT_EQ(resizer->staticObjectsHeight(), helper->FIRST_PURCHASE_BONUS_STATIC_OBJECTS_HEIGHT);
    EXPECT_EQ(resizer->topStaticObjectsHeight(), helper->FIRST_PURCHASE_BONUS_TOP_STATIC_OBJECTS_HEIGHT);
    EXPECT_FLOAT_EQ(panel->clipRegion.w, fit(helper->FIRST_PURCHASE_BONUS_STATIC_OBJECTS_HEIGHT).clipHeight);

    PlayerInfo::Instance().Purchases().hasPurchaseCoin(true);
    FirstPurchaseBonusManager::Step();  // granted
    frames(1);
    // The helper keeps the heights it found before it put in the bonus ones, and these are what
    // must come back.
    EXPECT_EQ(resizer->staticObjectsHeight(), helper->staticObjectsHeightStartValue());
    EXPECT_EQ(resizer->topStaticObjectsHeight(), helper->topStaticObjectsHeightStartValue());
    EXPECT_FLOAT_EQ(panel->clipRegion.w, fit(helper->staticObjectsHeightStartValue()).clipHeight);
    // The centre is compared through a fit with a static height of 0, although the resizer holds
    // another value. The check therefore also says that the centre depends on the top height and
    // not on this one.
    EXPECT_FLOAT_EQ(panel->clipRegion.y, fit(0).clipCenterY);
    // The fixed number holds for the design height alone; at other heights the computed values
    // above are what counts.
    if (M == 720) {
        EXPECT_FLOAT_EQ(panel->clipRegion.w, 440) << "the laid-out list";
    }
}

// A treasure-key pack whose tier is on sale joins the sale banner in the sale look; once its sale is
// used by a delivered purchase it shows the plain look again where it stands.
TEST_F(CoinShop, ATreasureKeyPackOnSaleJoinsTheBannerAndTurnsPlainAfterItsPurchase) {
    Globals::hasSIM = true;
    OnlineSettings::SetForTests({{"goldkey", "true"}});
    ownBonusCharacter();
    const std::string six(InAppData::inAppTier81);
    // One treasure tier is on sale, so one row of this kind is expected in the banner, and the
    // others stay in the list.
    ShopDiscountManager::SetActivity(5, kShopNow + 3600, {{tier(six), 2}});
    UIScreenController::PushScreen("CoinsUI_shop");
    frames(2);
    eng::Node* table = find("CoinsUI_shop", "StandardList/DragPanel/Table");
    ASSERT_NE(table, nullptr);
    eng::Node* banner = table->findChild("005");
    ASSERT_NE(banner, nullptr);
    TreasureButtonHelper* sale = nullptr;
    for (const auto& row : banner->children())
        if (auto* t = row->get<TreasureButtonHelper>(); t && t->product == six) sale = t;
    ASSERT_NE(sale, nullptr) << "the pack on sale moved into the banner";
    EXPECT_TRUE(sale->Discount->isActiveSelf());
    EXPECT_EQ(sale->titleLabel->text, Strings::Get(std::string_view("COIN_SHOP_SPECIAL_DEAL")));
    // The banner has the row already; this makes sure that it was moved and not copied.
    for (const auto& row : table->children()) {
        if (auto* t = row->get<TreasureButtonHelper>()) {
            EXPECT_NE(t->product, six) << "listed once";
        }
    }

    // Recorded before the delivery is announced. The row draws itself again on the announcement
    // and has to find its sale used by then.
    PlayerInfo::Instance().Purchases().updateRechargeData(six);
    PurchaseOrder order;
    order.productId = six;
    InAppManager::OnPurchaseDelivered(order);
    table = find("CoinsUI_shop", "StandardList/DragPanel/Table");
    ASSERT_NE(table, nullptr);
    int found = 0;
    // The test does not fix where the row ends up, so it looks in the list and in the banner.
    // Either may hold it, but the count at the end allows one row in all.
    for (eng::Node* list : {table, table->findChild("005")}) {
        if (!list) continue;
        for (const auto& row : list->children())
            if (auto* t = row->get<TreasureButtonHelper>(); t && t->product == six) {
                ++found;
                EXPECT_FALSE(t->Discount->isActiveSelf());
                EXPECT_EQ(t->titleLabel->text,
                          Strings::Get(std::string_view(InAppData::inAppData.get(six)->title), {"6"}));
            }
    }
    EXPECT_EQ(found, 1);
}

// Each coin shop carries the model stage its first-purchase banner stands the bonus character on; the
// character goes with the banner once the bonus is granted.
TEST_F(CoinShop, TheBonusBannersCharacterStandsOnEachCoinShopsStage) {
    FirstPurchaseBonusManager::Step();  // the bonus is offered on a fresh profile
    // The shops, the shortfall popup's pack and plain-confirmation views, and the keys' shortfall popup.
    struct Host {
        // The record's type picks the view for the popup that appears twice in the list: a coin
        // shortfall opens its pack, a treasure-key shortfall its plain confirmation. Hosts that do
        // not read the record are given the default value.
        const char* screen;
        const char* banner;
        SecondConfirmType record;
    };
    const char* popup = "NotEnoughCurrencyPopup";
    for (const Host& h : {Host{CoinScreen::COINS_SCREEN, "DynamicContent/FirstPurchaseBanner", {}},
                          Host{CoinScreen::COINS_POPUP, "DynamicContent/FirstPurchaseBanner", {}},
                          Host{CoinScreen::COINS_POPUP_PAUSE, "DynamicContent/FirstPurchaseBanner", {}},
                          Host{popup, "Pack/Content/DynamicContent/FirstPurchaseBanner", SecondConfirmType::coins},
                          Host{popup, "Confirm/CenterContent/FirstPurchaseBanner", SecondConfirmType::treasurekeys},
                          Host{"NotEnoughKeysPopup", "Center/FirstPurchaseBanner(Clone)", {}}}) {
        const std::string shop = h.screen;
        SCOPED_TRACE(std::string(h.banner) + " of " + shop);
        SecondConfirmManager& record = SecondConfirmManager::instance();
        record.clearProfile();
        record.confirmType = h.record;
        // The three amounts are set together, so the same lines serve each type of shortfall in
        // the list.
        record.cost = record.notEnoughCoins = record.notEnoughTreasureKeys = 300;
        record.appid = "com.tovrik.velmorglidders.coinstier3";
        if (shop == CoinScreen::COINS_SCREEN)
            UIScreenController::PushScreen(shop);
        else
            UIScreenController::QueuePopup(shop);
        frames(3);
        UIScreen* screen = UIScreenController::GetScreenFromCache(shop);
        ASSERT_NE(screen, nullptr);
        UIModelStage* stage = screen->node().get<UIModelStage>();
        ASSERT_NE(stage, nullptr) << "the host's model stage";
        eng::Node* banner = find(shop, h.banner);
        ASSERT_NE(banner, nullptr);
        auto* helper = banner->get<FirstPurchaseBonusCharacterHelper>();
        ASSERT_NE(helper, nullptr);
        const auto& setup = helper->_firstPurchaseBonusRenderTextureSetup;
        EXPECT_TRUE(setup.onStage());
        // One model and no more: a banner that made its character again without releasing the
        // former one would count two.
        EXPECT_EQ(stage->modelCount(), 1) << "the bonus character";
        // It stands over its place where the host laid the banner out.
        ASSERT_NE(setup._objectInstance.get(), nullptr);
        // Converts the place of the banner's texture into the model view's own coordinates. The
        // figure must stand there plus the set-up's offset, within half a unit, which ties the
        // model to the banner although the two live under different parents.
        const eng::Vec3 place = stage->modelView->node().xform().inverseTransformPoint(
            setup._texture->node().xform().position());
        const eng::Vec3 at = setup._objectInstance->xform().localPosition();
        EXPECT_NEAR(at.x, place.x + setup._position.x, 0.5f);
        EXPECT_NEAR(at.y, place.y + setup._position.y, 0.5f);
        // Popups are closed at once, to see that their character is released. The shop screen
        // stays open below them and is used for the grant at the end.
        if (shop != CoinScreen::COINS_SCREEN) {
            UIScreenController::ClosePopup();
            frames(2);
            EXPECT_FALSE(helper->_firstPurchaseBonusRenderTextureSetup.onStage()) << "released on disable";
            EXPECT_EQ(stage->modelCount(), 0);
        }
    }
    PlayerInfo::Instance().Purchases().hasPurchaseCoin(true);
    FirstPurchaseBonusManager::Step();  // granted: the banners go
    // The popups are closed by now, so the shop is the host in front that has to take its banner
    // down.
    frames(1);
    UIScreen* screen = UIScreenController::GetScreenFromCache(CoinScreen::COINS_SCREEN);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(find(CoinScreen::COINS_SCREEN, "DynamicContent/FirstPurchaseBanner"), nullptr);
    EXPECT_EQ(screen->node().get<UIModelStage>()->modelCount(), 0);
}

// The quick shop makes room above its list for the bonus banner at every fill while the bonus is
// offered (one spacer however often it shows), and gives it back once the bonus was granted.
TEST_F(CoinShop, TheQuickShopLeavesRoomForTheBonusBannerUntilTheBonusIsGranted) {
    const char* quick = CoinScreen::COINS_POPUP;
    FirstPurchaseBonusManager::Step();  // the bonus is offered on a fresh profile
    // The spacer is added at a fill, and the popup is cached between visits. The second round
    // would find two spacers if the helper did not notice the one already there.
    for (int visit = 0; visit < 2; ++visit) {
        SCOPED_TRACE(visit);
        UIScreenController::QueuePopup(quick);
        frames(2);
        ASSERT_EQ(UIScreenController::GetCurrentPopupName(), quick);
        eng::Node* content = find(quick, "DynamicContent");
        ASSERT_NE(content, nullptr);
        ASSERT_GE(content->childCount(), 2);
        // It has to be the first child, since the content is laid out in order and the room
        // belongs above the list.
        EXPECT_EQ(content->children()[0]->name(), FirstPurchaseBonusQuickShopHelper::SPACER_NAME);
        EXPECT_NE(content->findChild("FirstPurchaseBanner"), nullptr);
        int spacers = 0;
        for (const auto& c : content->children())
            if (c->name() == FirstPurchaseBonusQuickShopHelper::SPACER_NAME) ++spacers;
        EXPECT_EQ(spacers, 1);
        const auto* gap = content->children()[0]->get<ui::Widget>();
        ASSERT_NE(gap, nullptr);
        EXPECT_EQ(gap->width, FirstPurchaseBonusQuickShopHelper::POPUP_WIDTH);
        EXPECT_EQ(gap->height, 84) << "the layout's height cut to whole units";
        const auto* list = find(quick, "ListBg")->get<ui::Widget>();
        EXPECT_EQ(list->width, 600);
        // The list gives up exactly the spacer's height: 440 - 84 = 356. After the grant the full
        // 440 must be back.
        EXPECT_EQ(list->height, 356);
        // The second showing is left open, because the grant below has to reach a quick shop that
        // is on the screen.
        if (visit == 0) {
            UIScreenController::ClosePopup();
            frames(2);
        }
    }
    // The first coin purchase grants the bonus: the room goes and the list has its first size again.
    PlayerInfo::Instance().Purchases().hasPurchaseCoin(true);
    // This step turns the recorded purchase into the grant; the frame after it lets the open popup
    // react.
    FirstPurchaseBonusManager::Step();
    frames(1);
    eng::Node* content = find(quick, "DynamicContent");
    EXPECT_EQ(content->findChild(FirstPurchaseBonusQuickShopHelper::SPACER_NAME), nullptr);
    const auto* list = find(quick, "ListBg")->get<ui::Widget>();
    EXPECT_EQ(list->height, 440);
    // Without the bonus a new fill leaves the list alone.
    UIScreenController::ClosePopup();
    frames(2);
    // A fill after the grant must not make room again, so the same two checks are repeated on a
    // new showing.
    UIScreenController::QueuePopup(quick);
    frames(2);
    EXPECT_EQ(find(quick, "DynamicContent")->findChild(FirstPurchaseBonusQuickShopHelper::SPACER_NAME),
              nullptr);
    EXPECT_EQ(find(quick, "ListBg")->get<ui::Widget>()->height, 440);
}

// No payment configuration is set here, so the popup does not show the payment methods. An item
// goes to the plain confirmation, while a coin shortfall in the same popup goes back to selling
// its pack.
TEST_F(CoinShop, AnItemWaitsInThePlainConfirmationBesideItsCharacter) {
    previewFactory();
    const char* name = "NotEnoughCurrencyPopup";
    SecondConfirmManager& record = SecondConfirmManager::instance();
    record.confirmType = SecondConfirmType::package;
    // Fills the record in one call with the text, price and product of the item. The description
    // checked below is put together from the name and the 20.
    record.setProfile("", "Double coins", 20, std::string(InAppData::inAppDoubleCoins_20), "1");
    UIScreenController::QueuePopup(name);
    frames(2);
    EXPECT_TRUE(shown(name, "Confirm"));
    EXPECT_FALSE(shown(name, "Pack"));
    EXPECT_FALSE(shown(name, "Methods"));
    EXPECT_FALSE(shown(name, "CloseButton")) << "the confirmation brings its own cancel";
    EXPECT_EQ(text(name, "Confirm/Item/PackageDesc"),
              Strings::Get("SECONDCONFIRM_DESC", {"Double coins", "20"}));
    auto* confirm = find(name, "Confirm")->get<SecondConfirmPopup>();
    ASSERT_NE(confirm, nullptr);
    // The showcase character stands on the popup's stage, over the top decoration's place.
    UIModelStage* stage = UIScreenController::GetScreenFromCache(name)->node().get<UIModelStage>();
    ASSERT_NE(stage, nullptr);
    // Read through a reference that turns null when the figure is destroyed, which is what the
    // check after the close relies on.
    eng::Node* figure = confirm->_limitedCharacter.get();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->parent(), stage->stage);
    EXPECT_TRUE(figure->isActiveSelf()) << "placed at the end of its first frame";
    const eng::Vec3 s = figure->xform().localScale();
    // The size is the product of the popup's own scale, its unit for figures and the stage's model
    // unit, so a stage with another unit still passes.
    EXPECT_FLOAT_EQ(s.x, SecondConfirmPopup::LIMITED_CHAR_SCALE.x * SecondConfirmPopup::FIGURE_UNIT * stage->modelUnit);
    EXPECT_EQ(stage->modelCount(), 2) << "the character and the bonus banner's";
    EXPECT_TRUE(shown(name, "Confirm/CenterContent/FirstPurchaseBanner"))
        << "the bonus runs on a fresh profile";
    EXPECT_EQ(find(name, "Confirm/BgFill")->get<ui::Sprite>()->height, 241);
    UIScreenController::ClosePopup();
    frames(2);
    EXPECT_EQ(confirm->_limitedCharacter.get(), nullptr) << "the character goes with the popup";
    EXPECT_EQ(stage->modelCount(), 0);

    // A coin shortfall without the new confirmation sells its pack again.
    record.clearProfile();
    record.confirmType = SecondConfirmType::coins;
    record.cost = record.notEnoughCoins = 300;
    record.appid = "com.tovrik.velmorglidders.coinstier3";
    UIScreenController::QueuePopup(name);
    frames(2);
    EXPECT_FALSE(shown(name, "Confirm"));
    EXPECT_TRUE(shown(name, "Pack"));
    EXPECT_TRUE(shown(name, "CloseButton"));
}

// The hoverboard offer is not lost when its button leads to the quick shop. It steps aside and has
// to be the current popup again once the shop is closed.
TEST_F(CoinShop, MoreCoinsPutsTheQuickShopInPlaceOfThePopupWithTheOfferBehind) {
    UIScreenController::QueuePopup("HoverboardPopup");
    frames(2);
    ASSERT_EQ(UIScreenController::GetCurrentPopupName(), "HoverboardPopup");
    eng::Node* more = find("HoverboardPopup", "MoreCoins");
    ASSERT_NE(more, nullptr);
    more->get<ForceCoinScreenButton>()->OnClick();
    frames(2);
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "CoinsUI_quick");
    UIScreenController::ClosePopup();
    frames(2);
    EXPECT_EQ(UIScreenController::GetCurrentPopupName(), "HoverboardPopup");
}

// Three keys are missing, but the view must offer 50 keys for 30: the price belongs to the pack
// meant for this box and is not worked out from the shortfall.
TEST_F(CoinShop, TheSuperMysteryBoxKeysArePricedByTheirOwnPack) {
    ThirdPaymentStruct choice;
    choice.confirmType = 2;
    ThirdPaymentManager::mdata = choice;
    SecondConfirmManager& record = SecondConfirmManager::instance();
    record.confirmType = SecondConfirmType::keys;
    record.notEnoughKeys = 3;
    // The record names the box by its translated title, so the current language's text has to be
    // used here as well.
    record.dataName = Strings::Get("UPGRADES_SUPER_MYSTERY_BOX");
    UIScreenController::QueuePopup("NotEnoughCurrencyPopup");
    frames(2);
    EXPECT_EQ(text("NotEnoughCurrencyPopup", "Methods/Description/Amount"), Strings::Get("KEY", {"50"}));
    EXPECT_EQ(text("NotEnoughCurrencyPopup", "Methods/Description/Price"),
              Strings::Get("NOTENOUGHKEYSDESC", {"30", "50"}));
}

namespace {
// A platform activity of one prize: coins (0), keys (1) and score boosters (4).
nlohmann::json PlatformBag(int coins) {
    // The keys come before the coins in this list on purpose. The row has to sort the prizes into
    // their slots and not show them in the order received.
    return nlohmann::json::parse(R"({"id": 9, "event_name": "QQ bag", "prize_list": [{"game_prop_list": [
        {"pp_identity": 1, "pp_num": 3}, {"pp_identity": 0, "pp_num": )" +
                                 std::to_string(coins) + R"(}, {"pp_identity": 4, "pp_num": 2}]}]})");
}

// Switches to the QQ channel with a SIM card for one test. The clean-up sits in the destructor, so
// it also runs when a failed assertion leaves the test early.
struct PlatformChannel {
    // Read as the member is initialised, which happens before the constructor's body changes the
    // channel.
    Corvala::Channel before = Corvala::CurrentChannel();
    PlatformChannel() {
        Corvala::SetChannelForTests(Corvala::Channel::CHANNEL_QQ);
        Globals::hasSIM = true;
    }
    // Loading an empty object clears the activities from both managers, so no platform rows show
    // up in later tests. The SIM pin is taken off by the fixture.
    ~PlatformChannel() {
        Corvala::SetChannelForTests(before);
        ViravevGiftManager::Instance().LoadData(nlohmann::json::object());
        ViravevRaffleManager::Instance().LoadData(nlohmann::json::object());
    }
};
}  // namespace

// Checks the order of the platform rows, then takes the gift through its steps: the click, the
// platform's award and the successful report. The repeats after that must not pay again, although
// they look like valid answers.
TEST_F(CoinShop, PlatformRowsComeFirstOnTheirChannelAndACollectionPaysOnce) {
    ownBonusCharacter();
    PlatformChannel qq;
    ViravevGiftManager::Instance().LoadData(PlatformBag(500));
    ViravevRaffleManager::Instance().LoadData(PlatformBag(100));
    UIScreenController::PushScreen("CoinsUI_shop");
    frames(2);
    eng::Node* table = find("CoinsUI_shop", "StandardList/DragPanel/Table");
    ASSERT_NE(table, nullptr);
    eng::Node* gift = table->findChild("000");
    ASSERT_NE(gift, nullptr);
    ASSERT_NE(gift->get<UIViravevGiftButton>(), nullptr);
    ASSERT_NE(table->findChild("001"), nullptr);
    EXPECT_NE(table->findChild("001")->get<UIViravevRaffleButton>(), nullptr);
    EXPECT_NE(table->findChild("004"), nullptr) << "the head keeps its name after the platform rows";
    // Slots 0, 1 and 4 show, summed in slot order: no plus sign before the first.
    EXPECT_TRUE(gift->findChild("Slot0")->isActiveSelf());
    EXPECT_FALSE(gift->findChild("Slot0/Plus")->isActiveSelf());
    // Slot 1 has something before it and gets the plus sign, while slot 0 has none.
    EXPECT_TRUE(gift->findChild("Slot1/Plus")->isActiveSelf());
    EXPECT_FALSE(gift->findChild("Slot2")->isActiveSelf());
    EXPECT_EQ(gift->findChild("Slot4/Amount")->get<ui::Label>()->text, "2");
    EXPECT_EQ(gift->findChild("Name")->get<ui::Label>()->text, "QQ bag");

    PlayerInfo& p = PlayerInfo::Instance();
    // Taken before the click, so the checks measure what the gift added and do not depend on the
    // profile's starting balance.
    const int coins = p.amountOfCoins(), keys = p.amountOfKeys();
    gift->get<UIViravevGiftButton>()->OnClick();
    // The award alone is not the end of it: the payment waits for the report that follows. The
    // refused report in the next test shows the other outcome.
    Corvala::giveOutViravevAwardsEvent.invoke(R"({"prizes": [{"pz_identity": "bag-1"}]})");
    CorvalaSDKController::OnReportUserGameDataSucceededEvent.invoke("ok");
    // A repeated answer of the platform pays nothing more.
    CorvalaSDKController::OnReportUserGameDataSucceededEvent.invoke("ok");
    Corvala::giveOutViravevAwardsEvent.invoke(R"({"prizes": [{"pz_identity": "bag-1"}]})");
    // The award arrives again with the same prize id and without a new click, followed by a good
    // report. The totals must stay at one bag: 500 coins and 3 keys.
    CorvalaSDKController::OnReportUserGameDataSucceededEvent.invoke("ok");
    EXPECT_EQ(p.amountOfCoins(), coins + 500);
    EXPECT_EQ(p.amountOfKeys(), keys + 3);
    EXPECT_TRUE(p.Collect().HasCollectedViravevGiftToday());
    EXPECT_FALSE(gift->isActiveSelf()) << "the collected row leaves the list";
    // The next fill of the day lists the raffle alone; the head is still 004.
    UIScreenController::PushScreen("FrontUI");
    frames(2);
    UIScreenController::PushScreen("CoinsUI_shop");
    frames(2);
    table = find("CoinsUI_shop", "StandardList/DragPanel/Table");
    ASSERT_NE(table->findChild("000"), nullptr);
    EXPECT_NE(table->findChild("000")->get<UIViravevRaffleButton>(), nullptr);
    EXPECT_EQ(table->findChild("001"), nullptr);
    EXPECT_NE(table->findChild("004"), nullptr);
}

// Covers answers that must not pay: awards without a usable prize, each followed by a good report,
// and a real prize whose report is refused.
TEST_F(CoinShop, APlatformAwardWithoutPrizeOrARefusedReportPaysNothing) {
    PlatformChannel qq;
    ViravevGiftManager::Instance().LoadData(PlatformBag(500));
    UIScreenController::PushScreen("CoinsUI_shop");
    frames(2);
    auto* gift = find("CoinsUI_shop", "StandardList/DragPanel/Table/000")->get<UIViravevGiftButton>();
    ASSERT_NE(gift, nullptr);
    const int coins = PlayerInfo::Instance().amountOfCoins();
    // An object without a prize list, a text that is no JSON, and an empty prize list. None of
    // them may pay or throw.
    for (const char* award : {"{}", "not json", R"({"prizes": []})"}) {
        gift->OnClick();
        Corvala::giveOutViravevAwardsEvent.invoke(award);
        CorvalaSDKController::OnReportUserGameDataSucceededEvent.invoke("ok");
    }
    gift->OnClick();
    // This award does have a prize, with its id as a number instead of a text, so the refusal that
    // follows is what stops the payment.
    Corvala::giveOutViravevAwardsEvent.invoke(R"({"prizes": [{"pz_identity": 7}]})");
    CorvalaSDKController::OnReportUserGameDataFailedEvent.invoke("no");
    // A late success after the refusal must find nothing waiting to be paid.
    CorvalaSDKController::OnReportUserGameDataSucceededEvent.invoke("ok");
    EXPECT_EQ(PlayerInfo::Instance().amountOfCoins(), coins);
    // The gift is not marked as collected, so the player can still get it today.
    EXPECT_FALSE(PlayerInfo::Instance().Collect().HasCollectedViravevGiftToday());
}

TEST_F(CoinShop, TheGiftBundleRowSellsTheFirstUnboughtBundleAndLeavesAfterTheThird) {
    ownBonusCharacter();
    PlayerInfoOffers& offers = PlayerInfo::Instance().Offers();
    // With the first bundle bought, the row has to move on to the second; the count is by what the
    // profile owns, not by what was shown last.
    offers.SetBuyedBundle(std::string(InAppData::inAppBundleTier1), true);
    EXPECT_EQ(BundlePurchaseButton::GetBundleToSell(), InAppData::BundleTier::BundleTier2);
    UIScreenController::PushScreen("CoinsUI_shop");
    frames(2);
    eng::Node* table = find("CoinsUI_shop", "StandardList/DragPanel/Table");
    BundlePurchaseButton* bundle = nullptr;
    for (const auto& row : table->children())
        if (auto* b = row->get<BundlePurchaseButton>()) bundle = b;
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->node().name(), "005") << "after the head, without a sale banner";
    // Tier 2: coins, boards, keys and head starts in a line; no score boosters.
    std::vector<float> xs;
    for (BundleContentSlot* s :
         {bundle->coinsSlot, bundle->rovuriredizSlot, bundle->keysSlot, bundle->headstartSlot})
        xs.push_back(s->node().isActiveSelf() ? s->node().xform().localPosition().x : -1);
    // The shown slots stand 30 apart from 0 on, with no gap for the missing score boosters.
    EXPECT_EQ(xs, (std::vector<float>{0, 30, 60, 90}));
    EXPECT_FALSE(bundle->scoreboosterSlot->node().isActiveSelf());
    EXPECT_EQ(bundle->keysSlot->amountField->text, "18");
    EXPECT_TRUE(bundle->bundle2Icon->node().isActiveSelf());
    EXPECT_FALSE(bundle->bundle1Icon->node().isActiveSelf());
    EXPECT_EQ(bundle->nowPriceLabel->text, Strings::Get("INAPP_DATA_BUNDLE_TIER_CURRENT_PRICE", {"18"}));
    EXPECT_EQ(bundle->oldPriceLabel->text, Strings::Get("INAPP_DATA_BUNDLE_TIER_ORIGIN_PRICE", {"0"}))
        << "the catalogue's former price, 0";
    // A channel that confirms packages first gets the bundle's shown description on the confirmation.
    ThirdPaymentStruct confirms;
    confirms.confirmType = 2;
    confirms.saleProducts = 1;
    confirms.openAll = 1;
    ThirdPaymentManager::mdata = confirms;
    // With the configuration above, this opens the confirmation instead of buying, so the record
    // is filled and the bundle stays unbought.
    bundle->Buy();
    EXPECT_EQ(SecondConfirmManager::instance().PopupDesc, Strings::Get("INAPP_DATA_BUNDLE_TIER_TWO"));
    ThirdPaymentManager::mdata = ThirdPaymentStruct{};
    UIScreenController::ClosePopup();
    frames(2);
    // With every bundle bought the next fill has no such row.
    offers.SetBuyedBundle(std::string(InAppData::inAppBundleTier2), true);
    offers.SetBuyedBundle(std::string(InAppData::inAppBundleTier3), true);
    // A row that is already on the screen has nothing left to sell now. It switches to its
    // inactive look and stays in place until the next fill.
    bundle->UpdateButton();
    EXPECT_FALSE(bundle->activeButtonContents->isActiveSelf());
    EXPECT_TRUE(bundle->inactiveButtonContents->isActiveSelf());
    UIScreenController::GetScreenFromCache("CoinsUI_shop")
        ->node()
        .get<CoinScreen>()
        ->RefreshCurrencyEarners();
    // The refill lays the rows anew, so the table is read again and the old row pointer is not
    // used from here on.
    table = find("CoinsUI_shop", "StandardList/DragPanel/Table");
    for (const auto& row : table->children()) EXPECT_EQ(row->get<BundlePurchaseButton>(), nullptr);
}

// The bundle row of the coin shop, bought with a popup over the shop: its order's delivery closes the
// popup, the shop shows again and lays its rows afresh, the bought row among them; nothing is read from
// that row once it is gone.
TEST_F(CoinShop, ABundleWhoseDeliveryRebuildsTheShopTouchesNothingOfItsGoneRow) {
    ownBonusCharacter();
    // The phone's store takes the payment and answers later: the order waits.
    testkit::ScopedAndroidPlatform android;
    // The simulated store accepts the call and says nothing more. The order therefore stays open
    // until the test delivers it by hand.
    testkit::AttachSimulatedActivity().returns("PurchaseProduct", native::Null{});
    UIScreenController::PushScreen("CoinsUI_shop");
    frames(2);
    eng::Node* table = find("CoinsUI_shop", "StandardList/DragPanel/Table");
    BundlePurchaseButton* bundle = nullptr;
    for (const auto& row : table->children())
        if (auto* b = row->get<BundlePurchaseButton>()) bundle = b;
    ASSERT_NE(bundle, nullptr);
    bundle->Buy();
    // The row has to be waiting for an order, or the delivery below would have nothing to match.
    ASSERT_FALSE(bundle->WaitingOrder().empty());
    UIScreenController::PushPopup("CoinsUI_quick");
    frames(2);
    // The shop lays its rows afresh as it shows again under the closed popup (the bought row goes).
    auto relay = UIScreenController::OnPopupClosed().subscribeScoped([&](const std::string&) {
        // Runs while the delivery is still being handled, as the popup closes. The shop then
        // throws away the very row whose order is being delivered, which is the situation this
        // test is about.
        UIScreenController::GetScreenFromCache("CoinsUI_shop")
            ->node()
            .get<CoinScreen>()
            ->RefreshCurrencyEarners();
    });
    PurchaseOrder delivered;
    // The id is what links the delivery to the waiting row.
    delivered.id = bundle->WaitingOrder();
    // A reference that becomes null when the row is destroyed. The plain pointer would still hold
    // the old address and could not tell.
    eng::Ref<BundlePurchaseButton> row(*bundle);
    InAppManager::OnPurchaseDelivered.invoke(delivered);
    // Ends the subscription before more frames run, so a later close of a popup does not refill
    // the shop again.
    relay.reset();
    frames(2);
    EXPECT_EQ(row.get(), nullptr) << "the shop laid its rows afresh";
    EXPECT_NE(UIScreenController::GetCurrentPopupName(), "CoinsUI_quick");
}

// With the confirm step on, the bundle row's tap fills the confirm record with the product's own text.
TEST_F(CoinShop, TheGiftBundleRowsConfirmStepShowsTheProductsText) {
    ownBonusCharacter();
    ThirdPaymentStruct choice;
    choice.confirmType = 2;
    choice.saleProducts = 1;
    // Needed besides the other two values for the confirm step to cover the bundle row.
    choice.openAll = 1;
    ThirdPaymentManager::mdata = choice;
    UIScreenController::PushScreen("CoinsUI_shop");
    frames(2);
    eng::Node* table = find("CoinsUI_shop", "StandardList/DragPanel/Table");
    BundlePurchaseButton* bundle = nullptr;
    for (const auto& row : table->children())
        if (auto* b = row->get<BundlePurchaseButton>()) bundle = b;
    ASSERT_NE(bundle, nullptr);
    const std::string id(InAppData::inAppBundleTier1);
    ASSERT_EQ(BundlePurchaseButton::GetBundleToSell(), InAppData::BundleTier::BundleTier1);
    // The expected text comes from the same product table that the row should use, so the test
    // does not depend on the language.
    const PurcharseProfile* texts = InAppData::inPurchaseData.get(id);
    ASSERT_NE(texts, nullptr);
    // Stands before the purchase, to catch an error logged while the product's text is looked up.
    testkit::LogCapture log;
    bundle->Buy();
    EXPECT_EQ(log.count(eng::LogLevel::Error), 0);
    EXPECT_EQ(SecondConfirmManager::instance().appid, id);
    EXPECT_EQ(SecondConfirmManager::instance().PopupDesc, texts->desc);
    // Two empty texts would also be equal, so this makes the comparison above worth something.
    EXPECT_FALSE(texts->desc.empty());
}

TEST_F(CoinShop, TheFirstReviveOfferStandsInPlaceOfAmountAndPrice) {
    ThirdPaymentStruct choice;
    choice.confirmType = 2;
    ThirdPaymentManager::mdata = choice;
    Corvala::isSupportSms = true;
    // The first revive is shown before the ordinary one in the same cached popup, so the second
    // round also checks that the offer is put away and the description comes back.
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first);
        // Set before the popup is queued, because the view chooses between the offer and the price
        // as it shows.
        Game::shouldShowFirstRevive = first;
        SecondConfirmManager& record = SecondConfirmManager::instance();
        record.clearProfile();
        record.confirmType = SecondConfirmType::revive;
        record.notEnoughKeys = 4;
        UIScreenController::QueuePopup("NotEnoughCurrencyPopup");
        frames(2);
        auto* methods = find("NotEnoughCurrencyPopup", "Methods")->get<PaymentMethods>();
        ASSERT_NE(methods, nullptr);
        EXPECT_EQ(shown("NotEnoughCurrencyPopup", "Methods/Revive"), first);
        EXPECT_EQ(shown("NotEnoughCurrencyPopup", "Methods/Description"), !first);
        if (first) {
            EXPECT_EQ(methods->cost, 0);
            EXPECT_EQ(text("NotEnoughCurrencyPopup", "Methods/Revive/FirstRevive"),
                      Strings::Get("NOTENOUGHKEYS_FIRSTREVIVE_DESC1"));
            EXPECT_EQ(text("NotEnoughCurrencyPopup", "Methods/Buttons/Message/Label"),
                      Strings::Get("SECONDCONFIRMPOPUP1_PAYTYPE"))
                << "no price on the buttons";
        } else {
            // The same four missing keys cost something once the free offer is over.
            EXPECT_GT(methods->cost, 0);
        }
        UIScreenController::ClosePopup();
        frames(2);
    }
    // A static flag that the fixture does not reset.
    Game::shouldShowFirstRevive = false;
}

// The payment methods' showcase character, for a set-up that asks for it: made by the factory's
// second-confirm build, it stands on the popup's stage over its place once the frame has ended, and
// hides with the view; a new showing starts with no failure pending.
TEST_F(CoinShop, ThePaymentMethodsCharacterStandsOnThePopupsStageOverItsPlace) {
    previewFactory();
    ThirdPaymentStruct choice;
    choice.confirmType = 2;
    ThirdPaymentManager::mdata = choice;
    SecondConfirmManager& record = SecondConfirmManager::instance();
    record.confirmType = SecondConfirmType::package;
    record.PopupDesc = "A pack";
    record.PopupPrice = 30;
    const char* name = "NotEnoughCurrencyPopup";
    UIScreenController::QueuePopup(name);
    frames(2);
    auto* methods = find(name, "Methods")->get<PaymentMethods>();
    ASSERT_NE(methods, nullptr);
    ASSERT_TRUE(shown(name, "Methods"));
    UIModelStage* stage = UIScreenController::GetScreenFromCache(name)->node().get<UIModelStage>();
    ASSERT_NE(stage, nullptr);
    // Called by hand, since this popup's normal showing does not ask for the character.
    methods->SetupCharacter();
    eng::Node* figure = methods->container5Model.get();
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->parent(), stage->stage);
    // The figure gets its place and becomes visible when the frame ends, so it cannot be checked
    // right after it is made.
    frames(1);
    EXPECT_TRUE(figure->isActiveSelf());
    const eng::Vec3 place =
        stage->modelView->node().xform().inverseTransformPoint(methods->modelBg->xform().position());
    const eng::Vec3 at = figure->xform().localPosition();
    // The figure stands 20 to the left of its background's place and 40 below it, measured in the
    // model view's coordinates.
    EXPECT_NEAR(at.x, place.x - 20, 0.5f);
    EXPECT_NEAR(at.y, place.y - 40, 0.5f);
    EXPECT_FLOAT_EQ(figure->xform().localScale().x, 17 * PaymentMethods::FIGURE_UNIT * stage->modelUnit);
    // Dirtied on purpose, so the next showing has to clear it.
    methods->isPerchaseFaied = true;
    UIScreenController::ClosePopup();
    frames(2);
    // Unlike the plain confirmation's character, which is gone after the close, this one is kept
    // and just switched off.
    ASSERT_NE(methods->container5Model.get(), nullptr);
    EXPECT_FALSE(methods->container5Model->isActiveSelf()) << "hidden with the view";
    UIScreenController::QueuePopup(name);
    frames(2);
    EXPECT_FALSE(methods->isPerchaseFaied);
}

// The player's close of the payment methods is the methods' own cancel: it reports the close, keeps a
// top-up's or a revive's record, and offers no double coins; the methods' showing counts no coin
// shortfall either.
TEST_F(CoinShop, TheMethodsCloseButtonIsTheMethodsCancelAndKeepsTheRecord) {
    testkit::ScopedAndroidPlatform android;
    native::Simulator& sdk = testkit::AttachSimulatedActivity();
    // Gives the report call an answer on the simulated activity, where the calls are also recorded
    // and can be counted below.
    sdk.returns("onEvent_SimpleStr", native::Null{});
    // The override of the clock is shared by the process. Taking it off in a destructor covers an
    // early return from a failed assertion too.
    struct Clock {
        ~Clock() { eng::WallClock::clearOverride(); }
    } clock;
    // One hour into day 20000, in milliseconds. The product passes 1.7 x 10^12, too large for 32
    // bits, so the first factor is made 64 bits wide. The time stamp stored below is the same
    // moment in seconds, 1728003600, which does fit an int.
    eng::WallClock::setNowUtcMs(int64_t{86400} * 20000 * 1000 + 3600 * 1000);
    ThirdPaymentStruct choice;
    choice.confirmType = 2;
    ThirdPaymentManager::mdata = choice;
    const char* name = "NotEnoughCurrencyPopup";
    SecondConfirmManager& record = SecondConfirmManager::instance();
    for (const SecondConfirmType type : {SecondConfirmType::coins, SecondConfirmType::revive}) {
        SCOPED_TRACE(static_cast<int>(type));
        // Two coin shortfalls shown today already: a third counted one would earn the offer at its cancel.
        eng::Prefs::setInt(SecondConfirmManager::SHOW_COIN_TIME_STAMP_KEY, 86400 * 20000 + 3600);
        // The count stands at 2 on the same day. If this showing were counted it would reach 3,
        // and the check after the popup opens would see it.
        eng::Prefs::setInt(SecondConfirmManager::SHOW_COIN_COUNT_KEY, 2);
        eng::Prefs::setInt(SecondConfirmManager::SHOW_DOUBLE_COIN_KEY, 0);
        record.clearProfile();
        record.confirmType = type;
        record.notEnoughCoins = type == SecondConfirmType::coins ? 500 : 0;
        record.notEnoughKeys = type == SecondConfirmType::revive ? 4 : 0;
        UIScreenController::QueuePopup(name);
        frames(2);
        ASSERT_TRUE(shown(name, "Methods"));
        EXPECT_EQ(eng::Prefs::getInt(SecondConfirmManager::SHOW_COIN_COUNT_KEY, 0), 2) << "not counted";
        // Counts the close reports among the recorded calls; the comparison is true or false and
        // adds 1 or 0. Calls pile up over both rounds, so the test compares with the number from
        // just before the click.
        const auto closes = [&sdk] {
            int n = 0;
            for (const native::Call& c : sdk.callsOf("onEvent_SimpleStr"))
                n += c.args.at(2) == native::Value(std::string("ClickCloseButtonTimesOnPayUI"));
            return n;
        };
        const int before = closes();
        // Uses the popup's own button, so the test covers its wiring to the cancel of the methods
        // view.
        find(name, "CloseButton")->get<ui::Button>()->onClick();
        frames(2);
        EXPECT_NE(UIScreenController::GetCurrentPopupName(), name);
        EXPECT_NE(UIScreenController::GetCurrentPopupName(), "TutorialDoubleCoinsPopup");
        EXPECT_EQ(record.confirmType, type) << "the record stays";
        EXPECT_EQ(closes(), before + 1) << "the player's close is reported";
    }
    record.clearProfile();
    ThirdPaymentManager::mdata = ThirdPaymentStruct{};
}

// The month card's row stands in the layouts of the shop and the quick shop (not in the pause variant's
// packs-only list), owned or not: every refill keeps it under its own name, the other rows take the
// running numbers as they would without it, and each show draws it again.
TEST_F(CoinShop, TheMonthCardRowOfTheLayoutOutlivesTheRefillsAndTakesNoRunningNumber) {
    ownBonusCharacter();  // no first-purchase bonus: the head is the title row "004"
    MonthCardManager& m = MonthCardManager::Instance();
    struct Case {
        const char* layout;
        bool owned;
        // Whether a layout has the card's row does not depend on owning it: the pause variant is
        // tried with an owned card and still has none.
        bool listed;
    } cases[] = {{"CoinsUI_shop", true, true}, {"CoinsUI_quick", false, true}, {"CoinsUI_quick_Pause", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        m.HasBoughtVip(c.owned);
        m.RemainingDays(30);
        m.HasCollectedRewardToday = false;
        if (std::string(c.layout) == "CoinsUI_shop")
            UIScreenController::PushScreen(c.layout);
        else
            UIScreenController::QueuePopup(c.layout);
        frames(2);
        CoinScreen& shop = *UIScreenController::GetScreenFromCache(c.layout)->node().get<CoinScreen>();
        // Turns null if the refill destroys the row, so the later check can tell a kept row from a
        // new one at the same place.
        const eng::Ref<MonthCardButton> card = shop.monthCardButton;
        ASSERT_EQ(static_cast<bool>(card), c.listed);
        // A second fill on top of the one from the showing; this is where the row could be lost,
        // doubled or given a number.
        shop.RefreshCurrencyEarners();
        // The other rows are "004", "005", ... with no gap.
        int number = 4, cards = 0;
        for (const auto& row : shop._table->children()) {
            if (row->get<MonthCardButton>()) {
                ++cards;
                EXPECT_EQ(row->name(), "MonthCardRow") << "its own name";
                continue;
            }
            char name[8];
            // Three digits with leading zeros, so 4 becomes "004". The number moves on for the
            // other rows alone, and a gap at the card's place would fail the next name.
            std::snprintf(name, sizeof name, "%03d", number++);
            EXPECT_EQ(row->name(), name);
        }
        EXPECT_EQ(cards, c.listed ? 1 : 0);
        if (c.listed) {
            ASSERT_TRUE(card) << "kept by the refill";
            EXPECT_EQ(shop.monthCardButton.get(), card.get());
            // 1 stands for an owned card with today's reward still to take, and 0 for a card that
            // has not been bought.
            EXPECT_EQ(card->buttonClickState, c.owned ? 1 : 0);
            m.HasBoughtVip(true);
            // Changed after the row was drawn, so the new state can appear only if the show draws
            // the row again.
            m.HasCollectedRewardToday = true;
            shop.Show();
            EXPECT_EQ(card->buttonClickState, -1) << "drawn again at the show: collected today";
        }
        if (std::string(c.layout) == "CoinsUI_shop")
            UIScreenController::PushScreen("FrontUI");
        else
            UIScreenController::ClosePopup();
        frames(2);
    }
    // The month card's manager is not among those that the fixture resets.
    MonthCardManager::ResetForTests();
}

// The content above the list is lined up by its vertical layout after each standard fill, and on the
// frame after a change of the list's geometry: the first time, and in the shop menu's variant every time.
TEST_F(CoinShop, TheContentAboveTheListIsLinedUpAfterAFillAndAGeometryChange) {
    const struct {
        const char* layout;
        // Tells whether the layout lines its content up on every geometry change or on the first
        // one alone.
        bool every;
    } cases[] = {{"CoinsUI_shop", true}, {"CoinsUI_quick", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        if (c.every)
            UIScreenController::PushScreen(c.layout);
        else
            UIScreenController::QueuePopup(c.layout);
        frames(2);
        CoinScreen& shop = *UIScreenController::GetScreenFromCache(c.layout)->node().get<CoinScreen>();
        EXPECT_TRUE(shop._hasUpdatedGeometryOnce) << "the first show's fill reported its geometry";
        ASSERT_NE(shop._dynamicContentVerticalLayout, nullptr);
        // An extra block far above the others. Nothing but the vertical layout would move it from
        // 500, so its position tells whether a line-up has run.
        eng::Node& above = engine.world().create("Above", shop._dynamicContentRoot);
        above.add<ui::Widget>().setSize(100, 40);
        above.xform().setLocalPosition({0, 500, 0});
        shop.RefreshCurrencyEarners();
        const float placed = above.xform().localPosition().y;
        EXPECT_LT(placed, 100) << "lined up with the rest by the fill";
        // Lets any line-up still pending from the fill run out; the block must not move again, and
        // the next check starts from a settled state.
        frames(2);
        EXPECT_FLOAT_EQ(above.xform().localPosition().y, placed);
        above.xform().setLocalPosition({0, 500, 0});
        // Reports a change as the panel would. The first showing has used up the one time, so the
        // quick shop leaves the block at 500, while the shop moves it back on the next frame.
        shop.OnPanelGeometryUpdated();
        frames(1);
        EXPECT_FLOAT_EQ(above.xform().localPosition().y, c.every ? placed : 500) << "a later geometry change";
        // Removed before the screen goes, as the cached layout would otherwise keep the extra
        // block.
        engine.world().destroyNow(above);
        UIScreenController::ClosePopup();
        frames(2);
    }
}
