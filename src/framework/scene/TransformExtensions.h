#pragma once
// One-coordinate edits of a pose and the depth of a transform below an ancestor.
#include "engine/core/Node.h"
#include "engine/core/Xform.h"

namespace Tovrik::Common::Extensions {

class TransformExtensions {
  public:
    static void Reset(eng::Xform& t);
    static void SetLocalScaleX(eng::Xform& t, float v);
    static void SetLocalScaleY(eng::Xform& t, float v);
    static void SetLocalScaleZ(eng::Xform& t, float v);
    static void SetLocalPosX(eng::Xform& t, float v);
    static void SetLocalPosY(eng::Xform& t, float v);
    static void SetLocalPosZ(eng::Xform& t, float v);
    static void OffsetLocalPosX(eng::Xform& t, float v);
    static void OffsetLocalPosY(eng::Xform& t, float v);
    static void OffsetLocalPosZ(eng::Xform& t, float v);
    static void SetPosX(eng::Xform& t, float v);
    static void SetPosY(eng::Xform& t, float v);
    static void SetPosZ(eng::Xform& t, float v);
    // Parent steps until the parent is relativeTo (0: relativeTo is the direct parent); null counts
    // the steps to the top level. -1 when relativeTo is not an ancestor.
    static int GetHierarchyDepth(const eng::Xform& t, const eng::Xform* relativeTo);
};

}  // namespace Tovrik::Common::Extensions
