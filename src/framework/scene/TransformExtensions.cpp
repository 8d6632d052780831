/*
 * Changes single coordinates of a transform's position or scale, resets a local pose, and measures
 * depth below an ancestor. The one-axis setters and offsets all pass through one helper that reads
 * a vector, alters one component and writes the whole vector back; they differ in the accessor
 * pair, the axis and whether the value is added.
 */
#include "framework/scene/TransformExtensions.h"

namespace Tovrik::Common::Extensions {

namespace {

// Get and Set are pointers to Xform members and must name the same quantity in the same space;
// pairing localPosition with setPosition would write local coordinates as world ones.
template <typename Get, typename Set>
void edit(eng::Xform& t, Get get, Set set, int axis, float v, bool add) {
    // Works on a local copy, so nothing reaches the transform until the setter is called with all
    // three components, two of them as they were read.
    eng::Vec3 p = (t.*get)();
    // Axis 0 is x and 1 is y; any other value selects z.
    float* c = axis == 0 ? &p.x : axis == 1 ? &p.y : &p.z;
    *c = add ? *c + v : v;
    (t.*set)(p);
}

}  // namespace

void TransformExtensions::Reset(eng::Xform& t) {
    t.setLocalPosition(eng::Vec3::zero());
    t.setLocalRotation(eng::Quat::identity());
    t.setLocalScale(eng::Vec3::one());
}

// clang-format off
void TransformExtensions::SetLocalScaleX(eng::Xform& t, float v) { edit(t, &eng::Xform::localScale, &eng::Xform::setLocalScale, 0, v, false); }
void TransformExtensions::SetLocalScaleY(eng::Xform& t, float v) { edit(t, &eng::Xform::localScale, &eng::Xform::setLocalScale, 1, v, false); }
void TransformExtensions::SetLocalScaleZ(eng::Xform& t, float v) { edit(t, &eng::Xform::localScale, &eng::Xform::setLocalScale, 2, v, false); }
void TransformExtensions::SetLocalPosX(eng::Xform& t, float v) { edit(t, &eng::Xform::localPosition, &eng::Xform::setLocalPosition, 0, v, false); }
void TransformExtensions::SetLocalPosY(eng::Xform& t, float v) { edit(t, &eng::Xform::localPosition, &eng::Xform::setLocalPosition, 1, v, false); }
void TransformExtensions::SetLocalPosZ(eng::Xform& t, float v) { edit(t, &eng::Xform::localPosition, &eng::Xform::setLocalPosition, 2, v, false); }
// The offsets pass true for add: a local x of 2 with v = 0.5 becomes 2.5, where SetLocalPosX would
// give 0.5.
void TransformExtensions::OffsetLocalPosX(eng::Xform& t, float v) { edit(t, &eng::Xform::localPosition, &eng::Xform::setLocalPosition, 0, v, true); }
void TransformExtensions::OffsetLocalPosY(eng::Xform& t, float v) { edit(t, &eng::Xform::localPosition, &eng::Xform::setLocalPosition, 1, v, true); }
void TransformExtensions::OffsetLocalPosZ(eng::Xform& t, float v) { edit(t, &eng::Xform::localPosition, &eng::Xform::setLocalPosition, 2, v, true); }
// From here on the world position is edited, so under a rotated parent a change of one axis can
// alter several local coordinates.
void TransformExtensions::SetPosX(eng::Xform& t, float v) { edit(t, &eng::Xform::position, &eng::Xform::setPosition, 0, v, false); }
void TransformExtensions::SetPosY(eng::Xform& t, float v) { edit(t, &eng::Xform::position, &eng::Xform::setPosition, 1, v, false); }
void TransformExtensions::SetPosZ(eng::Xform& t, float v) { edit(t, &eng::Xform::position, &eng::Xform::setPosition, 2, v, false); }
// clang-format on

int TransformExtensions::GetHierarchyDepth(const eng::Xform& t, const eng::Xform* relativeTo) {
    int depth = 0;
    // For t under B under A, relativeTo = A counts B and stops with 1. With null, B and A are
    // counted and the loop ends normally at the top with 2, before the -1 check can apply. Passing
    // t itself gives -1, because the walk starts at its parent.
    for (const eng::Xform* p = t.parent(); p != relativeTo; p = p->parent()) {
        if (!p) return -1;  // relativeTo is not an ancestor: the walk ran off the top
        ++depth;
    }
    return depth;
}

}  // namespace Tovrik::Common::Extensions
