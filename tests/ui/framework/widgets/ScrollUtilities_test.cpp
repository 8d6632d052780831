/*
 * Exercises the small helpers around scroll lists: blockers outside the drag area, whole-pixel
 * positions, click forwarding, rows bound to a list element, and clearing a list. The components
 * do part of their work in a frame, so a test steps one before it checks them, while clicks and
 * row fills take effect within the call. Clearing a list spans both: the count changes at once,
 * the child nodes go at the frame's end.
 */
#include "ui/framework/widgets/ScrollUtilities.h"

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/core/Messages.h"
#include "engine/ui/Panel.h"

namespace {

using ScrollUtilitiesTest = widgettest::WidgetFixture;

// On a 720 x 1280 screen (half height 640), a drag area 400 high at y 100.
TEST_F(ScrollUtilitiesTest, BlockersCoverTheScreenAboveAndBelowTheDragAreaOnce) {
    eng::Node& list = make("List");
    eng::Node& area = make("DragArea", &list);
    area.xform().setLocalPosition({0, 100, 0});
    area.xform().setLocalScale({720, 400, 1});
    eng::Node& holder = make("Holder", &list);
    auto& c = holder.add<ScrollViewCollider>();
    c._scrollCollider = &area;
    c._addTopCollider = c._addBottomCollider = true;
    frame();
    // The drag area reaches from -100 to 300. That leaves 640 - 300 = 340 above and 640 - 100 =
    // 540 below, and each blocker is centred in its gap. The frame and this call together may add
    // just one pair, after the area and the holder.
    c.AddTopAndBottomColliders();
    ASSERT_EQ(list.children().size(), 4u);
    const eng::Node& top = *list.children()[2];
    const eng::Node& bottom = *list.children()[3];
    EXPECT_EQ(top.name(), "TopScrollBlocker");
    EXPECT_EQ(top.xform().localPosition().y, 640 - 340 / 2.0f);
    EXPECT_EQ(top.xform().localScale(), (eng::Vec3{720, 340, 1}));
    EXPECT_EQ(bottom.name(), "BottomScrollBlocker");
    EXPECT_EQ(bottom.xform().localPosition().y, -640 + 540 / 2.0f);
    EXPECT_EQ(bottom.xform().localScale().y, 540);
}

TEST_F(ScrollUtilitiesTest, ScrollPanelsLandOnWholePixels) {
    const struct { float y, landed; } cases[] = {{10.3f, 10}, {10.5f, 10}, {11.5f, 12}};
    for (const auto& c : cases) {
        eng::Node& n = make("Scroll");
        ui::Panel& p = n.add<ui::Panel>();
        n.add<ui::Scroller>();
        n.add<ScrollPanelPixelPerfect>();
        frame();
        // Scrolling moves the node and the clip offset by opposite amounts, so the test sets both.
        // The rounding has to shift both as well, or the content would slide under the window.
        n.xform().setLocalPosition({0, c.y, 0});
        p.setClipOffset({0, -c.y});
        frame();
        EXPECT_FLOAT_EQ(n.xform().localPosition().y, c.landed) << c.y;
        EXPECT_FLOAT_EQ(p.clipOffset().y, -c.landed) << c.y;  // the visible region stays
    }
}

class ClickReceiver : public eng::Script {
  public:
    // The click component knows only a target node, so the handler is found by this message name
    // and must take the position.
    ENG_MESSAGES(ClickReceiver, M("ScrollClicked", &ClickReceiver::ScrollClicked))

  public:
    void ScrollClicked(eng::Vec2 at) { clicks.push_back(at); }
    std::vector<eng::Vec2> clicks;
};

class NameRow : public HScrollViewItem<std::string> {
  public:
    std::string shown;

  protected:
    // Copies the element at the moment of filling, so the test can see that FillItem called this.
    void _Fill() override { shown = currentData(); }
};

TEST_F(ScrollUtilitiesTest, ClicksReachTheTargetAndRowsShowTheirElement) {
    eng::Node& receiver = make("Receiver");
    auto& r = receiver.add<ClickReceiver>();
    auto& click = make("Element").add<UIScrollClick>();
    click.onClick();  // no target yet: nothing
    click.target = &receiver;
    click.onClick();
    ASSERT_EQ(r.clicks.size(), 1u);

    auto& row = make("Row").add<NameRow>();
    EXPECT_EQ(row.currentData(), "");
    row.FillItem({"a", "b", "c"}, 1);
    EXPECT_EQ(row.shown, "b");
    // An index past the end yields a default element, here an empty string, the same as in a row
    // not yet filled.
    row.FillItem({"a"}, 3);
    EXPECT_EQ(row.currentData(), "");
}

TEST_F(ScrollUtilitiesTest, ClearedRowsLeaveTheCountAtOnceAndTheListAtTheFrameEnd) {
    eng::Node& list = make("Grid");
    for (const char* name : {"item_0", "item_1", "item_2"}) make(name, &list);
    list.child(1)->activate(false);
    frame();
    EXPECT_EQ(ActiveListRows(list), 2);
    ClearListRows(list);
    // The inactive row was never in the count of 2, yet clearing removes it too, as the final
    // child count of 0 shows.
    EXPECT_EQ(ActiveListRows(list), 0) << "a refill in the same frame counts its own rows only";
    EXPECT_EQ(list.childCount(), 3) << "the rows stay until the frame ends";
    frame();
    EXPECT_EQ(list.childCount(), 0);
}

}  // namespace
