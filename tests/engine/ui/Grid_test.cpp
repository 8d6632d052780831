/*
 * Lays out children of a grid through the fixture's frames and checks their local positions, first
 * filling rows, then, after a change of arrangement, filling columns.
 */
#include "engine/ui/Grid.h"

#include <gtest/gtest.h>

#include "UiFixture.h"

namespace {

using uitest::UiFixture;
using GridTest = UiFixture;

TEST_F(GridTest, SortsNumberedNamesAndFillsLines) {
    eng::Node& g = make("Grid");
    ui::Grid& grid = g.add<ui::Grid>();
    grid.sorting = ui::GridSorting::Alphabetic;
    grid.cellWidth = 100, grid.cellHeight = 50, grid.maxPerLine = 2;
    for (const char* n : {"010", "002", "001", "hidden", "000"}) make(n, &g);
    g.findChild("hidden")->activate(false);
    frame();  // the grid lays out at its start

    struct Case {
        const char* name;
        float x, y;
    };
    // Two cells fit on a line, so the third name in sorted order, "002", wraps to x 0 and one
    // cellHeight down; y is negative because rows go downwards.
    const Case cases[] = {{"000", 0, 0}, {"001", 100, 0}, {"002", 0, -50}, {"010", 100, -50}};
    for (const Case& c : cases) {
        const eng::Vec3 p = g.findChild(c.name)->xform().localPosition();
        EXPECT_FLOAT_EQ(p.x, c.x) << c.name;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.name;
    }

    // Vertical arrangement, asked for the next frame.
    grid.arrangement = ui::GridArrangement::Vertical;
    grid.repositionNow = true;
    // Still at (100, 0) from the row layout; the frame below moves it to (0, -50).
    EXPECT_FLOAT_EQ(g.findChild("001")->xform().localPosition().y, 0.0f);  // not yet
    frame();
    EXPECT_FLOAT_EQ(g.findChild("001")->xform().localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(g.findChild("001")->xform().localPosition().y, -50.0f);
    // The request is one-shot: the grid clears it once served.
    EXPECT_FALSE(grid.repositionNow);
}

}  // namespace
