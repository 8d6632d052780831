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

void CapsuleMover::awake() {
    candidates_.reserve(kCandidateRoom);
}

CollisionFlags CapsuleMover::move(Vec3 delta) {
    if (!isActiveAndEnabled()) return CollisionFlags::None;
    Physics& ph = Physics::of(world());
    ph.syncTransforms();
    Node& self = node();
    const PhysicsScene& scene = ph.scene();
    const float skin = mathf::max(skinWidth, 1e-4f);
    const float cosLimit = mathf::cos(mathf::clamp(slopeLimit, 0.0f, 90.0f) * mathf::Deg2Rad);
    // The node stays where it is until the end of the move, so its capsule (and the capsule's span,
    // which depends on where it is) is worked out once rather than for every place tried.
    const Vec3 nodeAt = self.xform().position();
    const CapsuleShape here = worldCapsule();
    const Vec3 offset = here.a - nodeAt;
    const Vec3 span = here.b - here.a;
    auto capAt = [&](Vec3 p) {
        Vec3 a = p + offset;
        return CapsuleShape{a, a + span, here.radius};
    };
    const int selfLayer = self.layer();
    std::vector<PhysicsScene::Candidate>& found = candidates_;
    // The scene's candidates come with their proxies and cores: no look-up by id, and each exact test
    // uses the core the scene already keeps (the same as coreOf of the proxy's shape).
    auto solids = [&](const Bounds& b, auto&& f) {
        scene.candidates(b, found);
        for (const auto& k : found) {
            const Proxy& p = *k.proxy;
            if (p.trigger || !scene.layersCollide(selfLayer, p.layer)) continue;
            // The proxy's user is its collider (set and removed together with the physics' entry).
            const Collider* c = static_cast<const Collider*>(p.user);
            if (!c || &c->node() == &self || c->node().isChildOf(self)) continue;
            f(*k.core);
        }
    };

    Vec3 pos = nodeAt;
    CollisionFlags flags = CollisionFlags::None;
    // Start outside everything, half a skin clear: a squeeze that grew the capsule, a body that moved
    // into it, or a node placed right on a surface. A capsule that touches a surface at the start of
    // a sweep meets it head-on whichever way it goes, so one placed exactly on the ground would never
    // slide along it.
    const float clear = skin * 0.5f;
    for (int k = 0; k < 4; ++k) {
        const ShapeCore cap = coreOf(capAt(pos));
        Bounds b = boundsOf(cap);
        b.expand(clear * 2.0f);
        std::optional<Push> deepest;
        solids(b, [&](const ShapeCore& other) {
            if (auto push = pushOut(cap, other, clear); push && push->depth + clear > 1e-5f)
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
        const ShapeCore cap = coreOf(capAt(pos));
        Bounds sweep = boundsOf(cap);
        sweep.encapsulate(boundsOf(translated(cap, dir * (len + skin))));
        std::optional<ShapeHit> best;
        solids(sweep, [&](const ShapeCore& other) {
            if (auto h = cast(cap, dir, len + skin, other))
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
