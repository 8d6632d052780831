#include "engine/ui/Widget.h"

#include <cmath>
#include <cstring>

#include "engine/core/Node.h"
#include "engine/core/TreeStamp.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"

namespace ui {

eng::Vec2 pivotOffset(Pivot p) {
    switch (p) {
        case Pivot::TopLeft:
            return {0.0f, 1.0f};
        case Pivot::Top:
            return {0.5f, 1.0f};
        case Pivot::TopRight:
            return {1.0f, 1.0f};
        case Pivot::Left:
            return {0.0f, 0.5f};
        case Pivot::Center:
            return {0.5f, 0.5f};
        case Pivot::Right:
            return {1.0f, 0.5f};
        case Pivot::BottomLeft:
            return {0.0f, 0.0f};
        case Pivot::Bottom:
            return {0.5f, 0.0f};
        case Pivot::BottomRight:
            return {1.0f, 0.0f};
    }
    return {0.5f, 0.5f};
}

Panel* Widget::panel() const {
    if (!hasNode()) return nullptr;
    // The nearest panel changes only with the tree (a node moved, switched, a script added or
    // destroyed), which moves the stamp on.
    return panel_.get([this] { return Panel::of(node()); });
}

float Widget::finalAlpha() const {
    const Panel* p = panel();
    return color.a * (p ? p->finalAlpha() : 1.0f);
}

long long Widget::drawOrder() const {
    const Panel* p = panel();
    return static_cast<long long>(p ? p->depth : 0) * 100000LL + depth;
}

eng::Rect Widget::localRect() const {
    const eng::Vec2 po = pivotOffset(pivot);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    return {-po.x * w, -po.y * h, w, h};
}

std::array<eng::Vec3, 4> Widget::worldCorners() const {
    const eng::Rect r = localRect();
    const eng::Vec3 local[4] = {
        {r.xMin(), r.yMin(), 0}, {r.xMin(), r.yMax(), 0}, {r.xMax(), r.yMax(), 0}, {r.xMax(), r.yMin(), 0}};
    std::array<eng::Vec3, 4> out;
    for (int i = 0; i < 4; ++i) out[i] = hasNode() ? node().xform().transformPoint(local[i]) : local[i];
    return out;
}

eng::Vec2 Widget::naturalSize() const {
    return {static_cast<float>(width), static_cast<float>(height)};
}

void Widget::makePixelPerfect() {
    const eng::Vec2 s = naturalSize();
    setSize(static_cast<int>(std::lround(s.x)), static_cast<int>(std::lround(s.y)));
}

eng::Rect anchorTargetRect(const eng::Node& target) {
    return anchorTargetRect(target, target.get<Widget>(), target.get<Root>(), target.get<Panel>());
}

eng::Rect anchorTargetRect(const eng::Node& target, const Widget* widget, const Root* root,
                           const Panel* panel) {
    if (widget) {
        const auto c = widget->worldCorners();
        return eng::Rect::minMaxRect(c[0].x, c[0].y, c[2].x, c[2].y);
    }
    if (root) {
        const eng::Vec2 size = root->virtualSize();
        const eng::Vec3 o = target.xform().position();
        return {o.x - size.x * 0.5f, o.y - size.y * 0.5f, size.x, size.y};
    }
    if (panel && panel->clips()) return panel->worldClipRect();
    const eng::Vec3 o = target.xform().position();
    return {o.x, o.y, 0.0f, 0.0f};
}

void Widget::updateAnchors() {
    if (!hasNode() || !hasAnchors()) return;
    const eng::Rect cur = localRect();
    const eng::Vec3 pos = node().xform().localPosition();
    // Current edges in the parent's units; anchored edges replace them.
    float left = pos.x + cur.xMin(), right = pos.x + cur.xMax();
    float bottom = pos.y + cur.yMin(), top = pos.y + cur.yMax();
    const eng::Node* parent = node().parent();
    auto toParent = [parent](eng::Vec3 w) { return parent ? parent->xform().inverseTransformPoint(w) : w; };
    auto edgeX = [&](const AnchorPoint& a) {
        const eng::Rect r = anchorTargetRect(*a.target);
        const float x = eng::mathf::lerpUnclamped(r.xMin(), r.xMax(), a.relative);
        return toParent({x, r.yMin(), 0}).x + static_cast<float>(a.absolute);
    };
    auto edgeY = [&](const AnchorPoint& a) {
        const eng::Rect r = anchorTargetRect(*a.target);
        const float y = eng::mathf::lerpUnclamped(r.yMin(), r.yMax(), a.relative);
        return toParent({r.xMin(), y, 0}).y + static_cast<float>(a.absolute);
    };
    const float w0 = right - left, h0 = top - bottom;
    if (leftAnchor.isSet()) left = edgeX(leftAnchor);
    if (rightAnchor.isSet()) right = edgeX(rightAnchor);
    if (bottomAnchor.isSet()) bottom = edgeY(bottomAnchor);
    if (topAnchor.isSet()) top = edgeY(topAnchor);
    // One anchored edge moves the widget and keeps its size.
    if (leftAnchor.isSet() != rightAnchor.isSet()) {
        if (leftAnchor.isSet())
            right = left + w0;
        else
            left = right - w0;
    }
    if (bottomAnchor.isSet() != topAnchor.isSet()) {
        if (bottomAnchor.isSet())
            top = bottom + h0;
        else
            bottom = top - h0;
    }
    const int w = static_cast<int>(std::lround(right - left));
    const int h = static_cast<int>(std::lround(top - bottom));
    setSize(w, h);
    const eng::Vec2 po = pivotOffset(pivot);
    const eng::Vec3 placed{left + po.x * static_cast<float>(width),
                           bottom + po.y * static_cast<float>(height), pos.z};
    // Anchored widgets are placed every frame and mostly land where they were: the very same pose is
    // not set again, so the nodes below are not told of a move that did not happen.
    if (std::memcmp(&placed, &pos, sizeof placed) != 0) node().xform().setLocalPosition(placed);
}

void Widget::update() {
    updateAnchors();
}

void Widget::remapReferences(const eng::CloneMap& map) {
    for (AnchorPoint* a : {&leftAnchor, &rightAnchor, &bottomAnchor, &topAnchor})
        a->target = map.map(a->target);
}

namespace {
// Search lists for calculateRelativeBounds, one per nesting level and kept between calls: layouts
// ask for their content's bounds every frame, and a list made per call was the run frame's heap
// traffic. A call made while another is walking its list (a deeper level) takes the next level's
// list and leaves the outer one intact; past the last kept level a call uses a list of its own.
constexpr int kKeptBoundsLevels = 8;
thread_local int tBoundsDepth = 0;
}  // namespace

eng::Bounds calculateRelativeBounds(const eng::Node& relativeTo, const eng::Node& content,
                                    bool includeInactive) {
    thread_local std::vector<Widget*> kept[kKeptBoundsLevels];
    std::vector<Widget*> own;
    const int depth = tBoundsDepth;
    std::vector<Widget*>& widgets = depth < kKeptBoundsLevels ? kept[depth] : own;
    widgets.clear();
    content.findAllInTree<Widget>(widgets, includeInactive);
    struct Deeper {
        Deeper() { ++tBoundsDepth; }
        ~Deeper() { --tBoundsDepth; }
    } deeper;
    bool any = false;
    eng::Bounds b;
    for (const Widget* w : widgets) {
        if (w->excludeFromBounds) continue;
        for (const eng::Vec3& c : w->worldCorners()) {
            const eng::Vec3 p = relativeTo.xform().inverseTransformPoint(c);
            if (!any)
                b = eng::Bounds::fromCenterSize(p, eng::Vec3::zero()), any = true;
            else
                b.encapsulate(p);
        }
    }
    return b;
}

}  // namespace ui
