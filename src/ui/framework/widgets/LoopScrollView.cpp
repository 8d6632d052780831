/*
 * Recycles a small set of list items by moving and renaming them. awake finds the scroller and
 * cell size, Init collects and numbers the items, UpdateListItem sets the entry count, and
 * lateUpdate then does the recycling and reports it through the change callback. m_itemList stays
 * ordered by data index, lowest in front. Clicks and recycling read the index back from the node's
 * name, so other code must not rename items.
 */
#include "ui/framework/widgets/LoopScrollView.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Rect.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/Widget.h"

namespace {
// A name that does not start with a number gives 0, because from_chars then leaves v untouched.
int indexOf(const eng::Node& n) {
    int v = 0;
    const std::string& s = n.name();
    std::from_chars(s.data(), s.data() + s.size(), v);
    return v;
}
}  // namespace

void LoopScrollView_QM::awake() {
    if (eng::Node* p = node().parent()) m_scrollView = p->get<ui::Scroller>();
    // Only a handful of items exist, but the hidden ones need not be drawn while the list is dragged.
    if (m_scrollView)
        if (ui::Panel* panel = m_scrollView->node().get<ui::Panel>()) panel->cullWhileDragging = true;
    if (const ui::Grid* g = node().get<ui::Grid>()) {
        const bool horizontal = g->arrangement == ui::GridArrangement::Horizontal;
        // The last two values switch the x and y steps on or off, so one formula serves both
        // directions: a vertical grid steps by cellHeight in y only.
        m_posParam = {g->cellWidth, g->cellHeight, horizontal ? 1.0f : 0.0f, horizontal ? 0.0f : 1.0f};
    }
}

// Can run again after the children change: the list is rebuilt in child order, and getOrAdd avoids
// a second click listener on an item.
void LoopScrollView_QM::Init(bool _clickItem) {
    m_itemList.clear();
    for (const auto& c : node().children()) {
        ui::Widget* w = c->get<ui::Widget>();
        if (!w) w = &c->add<ui::Widget>();
        c->setName(std::to_string(m_itemList.size()));
        m_itemList.push_back(w);
        if (_clickItem) {
            w->collider = true;
            c->getOrAdd<LoopScrollItemClick>().owner = this;
        }
    }
}

// Renumbers the items from 0 and hides the surplus: 3 entries with 5 items leave the last two
// inactive. It neither moves items nor calls the change callback, so positions and first contents
// are up to the caller.
void LoopScrollView_QM::UpdateListItem(int _count) {
    m_startIndex = 0;
    m_MaxCount = _count;
    for (size_t k = 0; k < m_itemList.size(); ++k) {
        eng::Node& n = m_itemList[k]->node();
        n.setName(std::to_string(k));
        if (ui::Panel* p = ui::Panel::of(n)) p->refresh();
        n.activate(static_cast<int>(k) < _count);
    }
}

void LoopScrollView_QM::SetDelegate(OnItemChange _onItemChange, OnClickItem _onClickItem) {
    // The change callback is replaced even by an empty one, while an earlier click callback stays
    // if none is given.
    m_pItemChangeCallBack = std::move(_onItemChange);
    if (_onClickItem) m_pOnClickItemCallBack = std::move(_onClickItem);
}

void LoopScrollView_QM::OnClick(eng::Node& item) {
    if (m_pOnClickItemCallBack) m_pOnClickItemCallBack(item, indexOf(item));
}

void LoopScrollView_QM::lateUpdate() {
    if (m_itemList.size() < 2) return;
    // A widget is visible while any part of it lies inside the clip area of every clipping panel
    // above it.
    auto visible = [](const ui::Widget* w) {
        if (!w->node().isActiveInTree()) return false;
        const auto corners = w->worldCorners();
        float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (const eng::Vec3& c : corners) {
            x0 = std::min(x0, c.x), x1 = std::max(x1, c.x);
            y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
        }
        for (const ui::Panel* p = ui::Panel::of(w->node()); p; p = p->parentPanel()) {
            if (!p->clips()) continue;
            const eng::Rect r = p->worldClipRect();
            if (x1 <= r.xMin() || x0 >= r.xMax() || y1 <= r.yMin() || y0 >= r.yMax()) return false;
        }
        return true;
    };
    const bool firstVisible = visible(m_itemList.front());
    const bool lastVisible = visible(m_itemList.back());
    if (firstVisible == lastVisible) return;
    const bool nearStart = firstVisible;
    ui::Widget* moving = nearStart ? m_itemList.back() : m_itemList.front();
    ui::Widget* reference = nearStart ? m_itemList.front() : m_itemList.back();
    const float sign = nearStart ? 1.0f : -1.0f;
    const int d = indexOf(moving->node());
    const int e = indexOf(reference->node());
    // The visible end already shows the first or last entry, index 0 or 19 of 20, so there is
    // nothing further to bring in. The scroller is held to its panel here and released again while
    // more entries lie ahead.
    if (e <= m_startIndex || e >= m_MaxCount - 1) {
        if (m_scrollView) m_scrollView->restrictWithinPanel = true;
        return;
    }
    if (m_scrollView) m_scrollView->restrictWithinPanel = false;
    const eng::Vec3 ref = reference->node().xform().localPosition();
    moving->node().xform().setLocalPosition(
        ref + eng::Vec3{sign * m_posParam.x * m_posParam.z, sign * m_posParam.y * m_posParam.w, 0});
    if (nearStart) {
        m_itemList.pop_back();
        m_itemList.insert(m_itemList.begin(), moving);
    } else {
        m_itemList.erase(m_itemList.begin());
        m_itemList.push_back(moving);
    }
    // Example for items 3 to 7 in a vertical list with cells 100 high: item 3 is visible at y
    // -300, so item 7 moves to -200 and becomes 2. The name is set before the callback, whose
    // index is read from it.
    const int next = d > e ? e - 1 : e + 1;
    moving->node().setName(std::to_string(next));
    if (m_pItemChangeCallBack) m_pItemChangeCallBack(moving->node(), indexOf(moving->node()));
}

void LoopScrollView_QM::registerTypes() {
    eng::TypeRegistry::add<LoopScrollView_QM>("LoopScrollView_QM");
    eng::TypeRegistry::add<LoopScrollItemClick>("LoopScrollItemClick");
}
