#include "engine/physics/Colliders.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/core/Node.h"
#include "engine/physics/Physics.h"

namespace eng {
namespace {
float maxAbs(float a, float b) {
    return mathf::max(mathf::abs(a), mathf::abs(b));
}
}  // namespace

Body* Collider::attachedBody() const {
    for (const Node* n = &node(); n; n = n->parent())
        if (Body* b = n->get<Body>(); b && b->enabled()) return b;
    return nullptr;
}

Collider::~Collider() {
    if (counted_) --*counted_;
}

void Collider::countAttached() {
    if (counted_) return;
    Physics& p = Physics::of(world());
    counted_ = p.attachedColliders_;
    ++*counted_;
    p.keepRoom();
}

void Collider::onEnable() {
    Physics::of(world()).add(*this);
}
void Collider::onDisable() {
    Physics::of(world()).removeCollider(*this);
}
void Collider::onPoseChanged() {
    if (physics_) physics_->markDirty(*this, true);
}
void Collider::onPoseTurned() {
    if (physics_ && !shapeIgnoresOwnRotation()) physics_->markDirty(*this, true);
}
void Collider::fieldEdited() {
    if (physics_) physics_->markDirty(*this, false);
}

Shape BoxCollider::worldShape() const {
    const Xform::PointFrame f = node().xform().frameAt(center);
    const Vec3& s = f.lossyScale;
    const Vec3& size = this->size.get();
    Vec3 half{mathf::abs(size.x * s.x) * 0.5f, mathf::abs(size.y * s.y) * 0.5f,
              mathf::abs(size.z * s.z) * 0.5f};
    return BoxShape{f.point, half, f.rotation};
}

Shape SphereCollider::worldShape() const {
    const Xform::PointFrame f = node().xform().frameAt(center, false);
    const Vec3& s = f.lossyScale;
    return SphereShape{f.point, mathf::abs(radius) * maxAbs(maxAbs(s.x, s.y), s.z)};
}

bool SphereCollider::shapeIgnoresOwnRotation() const {
    // The point starts as localScale * center turned by the local rotation. With the centre's bits
    // all zero and each scale finite without its sign bit, that product is +0 on every axis, and any
    // finite rotation turns (+0, +0, +0) into itself exactly (each sum starts from +0), as the
    // identity does. A -0 or NaN there could come out otherwise, so those still rebuild.
    auto plainZeroProduct = [](float c, float s) {
        return std::bit_cast<std::uint32_t>(c) == 0 && std::isfinite(s) && !std::signbit(s);
    };
    const Vec3& c = center.get();
    const Vec3 s = node().xform().localScale();
    return plainZeroProduct(c.x, s.x) && plainZeroProduct(c.y, s.y) && plainZeroProduct(c.z, s.z);
}

Shape CapsuleCollider::worldShape() const {
    const Xform::PointFrame f = node().xform().frameAt(center);
    const Vec3& s = f.lossyScale;
    int d = direction >= 0 && direction <= 2 ? direction : 1;
    Vec3 axis = d == 0 ? Vec3::right() : d == 1 ? Vec3::up() : Vec3::forward();
    float along = mathf::abs(s[d]);
    float across = d == 0 ? maxAbs(s.y, s.z) : d == 1 ? maxAbs(s.x, s.z) : maxAbs(s.x, s.y);
    float r = mathf::abs(radius) * across;
    // A height below the diameter is a sphere, as authored capsules are read.
    float half = mathf::max(mathf::abs(height) * along * 0.5f - r, 0.0f);
    Vec3 c = f.point, e = f.rotation * axis * half;
    return CapsuleShape{c - e, c + e, r};
}

void Body::teleported() {
    if (isActiveAndEnabled()) Physics::of(world()).forgetMotion(*this);
}
void Body::onEnable() {
    Physics::of(world()).refreshBodies(*this);
}
void Body::onDisable() {
    Physics::of(world()).refreshBodies(*this);
}

}  // namespace eng
