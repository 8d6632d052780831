#include "engine/physics/CapsuleMover.h"

#include "engine/core/Node.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"

namespace eng {

CapsuleShape CapsuleMover::worldCapsule() const {
    Vec3 c = node().xform().position() + center;
    float r = mathf::max(radius, 0.0f);
    float half = mathf::max(height * 0.5f - r, 0.0f);
    return {c - Vec3{0, half, 0}, c + Vec3{0, half, 0}, r};
}

CollisionFlags CapsuleMover::move(Vec3 delta) {
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    Physics& ph = Physics::of(world());
    ph.syncTransforms();
    Node& self = node();
    const PhysicsScene& scene = ph.scene();
    const float skin = mathf::max(skinWidth, 1e-4f);
    const float cosLimit = mathf::cos(mathf::clamp(slopeLimit, 0.0f, 90.0f) * mathf::Deg2Rad);
    const Vec3 offset = worldCapsule().a - self.xform().position();
    auto capAt = [&](Vec3 p) {
        CapsuleShape c = worldCapsule();
        Vec3 a = p + offset;
        return CapsuleShape{a, a + (c.b - c.a), c.radius};
    };
    std::vector<int>& ids = ids_;
    auto solids = [&](const Bounds& b, auto&& f) {
        scene.candidates(b, ids);
        for (int id : ids) {
            const Proxy* p = scene.find(id);
            if (!p || p->trigger || !scene.layersCollide(self.layer(), p->layer)) continue;
            // The proxy's user is its collider (set and removed together with the physics' entry).
            const Collider* c = static_cast<const Collider*>(p->user);
            if (!c || &c->node() == &self || c->node().isChildOf(self)) continue;
            f(id, *p);
        }
    };

    Vec3 pos = self.xform().position();
    CollisionFlags flags = CollisionFlags::None;
    // Start outside everything, half a skin clear: a squeeze that grew the capsule, a body that moved
    // into it, or a node placed right on a surface. A capsule that touches a surface at the start of
    // a sweep meets it head-on whichever way it goes, so one placed exactly on the ground would never
    // slide along it.
    const float clear = skin * 0.5f;
    for (int k = 0; k < 4; ++k) {
        CapsuleShape cap = capAt(pos);
        Bounds b = boundsOf(cap);
        b.expand(clear * 2.0f);
        std::optional<Push> deepest;
        solids(b, [&](int, const Proxy& p) {
            if (auto push = pushOut(cap, p.shape, clear); push && push->depth + clear > 1e-5f)
                if (!deepest || push->depth > deepest->depth) deepest = push;
        });
        if (!deepest) break;
        pos += deepest->normal * (deepest->depth + clear);
    }

    Vec3 remaining = delta;
    for (int iter = 0; iter < 6; ++iter) {
        float len = remaining.magnitude();
        if (len < 1e-6f) break;
        Vec3 dir = remaining / len;
        CapsuleShape cap = capAt(pos);
        Bounds sweep = boundsOf(cap);
        sweep.encapsulate(boundsOf(translated(cap, dir * (len + skin))));
        std::optional<ShapeHit> best;
        solids(sweep, [&](int, const Proxy& p) {
            if (auto h = cast(cap, dir, len + skin, p.shape))
                if (!best || h->distance < best->distance) best = h;
        });
        if (!best) {
            pos += remaining;
            break;
        }
        float travel = mathf::clamp(best->distance - skin, 0.0f, len);
        pos += dir * travel;
        // Which part of the capsule touched, from the surface normal: up-facing ground, down-facing
        // ceiling, and the side of the cylinder for walls (its normal is horizontal).
        if (best->normal.y > 0.02f)
            flags = flags | CollisionFlags::Below;
        else if (best->normal.y < -0.02f)
            flags = flags | CollisionFlags::Above;
        else
            flags = flags | CollisionFlags::Sides;
        if (travel >= len) break;
        remaining = remaining - dir * travel;
        Vec3 n = best->normal;
        Vec3 slide;
        if (n.y >= cosLimit && n.y > 0.02f) {
            // Walkable ground: the horizontal part of the move is kept and carried up or down the
            // slope; a move down into it ends here (it is the ground), a rising one goes on rising.
            Vec3 h{remaining.x, 0, remaining.z};
            slide = h + Vec3::up() * (-Vec3::dot(h, n) / n.y);
            if (remaining.y > 0) slide.y += remaining.y;
        } else {
            slide = remaining - n * Vec3::dot(remaining, n);
            // Walls and slopes beyond the limit are not climbed by sliding; only a rising move goes up.
            if (slide.y > 0 && remaining.y <= 0) slide.y = 0;
        }
        remaining = slide;
    }
    self.xform().setPosition(pos);
    flags_ = flags;
    return flags;
}

}  // namespace eng
