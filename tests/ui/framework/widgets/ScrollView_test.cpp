/*
 * Runs a recycling list whose adapter supplies rows by item type, and checks which rows are
 * active, where they stand and how many objects were built. The fixture sets up a vertical list in
 * a window 200 high; a test sets the spacing or wrapping first, then the adapter, then scrolls or
 * changes the data. Two measures are in use: a row's top and bottom grow downwards along the list,
 * while coordinates and world positions grow upwards, with the window's top edge at 100. Layout
 * and recycling happen within the calls, so no test steps a frame.
 */
#include "ui/framework/widgets/ScrollView.h"

#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/math/Rect.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "ui/framework/widgets/KUIScrollView.h"

namespace {

// Rows of two kinds: every fifth item is a 60-unit header (type 1), the others 40-unit cells (type 0).
class RowAdapter : public ListAdapter {
  public:
    RowAdapter(eng::Node& cell, eng::Node& header, int n) : cell_(cell), header_(header), count(n) {}
    int GetCount() override { return count; }
    int GetModelType(int i) override { return headers && i % 5 == 0 ? 1 : 0; }
    // A null container asks for a new row; any other is a recycled one and has to be of the type
    // item i needs. The row is returned without data, since the tests identify rows by
    // listPosition.
    std::unique_ptr<Container> GetContainer(std::unique_ptr<Container> c, int i, bool) override {
        if (c && c->modelType != GetModelType(i)) ++wrongType;
        if (!c) {
            c = std::make_unique<Container>(GetModelType(i) == 1 ? header_ : cell_);
            ++created;
        }
        return c;
    }
    eng::Node& cell_;
    eng::Node& header_;
    int count;
    bool headers = false;
    // Counts rows built because nothing could be recycled, and recycled rows offered for an item
    // of another type.
    int created = 0, wrongType = 0;
};

class ScrollViewTest : public widgettest::WidgetFixture {
  protected:
    ScrollViewTest() {
        cellTpl = &rowTemplate("Cell", 40);
        headerTpl = &rowTemplate("Header", 60);
        eng::Node& n = make("List");
        panel = &n.add<ui::Panel>();
        panel->clipping = ui::Clipping::SoftClip;
        panel->clipRegion = {0, 0, 300, 200};
        panel->clipSoftness = {0, 0};
        scroller = &n.add<ui::Scroller>();
        list = &n.add<ScrollView>();
        list->_arrangement = ScrollView::Arrangement::Vertical;
    }
    // Templates are created in the world, not under the list, and stay inactive, so they are
    // neither shown nor counted among the list's rows.
    eng::Node& rowTemplate(const char* name, int h) {
        eng::Node& t = engine.world().create(name);
        t.add<ui::Widget>().setSize(300, h);
        t.activate(false);
        return t;
    }
    std::vector<int> shown() const {
        std::vector<int> out;
        for (const auto& c : list->GetActiveContainers()) out.push_back(c->listPosition);
        return out;
    }
    // Drags in steps as a finger would, one clip move each.
    void scrollBy(float units, float step = 10) {
        // A positive distance moves towards later items. The distance is rounded up to whole
        // steps, so callers use multiples of the step.
        const float dir = units < 0 ? -1.0f : 1.0f;
        for (float done = 0; done < std::abs(units); done += step) scroller->moveRelative({0, dir * step, 0});
    }
    // World y of a row's top edge.
    static float topOnScreen(const Container& c) {
        // The bounds' centre is added because it gives the row's middle relative to its node,
        // which need not be the node's own origin.
        return c.model->xform().position().y + c.bounds.center.y + c.height / 2;
    }

    eng::Node* cellTpl = nullptr;
    eng::Node* headerTpl = nullptr;
    ui::Panel* panel = nullptr;
    ui::Scroller* scroller = nullptr;
    ScrollView* list = nullptr;
};

TEST_F(ScrollViewTest, LaysOutTheWindowFromTheFirstItemWithWholeListBounds) {
    auto adapter = std::make_shared<RowAdapter>(*cellTpl, *headerTpl, 100);
    list->SetAdapter(adapter);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2, 3, 4}));
    const auto& rows = list->GetActiveContainers();
    for (size_t k = 0; k < rows.size(); ++k) {
        // The first centre is the window's top at 100 less half a row, 80; each further row is 40
        // lower.
        EXPECT_FLOAT_EQ(rows[k]->coordinates.y, 80.0f - 40.0f * static_cast<float>(k));
        EXPECT_FLOAT_EQ(rows[k]->top, 40.0f * static_cast<float>(k));
    }
    // 100 rows of 40, although only five exist. The bounds hang from the window's top, so their
    // centre is 2000 below 100.
    EXPECT_FLOAT_EQ(list->listViewBounds().size().y, 4000);
    EXPECT_FLOAT_EQ(list->listViewBounds().center.y, 100 - 2000);
    EXPECT_TRUE(scroller->contentBounds().size().y == 4000) << "the scroll view sees the whole list";
    EXPECT_LE(adapter->created, 6) << "the measuring pass reuses one row per type";
}

// The list's own scroll view reads the whole list's bounds from the list; without a list it is the
// toolkit's scroll view over the rows that exist.
TEST_F(ScrollViewTest, ItsScrollViewSeesTheWholeListThroughTheList) {
    eng::Node& n = make("KList");
    auto& clip = n.add<ui::Panel>();
    clip.clipping = ui::Clipping::SoftClip;
    clip.clipRegion = {0, 0, 300, 200};
    clip.clipSoftness = {0, 0};
    auto& kui = n.add<KUIScrollView>();
    auto& klist = n.add<ScrollView>();
    klist._arrangement = ScrollView::Arrangement::Vertical;
    klist.SetAdapter(std::make_shared<RowAdapter>(*cellTpl, *headerTpl, 100));
    kui.setContentBoundsOverride(std::nullopt);  // only what the list answers counts
    EXPECT_LT(kui.contentBounds().size().y, 400) << "no list: the five rows that exist";
    kui.scrollView = &klist;
    EXPECT_FLOAT_EQ(kui.contentBounds().size().y, 4000);
    EXPECT_FLOAT_EQ(kui.contentBounds().center.y, klist.listViewBounds().center.y);
    // Calling through the base class shows that the function is overridden and not just hidden; a
    // hidden one would answer with the five rows here.
    ui::Scroller& asToolkit = kui;
    EXPECT_FLOAT_EQ(asToolkit.contentBounds().size().y, 4000) << "the toolkit's own moves ask the list";
}

TEST_F(ScrollViewTest, RecyclesByModelTypeWithABoundedRowCount) {
    auto adapter = std::make_shared<RowAdapter>(*cellTpl, *headerTpl, 200);
    adapter->headers = true;
    list->SetAdapter(adapter);
    // Measuring and the first layout build rows too, so only what scrolling adds is held against
    // the limit.
    const int createdAtStart = adapter->created;
    scrollBy(3000);
    scrollBy(-1500);
    EXPECT_EQ(adapter->wrongType, 0);
    EXPECT_LE(adapter->created - createdAtStart, 4) << "only the window's rows, once";
    EXPECT_LE(list->GetActiveContainers().size(), 7u);
    // The rows shown are consecutive items and cover the window.
    const std::vector<int> s = shown();
    for (size_t k = 1; k < s.size(); ++k) EXPECT_EQ(s[k], s[k - 1] + 1);
    // The node starts at y 0, so its y is the distance scrolled, 3000 - 1500 = 1500, and the
    // window covers pos to pos + 200 in the rows' top and bottom measure.
    const float pos = panel->node().xform().localPosition().y;
    EXPECT_LE(list->GetActiveContainers().front()->top, pos);
    EXPECT_GE(list->GetActiveContainers().back()->bottom, pos + 200);
}

TEST_F(ScrollViewTest, DataChangeMidScrollKeepsTheFirstVisibleRowInPlace) {
    for (int spacing : {0, 10}) {
        auto adapter = std::make_shared<RowAdapter>(*cellTpl, *headerTpl, 100);
        adapter->headers = true;
        list->cellSpaceY = spacing;
        list->SetAdapter(adapter);
        // Without spacing a group of five takes 60 + 4 * 40 = 220, so 730 lies ten units inside
        // item 16, which spans 720 to 760. The window thus cuts a row, and an offset lost in the
        // new layout would show.
        scrollBy(730);
        const Container& first = *list->GetActiveContainers().front();
        // Item and position are copied now, because the new layout may recycle or replace the
        // container behind the reference.
        const int item = first.listPosition;
        const float y = topOnScreen(first);
        adapter->count = 120;
        adapter->NotifyDataSetChanged();
        const Container& again = *list->GetActiveContainers().front();
        EXPECT_EQ(again.listPosition, item) << "spacing " << spacing;
        EXPECT_FLOAT_EQ(topOnScreen(again), y) << "spacing " << spacing;
        // The panel goes back to 0 and the rows are laid out around it; the row looks unmoved
        // because its new place makes up for the 730 scrolled.
        EXPECT_FLOAT_EQ(panel->node().xform().localPosition().y, 0);
        EXPECT_EQ(adapter->wrongType, 0);
    }
}

// The last row asks for a successor by the horizontal spacing, also in a vertical list: with none, a
// row is added as soon as the window passes the last row's bottom edge.
TEST_F(ScrollViewTest, TheSuccessorTestTakesTheHorizontalSpacing) {
    struct Case {
        int spaceX, spaceY;
    };
    for (const Case& c : {Case{0, 10}, Case{30, 0}}) {
        SCOPED_TRACE(c.spaceX);
        auto adapter = std::make_shared<RowAdapter>(*cellTpl, *headerTpl, 100);
        list->cellSpaceX = c.spaceX;
        list->cellSpaceY = c.spaceY;
        list->SetAdapter(adapter);
        // The window now covers 400 to 600. In the first case item 11 ends at 590, short of 600,
        // so item 12 is added; counting the vertical 10 would have reached 600 without it. In the
        // second, item 13 ends at 560, and 560 + 30 = 590 still asks for item 14.
        scrollBy(400);
        const auto& rows = list->GetActiveContainers();
        EXPECT_GE(rows.back()->bottom + static_cast<float>(c.spaceX), 600);
        EXPECT_LT(rows[rows.size() - 2]->bottom + static_cast<float>(c.spaceX), 600)
            << "the row before the last did not yet ask";
        EXPECT_FLOAT_EQ(rows[1]->top - rows[0]->bottom, static_cast<float>(c.spaceY))
            << "edges carry the spacing";
    }
}

// Far down a spaced list the active rows still cover the whole window: a row leaves only once it is out
// of sight, however many spacings lie above it.
TEST_F(ScrollViewTest, FarDownASpacedListTheRowsStillCoverTheWindow) {
    auto adapter = std::make_shared<RowAdapter>(*cellTpl, *headerTpl, 200);
    list->cellSpaceY = 10;
    list->SetAdapter(adapter);
    // Rows are 50 apart here, so about 60 spacings, 600 units, lie above the window. Leaving them
    // out of the edges would shift the recycling by three window heights.
    scrollBy(3000);
    const eng::Rect window = panel->worldClipRect();
    const auto& rows = list->GetActiveContainers();
    ASSERT_FALSE(rows.empty());
    EXPECT_GE(topOnScreen(*rows.front()), window.yMax());
    EXPECT_LE(topOnScreen(*rows.back()) - rows.back()->height, window.yMin());
}

TEST_F(ScrollViewTest, NeverDropsTheLastRowAndShortListsAlignToTheTop) {
    auto adapter = std::make_shared<RowAdapter>(*cellTpl, *headerTpl, 30);
    list->SetAdapter(adapter);
    // The 30 rows are only 1200 long, so this one move takes every active row out of sight, and
    // still one has to stay active.
    scroller->moveRelative({0, 50000, 0});  // one jump far past everything
    EXPECT_GE(list->GetActiveContainers().size(), 1u);

    auto few = std::make_shared<RowAdapter>(*cellTpl, *headerTpl, 3);
    list->SetAdapter(few);
    EXPECT_EQ(shown(), (std::vector<int>{0, 1, 2}));
    EXPECT_FLOAT_EQ(list->GetActiveContainers().front()->top, 0);
    // Three rows fill 120 of the 200, and the first still starts at the top edge: 100 - 20 = 80.
    EXPECT_FLOAT_EQ(list->GetActiveContainers().front()->coordinates.y, 80);
}

TEST_F(ScrollViewTest, SelectionIsClampedAndTheEndIsBottomAligned) {
    auto adapter = std::make_shared<RowAdapter>(*cellTpl, *headerTpl, 20);
    list->SetAdapter(adapter);
    list->SetSelctionFromTop(25, 0);
    ASSERT_FALSE(shown().empty());
    EXPECT_EQ(shown().back(), 19);
    // Item 25 becomes the last one, 19, and its bottom meets the window's lower edge. The edges
    // are counted from the window's top after a selection, so this is 200 and not the list's full
    // 800; the centre is -100 + 20 = -80.
    EXPECT_FLOAT_EQ(list->GetActiveContainers().back()->bottom, 200);
    EXPECT_FLOAT_EQ(list->GetActiveContainers().back()->coordinates.y, -80);
    list->SetSelctionFromTop(-3, 0);
    EXPECT_EQ(shown().front(), 0);
}

TEST_F(ScrollViewTest, EmptyAdapterShowsNothingUntilItHasData) {
    auto adapter = std::make_shared<RowAdapter>(*cellTpl, *headerTpl, 0);
    list->SetAdapter(adapter);
    EXPECT_TRUE(shown().empty());
    adapter->count = 8;
    // The list does not watch the count; a change shows only after the adapter's notification.
    adapter->NotifyDataSetChanged();
    EXPECT_EQ(shown().front(), 0);
    adapter->count = 0;
    adapter->NotifyDataSetChanged();
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(list->scrapCount(), 0) << "every row object is gone";
}

TEST_F(ScrollViewTest, ANewAdapterLeavesNoRowOfTheOldOneBehind) {
    auto liveRows = [this] {
        int n = 0;
        for (const auto& c : list->node().children())
            if (!c->isDestroyed()) ++n;
        return n;
    };
    auto first = std::make_shared<RowAdapter>(*cellTpl, *headerTpl, 30);
    first->headers = true;
    list->SetAdapter(first);
    const int oneList = liveRows();
    ASSERT_GT(oneList, 0);
    // The first adapter used both row types and these use one, so rows kept from any earlier
    // adapter would raise the count.
    for (int i = 0; i < 3; ++i) list->SetAdapter(std::make_shared<RowAdapter>(*cellTpl, *headerTpl, 30));
    EXPECT_LE(liveRows(), oneList) << "the row objects do not pile up under the panel";
    EXPECT_EQ(list->rootPanelTransform, &list->node());
}

TEST_F(ScrollViewTest, BothWaysWrapsAroundTheData) {
    auto adapter = std::make_shared<RowAdapter>(*cellTpl, *headerTpl, 8);
    // Set before the adapter, whose arrival does the first layout.
    list->infinite = ScrollView::Infinite::BothWays;
    list->SetAdapter(adapter);
    // Eight rows are 320 long, so at 300 the last 20 units of item 7 still show, and item 0 has to
    // come again at 320.
    scrollBy(300);  // the window 300..500 shows items 7, 0, 1, ...
    const std::vector<int> s = shown();
    EXPECT_NE(std::find(s.begin(), s.end(), 0), s.end()) << "item 0 follows the last item";
}

}  // namespace
