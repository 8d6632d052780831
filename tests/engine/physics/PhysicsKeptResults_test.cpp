// Queries into lists the caller keeps, and the mover's view of colliders that come and go: a kept
// list never shows an earlier query's hits, and a collider switched off, back on, moved or replaced
// between two moves is seen as it is now.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"

using namespace eng;

namespace {

Collider& keptResultsSphere(World& w, const char* name, Vec3 at, bool trigger = false) {
    Node& n = w.create(name);
    n.xform().setPosition(at);
    auto& c = n.add<SphereCollider>();
    c.radius = 1;
    c.isTrigger = trigger;
    return c;
}

bool keptResultsSame(const std::vector<RaycastHit>& a, const std::vector<RaycastHit>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].collider != b[i].collider || a[i].distance != b[i].distance ||
            !a[i].point.exactlyEquals(b[i].point) || !a[i].normal.exactlyEquals(b[i].normal))
            return false;
    return true;
}

}  // namespace

TEST(PhysicsKeptResults, AKeptListHoldsOnlyTheLatestQuerysHits) {
    Engine engine;
    World& w = engine.world();
    Collider& near = keptResultsSphere(w, "near", {0, 0, 10});
    Collider& far = keptResultsSphere(w, "far", {0, 0, 30});
    keptResultsSphere(w, "pickup", {0, 0, 20}, true);
    Physics& ph = Physics::of(w);
    // Each step changes the world (or not) and casts into the one list; the list must equal what the
    // returning form of the same query answers, whatever the list held before.
    struct Step {
        const char* name;
        std::function<void()> change;
        Vec3 from, dir;
        float reach;
        QueryTriggers q;
        std::size_t hits;
    };
    const Step steps[] = {
        {"all three", [] {}, {0, 0, 0}, {0, 0, 1}, 100, QueryTriggers::Collide, 3},
        {"nothing that way", [] {}, {0, 0, 0}, {0, 0, -1}, 100, QueryTriggers::Collide, 0},
        {"all three again", [] {}, {0, 0, 0}, {0, 0, 1}, 100, QueryTriggers::Collide, 3},
        {"short of the far one", [] {}, {0, 0, 0}, {0, 0, 1}, 25, QueryTriggers::Collide, 2},
        {"triggers left out", [] {}, {0, 0, 0}, {0, 0, 1}, 100, QueryTriggers::Ignore, 2},
        {"near switched off",
         [&] { near.setEnabled(false); },
         {0, 0, 0},
         {0, 0, 1},
         100,
         QueryTriggers::Collide,
         2},
        {"far moved aside",
         [&] {
             far.node().xform().setPosition({5, 0, 30});
         },
         {0, 0, 0},
         {0, 0, 1},
         100,
         QueryTriggers::Collide,
         1},
        {"near back on",
         [&] { near.setEnabled(true); },
         {0, 0, 0},
         {0, 0, 1},
         100,
         QueryTriggers::Collide,
         2},
        {"far destroyed",
         [&] { w.destroyNow(far.node()); },
         {5, 0, 0},
         {0, 0, 1},
         100,
         QueryTriggers::Collide,
         0},
    };
    std::vector<RaycastHit> kept;
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.change();
        ph.raycastAll(s.from, s.dir, kept, s.reach, kAllLayers, s.q);
        EXPECT_EQ(kept.size(), s.hits);
        EXPECT_TRUE(keptResultsSame(kept, ph.raycastAll(s.from, s.dir, s.reach, kAllLayers, s.q)));
        ph.sphereCastAll(s.from, 0.5f, s.dir, kept, s.reach, kAllLayers, s.q);
        EXPECT_TRUE(keptResultsSame(kept, ph.sphereCastAll(s.from, 0.5f, s.dir, s.reach, kAllLayers, s.q)));
        ph.capsuleCastAll(s.from - Vec3{0, 1, 0}, s.from + Vec3{0, 1, 0}, 0.5f, s.dir, kept, s.reach,
                          kAllLayers, s.q);
        EXPECT_TRUE(keptResultsSame(kept, ph.capsuleCastAll(s.from - Vec3{0, 1, 0}, s.from + Vec3{0, 1, 0},
                                                            0.5f, s.dir, s.reach, kAllLayers, s.q)));
    }
    // Overlaps into a kept list the same way, and a list that has grown is filled in place.
    std::vector<Collider*> touching;
    ph.overlap(SphereShape{{0, 0, 15}, 6}, touching);
    EXPECT_EQ(touching, ph.overlap(SphereShape{{0, 0, 15}, 6}));
    EXPECT_EQ(touching.size(), 2u);
    const Collider* const* storage = touching.data();
    ph.overlap(SphereShape{{0, 0, -50}, 1}, touching);
    EXPECT_TRUE(touching.empty());
    ph.overlap(SphereShape{{0, 0, 10}, 1}, touching, kAllLayers, QueryTriggers::Ignore);
    EXPECT_EQ(touching, (std::vector<Collider*>{&near}));
    EXPECT_EQ(touching.data(), storage);
}

TEST(PhysicsKeptResults, TheMoverSeesCollidersAsTheyAreAtEachMove) {
    Engine engine;
    World& w = engine.world();
    auto wallAt = [&](const char* name, float z) -> BoxCollider& {
        Node& n = w.create(name);
        n.xform().setPosition({0, 1, z});
        auto& b = n.add<BoxCollider>();
        b.size = {4, 4, 1};
        return b;
    };
    BoxCollider* wall = &wallAt("wall", 5);
    Node& runner = w.create("runner");
    auto& m = runner.add<CapsuleMover>();
    // Each step changes the world, then the runner moves 10 forward from the start; it stops short of
    // the nearest face in its way, by its radius and a skin, or goes the whole way.
    const float stop = 0.5f + m.skinWidth;
    struct Step {
        const char* name;
        std::function<void()> change;
        float face;  // z of the face it meets; 0 for none
    };
    const Step steps[] = {
        {"wall in the way", [] {}, 4.5f},
        {"wall switched off", [&] { wall->setEnabled(false); }, 0},
        {"wall back on", [&] { wall->setEnabled(true); }, 4.5f},
        {"wall moved further",
         [&] {
             wall->node().xform().setPosition({0, 1, 8});
         },
         7.5f},
        {"wall made thicker",
         [&] {
             wall->size = Vec3{4, 4, 3};
         },
         6.5f},
        // Told of a move and removed before any sync: nothing of it may come back.
        {"wall moved and switched off",
         [&] {
             wall->node().xform().setPosition({0, 1, 6});
             wall->setEnabled(false);
         },
         0},
        {"wall back on where it was moved", [&] { wall->setEnabled(true); }, 4.5f},
        {"wall destroyed", [&] { w.destroyNow(wall->node()); }, 0},
        {"another wall takes its place", [&] { wall = &wallAt("other", 3); }, 2.5f},
        {"runner on a layer kept apart",
         [&] {
             Physics::of(w).ignoreLayerCollision(0, 7);
             runner.setLayer(7);
         },
         0},
        {"runner back on its layer", [&] { runner.setLayer(0); }, 2.5f},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        s.change();
        runner.xform().setPosition({0, 0, 0});
        m.move({0, 0, 10});
        const float z = runner.xform().position().z;
        if (s.face == 0)
            EXPECT_FLOAT_EQ(z, 10.0f);
        else
            EXPECT_NEAR(z, s.face - stop, 0.02f);
    }
}
