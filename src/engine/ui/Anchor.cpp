#include "engine/ui/Anchor.h"

#include <bit>
#include <cstdint>

#include "engine/core/Node.h"
#include "engine/math/Rect.h"
#include "engine/ui/Panel.h"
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

bool sameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

bool sameBits(eng::Vec3 a, eng::Vec3 b) {
    return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z);
}

}  // namespace

const eng::Node* Anchor::findTarget() {
    if (container) return container.get();
    if (rootKnown_) {
        // The kept chain holds while each parent on the way is the same node with the same scripts
        // (stamps are never reused, so a new node at a freed address does not match).
        std::size_t i = 0;
        const eng::Node* p = node().parent();
        for (; i < rootChain_.size() && p; ++i, p = p->parent())
            if (p != rootChain_[i].first || p->scriptsStamp() != rootChain_[i].second) break;
        // Without a Root the whole chain was walked: a parent added above it counts as a change.
        if (i == rootChain_.size() && (root_ || !p)) return root_;
    }
    rootChain_.clear();
    root_ = nullptr;
    for (const eng::Node* p = node().parent(); p; p = p->parent()) {
        rootChain_.emplace_back(p, p->scriptsStamp());
        if (p->get<Root>()) {
            root_ = p;
            break;
        }
    }
    rootKnown_ = true;
    return root_;
}

bool Anchor::apply() {
    if (!hasNode()) return false;
    const eng::Node* target = findTarget();
    if (!target) return false;
    if (target != target_ || target->scriptsStamp() != targetStamp_) {
        target_ = target;
        targetStamp_ = target->scriptsStamp();
        targetWidget_ = target->get<Widget>();
        targetRoot_ = target->get<Root>();
        targetPanel_ = target->get<Panel>();
    }
    const eng::Rect r = anchorTargetRect(*target, targetWidget_, targetRoot_, targetPanel_);
    const eng::Vec2 f = sideFraction(side);
    eng::Xform& xf = node().xform();
    const bool known = placed_ && watching_ && !poseHeard_;
    eng::Vec3 pos = known ? placedRead_ : xf.position();
    if (!known) poseHeard_ = !watching_ || node().poseToldSinceSettle();
    // Nobody moved the node since its last placement (it still reads where that placement left it), so
    // the same world position would set the same local pose again: the move and the change it tells
    // the pose watchers below are skipped.
    const bool unmoved = placed_ && sameBits(pos, placedRead_);
    pos.x = r.x + r.width * (f.x + relativeOffset.x) + pixelOffset.x;
    pos.y = r.y + r.height * (f.y + relativeOffset.y) + pixelOffset.y;
    if (unmoved && sameBits(pos, placedPos_)) return true;
    xf.setPosition(pos);
    placed_ = true;
    placedPos_ = pos;
    placedRead_ = xf.position();
    poseHeard_ = true;
    return true;
}

void Anchor::onEnable() {
    node().watchPose(true);
    watching_ = true;
    poseHeard_ = true;
}

void Anchor::onDisable() {
    if (watching_) node().watchPose(false);
    watching_ = false;
}

void Anchor::update() {
    apply();
    if (runOnlyOnce) setEnabled(false);
}

}  // namespace ui
