#include "engine/ui/Draw.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/present/SoftPresenter.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Sprite.h"

namespace {

using uitest::UiFixture;
using DrawTest = UiFixture;

TEST_F(DrawTest, RootsPaintTheirWidgetsInDepthOrderScaledAndClipped) {
    // The screen is 720 x 1280; the list is drawn at half that size.
    eng::Node& back = make("Back");
    ui::Sprite& s = back.add<ui::Sprite>();
    s.setSize(200, 100);
    s.color = eng::Color::red();
    s.depth = 2;
    back.xform().setLocalPosition({100, 0, 0});

    eng::Node& clipNode = make("Clip");
    ui::Panel& p = clipNode.add<ui::Panel>();
    p.clipping = ui::Clipping::SoftClip;
    p.clipRegion = {0, 0, 100, 100};
    eng::Node& text = make("Text", &clipNode);
    ui::Label& l = text.add<ui::Label>();
    l.font = ui::Font::fromJson(
        nlohmann::json::parse(R"({"size": 20, "lineHeight": 24, "defaultAdvance": 10})"), "F");
    l.overflow = ui::Overflow::ResizeFreely;
    l.pivot = ui::Pivot::TopLeft;
    l.text = "ab[00ff00]cd[-]";
    l.effect = ui::TextEffect::Shadow;
    l.depth = 1;

    eng::Node& hidden = make("Hidden");
    hidden.add<ui::Sprite>().setAlpha(0);
    frame();

    const eng::DrawList list = eng::DrawList::build(engine.world(), 360, 640);
    ASSERT_EQ(list.items2D.size(), 5u);  // two shadow runs, two runs, the sprite (drawn last: depth 2)
    const eng::Item2D& rect = list.items2D.back();
    EXPECT_EQ(rect.kind, eng::Item2D::Kind::Rect);
    // x 0..200 and y -50..50 units around the centre, at half scale: 180..280 and 295..345 pixels.
    EXPECT_FLOAT_EQ(rect.rect.x, 180.0f);
    EXPECT_FLOAT_EQ(rect.rect.y, 295.0f);
    EXPECT_FLOAT_EQ(rect.rect.width, 100.0f);
    EXPECT_TRUE(rect.color.exactlyEquals(eng::Color::red()));
    EXPECT_FALSE(rect.clipped());

    const eng::Item2D& ab = list.items2D[2];
    const eng::Item2D& cd = list.items2D[3];
    EXPECT_EQ(ab.text, "ab");
    EXPECT_EQ(cd.text, "cd");
    EXPECT_FLOAT_EQ(ab.rect.x, 180.0f);
    EXPECT_FLOAT_EQ(cd.rect.x, 190.0f);  // 20 units further right
    EXPECT_FLOAT_EQ(ab.fontSize, 10.0f);
    EXPECT_TRUE(cd.color.exactlyEquals(eng::Color::green()));
    EXPECT_TRUE(list.items2D[0].color.exactlyEquals(eng::Color::black()));  // the shadow
    EXPECT_FLOAT_EQ(list.items2D[0].rect.x, 180.5f);
    ASSERT_TRUE(ab.clipped());
    EXPECT_FLOAT_EQ(ab.clip.x, 155.0f);
    EXPECT_FLOAT_EQ(ab.clip.width, 50.0f);

    root->node().activate(false);
    EXPECT_TRUE(eng::DrawList::build(engine.world(), 360, 640).items2D.empty());
}

// A white sprite under a soft-clipping panel fades towards the clip edges over the softness (10 units
// = 10 pixels here) and is solid inside them.
TEST_F(DrawTest, SoftClipsFadeTheirEdges) {
    eng::Node& clipNode = make("Clip");
    ui::Panel& p = clipNode.add<ui::Panel>();
    p.clipping = ui::Clipping::SoftClip;
    p.clipRegion = {0, 0, 100, 100};
    p.clipSoftness = {10, 0};
    make("White", &clipNode).add<ui::Sprite>().setSize(300, 300);
    frame();
    const eng::DrawList list = eng::DrawList::build(engine.world(), 720, 1280);
    ASSERT_EQ(list.items2D.size(), 1u);
    EXPECT_FLOAT_EQ(list.items2D[0].clipSoftX, 10.0f);
    EXPECT_FLOAT_EQ(list.items2D[0].clipSoftY, 0.0f);
    eng::SoftPresenter soft(720, 1280);
    soft.present(list);
    // The clip spans x 310..410 and y 590..690 pixels.
    auto red = [&](int x, int y) { return soft.image().rgba[(static_cast<std::size_t>(y) * 720 + x) * 4]; };
    const struct {
        int x, y, value;
    } probes[] = {{309, 640, 0},   {310, 640, 13},  {314, 640, 115}, {320, 640, 255}, {360, 640, 255},
                  {405, 640, 115}, {360, 590, 255}, {360, 689, 255}, {360, 690, 0}};
    for (const auto& pr : probes) EXPECT_EQ(red(pr.x, pr.y), pr.value) << pr.x << "," << pr.y;
}

// While its scroll view is dragged a culling panel leaves out the widgets wholly outside its clip;
// at rest they are drawn (and clipped) again.
TEST_F(DrawTest, CullingPanelsSkipHiddenWidgetsWhileDragged) {
    eng::Node& list = make("List");
    ui::Panel& p = list.add<ui::Panel>();
    p.clipping = ui::Clipping::SoftClip;
    p.clipRegion = {0, 0, 100, 100};
    p.cullWhileDragging = true;
    ui::Scroller& sc = list.add<ui::Scroller>();
    for (int i = 0; i < 5; ++i) {
        eng::Node& row = make("Row", &list);
        row.add<ui::Sprite>().setSize(100, 40);
        row.xform().setLocalPosition({0, -30.0f * static_cast<float>(i), 0});
    }
    frame();
    auto items = [&] { return eng::DrawList::build(engine.world(), 720, 1280).items2D.size(); };
    EXPECT_EQ(items(), 5u);
    sc.onPress(true);
    EXPECT_TRUE(p.isDragging());
    EXPECT_EQ(items(), 3u);  // rows at 0, -30 and -60 (this one reaching up to -40) touch the clip
    sc.onPress(false);
    EXPECT_EQ(items(), 5u);
}

// Widgets under a static panel are drawn where they stood until the panel is refreshed; their colour
// still follows at once.
TEST_F(DrawTest, StaticPanelsKeepWidgetPositionsUntilRefreshed) {
    eng::Node& box = make("Box");
    ui::Panel& p = box.add<ui::Panel>();
    p.isStatic = true;
    eng::Node& n = make("Sprite", &box);
    ui::Sprite& s = n.add<ui::Sprite>();
    s.setSize(10, 10);
    frame();
    auto first = [&] { return eng::DrawList::build(engine.world(), 720, 1280).items2D.at(0); };
    EXPECT_FLOAT_EQ(first().rect.x, 355.0f);
    n.xform().setLocalPosition({100, 0, 0});
    s.color = eng::Color::red();
    EXPECT_FLOAT_EQ(first().rect.x, 355.0f);
    EXPECT_TRUE(first().color.exactlyEquals(eng::Color::red()));
    p.refresh();
    EXPECT_FLOAT_EQ(first().rect.x, 455.0f);
    p.isStatic = false;
    n.xform().setLocalPosition({0, 0, 0});
    EXPECT_FLOAT_EQ(first().rect.x, 355.0f);
}

}  // namespace
