// The shop list's small parts: the self-filling pack list (rising row names across rebuilds, key packs
// only in the pause layout, the tier-4 rule), the footer's labels and the sticker.
#include "shop/store/ShopListWidgets.h"

#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

#include "../../meta/profile/ProfileFixture.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Resources.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Widget.h"
#include "framework/events/Layers.h"
#include "shop/iap/InAppData.h"
#include "shop/store/CoinButtonHelper.h"
#include "shop/store/CoinScreen.h"
#include "shop/store/ListTitleComponentHelper.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/ShippedStrings.h"
#include "ui/framework/Strings.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {

class ShopListParts : public ProfileTest {
  protected:
    void SetUp() override {
        ProfileTest::SetUp();
        Layers::RegisterEngineLayers();
        uiframework::registerTypes();
        playloop::registerTypes();
        eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
        UseShippedStrings();
        InAppData::Build();
    }
    void TearDown() override {
        OnlineSettings::SetForTests({});
        Strings::SetLoader(nullptr);
        Strings::Unload();
        eng::Resources::setContentRoot("");
        ProfileTest::TearDown();
    }
    eng::Engine engine;
};

}  // namespace

TEST_F(ShopListParts, TheListFillsOnEveryShowingWithRisingNames) {
    eng::Node& holder = engine.world().create("List");
    holder.activate(false);
    auto& list = holder.add<CoinsItemList>();
    list._grid = &engine.world().create("Grid", &holder);
    holder.activate(true);
    const std::size_t first = list._grid->children().size();
    ASSERT_GT(first, 0u);
    EXPECT_EQ(list._grid->children().front()->name(), "000");
    holder.activate(false);
    holder.activate(true);
    ASSERT_EQ(list._grid->children().size(), first) << "the old rows are gone";
    char expected[8];
    std::snprintf(expected, sizeof expected, "%03zu", first);
    EXPECT_EQ(list._grid->children().front()->name(), expected) << "names go on rising";
    for (const auto& row : list._grid->children()) {
        const std::string& id = row->get<CoinButtonHelper>()->key;
        EXPECT_NE(id, "com.tovrik.velmorglidders.coinstier4") << "tier 4 only with its switch";
        EXPECT_NE(id, "com.tovrik.velmorglidders.keystier4");
        // The row's own widget takes the taps over its box.
        const ui::Widget* own = row->get<ui::Widget>();
        ASSERT_NE(own, nullptr);
        EXPECT_TRUE(own->collider) << id;
    }
    // With its scroll view the rows drag it, and every rebuild opens at the top.
    eng::Node& view = engine.world().create("View", &holder);
    view.add<ui::Panel>();
    auto& scroller = view.add<ui::Scroller>();
    list._scrollView = &scroller;
    list.ReloadList();
    scroller.moveRelative({0, 140, 0});
    list.ReloadList();
    EXPECT_EQ(view.xform().localPosition().y, 0);
    EXPECT_EQ(view.get<ui::Panel>()->clipOffset().y, 0);
    std::vector<ui::DragScrollView*> drags;
    list._grid->findAllInTree(drags, true);
    ASSERT_FALSE(drags.empty());
    for (const ui::DragScrollView* d : drags) EXPECT_EQ(d->scrollView, &scroller);
    list.isCoinScreenPauseUI = true;
    list.ReloadList();
    ASSERT_FALSE(list._grid->children().empty());
    for (const auto& row : list._grid->children())
        EXPECT_EQ(InAppData::inAppData.get(row->get<CoinButtonHelper>()->key)->type,
                  InAppData::DataType::Key);
}

TEST_F(ShopListParts, TheFooterAndTheStickerLabelThemselves) {
    for (const bool fresh : {false, true}) {
        OnlineSettings::SetForTests({{"Shop", fresh ? "true" : "false"}});
        eng::Node& n = engine.world().create("Footer");
        n.activate(false);
        auto& footer = n.add<ShopFooter>();
        footer.menuButtonLabel = &engine.world().create("Menu", &n).add<ui::Label>();
        footer.storeCoolDealSingleLineLabel = &engine.world().create("Deal", &n).add<ui::Label>();
        footer.boostsCoolDealSingleLineLabel = &engine.world().create("BoostDeal", &n).add<ui::Label>();
        n.activate(true);
        EXPECT_EQ(footer.menuButtonLabel->text,
                  Strings::Get(OnlineSettings::instance().NewSecondConfirm() ? "NEW_SECOND_COMFIRM_2"
                                                                             : "SHOP_FOOTER_MENU"));
        EXPECT_EQ(footer.storeCoolDealSingleLineLabel->text, footer.boostsCoolDealSingleLineLabel->text);
    }
    eng::Node& s = engine.world().create("Sticker");
    auto& sticker = s.add<MostPopularStickerHelper>();
    sticker._title = &engine.world().create("Label", &s).add<ui::Label>();
    sticker._contentPanel = &engine.world().create("Content", &s).add<ui::Panel>();
    sticker._maskPanel = &engine.world().create("Mask", &s).add<ui::Panel>();
    sticker.SetTitle("hot");
    sticker.SetDepth(5);
    EXPECT_EQ(sticker._title->text, "hot");
    EXPECT_EQ(sticker._contentPanel->depth, 5);
    EXPECT_EQ(sticker._maskPanel->depth, 5);
}

// The shipped title row: the text and colour as given, the outline moved in by the indent from where it
// stands, so a second set-up indents it again.
TEST_F(ShopListParts, TheTitleRowIndentsItsOutlineFromWhereItStands) {
    const auto tpl = eng::Resources::loadTemplate("Prefabs/UI/ShopListTitle");
    ASSERT_NE(tpl, nullptr);
    eng::Node& row = engine.world().clone(*tpl);
    auto* title = row.get<ListTitleComponentHelper>();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->outline, nullptr);
    const eng::Vec3 start = title->outline->node().xform().localPosition();
    const eng::Color colour{0, 0.2901961f, 0.5019608f, 1};
    for (const float expected : {start.x - 145, start.x - 290}) {
        title->Setup("Section", colour, -145);
        const eng::Vec3 at = title->outline->node().xform().localPosition();
        EXPECT_FLOAT_EQ(at.x, expected);
        EXPECT_FLOAT_EQ(at.y, start.y);
        EXPECT_FLOAT_EQ(at.z, start.z);
        EXPECT_FLOAT_EQ(title->_outlinePosition.x, expected);
    }
    EXPECT_EQ(title->label->text, "Section");
    EXPECT_EQ(title->label->color, colour);
}

// The shipped stickers of the pack buttons: a new title lines the text up again on the sticker, the
// depth goes to both panels, and a sticker shown without a depth of its own stands one above the panel
// of the list that holds it. The treasure popup's sticker has no panels: it only realigns.
TEST_F(ShopListParts, TheShippedStickersRealignTheirTextAndStandAboveTheirList) {
    const struct {
        const char* layout;
        const char* sticker;
        bool panels;
    } cases[] = {{"Prefabs/UI/CoinShop/CoinPackRow", "Sticker", true},
                 {"Prefabs/UI/CoinShop/CoinPackRowNarrow", "Sticker", true},
                 {"Prefabs/UI/CoinShop/TreasureKeyRow", "StickerTemplate", true},
                 {"Prefabs/Popups/TreasureCoinsUI", "Grid/Template/StickerTemplate", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.layout);
        const auto tpl = eng::Resources::loadTemplate(c.layout);
        ASSERT_NE(tpl, nullptr);
        // The buttons show the sticker in their place in a list, as the treasure button copies its own.
        eng::Node& held = engine.world().create("Held");
        held.activate(false);
        eng::Node* in = engine.world().clone(*tpl, &held).findChild(c.sticker);
        ASSERT_NE(in, nullptr);
        eng::Node& list = engine.world().create("List");
        list.add<ui::Panel>().depth = 7;
        eng::Node& at = engine.world().clone(*in, &list, false);
        auto* sticker = at.get<MostPopularStickerHelper>();
        ASSERT_NE(sticker, nullptr);
        ASSERT_NE(sticker->_layout, nullptr);
        EXPECT_EQ(sticker->_contentPanel != nullptr, c.panels);
        EXPECT_EQ(sticker->_maskPanel != nullptr, c.panels);
        at.activate(true);
        engine.runFrame(1.0 / 60);
        engine.runFrame(1.0 / 60);
        if (c.panels) {
            EXPECT_EQ(sticker->_contentPanel->depth, 8);
            EXPECT_EQ(sticker->_maskPanel->depth, 8);
        }
        eng::Xform& text = sticker->_title->node().xform();
        text.setLocalPosition({30, 0, 0});
        sticker->SetTitle("hot");
        EXPECT_EQ(sticker->_title->text, "hot");
        EXPECT_FLOAT_EQ(text.localPosition().x, 0) << "lined up again around the text";
        if (c.panels) {
            sticker->SetDepth(5);
            EXPECT_EQ(sticker->_contentPanel->depth, 5);
            EXPECT_EQ(sticker->_maskPanel->depth, 5);
        }
        engine.world().destroyNow(list);
        engine.world().destroyNow(held);
    }
}
