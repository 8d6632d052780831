#pragma once
// Places its node relative to a container rectangle: the screen of the nearest Root above (the
// default), or a given widget, root, clipping panel or plain node (see anchorTargetRect). The point is
// the container's `side` (a corner, an edge's middle or the centre), moved by `relativeOffset` times
// the container's size and by `pixelOffset` units; it becomes the node's world x and y (z is kept).
// So relativeOffset (0, -0.5) on the centre puts the node at the bottom edge of the screen on every
// screen size.
//
// Applied every frame in update (once when runOnlyOnce, after which the component disables itself);
// apply() places it at once. Without a container and without a Root above, nothing moves.
//
// Ownership: a script on the placed node; the container is a weak link (a destroyed container falls
// back to the screen).
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec2.h"

namespace ui {

enum class AnchorSide { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };

class Anchor : public eng::Script {
  public:
    AnchorSide side = AnchorSide::Center;
    eng::Ref<eng::Node> container;
    eng::Vec2 relativeOffset = eng::Vec2::zero();
    eng::Vec2 pixelOffset = eng::Vec2::zero();
    bool runOnlyOnce = false;

    // Places the node now; false when there is no container rectangle to place it in.
    bool apply();

    void update() override;
    void remapReferences(const eng::CloneMap& map) override { container = map.map(container.get()); }
};

}  // namespace ui
