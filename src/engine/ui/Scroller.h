#pragma once
// A scroll view: sits on a clipping Panel's node and moves that node (its children are the content)
// while moving the clip offset the other way, so the visible region stays where it is.
//
// Dragging moves the content with the finger; at release it keeps going with its momentum, which
// dies away, and when dragEffect springs it returns inside the clip region (restrictWithinPanel).
// Time is unscaled, so a paused game still scrolls. Content bounds are those of every widget under
// the node unless overridden.
//
// A DragScrollView on a child widget hands that widget's touches to the scroller above it.
#include <optional>

#include "engine/core/Script.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vec3.h"
#include "engine/ui/Events.h"
#include "engine/ui/Signal.h"

namespace ui {

class Panel;

enum class ScrollMovement { Horizontal, Vertical, Unrestricted };
enum class DragEffect { None, Momentum, MomentumAndSpring };

class Scroller : public eng::Script, public EventHandler {
  public:
    ScrollMovement movement = ScrollMovement::Vertical;
    DragEffect dragEffect = DragEffect::MomentumAndSpring;
    float momentumAmount = 35.0f;  // 35: the content keeps the speed of the drag
    float momentumDamping = 9.0f;  // per second, exponential
    float springStrength = 13.0f;
    bool restrictWithinPanel = true;

    // Touch input (EventHandler); delta in screen pixels.
    void onPress(bool down) override;
    void onDrag(eng::Vec2 pixels) override;
    // Moves the content by units along the allowed axes.
    void moveRelative(eng::Vec3 units);

    // Content bounds in the node's own units; the override replaces the widgets' box. Virtual: a
    // list that lays out only its visible rows answers the bounds of the whole list.
    virtual eng::Bounds contentBounds() const;
    void setContentBoundsOverride(std::optional<eng::Bounds> b) { boundsOverride_ = b; }
    // The move that brings the content back inside the clip region (zero when it is inside).
    eng::Vec3 constrainOffset() const;
    // Whether the content's bottom edge has come into view: it lies less than `within` units below
    // the bottom of the clip region, or above it (the move that would bring the content's bottom-left
    // corner, as a box of no size, inside the region is less than `within` upwards). True without a
    // clipping panel, where all of the content shows. A list that fills the view shows its bottom edge
    // only once it is scrolled to its end.
    bool bottomEdgeInView(float within = 0.1f) const;
    // Glides the node's local position to target (spring), as a spring-back does.
    void springTo(eng::Vec3 localTarget);
    // Stops a spring and any momentum where the content stands (lists laying themselves out anew).
    void stopMoving() {
        springing_ = false;
        velocity_ = {};
    }
    // Springs so that the child's position comes to the centre of the clip region.
    void centerOn(const eng::Node& child);
    bool isDragging() const { return pressed_; }
    bool isSpringing() const { return springing_; }
    eng::Vec3 momentum() const { return velocity_; }

    // Raised once the content has come to rest after a drag (momentum spent, spring done).
    Signal<> onDragFinished;
    // Raised as a drag ends (the press let go), before any momentum or spring moves the content.
    Signal<> onDragReleased;

    void update() override;

  private:
    Panel* panel() const;
    eng::Vec3 mask(eng::Vec3 v) const;
    float unitsPerPixel() const;

    std::optional<eng::Bounds> boundsOverride_;
    bool pressed_ = false;
    bool settling_ = false;  // released, not yet at rest
    bool springing_ = false;
    eng::Vec3 springTarget_;
    eng::Vec3 velocity_;        // units per second
    eng::Vec3 dragSinceFrame_;  // movement of the current frame
};

class DragScrollView : public eng::Script, public EventHandler {
  public:
    Scroller* scrollView = nullptr;  // the scroller above when unset

    void awake() override;
    void onPress(bool down) override;
    void onDrag(eng::Vec2 pixels) override;
    void remapReferences(const eng::CloneMap& map) override { scrollView = map.map(scrollView); }

  private:
    Scroller* target() const;
};

}  // namespace ui
