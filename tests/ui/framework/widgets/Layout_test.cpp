/*
 * Puts small widget trees through the layout helpers and components and compares the children's
 * local positions with sums worked out by hand. A box is positioned by its centre, so its edge is
 * the position plus or minus half its size. The static helpers act within the call, while one form
 * of aligning and the panel depth correction finish only in a later frame, so those tests step
 * frames before they look.
 */
#include "ui/framework/widgets/Layout.h"

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "ui/framework/widgets/UIExtensions.h"

namespace {

using Tovrik::Common::Extensions::UIExtensions;
using namespace UI::Generic::Layout;
using LayoutTest = widgettest::WidgetFixture;

float x(const ui::Widget& w) {
    return w.node().xform().localPosition().x;
}
float y(const ui::Widget& w) {
    return w.node().xform().localPosition().y;
}

TEST_F(LayoutTest, ColumnsStackUpOrDownFromTheOrigin) {
    struct Case {
        bool down;
        float firstTop, middleTop, lastTop;  // top edges of the three children
    } cases[] = {
        {false, 70, 55, 30},  // up: the last child spans 0..30, the middle 35..55, the first 60..70
        {true, 0, -15, -40},  // down: 0..-10, -15..-35, -40..-70
    };
    for (const Case& c : cases) {
        eng::Node& col = make("Column");
        ui::Widget& a = box("A", col, 40, 10);
        ui::Widget& b = box("B", col, 40, 20);
        ui::Widget& d = box("C", col, 40, 30);
        // The total is 10 + 20 + 30 plus two gaps of 5, so 70 either way; the direction changes
        // only the positions.
        EXPECT_FLOAT_EQ(UIExtensions::AlignChildrenVertically(col, 5, c.down), 70);
        EXPECT_FLOAT_EQ(y(a) + 5, c.firstTop) << c.down;
        EXPECT_FLOAT_EQ(y(b) + 10, c.middleTop) << c.down;
        EXPECT_FLOAT_EQ(y(d) + 15, c.lastTop) << c.down;
    }
}

TEST_F(LayoutTest, RowsWithoutActiveChildrenAndGridsOnZero) {
    eng::Node& row = make("Row");
    ui::Widget& off = box("Off", row, 50, 50);
    off.node().activate(false);
    // With no active child the widths add up to 0 and one spacing remains: -8 from centring, +8
    // from aligning.
    EXPECT_FLOAT_EQ(UIExtensions::CenterChildrenHorizontally(row, 8), -8);
    EXPECT_FLOAT_EQ(UIExtensions::AlignChildrenHorizontally(row, 8, true), 8);
    EXPECT_FLOAT_EQ(x(off), 0);

    eng::Node& g = make("Grid");
    ui::Grid& grid = g.add<ui::Grid>();
    grid.cellWidth = 100;
    for (const char* n : {"a", "b", "c", "d"}) make(n, &g);
    UIExtensions::CenterAlignOnZero(grid);
    // Four cells 100 apart have their centres at 0 to 300, so the grid moves left by half of that.
    EXPECT_FLOAT_EQ(g.xform().localPosition().x, -150);
}

TEST_F(LayoutTest, HorizontalLayoutSizesItsBackgroundByMarginAndLeastWidth) {
    struct Case {
        float minWidth, width, x;
    } cases[] = {{300, 300, 150}, {0, 290, 145}};
    for (const Case& c : cases) {
        eng::Node& row = make("Row");
        HorizontalLayout& l = row.add<HorizontalLayout>();
        box("A", row, 100, 20);
        box("B", row, 50, 20);
        box("C", row, 100, 20);
        ui::Widget& bg = make("Background").add<ui::Widget>();
        l.alignment = HorizontalAlignment::Left;
        l.padding = 10;
        l.autosizeWidget = true;
        l.autosizeWidgetMargin = 20;
        l.autosizeWidgetMinWidth = c.minWidth;
        l.targetWidget = &bg;
        // The boxes give 250, the two gaps 20 and the margin, counted once, another 20: 290. The
        // least width lifts this to 300 in the first case. The background's left edge stays at 0,
        // so its centre is at half its width.
        l.Align(true);
        EXPECT_EQ(bg.width, c.width);
        EXPECT_FLOAT_EQ(x(bg), c.x);
        EXPECT_FLOAT_EQ(l.calculateWidth(), c.width);
    }
}

TEST_F(LayoutTest, LabelsSnapToTheirTextOnlyWhileAligning) {
    eng::Node& row = make("Row");
    HorizontalLayout& l = row.add<HorizontalLayout>();
    ui::Label& label = make("Text", &row).add<ui::Label>();
    label.font = ui::Font::fromJson(
        nlohmann::json::parse(R"({"size": 20, "lineHeight": 24, "defaultAdvance": 10})"), "F");
    label.overflow = ui::Overflow::ClampContent;
    label.setSize(200, 30);
    label.text = "abcdefghijkl";  // printed 120 wide
    l._snapToLabelContent = true;
    l.alignment = HorizontalAlignment::Left;
    l.Align(true);
    // Twelve characters of 10 make 120, not the label's 200. A label width changed for measuring
    // has to be put back before the call returns.
    EXPECT_FLOAT_EQ(l.calculateWidth(), 120);
    EXPECT_EQ(label.width, 200);
}

TEST_F(LayoutTest, EvenGridSpacesWhatWasActiveWhenItWoke) {
    eng::Node& g = make("Grid");
    ui::Widget& a = box("A", g, 10, 10);
    ui::Widget& b = box("B", g, 10, 10);
    ui::Widget& c = box("C", g, 10, 10);
    ui::Widget& late = box("Late", g, 10, 10);
    // Must be inactive before the grid component is added, since the grid takes its list of
    // children then.
    late.node().activate(false);
    HHorizontalGrid& grid = g.add<HHorizontalGrid>();
    grid.space = 100;
    late.node().activate(true);
    late.node().xform().setLocalPosition({7, 0, 0});
    grid.UpdateLayout();
    EXPECT_FLOAT_EQ(x(a), -100);
    EXPECT_FLOAT_EQ(x(b), 0);
    EXPECT_FLOAT_EQ(x(c), 100);
    EXPECT_FLOAT_EQ(x(late), 7);
    b.node().activate(false);
    // Activity is looked at again on each update: the two children left move to -50 and 50.
    grid.UpdateLayout();
    EXPECT_FLOAT_EQ(x(a), -50);
    EXPECT_FLOAT_EQ(x(c), 50);
}

TEST_F(LayoutTest, AlignOnceOrAgainNextFrameAndDepthCorrection) {
    eng::Node& row = make("Row");
    HorizontalLayout& l = row.add<HorizontalLayout>();
    l.alignment = HorizontalAlignment::Left;
    ui::Widget& a = box("A", row, 100, 20);
    frame();
    l.Align(true);
    a.node().xform().setLocalPosition({500, 0, 0});
    frames(2);
    EXPECT_FLOAT_EQ(x(a), 500) << "aligned once only";
    l.Align(false);
    a.node().xform().setLocalPosition({500, 0, 0});
    frames(2);
    EXPECT_FLOAT_EQ(x(a), 50) << "aligned again in the next frame";

    eng::Node& outer = make("Outer");
    outer.add<ui::Panel>().depth = 5;
    ui::Panel& inner = make("Inner", &outer).add<ui::Panel>();
    auto& fix = inner.node().add<UI::Generic::PanelDepthCorrector>();
    fix._targetPanel = &inner;
    fix.CorrectNow();
    // Still 0 straight after the call; within two frames it becomes the parent panel's depth plus
    // one, 5 + 1 = 6.
    EXPECT_EQ(inner.depth, 0);
    frames(2);
    EXPECT_EQ(inner.depth, 6);
}

}  // namespace
