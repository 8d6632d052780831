// The mover's answers, to the bit, over a table of moves through one course of everything it meets:
// ground, a step, walkable and steep slopes, a turned box, a sphere, a lying capsule, a trigger, a
// collider on a layer kept from colliding and one on the mover's own child. Reworking the mover's
// broad phase or the casts must leave every one of these as it is.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/physics/CapsuleMover.h"
#include "engine/physics/Colliders.h"
#include "engine/physics/Physics.h"

using namespace eng;

namespace {

constexpr int kMoverResultsIgnoredLayer = 9;

Node& moverResultsBox(World& w, const char* name, Vec3 at, Vec3 size, Quat rot = Quat::identity(),
                      bool trigger = false, int layer = 0) {
    Node& n = w.create(name);
    n.xform().setPose(at, rot);
    n.setLayer(layer);
    auto& b = n.add<BoxCollider>();
    b.size = size;
    b.isTrigger = trigger;
    return n;
}

// Lanes along +z at x = -3, 0 and 3, each holding a different obstacle.
void buildMoverResultsCourse(World& w) {
    moverResultsBox(w, "ground", {0, -0.5f, 0}, {20, 1, 400});
    // Centre lane: a step 0.3 high, then a barrier.
    moverResultsBox(w, "step", {0, 0.15f, 12}, {2, 0.3f, 6});
    moverResultsBox(w, "barrier", {0, 1.5f, 30}, {2, 3, 1});
    // Left lane: a 25-degree ramp and, further on, a 65-degree one.
    auto ramp = [&](const char* name, float degrees, float z0) {
        const float len = 10, rad = degrees * mathf::Deg2Rad;
        const Quat tilt = Quat::fromToRotation(Vec3::forward(), {0, mathf::sin(rad), mathf::cos(rad)});
        moverResultsBox(w, name, Vec3{-3, 0, z0} - tilt * Vec3{0, 0.5f, -len / 2}, {2, 1, len}, tilt);
    };
    ramp("gentle", 25, 6);
    ramp("steep", 65, 24);
    // Right lane: a box turned about y, a sphere and a capsule lying across the lane.
    moverResultsBox(w, "turned", {3, 0.75f, 10}, {1.5f, 1.5f, 1.5f}, Quat::euler(0, 35, 0));
    Node& ball = w.create("ball");
    ball.xform().setPosition({3.4f, 0.6f, 20});
    ball.add<SphereCollider>().radius = 0.6f;
    Node& log = w.create("log");
    log.xform().setPosition({3, 0.3f, 28});
    auto& cap = log.add<CapsuleCollider>();
    cap.radius = 0.3f;
    cap.height = 3;
    cap.direction = 0;  // along x
    // Neither of these stops the mover: a trigger and a box on a layer kept from the mover's.
    moverResultsBox(w, "pickup", {0, 1, 6}, {2, 2, 0.5f}, Quat::identity(), true);
    moverResultsBox(w, "ghost", {0, 1, 20}, {2, 2, 1}, Quat::identity(), false, kMoverResultsIgnoredLayer);
    Physics::of(w).ignoreLayerCollision(0, kMoverResultsIgnoredLayer);
}

std::uint32_t moverResultsBits(float f) {
    return std::bit_cast<std::uint32_t>(f);
}

struct MoverResultsCase {
    const char* name;
    Vec3 start;
    Vec3 delta;  // applied `moves` times
    int moves;
    // Final position and flags of the last move, bit for bit.
    std::uint32_t x, y, z;
    std::uint8_t flags;
};

}  // namespace

TEST(CapsuleMoverResults, EveryMoveOfTheTableEndsWhereItDidBefore) {
    const MoverResultsCase cases[] = {
        {"centre lane through the pickup against the step",
         {0, 0.05f, 0},
         {0, -0.2f, 0.5f},
         70,
         0x00000000,
         0x3d23d700,
         0x4107b3ac,
         4},
        {"along the step and off into the barrier",
         {0, 0.35f, 10},
         {0, -0.2f, 0.5f},
         50,
         0x00000000,
         0x3d23d3de,
         0x41e767e0,
         5},
        {"gentle ramp", {-3, 0.05f, 0}, {0, -0.2f, 0.5f}, 30, 0xc0400000, 0x408952f3, 0x416ff548, 4},
        {"steep ramp is a wall", {-3, 0.05f, 0}, {0, -0.2f, 0.5f}, 60, 0xc0400000, 0x3f380a0b, 0x41bf7e5a, 4},
        {"turned box", {3, 0.05f, 0}, {0, -0.2f, 0.5f}, 30, 0x3fc12104, 0x3cf36548, 0x41342dae, 4},
        {"sphere", {3, 0.05f, 14}, {0, -0.2f, 0.5f}, 20, 0x40103d73, 0x3cf36514, 0x41b796e4, 4},
        {"lying capsule", {3, 0.05f, 24}, {0, -0.2f, 0.5f}, 15, 0x40400000, 0x3d092c5b, 0x41d91630, 4},
        {"lane change across the course",
         {-3, 0.05f, 0},
         {0.3f, -0.2f, 0.4f},
         40,
         0x41116feb,
         0x3cf36534,
         0x417c5c0f,
         4},
        {"rising jump over the barrier and the ghost",
         {0, 0.05f, 26},
         {0, 0.3f, 0.5f},
         20,
         0x00000000,
         0x40c1999c,
         0x4209b9c1,
         0},
        {"fall from above", {0, 5, 0}, {0, -0.5f, 0.2f}, 20, 0x00000000, 0x3d981f28, 0x40800001, 4},
        {"starts inside the barrier",
         {0, 0.05f, 30},
         {0, -0.1f, 0.1f},
         3,
         0x00000000,
         0x3d4ccccd,
         0x41fab853,
         4},
        {"one long move", {0, 0.05f, 0}, {0, -1, 40}, 1, 0x00000000, 0x3b030a40, 0x410766e5, 4},
        {"diagonal into the turned box",
         {1, 0.05f, 8},
         {0.5f, -0.1f, 0.3f},
         12,
         0x40bf3c0f,
         0x3c5d8dc0,
         0x411e054c,
         4},
        {"backwards off the step",
         {0, 0.35f, 14},
         {0, -0.3f, -0.4f},
         15,
         0x00000000,
         0x3d449ba8,
         0x41000006,
         4},
    };
    const bool dump = std::getenv("MOVER_RESULTS_DUMP") != nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        World& w = engine.world();
        buildMoverResultsCourse(w);
        Node& n = w.create("runner");
        n.xform().setPosition(c.start);
        auto& m = n.add<CapsuleMover>();
        // A solid child of the mover's own node never stops it.
        Node& hand = w.create("hand");
        hand.setParent(&n, false);
        hand.xform().setLocalPosition({0, 1, 0.8f});
        hand.add<BoxCollider>().size = {0.4f, 0.4f, 0.4f};
        CollisionFlags f = CollisionFlags::None;
        for (int i = 0; i < c.moves; ++i) f = m.move(c.delta);
        const Vec3 p = n.xform().position();
        if (dump) {
            std::printf(
                "        {\"%s\", {%.9gf, %.9gf, %.9gf}, {%.9gf, %.9gf, %.9gf}, %d, 0x%08x, 0x%08x, 0x%08x, "
                "%u},\n",
                c.name, c.start.x, c.start.y, c.start.z, c.delta.x, c.delta.y, c.delta.z, c.moves,
                moverResultsBits(p.x), moverResultsBits(p.y), moverResultsBits(p.z),
                static_cast<unsigned>(f));
            continue;
        }
        EXPECT_EQ(moverResultsBits(p.x), c.x) << p.x;
        EXPECT_EQ(moverResultsBits(p.y), c.y) << p.y;
        EXPECT_EQ(moverResultsBits(p.z), c.z) << p.z;
        EXPECT_EQ(static_cast<unsigned>(f), c.flags);
    }
}
