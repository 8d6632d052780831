/*
 * Lays out a long data list with only the rows near the visible window, reusing rows that scroll
 * out of it. An adapter supplies rows through RowFor, and the recycle bin owns them, either active
 * in list order or scrapped by model type. SetAdapter and data changes lead to FillFromIndex,
 * which builds the rows around one index; after that each clip move goes through OnClipMoved,
 * which scraps rows at one end and adds them at the other. Row tops and bottoms count downwards
 * from the view's top at scroll zero, while coordinates are local positions with y upwards. The
 * two cursors hold the next index to prepend and to append, so they normally lie just outside the
 * active rows.
 */
#include "ui/framework/widgets/ScrollView.h"

#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/SpringPanel.h"
#include "engine/ui/Widget.h"

// ---- Container ----

Container::Container(const eng::Node& rowTemplate, eng::Node* parent)
    : model(&rowTemplate.world().clone(rowTemplate, parent, false)) {
    // Switching the copy on explicitly makes the row show whatever state its template node was in.
    model->activate(true);
}

Container::Container(const eng::Template& rowTemplate, eng::Node* parent)
    : model(&eng::World::current().clone(rowTemplate, parent)) {}

// The size is taken once and kept, also when the row is reused for other data. Whoever needs a
// fresh size clears isMeasured first, as ComputeBounds does.
void Container::Measure(bool includeInactiveWidgets) {
    if (isMeasured || !model) return;
    bounds = ui::calculateRelativeBounds(*model, *model, includeInactiveWidgets);
    width = bounds.size().x;
    height = bounds.size().y;
    isMeasured = true;
}

// Layout works on coordinates alone and the node follows only here, so a fill can lay rows out
// twice before anything moves.
void Container::SetPosition() {
    if (model) model->xform().setLocalPosition({coordinates.x, coordinates.y, 0});
}

// Takes effect once: a row reused from the scrap already hangs under the list, and later calls
// return at once, even for another parent.
void Container::SetParent(eng::Node& parent) {
    if (_parentSet || !model) return;
    model->setParent(&parent, false);
    model->xform().setLocalRotation(eng::Quat::identity());
    _parentSet = true;
}

// The first scale wins; later calls are ignored, whatever value they pass.
void Container::SetScale(float scale) {
    if (_scaleSet || !model) return;
    model->xform().setLocalScale({scale, scale, scale});
    _scaleSet = true;
}

std::string Container::ToString() const {
    std::ostringstream o;
    o << "[Container - #Top: " << top << " #Bottom: " << bottom << "Left: " << left << " Right:" << right
      << " #height: " << height << " #width:" << width << " #dataIndex: " << listPosition
      << "# modelType:" << modelType << "# Bounds:"
      << "(" << bounds.center.x << ", " << bounds.center.y << ", " << bounds.center.z << "), ("
      << bounds.extents.x << ", " << bounds.extents.y << ", " << bounds.extents.z << ")";
    return o.str();
}

// An adapter has to override this. It is handed a scrapped row of the wanted model type, or null
// when there is none, and takes ownership of it; the row it returns then belongs to the list.
std::unique_ptr<Container> ListAdapter::GetContainer(std::unique_ptr<Container>, int, bool) {
    throw std::logic_error("ListAdapter.GetContainer is not implemented");
}

// ---- RecycleBin ----

void ScrollView::RecycleBin::AddToActiveContainers(std::unique_ptr<Container> c, bool endOfList) {
    // The vector's order is the order on screen, front at the top, which the scroll code relies on
    // when it looks at front() and back().
    if (endOfList)
        activeContainers.push_back(std::move(c));
    else
        activeContainers.insert(activeContainers.begin(), std::move(c));
}

// Removes the row and passes its ownership to the caller; a position out of range gives null.
std::unique_ptr<Container> ScrollView::RecycleBin::GetActiveContainer(int position) {
    if (position < 0 || position >= static_cast<int>(activeContainers.size())) return nullptr;
    std::unique_ptr<Container> c = std::move(activeContainers[static_cast<size_t>(position)]);
    activeContainers.erase(activeContainers.begin() + position);
    return c;
}

void ScrollView::RecycleBin::AddScrapContainer(std::unique_ptr<Container> c) {
    if (!c) return;
    // Parked out of sight rather than deactivated: bringing it back costs nothing.
    if (c->model) c->model->xform().setLocalPosition({2 * _baseClipRange.z, 2 * _baseClipRange.w, 0});
    // Filed under the type that RowFor stamped on the row, so the row is later offered only for
    // data of the same type.
    _scrapViews[c->modelType].push_back(std::move(c));
}

std::unique_ptr<Container> ScrollView::RecycleBin::GetScrapContainer(int modelType) {
    if (_scrapViews.empty()) return nullptr;
    // Indexing creates an empty list for a type not met before, which the next test turns into
    // null.
    auto& list = _scrapViews[modelType];
    if (list.empty()) return nullptr;
    // The row scrapped longest ago is reused first.
    std::unique_ptr<Container> c = std::move(list.front());
    list.erase(list.begin());
    return c;
}

void ScrollView::RecycleBin::ScrapActiveContainers() {
    for (auto& c : activeContainers) AddScrapContainer(std::move(c));
    // The loop leaves moved-from null pointers behind, which must go before anyone reads front()
    // or back().
    activeContainers.clear();
}

void ScrollView::RecycleBin::Clear() {
    // Scrapping the active rows first lets one loop destroy every row. Container pointers taken
    // earlier are invalid afterwards.
    ScrapActiveContainers();
    for (auto& [type, list] : _scrapViews)
        for (auto& c : list)
            if (c->model && !c->model->isDestroyed()) c->model->world().destroyNow(*c->model);
    _scrapViews.clear();
}

int ScrollView::RecycleBin::scrapCount() const {
    int n = 0;
    for (const auto& [type, list] : _scrapViews) n += static_cast<int>(list.size());
    return n;
}

// ---- ScrollView ----

ScrollView::ScrollView() = default;
// The handlers given to the adapter, panel and scroller can outlive this view; they check the flag
// before touching it.
ScrollView::~ScrollView() {
    *alive_ = false;
}

// Lowering the flag before the bin goes keeps late events from reaching rows that are being
// released.
void ScrollView::onDestroy() {
    *alive_ = false;
    _recycleBin.reset();
    _pullDownToRefreshContainer.reset();
}

// The list's own y is the scroll distance: moving it up by 150 shows what lies 150 further down.
// With a view 400 high, rows between 150 and 550 are then in sight.
float ScrollView::scroll() const {
    return node().xform().localPosition().y;
}
float ScrollView::spacing() const {
    return static_cast<float>(_arrangement == Arrangement::Vertical ? cellSpaceY : cellSpaceX);
}

// The order matters: the first call makes the bin for the new adapter, the second resets scroll
// and cursors, the third fills from the first row. With a null adapter the old rows are still
// cleared and the last call just logs.
void ScrollView::SetAdapter(std::shared_ptr<ListAdapter> adapter) {
    _adapter = std::move(adapter);
    InitScrollView();
    ClearList();
    SetSelctionFromTop(0, 0);
}

void ScrollView::InitScrollView() {
    _scrollDirection = ScrollDirection::Stationary;
    _delta = _previousDelta = 0;
    // Baseline for _delta. It cancels out when two deltas are subtracted, so it does not affect
    // the direction found in OnClipMoved.
    _initialScrollPosition = node().xform().localPosition().y;
    if (_adapter) {
        rootPanelTransform = &node();
        if (!rootPanel) rootPanel = node().get<ui::Panel>();
        if (!uiScrollView) uiScrollView = node().get<ui::Scroller>();
        // A weak pointer covers both cases: the lock fails once the view is gone, and the flag
        // reads false once it has been destroyed but not yet freed.
        std::weak_ptr<bool> alive = alive_;
        // Every adapter set is listened to, not only the first: a screen that sets a new adapter
        // must see its data changes laid out too.
        _adapter->onNotifyDataSetChanged = [this, alive]() {
            if (auto a = alive.lock(); a && *a) OnDataChanged();
        };
        if (!_dataChangedDelegatesAdded) {
            if (rootPanel)
                rootPanel->onClipMove().subscribe([this, alive](ui::Panel&) {
                    if (auto a = alive.lock(); a && *a) OnClipMoved();
                });
            _dataChangedDelegatesAdded = true;
        }
        // The old adapter's rows go with its bin: a bin dropped uncleared would leave them parked
        // under the panel for the rest of the screen's life.
        if (_recycleBin) _recycleBin->Clear();
        _recycleBin = std::make_unique<RecycleBin>(rootPanel ? rootPanel->clipRegion : eng::Vec4{});
    }
    // The refresh row is made once and kept outside the bin, so scrolling never recycles it.
    if (_pullDownToRefreshList && pullDownToRefreshPrefab && rootPanel && !_pullDownToRefreshContainer) {
        auto c = std::make_unique<Container>(*pullDownToRefreshPrefab);
        c->Measure(c->includeInactive);
        c->top = -c->height;
        c->bottom = 0;
        c->SetParent(node());
        const eng::Vec4 clip = rootPanel->clipRegion;
        // Puts the row's bottom edge where the first row's top edge goes. With a clip centred on
        // 0, 400 high, softness 10 and a row 60 high, y is 200 + 30 - 10 = 220, so the row spans
        // 190 to 250.
        c->coordinates = {
            0, clip.y + clip.w / 2 + c->height / 2 - c->bounds.center.y - rootPanel->clipSoftness.y};
        c->SetPosition();
        c->SetScale(1);
        _pullDownToRefreshContainer = std::move(c);
    }
    if (uiScrollView) {
        uiScrollView->movement = _arrangement == Arrangement::Vertical ? ui::ScrollMovement::Vertical
                                                                       : ui::ScrollMovement::Horizontal;
        // Once: the drag-finished handler would otherwise be called once per SetAdapter so far.
        if (!_dragHandlerAdded) {
            std::weak_ptr<bool> alive = alive_;
            uiScrollView->onDragFinished.subscribe([this, alive]() {
                if (auto a = alive.lock(); a && *a) OnDragFinished();
            });
            _dragHandlerAdded = true;
        }
    }
}

// Both the scroller's own motion and the spring have to stop, or they could go on moving the list
// after its position is reset.
void ScrollView::StopSpring() {
    if (uiScrollView) uiScrollView->stopMoving();
    if (ui::SpringPanel* sp = node().get<ui::SpringPanel>()) sp->setEnabled(false);
}

void ScrollView::ClearList() {
    StopSpring();
    _topDataIndexCursor = _endDataIndexCursor = 0;
    _nextPrependPosition = _nextAppendPosition = {};
    // The position and the clip offset are zeroed together, because the clip offset undoes the
    // list's movement to keep the window in place.
    node().xform().setLocalPosition({});
    if (rootPanel) rootPanel->setClipOffset({});
    if (_recycleBin) _recycleBin->Clear();
}

void ScrollView::SetSelctionFromTop(int position, float y) {
    if (!_adapter) {
        eng::Log::error("ListView: Set the adapter first :)!");
        return;
    }
    const int count = _adapter->GetCount();
    // The upper limit comes first: with no data the position becomes -1 and then 0, which
    // FillFromIndex rejects as past the end.
    if (position > count - 1) position = count - 1;
    if (position < 0) position = 0;
    FillFromIndex(position, y);
    // Published last, because the fill may still shift the bounds when it lays the rows out again.
    PublishBounds();
}

// May return null when the adapter has no row for the index; callers must check. The type is
// stamped on the row so that scrapping files it correctly.
std::unique_ptr<Container> ScrollView::RowFor(int index) {
    const int type = _adapter->GetModelType(index);
    std::unique_ptr<Container> c = _adapter->GetContainer(_recycleBin->GetScrapContainer(type), index, false);
    if (c) {
        c->listPosition = index;
        c->SetModelType(type);
    }
    return c;
}

// Computes the extent of the whole list, not just of the rows on screen. Without an infinite mode
// every row is fetched and measured, so the cost grows with the data.
void ScrollView::ComputeBounds(int count) {
    const eng::Vec4 clip = rootPanel ? rootPanel->clipRegion : eng::Vec4{};
    const bool vertical = _arrangement == Arrangement::Vertical;
    switch (infinite) {
        case Infinite::BothWays:
            _mListViewBounds = eng::Bounds::fromCenterSize(
                {}, vertical ? eng::Vec3{clip.z, 3 * clip.w, 0} : eng::Vec3{3 * clip.z, clip.w, 0});
            return;
        case Infinite::Up:
        case Infinite::Down:
            _mListViewBounds = {};
            return;
        case Infinite::None:
            break;
    }
    float total = 0, before = 0, depth = 0;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<Container> c = RowFor(i);
        if (!c) continue;
        c->isMeasured = false;
        c->Measure(c->includeInactive);
        c->SetParent(node());
        c->SetScale(1);
        const float extent = (vertical ? c->height : c->width) + spacing();
        total += extent;
        // Rows before the cursor lie above the view. Ten rows of 100 with the cursor at 3 in a
        // clip of 400 centred on 0 give a centre of 300 + 200 - 500 = 0, so the content starts 300
        // above the view's top.
        if (i < _topDataIndexCursor) before += extent;
        depth += c->bounds.size().z;
        // Returned at once, so the next row of this type can reuse it instead of making a new one.
        _recycleBin->AddScrapContainer(std::move(c));
    }
    if (vertical)
        _mListViewBounds = eng::Bounds::fromCenterSize({0, clip.y + before + clip.w / 2 - total / 2, 0},
                                                       {clip.z, total, depth});
    else
        _mListViewBounds = eng::Bounds::fromCenterSize({total / 2 - clip.z / 2 - before - clip.x, 0, 0},
                                                       {total, clip.w, depth});
}

void ScrollView::PlaceFirst(Container& c, int index, float y) {
    c.listPosition = index;
    c.coordinates = {0, y};
    c.SetParent(node());
    c.SetScale(1);
}

// Needs at least one active row to build on. The cursor advances even when the adapter gives no
// row, so the filling loops still make progress.
void ScrollView::AppendContainer(int p, bool moveNow) {
    std::unique_ptr<Container> c = RowFor(p);
    if (!c) {
        ++_endDataIndexCursor;
        return;
    }
    c->SetParent(node());
    c->SetScale(1);
    c->Measure(c->includeInactive);
    const Container& L = *_recycleBin->activeContainers.back();
    const float sx = static_cast<float>(cellSpaceX), sy = static_cast<float>(cellSpaceY);
    const float nx =
        L.coordinates.x + (c->width / 2 + L.width / 2 + sx + L.bounds.center.x - c->bounds.center.x);
    const float ny =
        L.coordinates.y - (c->height / 2 + L.height / 2 + sy - L.bounds.center.y + c->bounds.center.y);
    // The edges carry the spacing too, so they stay in step with the positions.
    c->top = L.bottom + sy;
    c->bottom = c->top + c->height;
    c->left = L.right + sx;
    c->right = c->left + c->width;
    c->coordinates = _arrangement == Arrangement::Vertical ? eng::Vec2{0, ny} : eng::Vec2{nx, 0};
    _nextAppendPosition = c->coordinates;
    // Scrolling moves the row at once; a fill passes false and moves all rows together when the
    // layout is final.
    if (moveNow) c->SetPosition();
    _recycleBin->AddToActiveContainers(std::move(c), true);
    ++_endDataIndexCursor;
}

// The mirror of AppendContainer, building upwards from the front row, which must exist.
void ScrollView::PrependContainer(int p, bool moveNow) {
    std::unique_ptr<Container> c = RowFor(p);
    if (!c) {
        --_topDataIndexCursor;
        return;
    }
    c->SetParent(node());
    c->SetScale(1);
    c->Measure(c->includeInactive);
    const Container& F = *_recycleBin->activeContainers.front();
    const float sx = static_cast<float>(cellSpaceX), sy = static_cast<float>(cellSpaceY);
    const float nx =
        F.coordinates.x - (c->width / 2 + F.width / 2 + sx + c->bounds.center.x - F.bounds.center.x);
    const float ny =
        F.coordinates.y + (c->height / 2 + F.height / 2 + sy - c->bounds.center.y + F.bounds.center.y);
    // Edges may become negative: above a row whose top is 0, a row 60 high with spacing 10 gets
    // bottom -10 and top -70.
    c->bottom = F.top - sy;
    c->top = c->bottom - c->height;
    c->right = F.left - sx;
    c->left = c->right - c->width;
    c->coordinates = _arrangement == Arrangement::Vertical ? eng::Vec2{0, ny} : eng::Vec2{nx, 0};
    _nextPrependPosition = c->coordinates;
    if (moveNow) c->SetPosition();
    _recycleBin->AddToActiveContainers(std::move(c), false);
    --_topDataIndexCursor;
}

void ScrollView::FillFromIndex(int i, float topOffset) {
    const int count = _adapter ? _adapter->GetCount() : 0;
    if (i < 0 || i >= count || count == 0 || !_recycleBin) return;
    // Resetting the clip below can report a clip move; while this flag is up OnClipMoved leaves
    // the rows alone. Every exit after this point has to lower it.
    _refreshingContainers = true;
    StopSpring();
    _recycleBin->Clear();
    node().xform().setLocalPosition({});
    if (rootPanel) rootPanel->setClipOffset({});
    // Set before ComputeBounds, which reads the top cursor to learn how much content lies above
    // the view.
    _topDataIndexCursor = _endDataIndexCursor = i;
    ComputeBounds(count);

    const eng::Vec4 clip = rootPanel ? rootPanel->clipRegion : eng::Vec4{};
    const float Y = clip.y, H = clip.w;
    const float Sy = rootPanel ? rootPanel->clipSoftness.y : 0.0f;
    auto& active = _recycleBin->activeContainers;

    std::unique_ptr<Container> first = RowFor(i);
    if (!first || _arrangement != Arrangement::Vertical) {
        // Only the vertical arrangement is laid out; a horizontal list shows nothing rather than
        // hanging the scroll handling on a pass that never ends.
        if (first) _recycleBin->AddScrapContainer(std::move(first));
        _refreshingContainers = false;
        return;
    }
    first->Measure(first->includeInactive);
    // The offset counts downwards from the view's top: in a clip of 400 centred on 0 without
    // softness, a row 100 high with offset 20 goes to 200 - 50 - 20 = 130.
    PlaceFirst(*first, i, Y + H / 2 - first->height / 2 - first->bounds.center.y - Sy - topOffset);
    first->top = topOffset;
    first->bottom = topOffset + first->height;
    first->left = 0;
    first->right = first->width;
    // ComputeBounds assumed row i exactly at the view's top, so the bounds follow the offset.
    _mListViewBounds.center.y -= topOffset;
    _topDataIndexCursor = i - 1;
    _endDataIndexCursor = i + 1;
    _recycleBin->AddToActiveContainers(std::move(first), true);

    // Fills downwards until the view's lower edge is covered or the data ends, then upwards if a
    // gap is left above the first row.
    while (_endDataIndexCursor < count && active.back()->bottom < H)
        AppendContainer(_endDataIndexCursor, false);
    while (_topDataIndexCursor >= 0 && active.front()->top > 0) PrependContainer(_topDataIndexCursor, false);

    if (_endDataIndexCursor == count && active.back()->bottom < H) {
        // The data ended before the view was full: lay out again from the bottom.
        const Container& last = *active.back();
        // Copied before the rows are scrapped, since RowFor may hand this same container out again
        // for other data.
        const float oldY = last.coordinates.y, h = last.height, cy = last.bounds.center.y;
        _recycleBin->ScrapActiveContainers();
        _topDataIndexCursor = _endDataIndexCursor = count - 1;
        std::unique_ptr<Container> c = RowFor(count - 1);
        if (c) {
            c->isMeasured = false;
            c->Measure(c->includeInactive);
            const float newY = Y - H / 2 + h / 2 - cy - Sy;
            PlaceFirst(*c, count - 1, newY);
            // The last row is pinned to the view's lower edge and the rest are built upwards. With
            // ten rows of 100, a view of 400 and a start at index 8, rows 6 to 9 end up filling
            // it.
            c->bottom = H;
            c->top = H - c->height;
            _recycleBin->AddToActiveContainers(std::move(c), true);
            --_topDataIndexCursor;
            ++_endDataIndexCursor;
            while (_topDataIndexCursor >= 0 && active.front()->top > 0) {
                PrependContainer(_topDataIndexCursor, false);
                // Going on from the last index lets the loop continue past the first row until the
                // view is covered.
                if (infinite == Infinite::BothWays && _topDataIndexCursor < 0)
                    _topDataIndexCursor = count - 1;
            }
            // The bounds move by as much as the last row did, so they still match the rows.
            _mListViewBounds.center.y -= oldY - newY;
        }
    }
    // Reached when the data is shorter than the view, or when row 0 was asked for with a positive
    // offset. Two rows of 100 in a view of 400 stand at 200 and 300 after the pass above and are
    // put back to 0 and 100.
    if (_topDataIndexCursor < 0 && !active.empty() && active.front()->top > 0) {
        // The data began below the top of the view: lay out again from the top.
        const Container& f = *active.front();
        const float oldY = f.coordinates.y, h = f.height, cy = f.bounds.center.y;
        _recycleBin->ScrapActiveContainers();
        _topDataIndexCursor = _endDataIndexCursor = 0;
        std::unique_ptr<Container> c = RowFor(0);
        if (c) {
            c->isMeasured = false;
            c->Measure(c->includeInactive);
            const float newY = Y + H / 2 - h / 2 - cy - Sy;
            PlaceFirst(*c, 0, newY);
            c->top = 0;
            c->bottom = c->height;
            _recycleBin->AddToActiveContainers(std::move(c), true);
            _topDataIndexCursor = -1;
            _endDataIndexCursor = 1;
            while (_endDataIndexCursor < count && active.back()->bottom < H) {
                AppendContainer(_endDataIndexCursor, false);
                // Restarts at index 0 so the loop can go on filling the view with repeated data.
                if (_endDataIndexCursor == count &&
                    (infinite == Infinite::Up || infinite == Infinite::BothWays) && _isInfinite)
                    _endDataIndexCursor = 0;
            }
            _mListViewBounds.center.y -= oldY - newY;
        }
    }
    _refreshingContainers = false;
    // The layout passes changed only coordinates; this puts the nodes in place once.
    MoveActiveRows();
}

void ScrollView::PublishBounds() {
    // The existing rows cover only part of the data, so the scroller is given the computed extent
    // instead.
    if (uiScrollView) uiScrollView->setContentBoundsOverride(_mListViewBounds);
}

void ScrollView::MoveActiveRows() {
    if (!_recycleBin) return;
    for (auto& c : _recycleBin->activeContainers) c->SetPosition();
}

// True for a row wholly above or below the window. With scroll 150 and height 400, a centred row
// from 0 to 100 or from 600 to 700 goes, while one from 100 to 200 stays.
bool ScrollView::ShouldRecycle(const Container& c, float s, float H) const {
    return s > c.bottom || s + H - c.bounds.center.y < c.top;
}

void ScrollView::OnClipMoved() {
    const float s = scroll();
    _previousDelta = _delta;
    _delta = s - _initialScrollPosition;
    // The sign gives the direction: scroll going from 100 to 130 is a change of 30, so the list
    // moves up and later rows come into sight.
    const float change = _delta - _previousDelta;
    const bool vertical = _arrangement == Arrangement::Vertical;
    if (change < 0)
        _scrollDirection = vertical ? ScrollDirection::Down : ScrollDirection::Right;
    else if (change > 0)
        _scrollDirection = vertical ? ScrollDirection::Up : ScrollDirection::Left;
    else
        _scrollDirection = ScrollDirection::Stationary;
    // The direction is updated even during a fill, but rows are recycled only outside it.
    if (_refreshingContainers || !_adapter || !_recycleBin) return;
    if (_scrollDirection == ScrollDirection::Up) ScrollUp();
    if (_scrollDirection == ScrollDirection::Down) ScrollDown();
    MoveActiveRows();
}

void ScrollView::ScrollUp() {
    const int count = _adapter->GetCount();
    auto& active = _recycleBin->activeContainers;
    // Once the last index has been appended, rows at the front are no longer scrapped either.
    if (_endDataIndexCursor >= count || active.empty()) return;
    const float s = scroll();
    const float H = rootPanel ? rootPanel->clipRegion.w : 0.0f;
    // The last row stays even when it is out of sight: the list never empties itself.
    while (active.size() >= 2 && ShouldRecycle(*active.front(), s, H)) {
        // The removed row is the next one to prepend on the way back: if rows 3 to 8 are active
        // and 3 leaves, the cursor becomes 3.
        _topDataIndexCursor = active.front()->listPosition;
        _recycleBin->AddScrapContainer(_recycleBin->GetActiveContainer(0));
        _nextPrependPosition = active.front()->coordinates;
    }
    // The successor test takes the horizontal spacing, whatever the arrangement.
    while (s + H > active.back()->bottom + static_cast<float>(cellSpaceX) && _endDataIndexCursor < count) {
        AppendContainer(_endDataIndexCursor, true);
        // In an infinite list index 0 follows the last one; otherwise the cursor stays at count
        // and ends the loop.
        if (_endDataIndexCursor == count && (infinite == Infinite::Up || infinite == Infinite::BothWays) &&
            _isInfinite)
            _endDataIndexCursor = 0;
    }
}

void ScrollView::ScrollDown() {
    const int count = _adapter->GetCount();
    auto& active = _recycleBin->activeContainers;
    // A cursor below 0 means row 0 is already in place, so nothing is added above or scrapped
    // below.
    if (_topDataIndexCursor < 0 || active.empty()) return;
    const float s = scroll();
    const float H = rootPanel ? rootPanel->clipRegion.w : 0.0f;
    while (active.size() >= 2 && ShouldRecycle(*active.back(), s, H)) {
        // The mirror of the upward case: the row leaving at the end becomes the next to append.
        _endDataIndexCursor = active.back()->listPosition;
        _recycleBin->AddScrapContainer(_recycleBin->GetActiveContainer(static_cast<int>(active.size()) - 1));
        _nextAppendPosition = active.back()->coordinates;
    }
    // Each prepended row lowers the front's top, which ends the loop once the window's upper edge
    // is covered.
    while (s < active.front()->top + spacing() && _topDataIndexCursor >= 0) {
        PrependContainer(_topDataIndexCursor, true);
        if ((infinite == Infinite::Down || infinite == Infinite::BothWays) && _isInfinite &&
            _topDataIndexCursor < 0)
            _topDataIndexCursor = count - 1;
    }
}

void ScrollView::OnDataChanged() {
    if (!_adapter) return;
    if (_adapter->GetCount() > 0) {
        int item = 0;
        float offset = 0;
        // The place is read into plain values before the refill, because the fill destroys the
        // rows. A first row 5 with top 480 at scroll 500 gives offset -20, so it comes back cut
        // off by the same 20.
        if (Container* first = GetFirstVisibleContainerOnScreen()) {
            item = first->listPosition;
            offset = first->top - scroll();
        }
        SetSelctionFromTop(item, offset);
    } else {
        ClearList();
    }
    node().xform().setLocalPosition({});
    if (rootPanel) rootPanel->setClipOffset({});
}

void ScrollView::OnDragFinished() {
    // The direction left by the last clip move decides: the callback runs only if that move
    // changed nothing, or none has come since the view was set up.
    if (_scrollDirection == ScrollDirection::Stationary && onDraggingStoppped) onDraggingStoppped();
}

// Returns the first active row, or null when there is none. The bin keeps ownership, so the
// pointer must not be held across a refill.
Container* ScrollView::GetFirstVisibleContainerOnScreen() {
    if (!_recycleBin || _recycleBin->activeContainers.empty()) return nullptr;
    return _recycleBin->activeContainers.front().get();
}
Container* ScrollView::GetLastVisibleContainerOnScreen() {
    if (!_recycleBin || _recycleBin->activeContainers.empty()) return nullptr;
    return _recycleBin->activeContainers.back().get();
}

const std::vector<std::unique_ptr<Container>>& ScrollView::GetActiveContainers() const {
    // A shared empty list lets the function return a reference even before a bin exists.
    static const std::vector<std::unique_ptr<Container>> none;
    return _recycleBin ? _recycleBin->activeContainers : none;
}

void ScrollView::CancelLoading() {
    // The panel's spring, made when the layout has none.
    ui::SpringPanel& sp = node().getOrAdd<ui::SpringPanel>();
    // Springs the list back to the origin, the position a fill starts from; StopSpring switches
    // this spring off again.
    sp.target = {0, 0, 0};
    sp.setEnabled(true);
    cancelLoad = true;
}

void ScrollView::PrintActiveContainers() const {
    std::string out;
    for (const auto& c : GetActiveContainers()) out += c->ToString() + " \n";
    eng::Log::info(out);
}

// In a cloned tree these pointers still name the source's nodes until the map replaces them with
// the copies.
void ScrollView::remapReferences(const eng::CloneMap& map) {
    rootPanel = map.map(rootPanel);
    uiScrollView = map.map(uiScrollView);
    rootPanelTransform = map.map(rootPanelTransform);
    pullDownToRefreshPrefab = map.map(pullDownToRefreshPrefab);
}

void ScrollView::registerTypes() {
    using eng::TypeRegistry;
    TypeRegistry::addEnum<Arrangement>("ScrollView.Arrangement", {{"Vertical", Arrangement::Vertical},
                                                                  {"Horizontal", Arrangement::Horizontal}});
    TypeRegistry::addEnum<Infinite>("ScrollView.Infinite", {{"Up", Infinite::Up},
                                                            {"Down", Infinite::Down},
                                                            {"BothWays", Infinite::BothWays},
                                                            {"None", Infinite::None}});
    // The panel and scroller can be set in the layout; InitScrollView looks on its own node only
    // for those left null.
    TypeRegistry::add<ScrollView>(
        "ScrollView", {ENG_FIELD(ScrollView, _arrangement), ENG_FIELD(ScrollView, cellSpaceY),
                       ENG_FIELD(ScrollView, cellSpaceX), ENG_FIELD(ScrollView, pullDownToRefreshPrefab),
                       ENG_FIELD(ScrollView, _pullDownToRefreshList), ENG_FIELD(ScrollView, infinite),
                       ENG_FIELD(ScrollView, _isInfinite), ENG_FIELD(ScrollView, rootPanel),
                       ENG_FIELD(ScrollView, uiScrollView)});
}
