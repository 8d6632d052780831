#include "engine/ui/Draw.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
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

}  // namespace
