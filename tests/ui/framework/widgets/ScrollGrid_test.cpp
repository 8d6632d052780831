/*
 * Drives a scroll grid that copies a row template into a pool, numbers the rows and tells its
 * callbacks which rows to fill and where the list stands. The fixture builds the view, the
 * template and the grid and lets one frame pass; each test then calls SetGrid and reads the pool
 * through itemTrans. Jumping to an item works through a spring on the view, so that test runs many
 * frames before it reads the final position.
 */
#include "ui/framework/widgets/ScrollGrid.h"

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/SpringPanel.h"
#include "pvp/realtime/RealPvpRankItem.h"

namespace {

// A vertical scroll view of 300 x 200 with a grid of 40-unit items 10 apart; the pool holds 10 and
// the view shows 5.
class ScrollGridTest : public widgettest::WidgetFixture {
  protected:
    ScrollGridTest() {
        ScrollGrid::registerTypes();
        view = &make("View");
        panel = &view->add<ui::Panel>();
        panel->clipping = ui::Clipping::SoftClip;
        panel->clipRegion = {0, 0, 300, 200};
        panel->clipSoftness = {0, 4};
        scroller = &view->add<ui::Scroller>();
        tpl = &make("Row");
        // The template stays hidden; only its copies are meant to show.
        tpl->activate(false);
        box("Back", *tpl, 300, 40);
        RealPvpRankItem& rank = tpl->add<RealPvpRankItem>();
        rank.labelIndex = &make("Index", tpl).add<ui::Label>();
        eng::Node& g = make("Grid", view);
        grid = &g.add<ScrollGrid>();
        grid->defaultShowMaxLine = 5;
        grid->defaultMaxLine = 10;
        grid->space = 10;
        grid->size = {300, 40};
        grid->vSize = {300, 200};
        grid->ItemPrefab = tpl;
        frame();
    }
    // Reads the label through each copy's own rank component, so the differing texts also show
    // that a copy points to its own label and not to the template's.
    std::vector<std::string> labels() const {
        std::vector<std::string> out;
        for (eng::Node* n : grid->itemTrans) out.push_back(n->get<RealPvpRankItem>()->labelIndex->text);
        return out;
    }

    eng::Node* view = nullptr;
    ui::Panel* panel = nullptr;
    ui::Scroller* scroller = nullptr;
    eng::Node* tpl = nullptr;
    ScrollGrid* grid = nullptr;
};

// The pool is the smaller of the data count and 10, so 12 items give 10 rows. Three items fit into
// the 5 shown and report 0; 8 and 12 do not fit and report -1.
TEST_F(ScrollGridTest, PoolsAtMostTheDataAndReportsWhereTheListStands) {
    const struct {
        int items;
        std::vector<std::string> labels;
        std::vector<int> messages;  // the set-up's own first, then the one for the data
    } cases[] = {
        {3, {"1", "2", "3"}, {0, 0}},
        {8, {"1", "2", "3", "4", "5", "6", "7", "8"}, {0, -1}},
        {12, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, {0, -1}},
    };
    for (const auto& c : cases) {
        // Set back in each round, so a limit lowered for 3 items could not cut the pools of 8 and
        // 10.
        grid->defaultMaxLine = 10;
        // That callback also refers to the counters of the round before, which no longer exist by
        // then.
        grid->scrollGridSetItem = nullptr;  // the last case's fill would run during the set-up
        std::vector<int> messages;
        int fills = 0, fillEnd = -1, fillCount = -1;
        grid->SetGrid(
            c.items,
            [&](const std::vector<eng::Node*>&, int start, int end, int n) {
                EXPECT_EQ(start, 0);
                fillEnd = end, fillCount = n, ++fills;
            },
            [&](int m) { messages.push_back(m); });
        SCOPED_TRACE(c.items);
        EXPECT_EQ(labels(), c.labels);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(fills, 1);
        EXPECT_EQ(fillCount, static_cast<int>(c.labels.size()));
        EXPECT_EQ(fillEnd, fillCount - 1);
        EXPECT_EQ(view->children().size(), 1u);
        // No frame runs between the rounds, so the rows of the former pool must have left the grid
        // within SetGrid itself.
        EXPECT_EQ(grid->node().children().size(), c.labels.size());
        for (std::size_t k = 0; k < grid->itemTrans.size(); ++k) {
            EXPECT_EQ(grid->itemTrans[k]->name(), "ScrollGrid Item " + std::to_string(k));
            EXPECT_FLOAT_EQ(grid->itemTrans[k]->xform().localPosition().y, -50.0f * static_cast<float>(k));
        }
    }
}

TEST_F(ScrollGridTest, ASecondSetUpReplacesThePoolAndCallsTheOldFillOnce) {
    std::vector<char> calls;
    grid->SetGrid(8, [&](const std::vector<eng::Node*>&, int, int, int) { calls.push_back('a'); });
    eng::Node* first = grid->itemTrans.front();
    grid->SetGrid(8, [&](const std::vector<eng::Node*>&, int, int, int) { calls.push_back('b'); });
    // The second set-up runs the stored fill once before it takes the new one. Whatever a fill
    // callback captures must therefore live until the next SetGrid.
    EXPECT_EQ(calls, (std::vector<char>{'a', 'a', 'b'}));
    EXPECT_NE(grid->itemTrans.front(), first);
    EXPECT_EQ(grid->node().children().size(), 8u);
}

TEST_F(ScrollGridTest, SpringsThePanelToAnItemWithinTheData) {
    grid->SetGrid(8, nullptr);
    // Rows are 50 apart and the first one's centre is 100 - 20 = 80, so row 2 is at -20. The panel
    // has to travel 2 * 50 = 100 to bring it to the top.
    EXPECT_FLOAT_EQ(grid->GetPositionByIndex(2), 80.0f - 100.0f);
    EXPECT_FLOAT_EQ(grid->GetPanelPositionByIndex(2), 100.0f);
    grid->PreIndex();    // before the first item
    grid->GotoIndex(4);  // past 8 - 5
    // Both requests fall outside 0 to 3 and must not even create a spring.
    EXPECT_EQ(view->get<ui::SpringPanel>(), nullptr);
    grid->GotoIndex(2);
    ASSERT_NE(view->get<ui::SpringPanel>(), nullptr);
    EXPECT_FLOAT_EQ(view->get<ui::SpringPanel>()->strength, 8.0f);
    frames(120);
    EXPECT_FLOAT_EQ(view->xform().localPosition().y, 100.0f - 4.0f);  // less the clip softness
    EXPECT_FLOAT_EQ(panel->clipOffset().y, -96.0f);
}

TEST_F(ScrollGridTest, ShortListsCanLockTheScrollView) {
    grid->moveScrollViewLessMaxLine = false;
    grid->SetGrid(3, nullptr);
    EXPECT_FALSE(scroller->enabled());
}

}  // namespace
