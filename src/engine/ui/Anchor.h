#pragma once
// Places its node relative to a container rectangle: the screen of the nearest Root above (the
// default), or a given widget, root, clipping panel or plain node (see anchorTargetRect). The point is
// the container's `side` (a corner, an edge's middle or the centre), moved by `relativeOffset` times
// the container's size and by `pixelOffset` units; it becomes the node's world x and y (z is kept).
// So relativeOffset (0, -0.5) on the centre puts the node at the bottom edge of the screen on every
// screen size.
//
// Applied every frame in update (once when runOnlyOnce, after which the component disables itself);
// apply() places it at once. Without a container and without a Root above, nothing moves. A frame in
// which neither the container's rectangle, nor the fields, nor the node's pose chain changed leaves the
// node as it is: placing it again would give the very same pose.
//
// Ownership: a script on the placed node; the container is a weak link (a destroyed container falls
// back to the screen).
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/math/Vec2.h"

namespace ui {

class Panel;
class Root;
class Widget;

enum class AnchorSide { BottomLeft, Left, TopLeft, Top, TopRight, Right, BottomRight, Bottom, Center };

class Anchor : public eng::Script {
  public:
    Anchor() = default;
    // A copy takes the fields only; what the original found and placed belongs to its own node.
    Anchor(const Anchor& o)
        : eng::Script(o),
          side(o.side),
          container(o.container),
          relativeOffset(o.relativeOffset),
          pixelOffset(o.pixelOffset),
          runOnlyOnce(o.runOnlyOnce) {}

    AnchorSide side = AnchorSide::Center;
    eng::Ref<eng::Node> container;
    eng::Vec2 relativeOffset = eng::Vec2::zero();
    eng::Vec2 pixelOffset = eng::Vec2::zero();
    bool runOnlyOnce = false;

    // Places the node now; false when there is no container rectangle to place it in.
    bool apply();

    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onPoseChanged() override { poseHeard_ = true; }
    void remapReferences(const eng::CloneMap& map) override { container = map.map(container.get()); }

  private:
    const eng::Node* findTarget();

    // The Root above, kept with every node passed on the way up and its scripts stamp: found again
    // only when the chain of parents or the scripts on it change.
    std::vector<std::pair<const eng::Node*, std::uint64_t>> rootChain_;
    const eng::Node* root_ = nullptr;
    bool rootKnown_ = false;
    // The target's scripts that give its rectangle, as found when its scripts stamp read targetStamp_.
    const eng::Node* target_ = nullptr;
    std::uint64_t targetStamp_ = 0;
    const Widget* targetWidget_ = nullptr;
    const Root* targetRoot_ = nullptr;
    const Panel* targetPanel_ = nullptr;
    // The last placement: the world position handed to setPosition and the one read back after it.
    bool placed_ = false;
    eng::Vec3 placedPos_, placedRead_;
    // While enabled the anchor watches its node's pose, so placedRead_ stands for the world position
    // without walking the parents each frame. A change is told only once between two pose settles, so
    // a read taken while the node is already marked (by our own placement, say) is not trusted: the
    // next frame reads again.
    bool watching_ = false;
    bool poseHeard_ = true;
};

}  // namespace ui
