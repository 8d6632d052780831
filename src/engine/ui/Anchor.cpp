#include "engine/ui/Anchor.h"

#include "engine/core/Node.h"
#include "engine/math/Rect.h"
#include "engine/ui/Root.h"
#include "engine/ui/Widget.h"

namespace ui {

namespace {

// The side's point as fractions of the rectangle, (0, 0) bottom-left.
eng::Vec2 sideFraction(AnchorSide s) {
    switch (s) {
        case AnchorSide::BottomLeft:
            return {0.0f, 0.0f};
        case AnchorSide::Left:
            return {0.0f, 0.5f};
        case AnchorSide::TopLeft:
            return {0.0f, 1.0f};
        case AnchorSide::Top:
            return {0.5f, 1.0f};
        case AnchorSide::TopRight:
            return {1.0f, 1.0f};
        case AnchorSide::Right:
            return {1.0f, 0.5f};
        case AnchorSide::BottomRight:
            return {1.0f, 0.0f};
        case AnchorSide::Bottom:
            return {0.5f, 0.0f};
        case AnchorSide::Center:
            break;
    }
    return {0.5f, 0.5f};
}

const eng::Node* rootAbove(const eng::Node& n) {
    for (const eng::Node* p = n.parent(); p; p = p->parent())
        if (p->get<Root>()) return p;
    return nullptr;
}

}  // namespace

bool Anchor::apply() {
    if (!hasNode()) return false;
    const eng::Node* target = container ? container.get() : rootAbove(node());
    if (!target) return false;
    const eng::Rect r = anchorTargetRect(*target);
    const eng::Vec2 f = sideFraction(side);
    eng::Vec3 pos = node().xform().position();
    pos.x = r.x + r.width * (f.x + relativeOffset.x) + pixelOffset.x;
    pos.y = r.y + r.height * (f.y + relativeOffset.y) + pixelOffset.y;
    node().xform().setPosition(pos);
    return true;
}

void Anchor::update() {
    apply();
    if (runOnlyOnce) setEnabled(false);
}

}  // namespace ui
