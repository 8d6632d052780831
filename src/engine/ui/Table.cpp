#include "engine/ui/Table.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "engine/math/Bounds.h"
#include "engine/ui/Widget.h"

namespace ui {

std::vector<eng::Node*> Table::children() const {
    std::vector<eng::Node*> kids;
    for (const auto& c : node().children())
        if (!c->isDestroyed() && (!hideInactive || c->isActiveSelf())) kids.push_back(c.get());
    switch (sorting) {
        case Sorting::Alphabetic:
            std::stable_sort(kids.begin(), kids.end(),
                             [](auto* a, auto* b) { return a->name() < b->name(); });
            break;
        case Sorting::Horizontal:
            std::stable_sort(kids.begin(), kids.end(), [](auto* a, auto* b) {
                return a->xform().localPosition().x < b->xform().localPosition().x;
            });
            break;
        case Sorting::Vertical:
            std::stable_sort(kids.begin(), kids.end(), [](auto* a, auto* b) {
                return a->xform().localPosition().y > b->xform().localPosition().y;
            });
            break;
        case Sorting::None:
            break;
    }
    return kids;
}

void Table::start() {
    reposition();
}

void Table::onEnable() {
    // Shown again with a layout due: it is made before the table is drawn, wherever in the frame the
    // table came back.
    if (repositionNow) requestWillDraw();
}

void Table::lateUpdate() {
    if (!repositionNow) return;
    repositionNow = false;
    reposition();
}

void Table::onWillDraw() {
    if (!repositionNow || !hasNode() || !node().isActiveInTree()) return;
    repositionNow = false;
    reposition();
}

void Table::reposition() {
    if (!node().isActiveInTree()) {
        // Nothing under a hidden table has a box: measured now, every child would keep its old place
        // shifted by its old offset. The layout waits until the table shows.
        repositionNow = true;
        return;
    }
    const std::vector<eng::Node*> kids = children();
    if (kids.empty()) return;
    const std::size_t n = kids.size();
    const std::size_t cols = columns > 0 ? static_cast<std::size_t>(columns) : n;
    const std::size_t rows = (n + cols - 1) / cols;
    std::vector<eng::Bounds> b(n);
    std::vector<float> colWidth(cols, 0.0f), rowHeight(rows, 0.0f);
    for (std::size_t i = 0; i < n; ++i) {
        b[i] = calculateRelativeBounds(node(), *kids[i], !hideInactive);
        colWidth[i % cols] = std::max(colWidth[i % cols], b[i].size().x);
        rowHeight[i / cols] = std::max(rowHeight[i / cols], b[i].size().y);
    }
    float xOffset = 0, yOffset = 0;
    for (std::size_t i = 0; i < n; ++i) {
        eng::Xform& x = kids[i]->xform();
        eng::Vec3 pos = x.localPosition();
        // The box's offset from the child's origin is kept: its top-left lands in the cell's.
        const float ox = pos.x - b[i].center.x, oy = pos.y - b[i].center.y;
        const float across = cellAlignment == CellAlignment::Center ? colWidth[i % cols] / 2 : b[i].extents.x;
        pos.x = xOffset + padding.x + across + ox;
        if (direction == Direction::Down)
            pos.y = -(yOffset + padding.y) - b[i].extents.y + oy;
        else
            pos.y = yOffset + padding.y + rowHeight[i / cols] - b[i].extents.y + oy;
        x.setLocalPosition(pos);
        xOffset += colWidth[i % cols] + 2 * padding.x;
        if ((i + 1) % cols == 0) {
            xOffset = 0;
            yOffset += rowHeight[i / cols] + 2 * padding.y;
        }
    }
    if (onReposition) onReposition();
}

}  // namespace ui
