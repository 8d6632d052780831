#pragma once
// Collider components (box, capsule, sphere) and the Body that makes colliders below it "moving".
// Colliders take the layer and tag of their node; they join the physics world when enabled and
// leave it (raising trigger exits) when disabled, deactivated or destroyed.
//
// Ownership: scripts owned by their node; the world's Physics only keeps their ids.
#include "engine/core/Script.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Shapes.h"

namespace eng {

class Body;

class Collider : public Script {
  public:
    // Authored fields (templates set them by these names).
    Vec3 center;
    bool isTrigger = false;

    // The shape in world space, from the node's current pose (rotation and scale included).
    virtual Shape worldShape() const = 0;
    // The authored fields worldShape() reads besides the pose: equal values and an unchanged pose
    // give the same world shape.
    struct LocalShape {
        Vec3 center;
        Vec3 size;
        float radius = 0;
        float height = 0;
        int direction = 0;
        bool operator==(const LocalShape&) const = default;
    };
    virtual LocalShape localShape() const = 0;
    // Whether turning the node itself turns the world shape.
    virtual bool turnsWithNode() const { return true; }
    // World-space axis-aligned box of worldShape(): what impact rules classify hits from.
    Bounds bounds() const { return boundsOf(worldShape()); }
    // The Body on this node or the nearest parent that has one, if any.
    Body* attachedBody() const;

    void onEnable() override;
    void onDisable() override;

  protected:
    Collider() = default;
    Collider(const Collider&) = default;
};

class BoxCollider : public Collider {
  public:
    Vec3 size{1, 1, 1};
    Shape worldShape() const override;
    LocalShape localShape() const override { return {center, size, 0, 0, 0}; }
};

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;
    Shape worldShape() const override;
    LocalShape localShape() const override { return {center, Vec3::zero(), radius, 0, 0}; }
    bool turnsWithNode() const override { return center != Vec3::zero(); }
};

class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;  // axis of the capsule in the node's frame: 0 x, 1 y, 2 z
    Shape worldShape() const override;
    LocalShape localShape() const override { return {center, Vec3::zero(), radius, height, direction}; }
};

// Marks a node (and the colliders on it and below it) as a moving, kinematically driven body: only
// pairs with a body on one side raise trigger callbacks, and a body's colliders are swept from
// where they were at the previous physics step to where they are now.
class Body : public Script {
  public:
    bool isKinematic = true;

    // The next step does not sweep this body's colliders: use after placing it somewhere else
    // (checkpoint return, run reset) so the jump does not touch everything in between.
    void teleported();

    void onEnable() override;
    void onDisable() override;
};

}  // namespace eng
