#pragma once
// The pose of a node: local position, rotation and scale relative to the parent node, and the
// world pose derived from the chain of parents. Composed level by level, so points map exactly
// through any chain of parents (no matrix round trips).
#include <string_view>

#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"

namespace eng {

class Node;

class Xform {
  public:
    explicit Xform(Node& owner) : node_(&owner) {}
    Xform(const Xform&) = delete;
    Xform& operator=(const Xform&) = delete;

    Node& node() const { return *node_; }

    Vec3 localPosition() const { return pos_; }
    void setLocalPosition(Vec3 p) { pos_ = p, moved(); }
    Quat localRotation() const { return rot_; }
    // A change of the local rotation alone is told as a turn (Node::poseTurned): the node's own world
    // position and scale stand.
    void setLocalRotation(Quat q) { turnTo(q); }
    Vec3 localScale() const { return scale_; }
    void setLocalScale(Vec3 s) { scale_ = s, moved(); }
    Vec3 localEulerAngles() const { return rot_.eulerAngles(); }
    void setLocalEulerAngles(Vec3 deg) { turnTo(Quat::euler(deg)); }

    Vec3 position() const;
    void setPosition(Vec3 p);
    Quat rotation() const;
    void setRotation(Quat q);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 deg) { setRotation(Quat::euler(deg)); }
    // Product of the scales up the chain (exact without rotated non-uniform parents).
    Vec3 lossyScale() const;
    void setLocalPose(Vec3 p, Quat q) { pos_ = p, rot_ = q, moved(); }
    void setPose(Vec3 p, Quat q);

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    // Local point -> world point, and back.
    Vec3 transformPoint(Vec3 p) const;
    // transformPoint(p), rotation() and lossyScale() from one walk up the parents, each worked out
    // with the same arithmetic in the same order (bit for bit the same values): what a collider's
    // world shape needs. The rotation is left identity unless asked for.
    struct PointFrame {
        Vec3 point;
        Quat rotation = Quat::identity();
        Vec3 lossyScale;
    };
    PointFrame frameAt(Vec3 p, bool withRotation = true) const;
    Vec3 inverseTransformPoint(Vec3 p) const;
    // Directions are rotated only; vectors are scaled and rotated.
    Vec3 transformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 inverseTransformDirection(Vec3 d) const { return rotation().inverse() * d; }
    Vec3 transformVector(Vec3 v) const;

    void translate(Vec3 delta, bool worldSpace = false);
    void rotate(Vec3 eulerDeg, bool worldSpace = false);
    void rotateAround(Vec3 point, Vec3 axis, float deg);
    void lookAt(Vec3 target, Vec3 worldUp = Vec3::up());

    // Hierarchy, forwarded to the node.
    Xform* parent() const;
    void setParent(Xform* parent, bool keepWorld = true);
    int childCount() const;
    Xform* child(int i) const;
    // "a/b/c" below this node, inactive ones included; nullptr when missing.
    Xform* find(std::string_view path) const;
    int siblingIndex() const;
    void setSiblingIndex(int i);
    void setAsFirstSibling() { setSiblingIndex(0); }
    void setAsLastSibling();

  private:
    // Every change of a local pose tells the node, which tells whoever keeps a world pose derived from
    // it (colliders: their physics proxy).
    void moved();
    // The local rotation becomes q and nothing else changes. Told as a turn only when both rotations
    // are finite: a non-finite one spreads NaN into every component of a turned point, so even a point
    // at the node's origin would move; otherwise told as any other change.
    void turnTo(Quat q);

    Node* node_;
    Vec3 pos_ = Vec3::zero();
    Quat rot_ = Quat::identity();
    Vec3 scale_ = Vec3::one();
};

}  // namespace eng
