/*
 * Works out where a panel's clip region stands and how strongly its widgets draw. The region is
 * stored in the panel's own units without the clip offset; the world rectangle and the corners add
 * that offset when asked, while anchoring takes it off again before storing the edges. Alpha and
 * visibility walk the chain of panels above through the kept parent.
 */
#include "engine/ui/Panel.h"

#include <cmath>
#include <limits>

#include "engine/core/Node.h"
#include "engine/core/TreeStamp.h"
#include "engine/math/Mathf.h"

namespace ui {

// Comparing first lets a handler set the same offset again without another round of calls.
void Panel::setClipOffset(eng::Vec2 offset) {
    if (offset.x == clipOffset_.x && offset.y == clipOffset_.y) return;
    clipOffset_ = offset;
    onClipMove_.invoke(*this);
}

Panel* Panel::of(const eng::Node& node) {
    return node.findInParents<Panel>(true);
}

Panel* Panel::parentPanel() const {
    if (!hasNode()) return nullptr;
    // The search starts one node up, since of() also looks at the node it is given and would find
    // this panel itself.
    return parent_.get([this] { return node().parent() ? of(*node().parent()) : nullptr; });
}

float Panel::finalAlpha() const {
    if (!enabled()) return 0.0f;
    float a = alpha;
    // A disabled ancestor counts as 0: alphas 0.5 and 0.8 give 0.4, or 0 once either panel is off.
    for (const Panel* p = parentPanel(); p; p = p->parentPanel()) a *= p->enabled() ? p->alpha : 0.0f;
    return a;
}

eng::Rect Panel::worldClipRect() const {
    if (!clips()) {
        // A quarter of the largest float keeps the doubled size, and the edges summed from it,
        // finite.
        constexpr float big = std::numeric_limits<float>::max() / 4;
        return {-big, -big, 2 * big, 2 * big};
    }
    const eng::Vec3 origin = hasNode() ? node().xform().position() : eng::Vec3::zero();
    // The region is in the panel's own units: a scaled panel (or one under a scaled parent) clips the
    // scaled region, as its widgets are drawn scaled.
    const eng::Vec3 s = hasNode() ? node().xform().lossyScale() : eng::Vec3{1, 1, 1};
    // With origin 100, centre 10, offset 5 and scale 2 the world centre is 130; fabs below keeps a
    // mirrored panel's size positive.
    const float cx = origin.x + (clipRegion.x + clipOffset_.x) * s.x;
    const float cy = origin.y + (clipRegion.y + clipOffset_.y) * s.y;
    const float w = clipRegion.z * std::fabs(s.x), h = clipRegion.w * std::fabs(s.y);
    return {cx - w * 0.5f, cy - h * 0.5f, w, h};
}

std::array<eng::Vec3, 3> Panel::worldClipCorners() const {
    const float cx = clipRegion.x + clipOffset_.x, cy = clipRegion.y + clipOffset_.y;
    const float hw = clipRegion.z * 0.5f, hh = clipRegion.w * 0.5f;
    const std::array<eng::Vec3, 3> local{eng::Vec3{cx - hw, cy - hh, 0}, eng::Vec3{cx + hw, cy - hh, 0},
                                         eng::Vec3{cx - hw, cy + hh, 0}};
    if (!hasNode()) return local;
    const eng::Xform& x = node().xform();
    return {x.transformPoint(local[0]), x.transformPoint(local[1]), x.transformPoint(local[2])};
}

void Panel::updateAnchors() {
    if (!hasNode() || !hasAnchors()) return;
    const eng::Xform& x = node().xform();
    // The region's current edges in the clip's units (the panel's own, less the clip offset).
    float left = clipRegion.x - clipRegion.z * 0.5f, right = clipRegion.x + clipRegion.z * 0.5f;
    float bottom = clipRegion.y - clipRegion.w * 0.5f, top = clipRegion.y + clipRegion.w * 0.5f;
    // The clip offset comes off because clipRegion is stored without it; left in, the region would
    // shift as the content scrolls.
    auto toClip = [&](eng::Vec3 w) {
        const eng::Vec3 l = x.inverseTransformPoint(w);
        return eng::Vec2{l.x - clipOffset_.x, l.y - clipOffset_.y};
    };
    auto edgeX = [&](const AnchorPoint& a) {
        const eng::Rect r = anchorTargetRect(*a.target);
        const float wx = eng::mathf::lerpUnclamped(r.xMin(), r.xMax(), a.relative);
        return toClip({wx, r.yMin(), 0}).x + static_cast<float>(a.absolute);
    };
    auto edgeY = [&](const AnchorPoint& a) {
        const eng::Rect r = anchorTargetRect(*a.target);
        const float wy = eng::mathf::lerpUnclamped(r.yMin(), r.yMax(), a.relative);
        return toClip({r.xMin(), wy, 0}).y + static_cast<float>(a.absolute);
    };
    if (leftAnchor.isSet()) left = edgeX(leftAnchor);
    if (rightAnchor.isSet()) right = edgeX(rightAnchor);
    if (bottomAnchor.isSet()) bottom = edgeY(bottomAnchor);
    if (topAnchor.isSet()) top = edgeY(topAnchor);
    // If only the top is anchored and moves from 100 to 140 over a bottom of -100, centre y
    // becomes 20 and the height 240.
    clipRegion = {(left + right) * 0.5f, (bottom + top) * 0.5f, right - left, top - bottom};
}

void Panel::update() {
    updateAnchors();
}

bool Panel::isVisible(eng::Vec3 world) const {
    for (const Panel* p = this; p; p = p->parentPanel()) {
        if (!p->clips()) continue;
        const eng::Rect r = p->worldClipRect();
        if (world.x < r.xMin() || world.x > r.xMax() || world.y < r.yMin() || world.y > r.yMax())
            return false;
    }
    return true;
}

}  // namespace ui
