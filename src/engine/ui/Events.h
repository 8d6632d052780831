#pragma once
// Touch events for the UI. Each frame the event system reads the first touch, finds the widget under
// it through the event cameras (highest depth first; within a camera the widget drawn on top) and
// tells the scripts of that widget's node that implement EventHandler:
//
//   press(true)   the finger went down on it;       press(false) the finger went up (wherever);
//   click         it went up on the pressed node without having moved beyond the click threshold;
//   doubleClick   a second click on the same node within 0.25 s (unscaled);
//   dragStart, drag(delta), dragEnd   to the pressed node once the finger moved beyond the drag
//                 threshold, then on every move, and at release; drop(pressed) to the node under
//                 the release point when a drag ends there;
//   hover(bool)   as the node under the finger changes; select(bool) when a press moves the selection;
//   scroll, key   for code that feeds them (Events::scroll, Events::key).
//
// Thresholds are in pixels of total movement since the press.
#include <cstdint>
#include <vector>

#include "engine/core/Script.h"
#include "engine/math/Vec2.h"
#include "engine/platform/KeyCode.h"
#include "engine/ui/Signal.h"

namespace ui {

class Root;
class Widget;

class EventHandler {
  public:
    virtual ~EventHandler() = default;
    virtual void onPress(bool /*pressed*/) {}
    virtual void onClick() {}
    virtual void onDoubleClick() {}
    virtual void onDragStart() {}
    virtual void onDrag(eng::Vec2 /*delta*/) {}
    virtual void onDragEnd() {}
    virtual void onDrop(eng::Node* /*dragged*/) {}
    virtual void onHover(bool /*over*/) {}
    virtual void onSelect(bool /*selected*/) {}
    virtual void onScroll(float /*delta*/) {}
    virtual void onKey(eng::KeyCode /*key*/) {}
};

// A camera the UI receives touches through; one per root is usual. Its depth orders it against the
// others (an eng::Camera on the same node gives its depth instead). It sees the widgets of the Root on
// its node or above it whose layers are in eventMask.
class EventCamera : public eng::Script {
  public:
    float depth = 0.0f;
    std::uint32_t eventMask = 0xffffffffu;
    bool eventsEnabled = true;  // off: this camera sees nothing
    float dragThreshold = defaultThreshold();
    float clickThreshold = defaultThreshold();

    float effectiveDepth() const;
    // The topmost hit widget's node under a screen point through this camera; null when none.
    eng::Node* raycast(eng::Vec2 pixels) const;

    // 0.08 x dpi when the screen reports its density, 30 otherwise.
    static float defaultThreshold();
    // Through every enabled event camera of the world, highest depth first.
    static eng::Node* raycastAll(eng::World& world, eng::Vec2 pixels, const EventCamera** through = nullptr);

    void update() override;
    void onEnable() override;
    void onDisable() override;
    ~EventCamera() override;

  private:
    // The root and its widgets as the last raycast found them, with the tree stamp they were found at
    // (eng::treeStamp): a finger held down raycasts every frame, and the tree seldom changes between
    // two. A copy of the camera searches afresh from its own place.
    struct KeptWidgets {
        KeptWidgets() = default;
        KeptWidgets(const KeptWidgets&) {}
        KeptWidgets& operator=(const KeptWidgets&) {
            stamp = 0;
            return *this;
        }
        std::uint64_t stamp = 0;
        const Root* root = nullptr;
        std::vector<Widget*> widgets;
    };
    mutable KeptWidgets kept_;
};

// The state of the event system; one per world is driven by the first active event camera.
class Events {
  public:
    // The node under the finger as of the last frame; null when none.
    static eng::Node* hoveredObject();
    static eng::Node* pressedObject();
    static eng::Node* selectedObject();
    // Hands a scroll or key event to the selected node (the hovered one for scroll when none).
    static void scroll(float delta);
    static void key(eng::KeyCode key);
    // Runs one frame of touch processing (called by the cameras; tests may call it directly).
    static void process(eng::World& world);
    static void reset();
};

// Events of a node for code that does not implement EventHandler itself.
class Listener : public eng::Script, public EventHandler {
  public:
    Signal<bool> pressed;
    Signal<> clicked;
    Signal<> doubleClicked;
    Signal<eng::Vec2> dragged;
    Signal<bool> hovered;
    Signal<bool> selected;

    void onPress(bool p) override { pressed.invoke(p); }
    void onClick() override { clicked.invoke(); }
    void onDoubleClick() override { doubleClicked.invoke(); }
    void onDrag(eng::Vec2 d) override { dragged.invoke(d); }
    void onHover(bool o) override { hovered.invoke(o); }
    void onSelect(bool s) override { selected.invoke(s); }
};

}  // namespace ui
