// The treasure-key product button on the coin shop's shipped row: its sale look follows a running shop
// sale of its own tier, the most-popular sticker of the plain look, and its redraw after a delivered
// purchase.
#include "events/lottery/TreasureShop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../../ui/framework/ShippedStrings.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/ShopDiscountManager.h"
#include "shop/store/ShopListWidgets.h"
#include "testkit/TempDir.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/widgets/GlobalColors.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

// The fixed time of the shop clock. Sales in these tests end at kNow + 3600, an hour ahead, so
// they are running whatever the real date is.
constexpr std::int64_t kNow = 1'800'000'000;

// Fixture for the key product row and the key popup, built from shipped prefabs. SetUp resets the
// discounts before it fixes their clock, and builds the product table that Row, Tier and Keys
// read. Sales and online settings are shared by the process, so TearDown empties them.
class TreasureKeyButton : public ::testing::Test {
  protected:
    const ShippedStringsIn texts{"chinese"};
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        ShopDiscountManager::ResetForTests();
        ShopDiscountManager::instance().clock = [] { return kNow; };
        InAppData::Build();
    }
    void TearDown() override {
        ShopDiscountManager::ResetForTests();
        OnlineSettings::SetForTests({});
        eng::Resources::setContentRoot("");
        PlayerInfo::Reset();
    }
    // Clones a fresh row for the product and fills it from the product table, so a case never sees
    // the look of an earlier one. A sale and the online bonus must be set before the call, because
    // init draws the button. The result is null when the template or its component is missing.
    TreasureButtonHelper* Row(const std::string& product) {
        const auto tpl = eng::Resources::loadTemplate("Prefabs/UI/CoinShop/TreasureKeyRow");
        if (!tpl) return nullptr;
        auto* b = engine.world().clone(*tpl).get<TreasureButtonHelper>();
        const InAppProfile* row = InAppData::inAppData.get(product);
        if (b && row) b->init(product, row->amountOfTreasureKeys, row->title, row->nPrice, row->iconName);
        return b;
    }
    // The id must be one from the built table, since the entry is read directly. Sales and online
    // bonuses are both keyed by this tier name, not by the product id.
    static std::string Tier(std::string_view id) {
        return InAppData::inAppData.get(std::string(id))->inAppTierName;
    }
    // The product's title is a text key with a place for the amount, so Keys(six, 8) is the line
    // for eight keys in the current language.
    static std::string Keys(std::string_view id, int n) {
        return Strings::Get(std::string_view(InAppData::inAppData.get(std::string(id))->title),
                            {std::to_string(n)});
    }

    testkit::ScopedDataPath data;
    eng::Engine engine;
};

TEST_F(TreasureKeyButton, TheSaleLookFollowsASaleOfTheProductsOwnTier) {
    const std::string six(InAppData::inAppTier81);
    struct Case {
        const char* name;
        std::string saleTier;  // empty: no sale runs
        const char* onlineBonus;
        bool sale;
        int shownKeys;  // the second description of the sale look
    };
    // The pack holds 6 keys, and the online bonus of 2 makes it 6 + 2 = 8. Without that setting
    // the sale look still appears but stays at 6, so the number passed to SetActivity adds no
    // keys. With another tier on sale, the bonus of 2 changes nothing.
    const Case cases[] = {
        {"its tier on sale, a bonus of 2", Tier(six), "2", true, 8},
        {"its tier on sale without an online bonus", Tier(six), "", true, 6},
        {"another tier on sale", Tier(InAppData::inAppTier82), "2", false, 0},
        {"no sale", "", "2", false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShopDiscountManager::ResetForTests();
        ShopDiscountManager::instance().clock = [] { return kNow; };
        if (!c.saleTier.empty()) ShopDiscountManager::SetActivity(5, kNow + 3600, {{c.saleTier, 2}});
        std::map<std::string, std::string> online;
        // An empty bonus leaves the tier out of the settings altogether, so that case tests a
        // missing entry and not an empty value.
        if (*c.onlineBonus) online[Tier(six)] = c.onlineBonus;
        OnlineSettings::SetForTests(online);
        TreasureButtonHelper* b = Row(six);
        ASSERT_NE(b, nullptr);
        // These three groups make up the sale look and have to switch together; one left behind
        // would mix the two looks.
        for (eng::Node* group : {b->Discount, b->Limit, b->OriginPro}) {
            ASSERT_NE(group, nullptr);
            EXPECT_EQ(group->isActiveSelf(), c.sale);
        }
        ASSERT_NE(b->iconBG, nullptr);
        ASSERT_NE(b->fillColorSprite, nullptr);
        if (c.sale) {
            EXPECT_EQ(b->titleLabel->text, Strings::Get(std::string_view("COIN_SHOP_SPECIAL_DEAL")));
            EXPECT_EQ(b->titleLabel->color, eng::Color(GlobalColorsGenerated::DISCOUNT_BUTTON_TITLE_COLOR));
            EXPECT_EQ(b->originProLable->text, Keys(six, 6)) << "the crossed-out amount";
            EXPECT_EQ(b->description2->text, Keys(six, c.shownKeys));
            EXPECT_TRUE(b->description2->node().isActiveSelf());
            EXPECT_EQ(b->priceLabel->color, eng::Color(GlobalColorsGenerated::DISCOUNT_BUTTON_PRICE_COLOR));
            EXPECT_EQ(b->iconBG->spriteName, "icon_background_theme");
            EXPECT_EQ(b->fillColorSprite->spriteName, "button_fill_shopItem_highlight_sale");
            EXPECT_FLOAT_EQ(b->fillColorSprite->node().xform().localScale().y, 1.24f);
        } else {
            // The plain look puts the key amount in the title, so both descriptions are hidden. On
            // sale the title announces the deal, and the amounts move to the crossed-out label and
            // the second description.
            EXPECT_EQ(b->titleLabel->text, Keys(six, 6));
            EXPECT_FALSE(b->description1->node().isActiveSelf());
            EXPECT_FALSE(b->description2->node().isActiveSelf());
            EXPECT_EQ(b->iconBG->spriteName, "icon_background_treasurekey");
            EXPECT_FLOAT_EQ(b->fillColorSprite->node().xform().localScale().y, 1.0f);
        }
        EXPECT_FLOAT_EQ(b->iconSprite->node().xform().localScale().x, 0.8f);
    }
}

// A purchase that uses up the sale of the button's tier turns the button back to its plain look once
// the purchase is delivered; the most-popular product carries its sticker there, the title lowered.
TEST_F(TreasureKeyButton, ADeliveredPurchaseRedrawsTheButtonAndThePopularOneHasItsSticker) {
    const std::string thirty(InAppData::inAppTier83);
    // The sale has to be running before Row draws the button, so that there is a sale look for the
    // delivery to remove.
    ShopDiscountManager::SetActivity(5, kNow + 3600, {{Tier(thirty), 2}});
    TreasureButtonHelper* b = Row(thirty);
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->Discount->isActiveSelf());
    // Measured while the sale look is up, when the title is not lowered, so the 18 units checked
    // at the end are the shift that comes with the sticker.
    const float titleY = b->titleLabel->node().xform().localPosition().y;
    EXPECT_TRUE(b->m_stickerGo == nullptr || !b->m_stickerGo->isActiveSelf()) << "no sticker on sale";

    // The purchase has to be recorded before the delivery is announced. The record is what ends
    // the sale for this tier, and the button redraws on the announcement, so in the opposite order
    // it would still find the sale running.
    PlayerInfo::Instance().Purchases().updateRechargeData(thirty);
    PurchaseOrder order;
    order.productId = thirty;
    // The test never calls the button itself, so the changes below show that it reacts to the
    // delivery announcement.
    InAppManager::OnPurchaseDelivered(order);
    EXPECT_FALSE(b->Discount->isActiveSelf());
    EXPECT_EQ(b->titleLabel->text, Keys(thirty, 48));
    ASSERT_NE(b->m_stickerGo, nullptr);
    EXPECT_TRUE(b->m_stickerGo->isActiveSelf());
    EXPECT_EQ(b->m_stickerGo->parent(), b->content);
    EXPECT_FLOAT_EQ(b->m_stickerGo->xform().localPosition().x, -90.0f);
    EXPECT_FLOAT_EQ(b->m_stickerGo->xform().localScale().x, 0.9f);
    const ui::Label* sticker = b->m_stickerGo->findChild("Content/Label")->get<ui::Label>();
    EXPECT_EQ(sticker->text, Strings::Get(std::string_view("MOST_POPULAR")));
    EXPECT_FLOAT_EQ(b->titleLabel->node().xform().localPosition().y, titleY - 18.0f);
}

// The open treasure-key popup redraws its key count after a delivered treasure-key product, all five of
// them, and after no other product.
TEST_F(TreasureKeyButton, TheKeyPopupRedrawsAfterEachTreasureKeyProductOnly) {
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/TreasureCoinsUI");
    ASSERT_TRUE(tpl);
    auto* popup = engine.world().clone(*tpl).get<TreasureCoinsUI>();
    ASSERT_NE(popup, nullptr);
    // A frame is run so that the popup has started before the first delivery is announced.
    engine.runFrame(1.0 / 60);
    ASSERT_NE(popup->TreasureKeyNum, nullptr);
    struct Case {
        std::string_view product;
        bool redraws;
    };
    const Case cases[] = {{InAppData::inAppTier81, true},  {InAppData::inAppTier82, true},
                          {InAppData::inAppTier83, true},  {InAppData::inAppTier84, true},
                          {InAppData::inAppTier87, true},  {InAppData::inAppTier93, false},
                          {InAppData::inAppTier86, false}};
    // Rises by one per case, so the expected text is never a number from an earlier case: the five
    // key products show 1 to 5, and the last two leave the dash.
    int keys = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.product));
        // The dash stands for "not redrawn": the key count changes in all the cases, so only a
        // redraw can replace it with a number.
        popup->TreasureKeyNum->text = "-";
        PlayerInfo::Instance().Treasures().treasureKey(++keys);
        PurchaseOrder order;
        order.productId = std::string(c.product);
        InAppManager::OnPurchaseDelivered(order);
        EXPECT_EQ(popup->TreasureKeyNum->text, c.redraws ? std::to_string(keys) : "-");
    }
}

// The most-popular pack's sticker in the treasure popup draws on the popup's own panel: a panel of its
// own would draw the popup's widgets under the menu behind it.
TEST_F(TreasureKeyButton, ThePopupsStickerDrawsOnThePopupsOwnPanel) {
    const auto tpl = eng::Resources::loadTemplate("Prefabs/Popups/TreasureCoinsUI");
    ASSERT_TRUE(tpl);
    eng::Node& popup = engine.world().clone(*tpl);
    engine.runFrame(1.0 / 60);
    engine.runFrame(1.0 / 60);
    const ui::Panel* root = popup.get<ui::Panel>();
    ASSERT_NE(root, nullptr);
    std::vector<MostPopularStickerHelper*> stickers;
    popup.findAllInTree(stickers);
    // Without this check the loop below could pass on a popup that shows no sticker at all, and
    // the case it is meant for would go untested.
    ASSERT_FALSE(stickers.empty()) << "the most-popular pack shows its sticker";
    std::vector<ui::Widget*> widgets;
    popup.findAllInTree(widgets);
    // Compares the panel that each widget really draws on, the sticker's widgets included, and
    // names the widget that strayed from the root's panel.
    for (const ui::Widget* w : widgets) EXPECT_EQ(w->panel(), root) << w->node().name();
}

}  // namespace
