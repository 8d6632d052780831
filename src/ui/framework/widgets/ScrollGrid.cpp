/*
 * Fills a scroll view with clones of one prefab, laid out in a column or row, and leaves their
 * content to a callback. SetGrid drives it: the pool is rebuilt, the callback receives the clones
 * with their index range, and a number telling where the list stands goes to the message callback.
 * awake must have run first, since it finds the scroller and panel and records the resting
 * position that each rebuild restores.
 */
#include "ui/framework/widgets/ScrollGrid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Panel.h"
#include "engine/ui/SpringPanel.h"
#include "pvp/realtime/RealPvpRankItem.h"

// The panel's position and clip offset are recorded before any scrolling, as initGrid returns to
// them. Without a scroller the panel stays null and the later steps that need it are skipped.
void ScrollGrid::awake() {
    sView = node().findInParents<ui::Scroller>();
    panel = sView ? ui::Panel::of(sView->node()) : nullptr;
    if (panel) {
        panelTransfrom = &panel->node();
        vparntInit = panelTransfrom->xform().localPosition();
        _clipInit = panel->clipOffset();
    }
}

// Tells the drag handler subscribed in initGrid to do nothing from now on, since the scroller can
// outlive this grid.
void ScrollGrid::onDestroy() {
    *alive_ = false;
}

void ScrollGrid::lateUpdate() {
    // The pool itself never moves; only the drag state is followed.
    if (sView && sView->isDragging()) ismoveStart = true;
}

float ScrollGrid::along(eng::Vec2 v) const {
    if (movement == ui::ScrollMovement::Vertical) return v.y;
    if (movement == ui::ScrollMovement::Horizontal) return v.x;
    return 0;
}

// The message callback is stored first because the call below already sends messages.
void ScrollGrid::SetGrid(int imax, ScrollGridSetItem sc, ScrollGridMessage sm) {
    scrollGridMessage = std::move(sm);
    SetGrid(imax, std::move(sc));
}

void ScrollGrid::SetGrid(int imax, ScrollGridSetItem sc) {
    if (!moveScrollViewLessMaxLine && imax < defaultShowMaxLine && sView) sView->setEnabled(false);
    // No more clones than items: with imax 3 and defaultMaxLine 10, three are built.
    if (imax < defaultMaxLine) defaultMaxLine = imax;
    initGrid();
    // This must follow initGrid, which resets indexMax to 0; set earlier, the count would be lost
    // and SendMessage would judge an empty list.
    indexMax = imax;
    scrollGridSetItem = std::move(sc);
    if (scrollGridSetItem) scrollGridSetItem(itemTrans, indexStar, indexEnd, defaultMaxLine);
    SendMessage();
}

void ScrollGrid::ClearChild() {
    // Detaching a node changes the child list, so the nodes are collected before the loop that
    // removes them.
    std::vector<eng::Node*> kids;
    for (const auto& c : node().children())
        if (!c->isDestroyed()) kids.push_back(c.get());
    for (eng::Node* k : kids) {
        k->setParent(nullptr);
        world().destroy(*k);
    }
}

void ScrollGrid::initGrid() {
    ClearChild();
    // The clamp keeps a negative count from turning into a huge unsigned size. Slots start null
    // and stay so when there is no ItemPrefab, so the item callback can receive null entries.
    itemTrans.assign(static_cast<std::size_t>(std::max(0, defaultMaxLine)), nullptr);
    for (int k = 0; k < defaultMaxLine; ++k) {
        if (!ItemPrefab) {
            eng::Log::error("scrollGrid creat item prefab ");
            continue;
        }
        eng::Node& item = world().clone(*ItemPrefab, &node(), false);
        item.xform().setLocalScale({1, 1, 1});
        item.xform().setLocalPose({0, 0, 0}, eng::Quat::identity());
        item.setName("ScrollGrid Item " + std::to_string(k));
        item.activate(true);
        if (RealPvpRankItem* rank = item.get<RealPvpRankItem>(); rank && rank->labelIndex)
            rank->labelIndex->text = std::to_string(k + 1);
        itemTrans[static_cast<std::size_t>(k)] = &item;
    }
    if (sView) {
        movement = sView->movement;
        // initGrid runs at every SetGrid, but one subscription is enough. The handler holds the
        // flag weakly and checks it before touching this grid.
        if (!_dragHandlerAdded) {
            std::weak_ptr<bool> alive = alive_;
            sView->onDragFinished.subscribe([this, alive] {
                if (auto a = alive.lock(); a && *a) ismoveStart = false;
            });
            _dragHandlerAdded = true;
        }
    }
    for (std::size_t k = 0; k < itemTrans.size(); ++k) {
        if (!itemTrans[k]) continue;
        const float f = static_cast<float>(k);
        eng::Vec3 pos;
        if (movement == ui::ScrollMovement::Horizontal)
            pos = {f * (size.x + static_cast<float>(space)), 0, 0};
        // Lines run downwards: with size.y 100 and space 10, clone 2 sits at y = -220.
        if (movement == ui::ScrollMovement::Vertical) pos = {0, -f * (size.y + static_cast<float>(space)), 0};
        itemTrans[k]->xform().setLocalPosition(pos);
    }
    indexStar = 0;
    indexEnd = defaultMaxLine - 1;
    indexMax = 0;
    lastIndex = 0;
    showStartIndex = 0;
    panelPos = {};
    if (scrollGridSetItem) scrollGridSetItem(itemTrans, indexStar, indexEnd, defaultMaxLine);
    SendMessage();
    // Back to the start of the list.
    if (sView) sView->stopMoving();
    // Position and clip offset go back as the pair recorded in awake; restoring only one would
    // shift the visible window against the items.
    if (panelTransfrom) panelTransfrom->xform().setLocalPosition(vparntInit);
    if (panel) panel->setClipOffset(_clipInit);
}

int ScrollGrid::GetShowStartIndex() const {
    if (indexStar < 1 || !panelTransfrom || !panel) return indexStar;
    const eng::Vec3 p = panelTransfrom->xform().localPosition();
    const eng::Vec2 soft = panel->clipSoftness;
    if (movement == ui::ScrollMovement::Vertical)
        return static_cast<int>((p.y + soft.y) / (size.y + static_cast<float>(space)));
    if (movement == ui::ScrollMovement::Horizontal)
        return static_cast<int>(std::fabs((p.x - soft.x) / (size.x + static_cast<float>(space))));
    return indexStar;
}

// The first item is centred half its size below the top edge of vSize: for a view of 500, items of
// 100 and a space of 10, index 0 gives 200 and index 2 gives -20.
float ScrollGrid::GetPositionByIndex(int index) const {
    const float v = along(vSize), s = along(size);
    return std::min(v / 2, v / 2 - s / 2) - static_cast<float>(index) * (s + static_cast<float>(space));
}

float ScrollGrid::GetPanelPositionByIndex(int index) const {
    if (movement != ui::ScrollMovement::Vertical && movement != ui::ScrollMovement::Horizontal) return 0;
    return static_cast<float>(index) * (along(size) + static_cast<float>(space));
}

void ScrollGrid::GotoIndex(int index) {
    // With 20 items and 5 shown, 15 is the last valid index. A list shorter than the visible lines
    // makes the limit negative, so every index is refused.
    if (index < 0 || index > indexMax - defaultShowMaxLine || !panelTransfrom) return;
    const float d = std::fabs(static_cast<float>(index) * (along(size) + static_cast<float>(space)));
    const eng::Vec3 p = panelTransfrom->xform().localPosition();
    const eng::Vec2 soft = panel ? panel->clipSoftness : eng::Vec2{};
    eng::Vec3 target;
    if (movement == ui::ScrollMovement::Vertical) {
        if (p.y == d) return;
        target = {0, d - soft.y, 0};
    } else if (movement == ui::ScrollMovement::Horizontal) {
        if (p.x == d) return;
        target = {soft.x - d, 0, 0};
    }
    ui::SpringPanel::Begin(*panelTransfrom, target, autoVelocity);
}

// Sends 0 at the start of a list that fits, -1 at the start when more items follow, 1 at the end
// and 2 in between.
void ScrollGrid::SendMessage() {
    if (!scrollGridMessage) return;
    const int i = GetShowStartIndex();
    const int L = indexMax - defaultShowMaxLine;
    if (i == 0) {
        scrollGridMessage(indexMax > defaultShowMaxLine ? -1 : 0);
        return;
    }
    if (i >= L) {
        scrollGridMessage(1);
        return;
    }
    if (movement != ui::ScrollMovement::Vertical && movement != ui::ScrollMovement::Horizontal) return;
    if (i + 1 < L || itemTrans.empty() || !itemTrans.back()) {
        scrollGridMessage(2);
        return;
    }
    const eng::Vec3 last = itemTrans.back()->xform().localPosition();
    const float pos = movement == ui::ScrollMovement::Vertical ? last.y : last.x;
    scrollGridMessage(std::fabs(pos) == std::fabs(GetPositionByIndex(indexMax - 1)) ? 1 : 2);
}

// sView and panel are looked up in awake and itemTrans is refilled by initGrid, so only the prefab
// reference is mapped.
void ScrollGrid::remapReferences(const eng::CloneMap& map) {
    ItemPrefab = map.map(ItemPrefab);
}

// movement is not listed because initGrid copies it from the scroller. RealPvpRankItem is
// registered along with the grid, which looks for it on each clone.
void ScrollGrid::registerTypes() {
    eng::TypeRegistry::add<ScrollGrid>(
        "ScrollGrid",
        {ENG_FIELD(ScrollGrid, defaultShowMaxLine), ENG_FIELD(ScrollGrid, defaultMaxLine),
         ENG_FIELD(ScrollGrid, space), ENG_FIELD(ScrollGrid, size), ENG_FIELD(ScrollGrid, autoVelocity),
         ENG_FIELD(ScrollGrid, moveScrollViewLessMaxLine), ENG_FIELD(ScrollGrid, centerScrollViewOnChild),
         ENG_FIELD(ScrollGrid, vSize), ENG_FIELD(ScrollGrid, ItemPrefab)});
    RealPvpRankItem::registerTypes();
}
