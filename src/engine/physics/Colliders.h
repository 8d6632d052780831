#pragma once
// Collider components (box, capsule, sphere) and the Body that makes colliders below it "moving".
// Colliders take the layer and tag of their node; they join the physics world when enabled and
// leave it (raising trigger exits) when disabled, deactivated or destroyed.
//
// Ownership: scripts owned by their node; the world's Physics only keeps their ids.
#include <memory>
#include "engine/core/Script.h"
#include "engine/math/Bounds.h"
#include "engine/physics/Shapes.h"

namespace eng {

class Body;
class Collider;
struct PhysicsEntry;
class Physics;

// An authored field of a collider that the physics proxy is built from. It reads as its value; an
// assignment tells the collider, so a proxy is rebuilt only for colliders whose pose or fields were
// touched (the physics never scans standing colliders for edits). Copies of the collider carry the
// value, never the owner. Lives inside its collider.
template <typename T>
class ColliderField {
  public:
    ColliderField(Collider& owner, T v) : owner_(&owner), v_(v) {}
    ColliderField(const ColliderField&) = delete;
    ColliderField& operator=(const ColliderField& o) { return *this = o.v_; }
    ColliderField& operator=(const T& v);
    operator const T&() const { return v_; }
    const T& get() const { return v_; }

  private:
    Collider* owner_;
    T v_;
};

// A vector field also reads by component (size.z); components are written through the whole
// vector only, so that no edit goes unseen.
template <>
class ColliderField<Vec3> {
  public:
    ColliderField(Collider& owner, Vec3 v) : owner_(&owner), v_(v) {}
    ColliderField(const ColliderField&) = delete;
    ColliderField& operator=(const ColliderField& o) { return *this = o.v_; }
    ColliderField& operator=(const Vec3& v);
    operator const Vec3&() const { return v_; }
    const Vec3& get() const { return v_; }

  private:
    Collider* owner_;
    Vec3 v_;

  public:
    const float& x = v_.x;
    const float& y = v_.y;
    const float& z = v_.z;
};

class Collider : public Script {
  public:
    // Authored fields (templates set them by these names).
    ColliderField<Vec3> center{*this, Vec3::zero()};
    ColliderField<bool> isTrigger{*this, false};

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
    // World-space axis-aligned box of worldShape(): what impact rules classify hits from.
    Bounds bounds() const { return boundsOf(worldShape()); }
    // The Body on this node or the nearest parent that has one, if any.
    Body* attachedBody() const;

    ~Collider() override;
    void onEnable() override;
    void onDisable() override;
    void onPoseChanged() override;
    // A turn of the collider's own node leaves the proxy as it is when the shape cannot tell.
    void onPoseTurned() override;

  protected:
    Collider() = default;
    // Whether worldShape() comes out bit for bit the same whatever the node's own local rotation
    // (finite) is, the rest of the pose standing.
    virtual bool shapeIgnoresOwnRotation() const { return false; }
    // A copy starts outside every physics world (it joins one when enabled).
    Collider(const Collider& o) : Script(o), center(*this, o.center), isTrigger(*this, o.isTrigger) {}

  private:
    friend class Physics;
    template <typename T>
    friend class ColliderField;
    // A field was assigned: the proxy is checked against the fields at the next sync.
    void fieldEdited();
    // Attached to a node: counted among its world's colliders, for which the physics keeps room
    // (Physics::roomFor). Once; the count drops at destruction.
    void countAttached();
    Physics* physics_ = nullptr;     // the physics world holding this collider's proxy, while enabled
    PhysicsEntry* entry_ = nullptr;  // its entry there, so a change is told without a look-up
    // The count of its world's attached colliders, shared with that world's physics (which may go
    // first at shutdown); this collider is in it from onAttached to its destruction.
    std::shared_ptr<int> counted_;
};

template <typename T>
ColliderField<T>& ColliderField<T>::operator=(const T& v) {
    v_ = v;
    owner_->fieldEdited();
    return *this;
}
inline ColliderField<Vec3>& ColliderField<Vec3>::operator=(const Vec3& v) {
    v_ = v;
    owner_->fieldEdited();
    return *this;
}

class BoxCollider : public Collider {
  public:
    ColliderField<Vec3> size{*this, Vec3{1, 1, 1}};
    BoxCollider() = default;
    BoxCollider(const BoxCollider& o) : Collider(o), size(*this, o.size) {}
    Shape worldShape() const override;
    LocalShape localShape() const override { return {center, size, 0, 0, 0}; }
};

class SphereCollider : public Collider {
  public:
    ColliderField<float> radius{*this, 0.5f};
    SphereCollider() = default;
    SphereCollider(const SphereCollider& o) : Collider(o), radius(*this, o.radius) {}
    Shape worldShape() const override;
    LocalShape localShape() const override { return {center, Vec3::zero(), radius, 0, 0}; }

  protected:
    // A sphere centred on its node: the centre is the node's origin and the radius takes the
    // rotation-free product of scales, so spinning the node (a coin) leaves the proxy unchanged.
    bool shapeIgnoresOwnRotation() const override;
};

class CapsuleCollider : public Collider {
  public:
    ColliderField<float> radius{*this, 0.5f};
    ColliderField<float> height{*this, 2.0f};
    ColliderField<int> direction{*this, 1};  // axis of the capsule in the node's frame: 0 x, 1 y, 2 z
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider& o)
        : Collider(o), radius(*this, o.radius), height(*this, o.height), direction(*this, o.direction) {}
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
