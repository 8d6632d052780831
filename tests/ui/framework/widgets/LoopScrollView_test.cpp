#include "ui/framework/widgets/LoopScrollView.h"

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"

namespace {

// Seven 40-unit rows (or as many as the test asks for) in a 120-unit window of a vertical grid.
class LoopTest : public widgettest::WidgetFixture {
  protected:
    void SetUp() override { build(7); }
    void build(int rows) {
        eng::Node& view = make("View");
        panel = &view.add<ui::Panel>();
        panel->clipping = ui::Clipping::SoftClip;
        panel->clipRegion = {0, -40, 300, 120};
        panel->clipSoftness = {0, 0};
        scroller = &view.add<ui::Scroller>();
        scroller->dragEffect = ui::DragEffect::None;
        eng::Node& g = make("Grid", &view);
        g.activate(false);
        grid = &g.add<ui::Grid>();
        grid->arrangement = ui::GridArrangement::Vertical;
        grid->cellWidth = 300;
        grid->cellHeight = 40;
        for (int i = 0; i < rows; ++i) box("item", g, 300, 40);
        loop = &g.add<LoopScrollView_QM>();
        g.activate(true);
        grid->reposition();
        loop->Init(true);
        loop->SetDelegate([this](eng::Node&, int i) { filled.push_back(i); },
                          [this](eng::Node&, int i) { clicked = i; });
    }
    std::vector<int> names() const {
        std::vector<int> out;
        for (ui::Widget* w : loop->GetItemList()) out.push_back(std::stoi(w->node().name()));
        return out;
    }

    ui::Panel* panel = nullptr;
    ui::Scroller* scroller = nullptr;
    ui::Grid* grid = nullptr;
    LoopScrollView_QM* loop = nullptr;
    std::vector<int> filled;
    int clicked = -1;
};

TEST_F(LoopTest, FewerItemsThanObjectsMoveNothing) {
    loop->UpdateListItem(5);
    EXPECT_FALSE(loop->GetItemList()[5]->node().isActiveSelf());
    frames(3);
    EXPECT_TRUE(filled.empty());
    EXPECT_EQ(names(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
}

TEST_F(LoopTest, MovesOneItemPerFrameAndStopsAtTheEnd) {
    loop->UpdateListItem(20);
    scroller->moveRelative({0, 200, 0});  // a fling: five rows at once
    frame();
    EXPECT_EQ(filled, (std::vector<int>{7})) << "one item per frame";
    frames(10);
    // Item 8 lands just below the window, so the ends' visibility agrees again.
    EXPECT_EQ(filled, (std::vector<int>{7, 8}));
    EXPECT_EQ(names(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FLOAT_EQ(loop->GetItemList().back()->node().xform().localPosition().y, -8 * 40.0f);

    for (int f = 0; f < 40; ++f) {
        scroller->moveRelative({0, 40, 0});
        frame();
    }
    EXPECT_EQ(names().back(), 19);
    EXPECT_TRUE(scroller->restrictWithinPanel) << "the last data item reached: spring back at the edge";
    loop->GetItemList().back()->node().get<LoopScrollItemClick>()->onClick();
    EXPECT_EQ(clicked, 19);
}

// An end row that still shows a strip inside the window counts as visible: with both ends in view
// nothing moves, so no row jumps away while part of it is on screen.
class LoopThreeRowsTest : public LoopTest {
  protected:
    void SetUp() override { build(3); }
};

TEST_F(LoopThreeRowsTest, ARowPartlyInTheWindowStays) {
    loop->UpdateListItem(20);
    scroller->moveRelative({0, 30, 0});  // the first row's middle leaves the window, ten units stay inside
    frames(3);
    EXPECT_TRUE(filled.empty());
    EXPECT_EQ(names(), (std::vector<int>{0, 1, 2}));
}

}  // namespace
