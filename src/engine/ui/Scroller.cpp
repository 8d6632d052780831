/*
 * Scrolls content by moving the node and the panel's clip offset in opposite directions, driven by
 * touches and then by per-frame settling. A press stops the motion; drags move the content at once
 * and add up over the frame, and update() turns them into a velocity. After release update() runs
 * the spring if one is set, otherwise momentum followed by the bounds check, until the content
 * rests and onDragFinished is raised. DragScrollView forwards its touches to such a scroller.
 */
#include "engine/ui/Scroller.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/Widget.h"

namespace ui {

Panel* Scroller::panel() const {
    return node().get<Panel>();
}

eng::Vec3 Scroller::mask(eng::Vec3 v) const {
    if (movement == ScrollMovement::Horizontal) return {v.x, 0, 0};
    if (movement == ScrollMovement::Vertical) return {0, v.y, 0};
    return {v.x, v.y, 0};
}

float Scroller::unitsPerPixel() const {
    const Root* r = node().findInParents<Root>();
    return r ? 1.0f / r->pixelsPerUnit() : 1.0f;
}

void Scroller::moveRelative(eng::Vec3 units) {
    const eng::Vec3 d = mask(units);
    if (d.x == 0 && d.y == 0) return;
    eng::Xform& x = node().xform();
    x.setLocalPosition(x.localPosition() + d);
    if (Panel* p = panel()) p->setClipOffset(p->clipOffset() - eng::Vec2{d.x, d.y});
}

eng::Bounds Scroller::contentBounds() const {
    if (boundsOverride_) return *boundsOverride_;
    eng::Bounds b;
    bool any = false;
    for (const auto& c : node().children()) {
        if (c->isDestroyed() || !c->isActiveSelf()) continue;
        std::vector<Widget*> ws;
        c->findAllInTree<Widget>(ws, false);
        // Branches without widgets add nothing, and the first box found replaces b, so the default
        // bounds stay out of the union.
        if (ws.empty()) continue;
        const eng::Bounds cb = calculateRelativeBounds(node(), *c, false);
        if (!any)
            b = cb, any = true;
        else
            b.encapsulate(cb);
    }
    return b;
}

eng::Vec3 Scroller::constrainOffset() const {
    const Panel* p = panel();
    if (!p || !p->clips()) return {};
    const eng::Bounds b = contentBounds();
    // The clip region in the node's units.
    const float cx = p->clipRegion.x + p->clipOffset().x, cy = p->clipRegion.y + p->clipOffset().y;
    const float hw = p->clipRegion.z * 0.5f, hh = p->clipRegion.w * 0.5f;
    // Returns the shift for one axis. Content from -50 to 250 in a view from -100 to 100 leaves a
    // gap at the low side and moves by -50; content from -100 to -20 fits and, with alignMax,
    // moves 120 up to the top edge.
    auto axis = [](float lo, float hi, float clo, float chi, bool alignMax) {
        if (hi - lo < chi - clo)
            return alignMax ? chi - hi : clo - lo;  // smaller than the view: stick to its start
        if (lo > clo) return clo - lo;
        if (hi < chi) return chi - hi;
        return 0.0f;
    };
    eng::Vec3 off{axis(b.min().x, b.max().x, cx - hw, cx + hw, false),
                  axis(b.min().y, b.max().y, cy - hh, cy + hh, true), 0};
    return mask(off);
}

bool Scroller::bottomEdgeInView(float within) const {
    const Panel* p = panel();
    if (!p || !p->clips()) return true;
    const float clipBottom = p->clipRegion.y + p->clipOffset().y - p->clipRegion.w * 0.5f;
    return clipBottom - contentBounds().min().y < within;
}

void Scroller::onPress(bool down) {
    if (Panel* p = panel()) p->setDragging(down);
    if (down) {
        pressed_ = true;
        // A glide caught by a new press ends here without raising onDragFinished.
        settling_ = false;
        springing_ = false;
        velocity_ = {};
        dragSinceFrame_ = {};
        return;
    }
    if (!pressed_) return;
    pressed_ = false;
    settling_ = true;
    if (dragEffect == DragEffect::None) velocity_ = {};
    onDragReleased.invoke();
}

void Scroller::onDrag(eng::Vec2 pixels) {
    if (!pressed_) return;
    const eng::Vec3 d = mask(eng::Vec3{pixels.x, pixels.y, 0} * unitsPerPixel());
    moveRelative(d);
    dragSinceFrame_ += d;
}

void Scroller::springTo(eng::Vec3 localTarget) {
    springTarget_ = localTarget;
    springing_ = true;
    velocity_ = {};
}

void Scroller::centerOn(const eng::Node& child) {
    const Panel* p = panel();
    // Under an unscaled node, a child at y -300 with the region's centre at 0 sends the node 300
    // up.
    const eng::Vec3 childLocal = node().xform().inverseTransformPoint(child.xform().position());
    const eng::Vec3 centre =
        p ? eng::Vec3{p->clipRegion.x + p->clipOffset().x, p->clipRegion.y + p->clipOffset().y, 0}
          : eng::Vec3{};
    const eng::Vec3 pos = node().xform().localPosition();
    springTo(pos + mask(centre - childLocal));
    // update() leaves the node alone unless settling_ is set, so a spring started at rest needs
    // it.
    settling_ = true;
}

void Scroller::update() {
    const float dt = eng::Time::unscaledDelta();
    if (pressed_) {
        // The drag speed, smoothed over a few frames, becomes the momentum at release.
        if (dt > 0) {
            // At the default amount, 12 units in a sixtieth of a second give 720 units per second;
            // from rest the blend takes velocity_ to about 482 in the first frame.
            const eng::Vec3 v = dragSinceFrame_ / dt * (momentumAmount / 35.0f);
            velocity_ = eng::Vec3::lerp(velocity_, v, 0.67f);
        }
        // Clearing this each frame lets a finger that holds still bleed the speed away before
        // release.
        dragSinceFrame_ = {};
        return;
    }
    if (!settling_ || dt <= 0) return;
    if (springing_) {
        const eng::Vec3 pos = node().xform().localPosition();
        const float k = 1.0f - std::exp(-springStrength * dt);
        eng::Vec3 next = eng::Vec3::lerp(pos, springTarget_, k);
        if ((springTarget_ - next).sqrMagnitude() < 0.01f) next = springTarget_, springing_ = false;
        moveRelative(next - pos);
        // settling_ is cleared before the handlers run, so one that calls centerOn() starts a
        // glide that lasts.
        if (!springing_) settling_ = false, onDragFinished.invoke();
        return;
    }
    if (dragEffect != DragEffect::None && velocity_.sqrMagnitude() > 1.0f) {
        moveRelative(velocity_ * dt);
        velocity_ = velocity_ * std::exp(-momentumDamping * dt);
    } else {
        velocity_ = {};
    }
    // Checked after the momentum step, so an overshoot is caught in the same frame. Without the
    // spring effect the content is put back in one move.
    const eng::Vec3 off = restrictWithinPanel ? constrainOffset() : eng::Vec3{};
    const bool outside = off.sqrMagnitude() > 0.0001f;
    if (outside && dragEffect == DragEffect::MomentumAndSpring) {
        // Out of bounds: the momentum gives way to the spring back.
        velocity_ = {};
        springTo(node().xform().localPosition() + off);
        return;
    }
    if (outside) moveRelative(off);
    if (velocity_.sqrMagnitude() == 0.0f) settling_ = false, onDragFinished.invoke();
}

void DragScrollView::awake() {
    if (Widget* w = node().get<Widget>()) w->collider = true;
}

Scroller* DragScrollView::target() const {
    if (scrollView) return scrollView;
    return node().findInParents<Scroller>();
}

void DragScrollView::onPress(bool down) {
    // A scroller that is switched off receives neither presses nor drags from here.
    if (Scroller* s = target(); s && s->isActiveAndEnabled()) s->onPress(down);
}

void DragScrollView::onDrag(eng::Vec2 pixels) {
    if (Scroller* s = target(); s && s->isActiveAndEnabled()) s->onDrag(pixels);
}

}  // namespace ui
