#pragma once
// Makes a horizontal model list settle with one item in the middle: after a drag it springs the item
// nearest the list centre into the centre, a screen can centre any item at once or with a spring, and
// a tap centres the tapped item (a tap on the item already centred is answered true, the screen's cue
// to select it).
//
// Sits on the object whose direct children are the items (in child order); the scroll view is found on
// it or its parents on first use and kept. Ownership: the items and the scroll view belong to the
// screen's layout, which must outlive the component's link to them. Main thread only.
#include "data/device/DeviceInfo.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace eng {
class Node;
}
namespace ui {
class Panel;
class Scroller;
}  // namespace ui

class CenterOnChild : public eng::Script {
  public:
    // Tap tolerance in list units.
    static constexpr float TOUCH_WIDTH = 28.0f;
    // Strength of the spring that brings an item to the centre.
    static constexpr float SpringStrength = 8.0f;

    // Set when a tap centred a new item; cleared only by CharacterFocusedFromClick.
    bool characterWasClicked = false;

    eng::Node* centeredObject() const { return mCenteredObject.get(); }
    void ClearCenterObject() { mCenteredObject = nullptr; }
    // Centres the item nearest the list centre, leading it by the momentum the list still has.
    void Recenter();
    // Centres target when it is one of the items; anything else changes nothing, the momentum included.
    void CenterOnTransform(eng::Node* target, bool instant);
    // Centres the item under a tap (screen pixels; only x is used). True when that item was already
    // centred (nothing moves); false when it centres another item or the tap is more than TOUCH_WIDTH
    // from every item (the centred item is then forgotten).
    bool CenterOnClosestChildAtPosition(eng::Vec2 clickPositionOnScreen);
    void CharacterFocusedFromClick() { characterWasClicked = false; }

    // The tap's screen x in list units, measured from the left edge of the visible region: the phone
    // layout is 320 units wide with a 16-unit margin, the tablet layout 384 with 48.
    static float TapToListX(float clickX, int screenWidth, DeviceInfo::FormFactor form);
    // The scale that gives a list laid out in list units its size on a layout `layoutWidth` units wide:
    // 320 list units span a phone's width, 384 a tablet's. A list's frame scaled so reads taps where they
    // land.
    static float ListUnitScale(float layoutWidth, DeviceInfo::FormFactor form);

    ui::Scroller* scrollView() const { return mDrag; }

    void onEnable() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    // Finds (once) the scroll view and its panel; false when the list cannot be centred now.
    bool FindList();
    ui::Panel* ListPanel() const;
    eng::Vec3 CenterPoint() const;
    eng::Vec3 OffsetOf(const eng::Node& item, eng::Vec3 centre) const;
    void SpringTo(eng::Vec3 offset);
    void OnDragFinished();

    ui::Scroller* mDrag = nullptr;
    eng::Ref<eng::Node> mCenteredObject;
    eng::ScopedConnection _dragFinished;
};
