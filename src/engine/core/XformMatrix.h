#pragma once
// Matrix forms of a node's pose, for code that maps many points at once (mesh combining): the
// local-to-world matrix is the product of the translate-rotate-scale matrices up the chain of parents.
#include "engine/core/Node.h"
#include "engine/math/Mat4.h"

namespace eng {

inline Mat4 localToWorldMatrix(const Node& n) {
    Mat4 m = Mat4::identity();
    for (const Node* p = &n; p; p = p->parent()) {
        const Xform& x = p->xform();
        m = Mat4::trs(x.localPosition(), x.localRotation(), x.localScale()) * m;
    }
    return m;
}

// The inverse of localToWorldMatrix (the all-zero matrix for a node scaled to zero).
inline Mat4 worldToLocalMatrix(const Node& n) {
    return localToWorldMatrix(n).inverse();
}

}  // namespace eng
