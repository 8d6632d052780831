#include "engine/physics/CapsuleMover.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"

using namespace eng;

namespace {

Node& solidBox(World& w, const char* name, Vec3 at, Vec3 size, Quat rot = Quat::identity()) {
    Node& n = w.create(name);
    n.xform().setPose(at, rot);
    n.add<BoxCollider>().size = size;
    return n;
}

// The runner: mover, kinematic body and a trigger capsule a little larger than the mover's.
struct Runner : Script {
    Vec3 velocity;
    CapsuleMover* mover = nullptr;
    float maxZ = -1e9f;
    int enters = 0, exits = 0;
    void update() override {
        mover->move(velocity * world().time().delta);
        maxZ = std::max(maxZ, node().xform().position().z);
    }
    void onTriggerEnter(Script&) override { ++enters; }
    void onTriggerExit(Script&) override { ++exits; }
};

Runner& makeRunner(World& w, Vec3 at) {
    Node& n = w.create("runner");
    n.xform().setPosition(at);
    n.add<Body>();
    auto& trigger = n.add<CapsuleCollider>();
    trigger.center = {0, 1, 0};
    trigger.radius = 0.6f;
    trigger.isTrigger = true;
    auto& m = n.add<CapsuleMover>();
    auto& r = n.add<Runner>();
    r.mover = &m;
    return r;
}

}  // namespace

TEST(CapsuleMover, ClimbsWalkableSlopesAndStaysGrounded) {
    struct Case {
        float degrees;
        bool climbs;
    };
    const Case cases[] = {{0, true}, {20, true}, {40, true}, {60, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.degrees);
        Engine engine;
        World& w = engine.world();
        solidBox(w, "ground", {0, -0.5f, 0}, {20, 1, 200});
        // A ramp whose top face rises along +z from z = 10, its lower edge at ground level.
        const float len = 40, rad = c.degrees * mathf::Deg2Rad;
        const Quat tilt = Quat::fromToRotation(Vec3::forward(), {0, mathf::sin(rad), mathf::cos(rad)});
        // Top face through (0, 0, 10): the front top edge in the box's frame is (0, 0.5, -len / 2).
        if (c.degrees > 0)
            solidBox(w, "ramp", Vec3{0, 0, 10} - tilt * Vec3{0, 0.5f, -len / 2}, {20, 1, len}, tilt);
        Node& n = w.create("runner");
        n.xform().setPosition({0, 0.05f, 0});
        auto& m = n.add<CapsuleMover>();
        bool groundedAll = true;
        for (int i = 0; i < 60; ++i) {
            m.move({0, -0.2f, 0.5f});  // forward, pressed down
            if (n.xform().position().z > 12 && n.xform().position().z < 30) groundedAll &= m.isGrounded();
        }
        Vec3 p = n.xform().position();
        if (c.climbs) {
            EXPECT_TRUE(groundedAll);
            EXPECT_GT(p.z, 25.0f);
            // On the slope the lower sphere rests on the plane: its foot point sits r (1/cos - 1) higher.
            float rise =
                c.degrees > 0 ? mathf::tan(rad) * (p.z - 10) + m.radius * (1 / mathf::cos(rad) - 1) : 0.0f;
            EXPECT_NEAR(p.y, rise, 0.15f) << "z " << p.z;
        } else {
            EXPECT_LT(p.y, 1.0f) << "a 60-degree face is a wall";
            EXPECT_LT(p.z, 11.0f);
        }
    }
}

TEST(CapsuleMover, NeverTunnelsAt220UnitsPerSecondAnd30Fps) {
    Engine engine;
    World& w = engine.world();
    solidBox(w, "ground", {0, -0.5f, 0}, {20, 1, 400});
    Node& barrier = solidBox(w, "barrier", {0, 2, 40}, {18, 4, 2});  // front face at z = 39
    barrier.setTag("HitBarrier");
    Runner& r = makeRunner(w, {0, 0.05f, 0});
    r.velocity = {0, -5, 220};
    for (int i = 0; i < 60; ++i) engine.runFrame(1.0 / 30.0);
    EXPECT_LE(r.maxZ, 39 - 0.5f + 1e-3f) << "the mover stops at the barrier";
    EXPECT_GT(r.maxZ, 39 - 0.5f - 0.2f);
    EXPECT_TRUE(r.mover->isGrounded());
    EXPECT_TRUE(any(r.mover->collisionFlags(), CollisionFlags::Sides));
    EXPECT_EQ(r.enters, 1) << "the solid barrier is reported to the trigger capsule";
}

TEST(CapsuleMover, ThinTriggersAreNotSkippedByFastBodies) {
    // Without a mover the body is placed 7.3 units per frame; a 0.5-unit pickup between two steps
    // still gives one enter and one exit.
    Engine engine;
    World& w = engine.world();
    Node& gate = w.create("pickup");
    gate.xform().setPosition({0, 1, 20.3f});
    auto& g = gate.add<BoxCollider>();
    g.size = {2, 2, 0.5f};
    g.isTrigger = true;
    struct Placer : Script {
        int enters = 0, exits = 0;
        void update() override { node().xform().translate({0, 0, 220 * world().time().delta}); }
        void onTriggerEnter(Script&) override { ++enters; }
        void onTriggerExit(Script&) override { ++exits; }
    };
    Node& n = w.create("runner");
    n.add<Body>();
    auto& s = n.add<SphereCollider>();
    s.center = {0, 1, 0};
    s.radius = 0.3f;
    auto& p = n.add<Placer>();
    for (int i = 0; i < 20; ++i) engine.runFrame(1.0 / 30.0);
    EXPECT_EQ(p.enters, 1);
    EXPECT_EQ(p.exits, 1);
}

TEST(CapsuleMover, SlidesAlongWallsAndStopsWhenOff) {
    Engine engine;
    World& w = engine.world();
    solidBox(w, "wall", {5, 2, 0}, {2, 4, 100});  // face at x = 4
    Node& n = w.create("runner");
    n.xform().setPosition({0, 0, 0});
    auto& m = n.add<CapsuleMover>();
    auto flags = m.move({10, 0, 10});
    Vec3 p = n.xform().position();
    EXPECT_TRUE(any(flags, CollisionFlags::Sides));
    EXPECT_LT(p.x, 3.5f);
    EXPECT_GT(p.x, 3.5f - m.skinWidth - 0.01f);
    EXPECT_NEAR(p.z, 10, 0.05f) << "the blocked part of the move does not eat the free part";
    m.setEnabled(false);
    EXPECT_EQ(m.move({0, 0, 5}), CollisionFlags::None);
    EXPECT_TRUE(n.xform().position().exactlyEquals(p));
}

TEST(CapsuleMover, APlacementRightOnTheGroundStillSlidesAlongIt) {
    // A node put down exactly on a surface (no gap at all, as a checkpoint return does) starts a
    // sweep in contact with it; it leaves it by half a skin first and then moves as usual.
    Engine engine;
    World& w = engine.world();
    solidBox(w, "ground", {0, -1, 0}, {20, 2, 200});  // top face at y = 0
    Node& n = w.create("runner");
    auto& m = n.add<CapsuleMover>();
    n.xform().setPosition({0, 0, 0});  // the capsule's bottom on the top face
    m.move({0, 0, 1});
    EXPECT_NEAR(n.xform().position().z, 1.0f, 1e-4f);
    EXPECT_NEAR(n.xform().position().y, m.skinWidth * 0.5f, 1e-4f);
    for (int i = 0; i < 10; ++i) m.move({0, -0.5f, 1});
    EXPECT_NEAR(n.xform().position().z, 11.0f, 1e-3f);
    EXPECT_TRUE(m.isGrounded());
    EXPECT_GT(n.xform().position().y, 0.0f);
    EXPECT_LT(n.xform().position().y, m.skinWidth * 1.5f);
}
