/*
 * Works out world poses on demand by climbing the parent chain and combining each node's local
 * position, rotation and scale. World setters go the other way: they convert the value into the
 * parent's space and store it locally, so ancestors must be posed before their descendants. Each
 * position or rotation write then notifies the node, while hierarchy calls are passed straight to
 * it.
 */
#include "engine/core/Xform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace eng {

namespace {
Vec3 divide(Vec3 v, Vec3 s) {
    // A zero scale flattens the axis; mapping back gives 0 rather than infinity.
    return {s.x != 0.0f ? v.x / s.x : 0.0f, s.y != 0.0f ? v.y / s.y : 0.0f, s.z != 0.0f ? v.z / s.z : 0.0f};
}
// Most nodes of the track sit unturned under their parents: the rotation is skipped for them.
Vec3 rotated(Quat q, Vec3 v) {
    // The test is exact: a nearly unturned rotation, or the equivalent one with w = -1, still
    // takes the full product.
    return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f && q.w == 1.0f ? v : q * v;
}
}  // namespace

Xform* Xform::parent() const {
    return node_->parent() ? &node_->parent()->xform() : nullptr;
}

void Xform::moved() {
    node_->poseChanged();
}

namespace {
bool finite(Quat q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
}  // namespace

void Xform::turnTo(Quat q) {
    // Tested before rot_ is overwritten, since a NaN or infinity in either the old or the new
    // rotation requires the general notice.
    const bool turnOnly = finite(rot_) && finite(q);
    rot_ = q;
    if (turnOnly)
        node_->poseTurned();
    else
        moved();
}

Vec3 Xform::transformPoint(Vec3 p) const {
    Vec3 inParent = pos_ + rotated(rot_, Vec3::scale(scale_, p));
    const Xform* up = parent();
    return up ? up->transformPoint(inParent) : inParent;
}

// Gathers the chain once, then repeats the arithmetic of transformPoint, rotation and lossyScale
// in their own order, so floating-point results match the separate walks.
Xform::PointFrame Xform::frameAt(Vec3 p, bool withRotation) const {
    // Deeper chains than any scene holds take the separate walks.
    constexpr int kMaxDepth = 32;
    const Xform* chain[kMaxDepth];
    int depth = 0;
    for (const Xform* x = this; x; x = x->parent()) {
        // Checked before storing: 32 nodes fit, and a 33rd switches to the recursive calls.
        if (depth == kMaxDepth)
            return {transformPoint(p), withRotation ? rotation() : Quat::identity(), lossyScale()};
        chain[depth++] = x;
    }
    PointFrame f;
    // The point goes up from this node, as transformPoint recurses.
    f.point = p;
    for (int i = 0; i < depth; ++i) {
        const Xform& x = *chain[i];
        f.point = x.pos_ + rotated(x.rot_, Vec3::scale(x.scale_, f.point));
    }
    // Scale and rotation are products from the root down, as lossyScale and rotation unwind.
    const Xform& top = *chain[depth - 1];
    // chain[0] is this node and chain[depth - 1] the root. For a root, depth is 1, so the loops
    // start at -1 and do nothing.
    f.lossyScale = top.scale_;
    for (int i = depth - 2; i >= 0; --i) f.lossyScale = Vec3::scale(f.lossyScale, chain[i]->scale_);
    if (withRotation) {
        f.rotation = top.rot_;
        for (int i = depth - 2; i >= 0; --i) f.rotation = f.rotation * chain[i]->rot_;
    }
    return f;
}

Vec3 Xform::inverseTransformPoint(Vec3 p) const {
    const Xform* up = parent();
    Vec3 inParent = up ? up->inverseTransformPoint(p) : p;
    // Undoes transformPoint in reverse: offset, turn, then scale. Unturned at x = 1 with scale 2,
    // a parent-space x of 5 gives (5 - 1) / 2 = 2.
    return divide(rot_.inverse() * (inParent - pos_), scale_);
}

// Leaves out pos_ at every level, but scale still changes the length.
Vec3 Xform::transformVector(Vec3 v) const {
    Vec3 inParent = rot_ * Vec3::scale(scale_, v);
    const Xform* up = parent();
    return up ? up->transformVector(inParent) : inParent;
}

Vec3 Xform::position() const {
    const Xform* up = parent();
    return up ? up->transformPoint(pos_) : pos_;
}

void Xform::setPosition(Vec3 p) {
    const Xform* up = parent();
    pos_ = up ? up->inverseTransformPoint(p) : p;
    moved();
}

Quat Xform::rotation() const {
    const Xform* up = parent();
    return up ? up->rotation() * rot_ : rot_;
}

void Xform::setRotation(Quat q) {
    const Xform* up = parent();
    // World rotation is parent * local, so the parent's inverse must multiply from the left.
    turnTo(up ? up->rotation().inverse() * q : q);
}

void Xform::setPose(Vec3 p, Quat q) {
    setPosition(p);
    setRotation(q);
}

// Multiplies per axis and ignores rotations, so uneven scale above a turned node is only
// approximated.
Vec3 Xform::lossyScale() const {
    const Xform* up = parent();
    return up ? Vec3::scale(up->lossyScale(), scale_) : scale_;
}

void Xform::translate(Vec3 delta, bool worldSpace) {
    if (worldSpace)
        setPosition(position() + delta);
    else
        setPosition(position() + transformDirection(delta));
}

void Xform::rotate(Vec3 eulerDeg, bool worldSpace) {
    Quat r = Quat::euler(eulerDeg);
    // A world turn multiplies from the left, a local one from the right; swapping them changes the
    // axes turned about.
    if (worldSpace)
        setRotation(r * rotation());
    else
        setLocalRotation(rot_ * r);
}

void Xform::rotateAround(Vec3 point, Vec3 axis, float deg) {
    Quat r = Quat::angleAxis(deg, axis);
    // Swings the offset from the pivot: 180 degrees about y takes (1, 0, 0) around the origin to
    // (-1, 0, 0).
    setPosition(point + r * (position() - point));
    setRotation(r * rotation());
}

void Xform::lookAt(Vec3 target, Vec3 worldUp) {
    Vec3 dir = target - position();
    // Squared length, so targets nearer than 1e-6 give no usable direction and the rotation stays.
    if (dir.sqrMagnitude() < 1e-12f) return;
    setRotation(Quat::lookRotation(dir, worldUp));
}

void Xform::setParent(Xform* p, bool keepWorld) {
    node_->setParent(p ? &p->node() : nullptr, keepWorld);
}
int Xform::childCount() const {
    return node_->childCount();
}
Xform* Xform::child(int i) const {
    Node* c = node_->child(i);
    return c ? &c->xform() : nullptr;
}
Xform* Xform::find(std::string_view path) const {
    Node* n = node_->findChild(path);
    return n ? &n->xform() : nullptr;
}
int Xform::siblingIndex() const {
    return node_->siblingIndex();
}
void Xform::setSiblingIndex(int i) {
    node_->setSiblingIndex(i);
}
void Xform::setAsLastSibling() {
    node_->setSiblingIndex(1 << 30);
}

}  // namespace eng
