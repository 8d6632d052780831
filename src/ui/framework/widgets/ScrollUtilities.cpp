/*
 * Free functions that place or empty scroll lists, followed by three small script components and
 * their registration. The placing functions share one reading of a panel's clip region: x and y
 * are its centre, z and w its width and height, so an edge is the centre plus or minus half the
 * size. Some move the content through the scroller, others change the panel's clip or anchors. The
 * scripts add touch blockers around a drag area, nudge a scroller by a pixel offset on each update
 * and pass clicks on as messages.
 */
#include "ui/framework/widgets/ScrollUtilities.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Colliders.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Root.h"
#include "engine/ui/Widget.h"
#include "ui/framework/widgets/Scaling.h"

// The whole content shifts by the gap between two corners. With a clip centred on 0 and 400 high,
// its top is 200; content whose top has been scrolled to 350 moves by -150.
void ResetScrollToStart(ui::Scroller& view) {
    view.stopMoving();
    const ui::Panel* panel = ui::Panel::of(view.node());
    if (!panel || !panel->clips()) return;
    const eng::Bounds b = view.contentBounds();
    if (b.size().x <= 0 && b.size().y <= 0) return;
    const float left = panel->clipRegion.x + panel->clipOffset().x - panel->clipRegion.z * 0.5f;
    const float top = panel->clipRegion.y + panel->clipOffset().y + panel->clipRegion.w * 0.5f;
    view.moveRelative({left - b.min().x, top - b.max().y, 0});
}

void ScrollVerticallyTo(ui::Scroller& view, float position) {
    view.stopMoving();
    const ui::Panel* panel = ui::Panel::of(view.node());
    if (!panel || !panel->clips()) return;
    const eng::Bounds b = view.contentBounds();
    if (b.size().y <= 0) return;
    const float top = panel->clipRegion.y + panel->clipOffset().y + panel->clipRegion.w * 0.5f;
    // What does not fit is the scroll range. Content 1000 high in a clip of 400 leaves 600, so
    // position 0.5 puts the content's top 300 above the clip's top; shorter content leaves 0 and
    // stays at the top.
    const float room = std::max(0.0f, b.size().y - panel->clipRegion.w);
    const float f = std::clamp(position, 0.0f, 1.0f);
    // The content's top edge goes above the clip's top by the share of what does not fit.
    view.moveRelative({0, top + room * f - b.max().y, 0});
}

void ClearListRows(eng::Node& list) {
    // Counting down keeps the remaining indexes valid even if a row leaves the child list as it is
    // destroyed.
    for (int i = list.childCount() - 1; i >= 0; --i) {
        eng::Node* row = list.child(i);
        row->activate(false);
        list.world().destroy(*row);
    }
}

int ActiveListRows(const eng::Node& list) {
    int n = 0;
    for (int i = 0; i < list.childCount(); ++i)
        if (list.child(i)->isActiveSelf()) ++n;
    return n;
}

int SetGameOverListTop(ui::Panel* panel, int offsetFromTop, bool advertShows, int& applied) {
    // Integer division, rounding towards zero: an offset of -200 without the advert becomes -146 /
    // 2 = -73.
    const int offset = advertShows ? offsetFromTop : (offsetFromTop + 54) / 2;
    auto* widget = panel ? panel->node().get<ui::Widget>() : nullptr;
    if (panel && panel->topAnchor.isSet()) {
        // The panel's own anchor places its clip region's top.
        panel->topAnchor.absolute = offset;
        panel->topAnchor.relative = 0;
        UpdatePanelAnchors(panel);
    } else if (widget && widget->topAnchor.isSet()) {
        widget->topAnchor.absolute = offset;
        widget->topAnchor.relative = 0;
        UpdatePanelAnchors(panel);
    } else {
        // A panel without anchors: its clip's top edge stands for the top anchor.
        PlaceListTop(panel, offset, applied);
    }
    return offset;
}

void ScrollListContentBy(eng::Node& list, ui::Panel& panel, float c) {
    // The position is written before the clip, because a ScrollView listening for clip moves reads
    // its scroll distance from this position.
    eng::Xform& x = list.xform();
    const eng::Vec3 p = x.localPosition();
    x.setLocalPosition({p.x, p.y + c, p.z});
    panel.setClipOffset({0, -c});
}

void UpdatePanelAnchors(ui::Panel* panel) {
    if (!panel) return;
    if (panel->hasAnchors()) {
        // The targets first, so the clip's edges follow where they stand now.
        for (const ui::AnchorPoint* a :
             {&panel->topAnchor, &panel->bottomAnchor, &panel->leftAnchor, &panel->rightAnchor})
            if (a->target)
                if (auto* w = a->target->get<ui::Widget>(); w && w->hasAnchors()) w->updateAnchors();
        panel->updateAnchors();
    }
    auto* widget = panel->node().get<ui::Widget>();
    if (!widget) return;
    // The targets first, so the panel's edges follow where they stand now.
    for (const ui::AnchorPoint* a :
         {&widget->topAnchor, &widget->bottomAnchor, &widget->leftAnchor, &widget->rightAnchor})
        if (a->target)
            if (auto* w = a->target->get<ui::Widget>(); w && w->hasAnchors()) w->updateAnchors();
    if (widget->hasAnchors()) widget->updateAnchors();
}

void PlaceListTop(ui::Panel* panel, int offset, int& applied) {
    if (!panel) return;
    // Only the change since the last call is applied, so repeating an offset does nothing. Going
    // from 0 to -73 makes the clip 73 lower and its centre drops 36.5: the top edge falls by 73
    // and the bottom stays.
    const float moved = static_cast<float>(offset - applied);
    // The top edge moves by the change and the bottom edge stays: the height takes the change, the
    // centre half of it.
    panel->clipRegion.w += moved;
    panel->clipRegion.y += moved / 2;
    applied = offset;
}

// Without a drag collider this returns before setting the flag, so a later call can still add the
// bands.
void ScrollViewCollider::AddTopAndBottomColliders() {
    if (!_scrollCollider || _added) return;
    eng::Node* parent = node().parent();
    const float sw = static_cast<float>(eng::Screen::width());
    const float s = static_cast<float>(eng::Screen::height() / 2);
    const eng::Vec3 cp = _scrollCollider->xform().localPosition();
    const float cs = _scrollCollider->xform().localScale().y;
    const float z = node().xform().localPosition().z;
    auto blocker = [&](const char* name, float y, float h) {
        eng::Node& b = world().create(name, parent);
        b.add<eng::BoxCollider>().center = {0, 0, _zDepth};
        b.xform().setLocalPosition({0, y, z});
        b.xform().setLocalScale({sw, h, 1});
    };
    if (_addTopCollider) {
        // The band fills what lies between the drag area's top edge and the screen's. With half a
        // screen of 500, a drag area 600 high centred at y 50 ends at 350, giving a band 150 high
        // centred at 425.
        const float h = s - (cs / 2 + cp.y);
        blocker("TopScrollBlocker", s - h / 2, h);
    }
    if (_addBottomCollider) {
        // The sign of cp.y flips for the lower edge: the same area ends at -250, giving a band 250
        // high centred at -375.
        const float h = s - (cs / 2 - cp.y);
        blocker("BottomScrollBlocker", -s + h / 2, h);
    }
    _added = true;
}

void ScrollPanelPixelPerfect::start() {
    const auto roots = ui::Root::all(world());
    const float sh = static_cast<float>(std::max(1, eng::Screen::height()));
    // Interface units per screen pixel: an active height of 720 on a screen of 1440 gives 0.5.
    // Without a root the factor keeps its initial 1.
    if (!roots.empty()) _pixelFactor = roots.front()->activeHeight() / sh;
    dragPanel = node().get<ui::Scroller>();
}

void ScrollPanelPixelPerfect::update() {
    if (!dragPanel) return;
    const float move = ScrollPanelPixelOffset(node().xform().localPosition().y, _pixelFactor);
    if (move != 0) dragPanel->moveRelative({0, move, 0});
}

void UIScrollClick::onClick() {
    if (!target) return;
    // A click made without a touch, such as one from a mouse, reports the zero vector. The
    // receiver has to take an eng::Vec2 out of the std::any.
    const eng::Vec2 at = eng::Input::touchCount() > 0 ? eng::Input::touch(0).position : eng::Vec2{};
    target->post("ScrollClicked", std::any(at), eng::MessageScope::Self, false);
}

namespace uiwidgets {
void registerScrollUtilityTypes() {
    using eng::TypeRegistry;
    TypeRegistry::add<ScrollViewCollider>(
        "ScrollViewCollider",
        {ENG_FIELD(ScrollViewCollider, _scrollCollider), ENG_FIELD(ScrollViewCollider, _addTopCollider),
         ENG_FIELD(ScrollViewCollider, _addBottomCollider), ENG_FIELD(ScrollViewCollider, _zDepth)});
    // No fields are registered here, since start() works out the factor and looks up the scroller
    // on the node.
    TypeRegistry::add<ScrollPanelPixelPerfect>("ScrollPanelPixelPerfect");
    TypeRegistry::add<UIScrollClick>("UIScrollClick", {ENG_FIELD(UIScrollClick, target)});
}
}  // namespace uiwidgets
