/*
 * Brings one child of this node to the middle of a clipped scroll panel, by spring or at once.
 * Recenter, CenterOnTransform and CenterOnClosestChildAtPosition call FindList before touching the
 * list, because CenterPoint, OffsetOf and SpringTo use the scroller and panel unchecked. Each then
 * picks an item, remembers it in mCenteredObject and moves the panel against the item's offset
 * from the centre. Enabling the component and finishing a drag both lead to Recenter.
 */
#include "ui/wardrobe/CenterOnChild.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Scroller.h"
#include "engine/ui/SpringPanel.h"

// On a phone screen 640 pixels wide the scale is 2, so a tap at x = 320 gives 160 - 16 = 144.
float CenterOnChild::TapToListX(float clickX, int screenWidth, DeviceInfo::FormFactor form) {
    const bool tablet = form == DeviceInfo::FormFactor::iPad;
    const float scale = static_cast<float>(screenWidth) / (tablet ? 384.0f : 320.0f);
    const float shift = tablet ? -48.0f : -16.0f;
    return clickX / scale + shift;
}

float CenterOnChild::ListUnitScale(float layoutWidth, DeviceInfo::FormFactor form) {
    return layoutWidth / (form == DeviceInfo::FormFactor::iPad ? 384.0f : 320.0f);
}

namespace {
// The visible region's centre in the panel's units: the scroll views move the clip offset against the
// panel, so the region stays where it is on screen.
eng::Vec2 ClipCentre(const ui::Panel& p) {
    return eng::Vec2{p.clipRegion.x, p.clipRegion.y} + p.clipOffset();
}
}  // namespace

void CenterOnChild::onEnable() {
    Recenter();
}

void CenterOnChild::remapReferences(const eng::CloneMap& map) {
    mDrag = map.map(mDrag);
}

bool CenterOnChild::FindList() {
    if (!mDrag) {
        mDrag = node().findInParents<ui::Scroller>(true);
        if (!mDrag) {
            eng::Log::warning("CenterOnChild requires Scroller on a parent object in order to work");
            // mDrag stays null after a failed search, so a later call searches again.
            setEnabled(false);
            return false;
        }
        // One handler: a second search (after a re-link) replaces the first.
        _dragFinished = mDrag->onDragFinished.subscribeScoped([this] { OnDragFinished(); });
    }
    // A scroller whose own node has no panel also gives false, but leaves the component enabled.
    return ListPanel() != nullptr;
}

ui::Panel* CenterOnChild::ListPanel() const {
    return mDrag ? mDrag->node().get<ui::Panel>() : nullptr;
}

eng::Vec3 CenterOnChild::CenterPoint() const {
    const ui::Panel* panel = ListPanel();
    const eng::Xform& x = panel->node().xform();
    const eng::Vec2 c = ClipCentre(*panel);
    const eng::Vec3 local = x.localPosition() + eng::Vec3{c.x, c.y, 0};
    const eng::Xform* parent = x.parent();
    // A panel without a parent already has its local position in world space.
    return parent ? parent->transformPoint(local) : local;
}

eng::Vec3 CenterOnChild::OffsetOf(const eng::Node& item, eng::Vec3 centre) const {
    const eng::Xform& x = ListPanel()->node().xform();
    // Both points are converted to panel units before subtracting, so a scaled list frame does not
    // distort the offset.
    eng::Vec3 offset = x.inverseTransformPoint(item.xform().position()) - x.inverseTransformPoint(centre);
    if (mDrag->movement == ui::ScrollMovement::Vertical) offset.x = 0;
    if (mDrag->movement == ui::ScrollMovement::Horizontal) offset.y = 0;
    offset.z = 0;
    return offset;
}

void CenterOnChild::SpringTo(eng::Vec3 offset) {
    eng::Node& panelNode = ListPanel()->node();
    // The panel moves opposite to the offset: with an item 100 right of the centre, a panel at x =
    // -50 springs to -150.
    ui::SpringPanel::Begin(panelNode, panelNode.xform().localPosition() - offset, SpringStrength);
}

void CenterOnChild::Recenter() {
    if (!FindList()) return;
    // Read before stopMoving, so the pick does not depend on what stopping does to the momentum.
    const eng::Vec3 momentum = mDrag->momentum();
    // Lead by the momentum the drag still carries, so the list settles where the flick was heading.
    const eng::Vec3 picking = CenterPoint() - momentum * (mDrag->momentumAmount * 0.1f);
    mDrag->stopMoving();
    eng::Node* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& c : node().children()) {
        if (c->isDestroyed()) continue;
        const float d = (c->xform().position() - picking).sqrMagnitude();
        if (d < best) best = d, nearest = c.get();
    }
    mCenteredObject = nearest;
    // Measured from the true centre, not the momentum-led picking point, so the chosen item ends
    // in the middle.
    if (nearest) SpringTo(OffsetOf(*nearest, CenterPoint()));
}

void CenterOnChild::CenterOnTransform(eng::Node* target, bool instant) {
    if (!target || !FindList()) return;
    bool isChild = false;
    for (const auto& c : node().children())
        if (c.get() == target && !c->isDestroyed()) isChild = true;
    if (!isChild) return;
    const eng::Vec3 centre = CenterPoint();
    mDrag->stopMoving();
    mCenteredObject = target;
    const eng::Vec3 offset = OffsetOf(*target, centre);
    if (!instant) {
        SpringTo(offset);
        return;
    }
    // Panel and clip offset move in opposite senses: the content stays put, the view shifts.
    ui::Panel* panel = ListPanel();
    eng::Xform& x = panel->node().xform();
    x.setLocalPosition(x.localPosition() - eng::Vec3{offset.x, offset.y, 0});
    // For offset.x = 260, a panel at 0 goes to -260 and its clip offset from 0 to 260; the sum,
    // and so CenterPoint, is unchanged.
    panel->setClipOffset(panel->clipOffset() + eng::Vec2{offset.x, offset.y});
    // A spring left running would pull the panel on towards its earlier target.
    if (auto* spring = panel->node().get<ui::SpringPanel>()) spring->setEnabled(false);
}

bool CenterOnChild::CenterOnClosestChildAtPosition(eng::Vec2 click) {
    if (!FindList()) return false;
    const ui::Panel* panel = ListPanel();
    const float tapX = TapToListX(click.x, eng::Screen::width(), DeviceInfo::Instance().formFactor());
    // Left edge of the visible region plus the tap. With a region 288 wide centred on 260, a tap
    // at 144 gives 260 - 144 + 144 = 260. The result is compared with the items' local x, so this
    // node must share the panel's units and origin.
    const float targetX = ClipCentre(*panel).x - panel->clipRegion.z / 2.0f + tapX;
    eng::Node* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const auto& c : node().children()) {
        if (c->isDestroyed()) continue;
        const float d = std::fabs(c->xform().localPosition().x - targetX);
        if (d < best) best = d, nearest = c.get();
    }
    // An item exactly TOUCH_WIDTH away still counts as hit.
    if (!nearest || best > TOUCH_WIDTH) {
        mCenteredObject = nullptr;
        return false;
    }
    if (nearest == mCenteredObject.get()) return true;
    mCenteredObject = nearest;
    characterWasClicked = true;
    SpringTo(OffsetOf(*nearest, CenterPoint()));
    // False is also the answer for a miss, but here centeredObject() is the tapped item, where a
    // miss leaves it null.
    return false;
}

void CenterOnChild::OnDragFinished() {
    // The subscription remains while the component is disabled, hence the check.
    if (enabled()) Recenter();
}

void CenterOnChild::registerType() {
    eng::TypeRegistry::add<CenterOnChild>("CenterOnChild", {});
}
