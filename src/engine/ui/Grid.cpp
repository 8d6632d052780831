/*
 * Places a node's children in cells by collecting those that count, sorting that list and walking
 * it with a position in the line and a line number. The layout runs at start, on a direct call, or
 * at the update after a request.
 */
#include "engine/ui/Grid.h"

#include <algorithm>
#include <vector>

#include "engine/core/Node.h"

namespace ui {

void Grid::start() {
    reposition();
}

void Grid::update() {
    if (!repositionNow) return;
    repositionNow = false;
    reposition();
}

void Grid::reposition() {
    std::vector<eng::Node*> kids;
    // A child skipped here takes no cell and keeps its old position.
    for (const auto& c : node().children())
        if (!c->isDestroyed() && (!hideInactive || c->isActiveSelf())) kids.push_back(c.get());
    switch (sorting) {
        case GridSorting::Alphabetic:
            // Stable sorts leave children with equal keys in their sibling order.
            std::stable_sort(kids.begin(), kids.end(),
                             [](auto* a, auto* b) { return a->name() < b->name(); });
            break;
        case GridSorting::Horizontal:
            std::stable_sort(kids.begin(), kids.end(), [](auto* a, auto* b) {
                return a->xform().localPosition().x < b->xform().localPosition().x;
            });
            break;
        case GridSorting::Vertical:
            std::stable_sort(kids.begin(), kids.end(), [](auto* a, auto* b) {
                // Larger y comes first because lines run downwards into negative y.
                return a->xform().localPosition().y > b->xform().localPosition().y;
            });
            break;
        case GridSorting::None:
            break;
    }
    int x = 0, y = 0;
    for (eng::Node* n : kids) {
        const float z = n->xform().localPosition().z;
        if (arrangement == GridArrangement::Horizontal)
            n->xform().setLocalPosition(
                {cellWidth * static_cast<float>(x), -cellHeight * static_cast<float>(y), z});
        else
            n->xform().setLocalPosition(
                {cellWidth * static_cast<float>(y), -cellHeight * static_cast<float>(x), z});
        // The increment must stay left of the &&, or with maxPerLine 0 every child would land in
        // the first cell. With 3 per line and 200 x 200 cells, the sixth child has x = 2, y = 1:
        // (400, -200) in Horizontal, (200, -400) otherwise.
        if (++x >= maxPerLine && maxPerLine > 0) x = 0, ++y;
    }
}

}  // namespace ui
