#include "ui/framework/widgets/UIExtensions.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/math/Bounds.h"
#include "engine/ui/Grid.h"
#include "engine/ui/Widget.h"

namespace Tovrik::Common::Extensions {
namespace {

struct Placed {
    eng::Node* node;
    eng::Bounds b;
};

std::vector<Placed> activeWithBounds(const UIExtensions::Children& children, const eng::Node& parent) {
    std::vector<Placed> out;
    for (eng::Node* c : children)
        if (c && c->isActiveSelf()) out.push_back({c, ui::calculateRelativeBounds(parent, *c, false)});
    return out;
}

void setX(eng::Node& n, float x) {
    eng::Vec3 p = n.xform().localPosition();
    p.x = x;
    n.xform().setLocalPosition(p);
}
void setY(eng::Node& n, float y) {
    eng::Vec3 p = n.xform().localPosition();
    p.y = y;
    n.xform().setLocalPosition(p);
}
float localX(const eng::Node& n) {
    return n.xform().localPosition().x;
}
float localY(const eng::Node& n) {
    return n.xform().localPosition().y;
}

void leftEdgeAt(const Placed& p, float x) {
    setX(*p.node, x + (localX(*p.node) - p.b.center.x) + p.b.extents.x);
}
void rightEdgeAt(const Placed& p, float x) {
    setX(*p.node, x + (localX(*p.node) - p.b.center.x) - p.b.extents.x);
}
void topEdgeAt(const Placed& p, float y) {
    setY(*p.node, y + (localY(*p.node) - p.b.center.y) - p.b.extents.y);
}
void bottomEdgeAt(const Placed& p, float y) {
    setY(*p.node, y + (localY(*p.node) - p.b.center.y) + p.b.extents.y);
}

float totalOf(const std::vector<Placed>& items, float padding, bool horizontal) {
    float sum = 0;
    for (const Placed& p : items) sum += 2 * (horizontal ? p.b.extents.x : p.b.extents.y);
    return sum + (static_cast<float>(items.size()) - 1) * padding;
}

}  // namespace

UIExtensions::Children UIExtensions::childrenOf(const eng::Node& t) {
    Children out;
    out.reserve(t.children().size());
    for (const auto& c : t.children()) out.push_back(c.get());
    return out;
}

float UIExtensions::CenterChildrenHorizontally(eng::Node& t, float padding) {
    return CenterChildrenHorizontally(childrenOf(t), padding, t);
}
float UIExtensions::CenterChildrenHorizontally(const Children& children, float padding, eng::Node& parent) {
    const std::vector<Placed> items = activeWithBounds(children, parent);
    const float total = totalOf(items, padding, true);
    float x = -total / 2;
    for (const Placed& p : items) {
        leftEdgeAt(p, x);
        x += 2 * p.b.extents.x + padding;
    }
    return total;
}

float UIExtensions::CenterChildrenVertically(eng::Node& t, float padding) {
    return CenterChildrenVertically(childrenOf(t), padding, t);
}
float UIExtensions::CenterChildrenVertically(const Children& children, float padding, eng::Node& parent) {
    const std::vector<Placed> items = activeWithBounds(children, parent);
    const float total = totalOf(items, padding, false);
    float y = total / 2;
    for (const Placed& p : items) {
        topEdgeAt(p, y);
        y -= 2 * p.b.extents.y + padding;
    }
    return total;
}

float UIExtensions::AlignChildrenHorizontally(eng::Node& t, float padding, bool leftAligned) {
    return AlignChildrenHorizontally(childrenOf(t), padding, t, leftAligned);
}
float UIExtensions::AlignChildrenHorizontally(const Children& children, float padding, eng::Node& parent,
                                              bool leftAligned) {
    const std::vector<Placed> items = activeWithBounds(children, parent);
    float x = 0;
    if (leftAligned) {
        for (const Placed& p : items) {
            leftEdgeAt(p, x);
            x += 2 * p.b.extents.x + padding;
        }
    } else {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            rightEdgeAt(*it, x);
            x -= 2 * it->b.extents.x + padding;
        }
    }
    return std::fabs(totalOf(items, padding, true));
}

float UIExtensions::AlignChildrenVertically(eng::Node& t, float padding, bool downAlign) {
    return AlignChildrenVertically(childrenOf(t), padding, t, downAlign);
}
float UIExtensions::AlignChildrenVertically(const Children& children, float padding, eng::Node& parent,
                                            bool downAlign) {
    const std::vector<Placed> items = activeWithBounds(children, parent);
    float y = 0;
    if (downAlign) {
        for (const Placed& p : items) {
            topEdgeAt(p, y);
            y -= 2 * p.b.extents.y + padding;
        }
    } else {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            bottomEdgeAt(*it, y);
            y += 2 * it->b.extents.y + padding;
        }
    }
    return std::fabs(totalOf(items, padding, false));
}

float UIExtensions::CenterTransformsHorizontalFixedWidth(const Children& transforms, float width,
                                                         float padding) {
    int n = 0;
    for (eng::Node* t : transforms)
        if (t && t->isActiveSelf()) ++n;
    const float total = static_cast<float>(n) * width + static_cast<float>(n - 1) * padding;
    float x = width / 2 - total / 2;
    for (eng::Node* t : transforms) {
        if (!t || !t->isActiveSelf()) continue;
        setX(*t, x);
        x += width + padding;
    }
    return total;
}

void UIExtensions::CenterAlignOnZero(ui::Grid& grid) {
    int count = 0;
    for (const auto& c : grid.node().children())
        if (c->isActiveSelf() || !grid.hideInactive) ++count;
    setX(grid.node(), -static_cast<float>(count - 1) * grid.cellWidth / 2);
}

void UIExtensions::RepositionImmediately(ui::Grid& grid) {
    grid.reposition();
}

void UIExtensions::SizeWidgetToChildren(ui::Widget& w) {
    std::vector<ui::Widget*> all;
    w.node().findAllInTree<ui::Widget>(all, false);
    bool any = false;
    eng::Bounds box;
    for (ui::Widget* c : all) {
        if (c == &w) continue;
        for (const eng::Vec3& corner : c->worldCorners()) {
            const eng::Vec3 p = w.node().xform().inverseTransformPoint(corner);
            if (!any) {
                box = {p, {}};
                any = true;
            } else {
                box.encapsulate(p);
            }
        }
    }
    if (!any) return;
    w.width = static_cast<int>(box.extents.x) * 2;
    w.height = static_cast<int>(box.extents.y) * 2;
}

}  // namespace Tovrik::Common::Extensions
