#include "ui/framework/widgets/WrapContent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "WidgetFixture.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"

namespace {

// Three 40-unit rows standing for a list of eight in a 120-unit window: the container's origin at the
// window's top row.
class WrapTest : public widgettest::WidgetFixture {
  protected:
    WrapTest() {
        eng::Node& view = make("View");
        panel = &view.add<ui::Panel>();
        panel->clipping = ui::Clipping::SoftClip;
        panel->clipRegion = {0, 0, 300, 120};
        scroller = &view.add<ui::Scroller>();
        scroller->dragEffect = ui::DragEffect::None;
        eng::Node& c = make("Rows", &view);
        c.xform().setLocalPosition({0, 40, 0});
        for (int i = 0; i < 3; ++i) box("row", c, 300, 40);
        wrap = &c.add<UIWrapContent>();
        wrap->itemSize = 40;
        wrap->minIndex = -7;
        wrap->maxIndex = 0;
        wrap->onInitializeItem = [this](eng::Node&, int, int realIndex) { filled.push_back(realIndex); };
        wrap->SortBasedOnScrollMovement();
    }
    // The list indices the rows stand for, in order down the list.
    std::vector<int> shown() const {
        std::vector<int> out;
        for (const eng::Node* r : wrap->rows()) out.push_back(-wrap->RealIndex(*r));
        std::sort(out.begin(), out.end());
        return out;
    }

    ui::Panel* panel = nullptr;
    ui::Scroller* scroller = nullptr;
    UIWrapContent* wrap = nullptr;
    std::vector<int> filled;
};

// Scrolled down row by row, the row that leaves the top comes in at the bottom for the next entry;
// at the list's end the rows stop recycling and the scroll view springs back inside them; scrolled
// back up the rows come back in the other direction.
TEST_F(WrapTest, RowsRecycleAlongTheListAndStopAtItsEnds) {
    EXPECT_EQ(filled, (std::vector<int>{0, -1, -2})) << "each row filled as it is sorted";
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2}));
    struct Step {
        const char* what;
        float rows;  // scrolled down by this many rows
        std::vector<int> shown;
        bool restricted;
    } steps[] = {
        {"one row down", 1, {1, 2, 3}, false},
        {"three more", 3, {4, 5, 6}, false},
        {"to the last entry", 1, {5, 6, 7}, false},
        {"past the end: nothing beyond the last entry", 1, {5, 6, 7}, true},
        {"back up", -3, {3, 4, 5}, false},
        {"past the top: nothing before the first entry", -5, {0, 1, 2}, true},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        for (int i = 0; i < static_cast<int>(std::abs(s.rows)); ++i)
            scroller->moveRelative({0, s.rows > 0 ? 40.0f : -40.0f, 0});
        EXPECT_EQ(shown(), s.shown);
        EXPECT_EQ(scroller->restrictWithinPanel, s.restricted);
    }
}

}  // namespace
