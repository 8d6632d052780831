/*
 * Drives small widgets in a frame-stepped test world and checks what each leaves visible. Text
 * helpers are called directly with tables of inputs; widgets that live on nodes are built by hand,
 * given their fields, then updated and stepped with frames(). Timed cases count 60 frames to the
 * second, so each frame count lands on a chosen side of a deadline. The resource table is one
 * shared instance, so its case resets it before the first lookup.
 */
#include "ui/framework/widgets/SmallWidgets.h"

#include <gtest/gtest.h>

#include "../ShippedStrings.h"
#include "WidgetFixture.h"
#include "engine/core/Time.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/Meter.h"
#include "engine/ui/Sprite.h"

namespace {

using SmallWidgetsTest = widgettest::WidgetFixture;

TEST(HUIPlayerText, IdsGroupByFourFromTheEndAndMedalsByRank) {
    const struct {
        const char* id;
        // Digits are grouped from the right, so 123456789 leaves the 1 alone in front. A length
        // that divides by four gets a separator before its first group too, hence two spaces after
        // the colon for 12345678. An empty id gets no prefix.
        const char* shown;
    } ids[] = {{"", ""},
               {"12345678", "ID:  1234 5678"},
               {"123456", "ID: 12 3456"},
               {"123", "ID: 123"},
               {"123456789", "ID: 1 2345 6789"}};
    for (const auto& c : ids) EXPECT_EQ(HUIPlayer::FormatId(c.id), c.shown) << c.id;
    {
        // The inner block ends this object's life before the English one is made, so the two
        // language choices never overlap.
        const ShippedStringsIn chinese("chinese");
        EXPECT_EQ(HUIPlayer::TopRunText(3), "银牌到手了,金牌还会远吗！");
    }
    const ShippedStringsIn english("english");
    EXPECT_EQ(HUIPlayer::TopRunText(3), "Silver's mine. Can gold be far behind?");
    EXPECT_EQ(HUIPlayer::TopRunText(0), "");
    EXPECT_EQ(HUIPlayer::TopRunText(5), "");
}

TEST_F(SmallWidgetsTest, TabsShowOneStateAndColourOnlyKnownStates) {
    auto& tab = make("Tab").add<HUITab>();
    for (int i = 0; i < 3; ++i) tab._tabStateGOs.push_back(&make("State", &tab.node()));
    tab._tabStateColors = {eng::Color::red(), eng::Color::green()};
    ui::Widget& w = box("Label", tab.node(), 10, 10);
    tab._tabStateWidgets = {&w};
    const struct {
        int index;
        std::vector<bool> shown;
        eng::Color colour;  // what the widget shows afterwards
    } cases[] = {{1, {false, true, false}, eng::Color::green()},
                 {-1, {false, false, false}, eng::Color::green()},
                 {2, {false, false, true}, eng::Color::green()},  // no colour for the third state
                 {0, {true, false, false}, eng::Color::red()}};
    // One tab serves all the cases, so their order matters: index 1 turns the widget green, and -1
    // and 2 expect that green to remain because neither has an entry in the two colours.
    for (const auto& c : cases) {
        tab.UpdateState(c.index);
        std::vector<bool> shown;
        for (eng::Node* n : tab._tabStateGOs) shown.push_back(n->isActiveSelf());
        EXPECT_EQ(shown, c.shown) << c.index;
        EXPECT_TRUE(w.color.exactlyEquals(c.colour)) << c.index;
    }
}

TEST_F(SmallWidgetsTest, TimedWidgetsHideThemselves) {
    // A progress bar whose end has already passed hides at once and is not shown.
    eng::Node& bar = make("Bar");
    bar.activate(false);
    auto& progress = bar.add<HUIProgress>();
    progress._barProgress = &make("Meter", &bar).add<ui::Meter>();
    frames(30);
    const float now = eng::Time::time();
    progress.UpdateContent("icon", now - 2, now - 1, false);
    EXPECT_FALSE(bar.isActiveSelf());
    progress.UpdateContent("icon", now, now + 2, true);
    EXPECT_TRUE(bar.isActiveSelf());
    frames(60);  // a second: half way
    EXPECT_NEAR(progress._barProgress->value(), 0.5f, 0.02f);
    // 126 frames since the update make 2.1 s, past the two-second end.
    frames(66);
    EXPECT_FALSE(bar.isActiveSelf());

    // A flash and a follower without a UI root: shown for their time, the follower left in place.
    auto& flash = make("Flash").add<HUIFlash>();
    flash._imgIcon = &make("Icon", &flash.node()).add<ui::Sprite>();
    flash.UpdateContent("star", 0.5f);
    EXPECT_EQ(flash._imgIcon->spriteName, "star");
    eng::Node& loose = engine.world().create("Loose");
    loose.xform().setLocalPosition({7, 8, 0});
    auto& follower = loose.add<HUIFollower>();
    follower.UpdateContent(nullptr, &loose, "arrow", 0.5f, {3, 4});
    // 20 frames are a third of a second, inside the 0.5 s; the next 20 reach two thirds, past it.
    frames(20);
    EXPECT_TRUE(flash.node().isActiveSelf());
    EXPECT_EQ(loose.xform().localPosition(), (eng::Vec3{7, 8, 0}));
    frames(20);
    EXPECT_FALSE(flash.node().isActiveSelf());
    EXPECT_FALSE(loose.isActiveSelf());

    // Hidden two seconds after it is shown; shown again, the wait starts anew.
    eng::Node& note = make("Note");
    note.activate(false);
    // Set while the node is inactive, so the delay is in place before activation. 100 frames are
    // 1.67 s, 130 are 2.17 s.
    note.add<HSetActive>()._disableTime = 2;
    note.activate(true);
    frames(100);
    EXPECT_TRUE(note.isActiveSelf());
    frames(30);
    EXPECT_FALSE(note.isActiveSelf());
}

// The shipped table: the common atlas, the app icon, the QR-code picture and the race's countdown call.
TEST_F(SmallWidgetsTest, TheResourceTableFindsSpritesAndSoundsByName) {
    uiwidgets::registerSmallWidgetTypes();  // the data asset names its type
    HUIResourcer::ResetForTests();
    const HUIResourcer* r = HUIResourcer::instance();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(HUIResourcer::instance(), r);  // loaded once
    EXPECT_NE(r->GetIcon(), nullptr);
    EXPECT_NE(r->GetLocalQCode(), nullptr);
    ASSERT_NE(r->GetAudio("Ready"), nullptr);
    EXPECT_EQ(r->GetAudio("Ready")->Clip->name(), "Ready");
    EXPECT_EQ(r->GetAudio("Hr_H_crash_pingDiGuo"), nullptr);

    ui::Sprite& s = make("Icon").add<ui::Sprite>();
    // An atlas without sprites, distinct from the table's own: the unknown name must leave atlas
    // and sprite name alone, the known one must replace both.
    const auto own =
        ui::Atlas::fromJson(nlohmann::json::parse(R"({"width": 8, "height": 8, "sprites": []})"), "Own");
    s.atlas = own;
    s.spriteName = "before";
    r->UpdateSprite(s, "no_such_icon");
    EXPECT_EQ(s.atlas, own);
    EXPECT_EQ(s.spriteName, "before");
    r->UpdateSprite(s, "icon_coin");
    EXPECT_EQ(s.atlas, r->GetAtlasForSpriteName("icon_coin"));
    EXPECT_NE(s.atlas, own);
    EXPECT_EQ(s.spriteName, "icon_coin");
}

}  // namespace
