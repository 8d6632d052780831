#include "engine/ui/Table.h"

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/present/DrawList.h"
#include "engine/ui/Sprite.h"

namespace {

using uitest::UiFixture;
using TableTest = UiFixture;

// Cells of 2 columns: widths 40/20 (column 0) and 10/30 (column 1), heights 10/30 then 20; padding
// (5, 2). Each box's top-left lands at its cell's, the cell padded on every side.
TEST_F(TableTest, ColumnsTakeTheirWidestCellAndRowsTheirTallest) {
    eng::Node& t = make("Table");
    ui::Table& table = t.add<ui::Table>();
    table.columns = 2;
    table.padding = {5, 2};
    const struct {
        int w, h;
        bool active;
    } cells[] = {{40, 10, true}, {10, 30, true}, {99, 99, false}, {20, 20, true}, {30, 10, true}};
    std::vector<eng::Node*> kids;
    for (const auto& c : cells) {
        eng::Node& k = make("Cell", &t);
        k.add<ui::Sprite>().setSize(c.w, c.h);
        k.activate(c.active);
        kids.push_back(&k);
    }
    table.reposition();
    // Column widths 40 and 30, row heights 30 and 20.
    const struct {
        int kid;
        float x, y;
    } down[] = {{0, 25, -7}, {1, 60, -17}, {3, 15, -46}, {4, 70, -41}};
    for (const auto& e : down) {
        EXPECT_FLOAT_EQ(kids[e.kid]->xform().localPosition().x, e.x) << e.kid;
        EXPECT_FLOAT_EQ(kids[e.kid]->xform().localPosition().y, e.y) << e.kid;
    }
    EXPECT_EQ(kids[2]->xform().localPosition().x, 0.0f);  // inactive: not placed

    table.direction = ui::Table::Direction::Up;
    table.columns = 0;  // one row
    table.hideInactive = false;
    table.reposition();
    EXPECT_EQ(table.children().size(), 5u);
    // One row 99 high: boxes stand on the padding, their tops at 2 + 99; the hidden cell takes part.
    EXPECT_FLOAT_EQ(kids[0]->xform().localPosition().y, 2 + 99 - 5);
    EXPECT_FLOAT_EQ(kids[1]->xform().localPosition().x, 50 + 5 + 5);
    EXPECT_FLOAT_EQ(kids[2]->xform().localPosition().x, 70 + 5 + 49.5f);

    // Centred: in one column 40 wide each box stands centred across it, whatever its own width.
    table.direction = ui::Table::Direction::Down;
    table.columns = 1;
    table.hideInactive = true;
    table.cellAlignment = ui::Table::CellAlignment::Center;
    table.reposition();
    for (int kid : {0, 1, 3, 4}) EXPECT_FLOAT_EQ(kids[kid]->xform().localPosition().x, 5 + 20) << kid;
    EXPECT_FLOAT_EQ(kids[1]->xform().localPosition().y, -(2 + 10 + 2) - 2 - 15);
}

// A table whose panel is hidden has nothing to measure: asked to lay out, it keeps its rows where they
// are and lays them out once it shows, before it is drawn (or in its next frame, when nothing draws).
TEST_F(TableTest, AHiddenTableLaysOutWhenItShows) {
    for (const bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "drawn" : "not drawn");
        eng::Node& panel = make("Panel");
        eng::Node& t = make("Table", &panel);
        ui::Table& table = t.add<ui::Table>();
        table.columns = 1;
        table.padding = {5, 2};
        eng::Node& a = make("A", &t);
        eng::Node& b = make("B", &t);
        ui::Sprite& first = a.add<ui::Sprite>();
        first.setSize(40, 10);
        b.add<ui::Sprite>().setSize(40, 20);
        table.reposition();
        ASSERT_FLOAT_EQ(b.xform().localPosition().y, -(2 + 10 + 2) - 2 - 10);

        panel.activate(false);
        first.setSize(40, 30);  // the first row grows while out of sight
        table.reposition();
        EXPECT_FLOAT_EQ(a.xform().localPosition().x, 5 + 20) << "left where it was";
        EXPECT_FLOAT_EQ(a.xform().localPosition().y, -2 - 5);
        EXPECT_FLOAT_EQ(b.xform().localPosition().y, -26);

        panel.activate(true);
        if (drawn)
            (void)eng::DrawList::build(engine.world(), 720, 1280);
        else
            frame();
        EXPECT_FLOAT_EQ(a.xform().localPosition().y, -2 - 15);
        EXPECT_FLOAT_EQ(b.xform().localPosition().y, -(2 + 30 + 2) - 2 - 10);
        EXPECT_FLOAT_EQ(b.xform().localPosition().x, 5 + 20);
        EXPECT_FALSE(table.repositionNow);
        engine.world().destroyNow(panel);
    }
}

}  // namespace
