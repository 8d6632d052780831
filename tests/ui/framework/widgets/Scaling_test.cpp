/*
 * Checks how screen sizes turn into root sizes, camera viewports, list heights and whole-pixel
 * positions. The arithmetic sits in static or free functions that take plain numbers, so the first
 * four tests run through tables without an engine. The last two put the components on real nodes
 * and check that they apply the same kind of numbers to panels, colliders and bars, and which
 * steps they repeat or do once.
 */
#include "ui/framework/widgets/Scaling.h"

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/ui/Panel.h"

namespace {

// One side is held, 320 wide or 568 high, and the other follows from the screen's ratio, cut to an
// integer: 320 * 1920 / 1080 = 568.9 gives 568, and 320 * 2436 / 1125 = 692.9 gives 692. In this
// table fitWidth is true in the rows that hold the height.
TEST(ScalingTest, RootFitsPhonesByWidthAndOthersByHeight) {
    struct Case {
        int w, h, manualW, manualH;
        bool fitWidth;
    } cases[] = {
        {1080, 1920, 320, 568, false},  // 1.78: out of proportion, width fixed
        {800, 1200, 378, 568, true},    // 1.5: integer division of 800 * 568 / 1200
        {1125, 2436, 320, 692, false},  // a notched phone
        {1536, 2048, 426, 568, true},   // a tablet
    };
    for (const Case& c : cases) {
        const RootScaler::Fit f = RootScaler::Compute(c.w, c.h);
        EXPECT_EQ(f.manualWidth, c.manualW) << c.w << "x" << c.h;
        EXPECT_EQ(f.manualHeight, c.manualH) << c.w << "x" << c.h;
        EXPECT_EQ(f.fitWidth, c.fitWidth);
        EXPECT_EQ(f.fitHeight, !c.fitWidth);
    }
}

// The narrowed viewport stays centred, so x is half of what the width loses: (1 - 0.83) / 2 =
// 0.085. At a virtual width of 320 the widths are 300 / 320 = 0.9375 and, for a popup, 265 / 320 =
// 0.828125.
TEST(ScalingTest, ClippingCamerasNarrowTheirViewport) {
    struct Case {
        int w, h;
        bool popup;
        float x, width;
    } cases[] = {
        {1080, 1920, false, 0.05f, 0.9f},
        {1080, 1920, true, 0.085f, 0.83f},
        {800, 1200, false, 0.03125f, 0.9375f},  // virtual width 320
        {800, 1200, true, 0.0859375f, 0.828125f},
    };
    for (const Case& c : cases) {
        const eng::Rect r = UICameraScreenClipping::Viewport({0, 0.2f, 1, 0.6f}, c.w, c.h, c.popup);
        EXPECT_FLOAT_EQ(r.x, c.x) << c.w << "x" << c.h << " popup " << c.popup;
        EXPECT_FLOAT_EQ(r.width, c.width);
        EXPECT_FLOAT_EQ(r.y, 0.2f) << "y and height are kept";
        EXPECT_FLOAT_EQ(r.height, 0.6f);
    }
}

TEST(ScalingTest, ListFitterNumbers) {
    struct Case {
        bool notch;
        int screenH;
        float clipH, barY;
    } cases[] = {
        {false, 1136, 816, 200 + (1136 - 100 - 36)},
        {true, 1136, 780, 200 + (1136 - 100 - 36) - 20},
        {false, 480, 816, 200 + (1136 - 100 - 36) + 50},
        {false, 481, 816, 200 + (1136 - 100 - 36)},
    };
    for (const Case& c : cases) {
        // The clip height is 1136 - 300 - 20 = 816, and 36 less with a notch. Both centres are
        // 1136 / 2 - 40 = 528. The bar drops 20 for a notch and rises 50 on the screen 480 high,
        // but no longer at 481.
        const auto f = ScrollViewHeightResizer::Compute(1136, 300, -40, 100, 200, c.notch, c.screenH);
        EXPECT_FLOAT_EQ(f.clipHeight, c.clipH) << c.notch << " " << c.screenH;
        EXPECT_FLOAT_EQ(f.clipCenterY, 528);
        EXPECT_FLOAT_EQ(f.colliderY, 528);
        EXPECT_FLOAT_EQ(f.colliderScaleY, 836) << "no notch or 20-unit allowance on the collider";
        EXPECT_FLOAT_EQ(f.barY, c.barY);
    }
    // Halves of the layout height are integer halves: 1137 gives 568, not 568.5.
    EXPECT_FLOAT_EQ(ScrollViewHeightResizer::Compute(1137, 300, 0, 0, 0, false, 1137).clipCenterY, 568);
}

TEST(ScalingTest, WholePixelRoundingTiesToEven) {
    struct Case {
        float y, to;
    } cases[] = {{10.3f, 10}, {10.5f, 10}, {11.5f, 12}, {-2.5f, -2}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(c.y + ScrollPanelPixelOffset(c.y, 1), c.to) << c.y;
    // Rounding happens in pixels and the result is turned back into units: 20 / 2 = 10, which is
    // 0.25 below 10.25.
    EXPECT_FLOAT_EQ(ScrollPanelPixelOffset(10.25f, 2), -0.25f) << "10.25 units are 20.5 pixels: 20";
}

using FitterTest = widgettest::WidgetFixture;

TEST_F(FitterTest, RearrangesEveryTimeButBlocksOnce) {
    eng::Node& host = make("Resizer");
    eng::Node& panelNode = make("Panel", &host);
    ui::Panel& panel = panelNode.add<ui::Panel>();
    panel.clipRegion = {12, 0, 400, 100};
    eng::Node& collider = make("Collider", &host);
    eng::Node& bar = make("Bar", &host);
    eng::Node& grid = make("Grid", &panelNode);
    // The same layout height, static height and offset as in the table above, so 528, 816 and 836
    // are expected again, here written into the nodes.
    root->manualHeight = 1136;
    ScrollViewHeightResizer& r = host.add<ScrollViewHeightResizer>();
    r.rootOverride = root;
    r._scrollPanel = &panel;
    r._scrollCollider = &collider;
    r._scrollBar = &bar;
    r._grid = &grid;
    r._staticObjectsHeight = 300;
    r._centerOffset = -40;
    r._addTopCollider = r._addBottomcollider = true;
    int raised = 0;
    r.onRearrangedScrollView.subscribe([&] { ++raised; });
    r.RearrangeWidgets();
    r.RearrangeWidgets();
    EXPECT_EQ(raised, 2);
    EXPECT_FLOAT_EQ(panel.clipRegion.x, 12);
    EXPECT_FLOAT_EQ(panel.clipRegion.y, 528);
    EXPECT_FLOAT_EQ(panel.clipRegion.w, 816);
    EXPECT_FLOAT_EQ(collider.xform().localScale().y, 836);
    int blockers = 0;
    for (const auto& c : host.children())
        if (c->name() == "TopScrollBlocker" || c->name() == "BottomScrollBlocker") ++blockers;
    EXPECT_EQ(blockers, 2);

    r.ScrollToTop();
    // The first call has used up the scroll; the y of 0 set here by hand must survive the second
    // call.
    panel.setClipOffset({3, 0});
    r.ScrollToTop();
    EXPECT_FLOAT_EQ(panel.clipOffset().y, 0) << "only the first call scrolls";
}

TEST_F(FitterTest, PanelsLandOnWholeUnits) {
    eng::Node& n = make("P");
    ui::Panel& p = n.add<ui::Panel>();
    p.clipRegion = {0.5f, 1.5f, 300.4f, 199.5f};
    PanelPixelFix& fix = n.add<PanelPixelFix>();
    fix.panel = &p;
    n.xform().setLocalPosition({10.5f, 11.5f, 3});
    // One frame rounds both the node and its clip region, ties to even: 10.5 and 0.5 go down to 10
    // and 0, 11.5 and 1.5 up to 12 and 2.
    frame();
    EXPECT_FLOAT_EQ(n.xform().localPosition().x, 10);
    EXPECT_FLOAT_EQ(n.xform().localPosition().y, 12);
    EXPECT_FLOAT_EQ(n.xform().localPosition().z, 3);
    EXPECT_FLOAT_EQ(p.clipRegion.x, 0);
    EXPECT_FLOAT_EQ(p.clipRegion.y, 2);
    EXPECT_FLOAT_EQ(p.clipRegion.z, 300);
    EXPECT_FLOAT_EQ(p.clipRegion.w, 200);
}

}  // namespace
