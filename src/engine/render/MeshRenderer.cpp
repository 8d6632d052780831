#include "engine/render/MeshRenderer.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"

namespace eng {

MeshRenderer::MeshRenderer() {
    registerType();
}

Bounds MeshRenderer::bounds() const {
    const Xform& x = node().xform();
    Vec3 lo = center - size * 0.5f, hi = center + size * 0.5f;
    Bounds out{x.transformPoint(lo), Vec3::zero()};
    for (int i = 1; i < 8; ++i)
        out.encapsulate(x.transformPoint({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
    return out;
}

void MeshRenderer::registerType() {
    static bool done = false;
    if (done) return;
    done = true;
    TypeRegistry::add<MeshRenderer>("MeshRenderer", {ENG_FIELD(MeshRenderer, mesh), ENG_FIELD(MeshRenderer, center),
                                                     ENG_FIELD(MeshRenderer, size)});
}

}  // namespace eng
