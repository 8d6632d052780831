/*
 * Checks how widgets are placed by anchors, how they take alpha and draw order from the panels
 * above them, and how bounds are gathered over a tree. Anchors act when a frame runs, so those
 * tests step the engine before looking. Panel, alpha, draw order and bounds are asked for directly
 * after a change, with no frame between, so a stale cached value would show.
 */
#include "engine/ui/Widget.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Panel.h"

namespace {

using uitest::UiFixture;
using WidgetTest = UiFixture;

TEST_F(WidgetTest, AnchorsFollowTheirTargets) {
    // The screen is 720 x 1280 units: edges at x -360..360, y -640..640.
    struct Case {
        const char* what;
        // Target node, fraction across the target (0 is left or bottom, 1 is right or top), then
        // an offset in units. An edge left as {} is not anchored.
        ui::AnchorPoint left, right, bottom, top;
        ui::Pivot pivot;
        int width, height;
        // Expected local position of the pivot, not of the centre; it can be compared with screen
        // units because the nodes sit directly under the root.
        float x, y;
    };
    eng::Node& frameNode = make("Frame");
    ui::Widget& frameW = frameNode.add<ui::Widget>();
    frameW.setSize(200, 100);
    frameNode.xform().setLocalPosition({100, 50, 0});  // covers x 0..200, y 0..100
    eng::Node* screen = &root->node();
    eng::Node* fr = &frameNode;
    // In the first case the edges are -360 + 10 and 360 - 10, so 700 wide, and -640 + 20 and 640 -
    // 20, so 1240 high, centred on 0. In the third the left edge is 0 + 0.5 * 200 = 100 and the
    // right 200, so 100 wide with its bottom-left pivot at x 100.
    const Case cases[] = {
        {"stretched over the screen with a margin",
         {screen, 0, 10},
         {screen, 1, -10},
         {screen, 0, 20},
         {screen, 1, -20},
         ui::Pivot::Center,
         700,
         1240,
         0,
         0},
        {"top-left corner of the screen",
         {screen, 0, 0},
         {},
         {},
         {screen, 1, 0},
         ui::Pivot::TopLeft,
         50,
         40,
         -360,
         640},
        {"right half of the frame",
         {fr, 0.5f, 0},
         {fr, 1, 0},
         {fr, 0, 0},
         {fr, 1, 0},
         ui::Pivot::BottomLeft,
         100,
         100,
         100,
         0},
        {"below the frame, own size kept", {}, {}, {}, {fr, 0, -5}, ui::Pivot::Top, 50, 40, 0, -5},
    };
    for (const Case& c : cases) {
        eng::Node& n = make(c.what);
        ui::Widget& w = n.add<ui::Widget>();
        // A size that only an axis with both edges anchored replaces; with one edge or none, 50 or
        // 40 must survive.
        w.setSize(50, 40);
        w.pivot = c.pivot;
        w.leftAnchor = c.left, w.rightAnchor = c.right, w.bottomAnchor = c.bottom, w.topAnchor = c.top;
        frame();
        EXPECT_EQ(w.width, c.width) << c.what;
        EXPECT_EQ(w.height, c.height) << c.what;
        EXPECT_FLOAT_EQ(n.xform().localPosition().x, c.x) << c.what;
        EXPECT_FLOAT_EQ(n.xform().localPosition().y, c.y) << c.what;
    }
    // Anchors are recomputed: moving the target moves the anchored widget the next frame.
    eng::Node& follower = make("Follower");
    ui::Widget& f = follower.add<ui::Widget>();
    f.leftAnchor = {fr, 0, 0}, f.rightAnchor = {fr, 1, 0};
    frame();
    frameNode.xform().setLocalPosition({-100, 50, 0});
    frame();
    EXPECT_EQ(f.width, 200);
    // The frame now covers x -200..0, so the centre lies at -100 and the width stays 200.
    EXPECT_FLOAT_EQ(follower.xform().localPosition().x, -100.0f);
}

// Counts the pose changes its node is told of.
struct WidgetPoseWatch : eng::Script {
    int told = 0;
    void onEnable() override { node().watchPose(true); }
    void onDisable() override { node().watchPose(false); }
    void onPoseChanged() override { ++told; }
};

// The watcher sits on a child of the anchored widget, so it hears of a move through its parent.
TEST_F(WidgetTest, AnchoredWidgetThatStaysTellsNoMoveAndOneThatMovesTellsIt) {
    eng::Node& frameNode = make("Frame");
    frameNode.add<ui::Widget>().setSize(200, 100);
    eng::Node& n = make("Anchored");
    ui::Widget& w = n.add<ui::Widget>();
    w.leftAnchor = {&frameNode, 0, 10}, w.rightAnchor = {&frameNode, 1, -10};
    WidgetPoseWatch& below = engine.world().create("Below", &n).add<WidgetPoseWatch>();
    // Lets the first placement happen before the count is cleared; that move is not what is
    // tested.
    frames(2);
    below.told = 0;
    for (int i = 0; i < 3; ++i) {
        eng::Node::settlePoseChanges();  // so each frame's move, if any, is told again
        frame();
    }
    EXPECT_EQ(below.told, 0) << "placed where it already was";
    frameNode.xform().setLocalPosition({40, 0, 0});
    frames(2);
    EXPECT_FLOAT_EQ(n.xform().localPosition().x, 40.0f);
    // The edges are -60 + 10 and 140 - 10, which leaves 180 centred on 40.
    EXPECT_EQ(w.width, 180);
    EXPECT_GE(below.told, 1) << "the target moved, so did the widget";
    // Someone else moves the widget: the anchors put it back.
    n.xform().setLocalPosition({-70, 5, 0});
    frame();
    EXPECT_FLOAT_EQ(n.xform().localPosition().x, 40.0f);
    EXPECT_FLOAT_EQ(n.xform().localPosition().y, 5.0f) << "no vertical anchor: y stays";
}

TEST_F(WidgetTest, BoundsCoverInactiveWidgetsButNotExcludedOnesAndAlphaMultipliesThroughPanels) {
    eng::Node& outer = make("Outer");
    ui::Panel& po = outer.add<ui::Panel>();
    po.alpha = 0.5f;
    eng::Node& inner = make("Inner", &outer);
    inner.add<ui::Panel>().alpha = 0.5f;
    eng::Node& a = make("A", &inner);
    ui::Widget& wa = a.add<ui::Widget>();
    wa.setSize(20, 20);
    wa.setAlpha(0.8f);
    eng::Node& b = make("B", &inner);
    b.add<ui::Widget>().setSize(10, 10);
    b.xform().setLocalPosition({100, 0, 0});
    b.activate(false);

    // The widget's own alpha times both panels': 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(wa.finalAlpha(), 0.2f);
    const eng::Bounds all = ui::calculateRelativeBounds(outer, outer, true);
    EXPECT_FLOAT_EQ(all.min().x, -10.0f);
    // B is 10 wide at x 100 and so reaches 105, although its node is inactive; without it A ends
    // at 10.
    EXPECT_FLOAT_EQ(all.max().x, 105.0f);
    const eng::Bounds active = ui::calculateRelativeBounds(outer, outer, false);
    EXPECT_FLOAT_EQ(active.max().x, 10.0f);
    // A widget left out of the bounds counts for neither.
    b.get<ui::Widget>()->excludeFromBounds = true;
    EXPECT_FLOAT_EQ(ui::calculateRelativeBounds(outer, outer, true).max().x, 10.0f);
}

// Widgets and panels keep the panel found above them: every change of the tree must still show in
// the panel, alpha and draw order asked for right after it.
TEST_F(WidgetTest, PanelAlphaAndDrawOrderFollowEveryChangeOfTheTree) {
    eng::Node& left = make("Left");
    ui::Panel& pl = left.add<ui::Panel>();
    pl.alpha = 0.5f, pl.depth = 1;
    eng::Node& right = make("Right");
    ui::Panel& pr = right.add<ui::Panel>();
    pr.alpha = 0.25f, pr.depth = 2;
    eng::Node& mid = make("Mid", &left);
    eng::Node& a = make("A", &mid);
    ui::Widget& w = a.add<ui::Widget>();
    w.depth = 3;
    ui::Panel* midPanel = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        const ui::Panel* panel;  // null: the middle panel added by a step
        float alpha;
        // The nearest panel's depth times 100000 plus the widget's depth: panel 1 and widget 3
        // give 100003.
        long long order;
    };
    // The steps build on one another, so their order matters. In the last one both panels' alphas
    // multiply, 0.5 * 0.25 = 0.125, while the draw order still takes the depth of the nearest
    // panel alone.
    const Step steps[] = {
        {"as built", [] {}, &pl, 0.5f, 100003},
        {"moved under the other panel", [&] { mid.setParent(&right); }, &pr, 0.25f, 200003},
        {"a panel added between", [&] { (midPanel = &mid.add<ui::Panel>())->depth = 4; }, nullptr, 0.25f,
         400003},
        {"the panel between destroyed", [&] { engine.world().destroyNow(*midPanel); }, &pr, 0.25f, 200003},
        {"back under the first one", [&] { mid.setParent(&left); }, &pl, 0.5f, 100003},
        {"the first panel under the other", [&] { left.setParent(&right); }, &pl, 0.125f, 100003},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        // The added panel does not exist yet when the table is built, so its entry holds null and
        // is resolved here, after the step has run.
        EXPECT_EQ(w.panel(), s.panel ? s.panel : midPanel);
        EXPECT_FLOAT_EQ(w.finalAlpha(), s.alpha);
        EXPECT_EQ(w.drawOrder(), s.order);
    }
}

// The bounds as a list made per call gave them: every widget's corners in tree order.
eng::Bounds widgetTestFreshBounds(const eng::Node& relativeTo, const eng::Node& content,
                                  bool includeInactive) {
    std::vector<ui::Widget*> widgets;
    content.findAllInTree<ui::Widget>(widgets, includeInactive);
    // The first corner starts the box at zero size; growing the default box instead could take in
    // a point no widget covers. With no widgets the default box is returned.
    bool any = false;
    eng::Bounds b;
    for (const ui::Widget* w : widgets)
        for (const eng::Vec3& c : w->worldCorners()) {
            const eng::Vec3 p = relativeTo.xform().inverseTransformPoint(c);
            if (!any)
                b = eng::Bounds::fromCenterSize(p, eng::Vec3::zero()), any = true;
            else
                b.encapsulate(p);
        }
    return b;
}

TEST_F(WidgetTest, BoundsDoNotDependOnTheCallsMadeBefore) {
    // Turned and scaled so that the corners are not round numbers: any change of order shows.
    eng::Node& outer = make("Outer");
    outer.xform().setLocalRotation(eng::Quat::euler(0, 0, 17.3f));
    outer.xform().setLocalScale({0.7f, 1.3f, 1.0f});
    eng::Node& row = make("Row", &outer);
    row.xform().setLocalPosition({13.1f, -7.9f, 0});
    for (int i = 0; i < 6; ++i) {
        eng::Node& n = make("Cell", &row);
        n.add<ui::Widget>().setSize(10 + 7 * i, 31 - 3 * i);
        n.xform().setLocalPosition({29.7f * static_cast<float>(i), 3.3f * static_cast<float>(i % 3), 0});
        // One inactive cell, so that calls with and without inactive widgets cover different sets.
        if (i == 4) n.activate(false);
    }
    eng::Node& single = make("Single", &outer);
    single.add<ui::Widget>().setSize(9, 5);
    single.xform().setLocalPosition({-41.2f, 60.5f, 0});
    // Has no widget, for the case where the search finds nothing.
    eng::Node& empty = make("Empty", &outer);

    struct Call {
        const eng::Node* relativeTo;
        const eng::Node* content;
        bool includeInactive;
    };
    // A large search, then smaller ones: a kept list that kept its last entries would widen them.
    const Call calls[] = {{&outer, &outer, true}, {&outer, &row, false}, {&row, &single, false},
                          {&outer, &empty, true}, {&single, &row, true}, {&root->node(), &outer, false}};
    // Filled before the first call of the function under test, so no earlier call can have
    // influenced these values.
    std::vector<eng::Bounds> expected;
    for (const Call& c : calls)
        expected.push_back(widgetTestFreshBounds(*c.relativeTo, *c.content, c.includeInactive));

    auto check = [&](std::size_t i, const char* order) {
        const Call& c = calls[i];
        const eng::Bounds got = ui::calculateRelativeBounds(*c.relativeTo, *c.content, c.includeInactive);
        // Compares the bytes, so a difference in the last bit of a float fails, where a float
        // comparison with tolerance would let it pass.
        EXPECT_EQ(std::memcmp(&got, &expected[i], sizeof got), 0)
            << order << " call " << i << ": " << got.min().x << ".." << got.max().x << " against "
            << expected[i].min().x << ".." << expected[i].max().x;
    };
    for (std::size_t i = 0; i < std::size(calls); ++i) check(i, "in turn");
    // The index is unsigned: testing before decrementing visits 5 down to 0 and stops without
    // using a wrapped value.
    for (std::size_t i = std::size(calls); i-- > 0;) check(i, "backwards");
    for (std::size_t i = 0; i < std::size(calls); ++i) {
        check(i, "interleaved");
        // Repeats the search over the whole tree, so each smaller search of the next round follows
        // a large one.
        check(0, "after another");
    }
    // Were all the boxes alike, results left from another call would go unnoticed.
    EXPECT_GT(expected[0].size().x, expected[2].size().x) << "the cases differ";
}

}  // namespace
