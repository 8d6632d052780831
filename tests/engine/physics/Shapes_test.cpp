/*
 * Runs overlap, cast, sweep and push-out queries on small shapes whose answers can be worked out
 * by hand, then asks the same of cores made from shapes. Most cases sit in tables, and each row
 * carries a text that is printed when it fails. Where a query takes a pair, the pair is also asked
 * the other way round, so an answer that depends on argument order shows up.
 */
#include "engine/physics/Shapes.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace eng;

namespace {
// Takes the full edge lengths and stores half of them, so a size of {2, 2, 2} reaches 1 from the
// centre along each axis. Code that fills a BoxShape directly has to give the half sizes itself.
BoxShape box(Vec3 c, Vec3 size, Quat r = Quat::identity()) {
    return {c, size * 0.5f, r};
}
}  // namespace

TEST(Shapes, OverlapTable) {
    const Quat yaw45 = Quat::euler(0, 45, 0);
    struct Case {
        const char* what;
        Shape a, b;
        bool hit;
    };
    // Touching counts as a hit: centres 2 apart with radii 1 + 1. The rows with turned boxes are
    // picked so that a test of bounds alone goes wrong. The sphere at (0.85, 0, 0.85) is 1.202
    // from the centre and the face lies at 0.5, leaving a gap of 0.702 against a radius of 0.3,
    // yet the bounds meet.
    const Case cases[] = {
        {"spheres touching", SphereShape{{0, 0, 0}, 1}, SphereShape{{2, 0, 0}, 1}, true},
        {"spheres apart", SphereShape{{0, 0, 0}, 1}, SphereShape{{2.01f, 0, 0}, 1}, false},
        // A unit cube turned 45 degrees reaches 0.707 along x: its bounds would say yes at 0.6 + 0.15.
        {"sphere by rotated box corner", SphereShape{{1.2f, 0, 0}, 0.5f}, box({0, 0, 0}, {1, 1, 1}, yaw45),
         true},
        {"sphere near rotated box face", SphereShape{{0.85f, 0, 0.85f}, 0.3f},
         box({0, 0, 0}, {1, 1, 1}, yaw45), false},
        {"capsule across a box", CapsuleShape{{-5, 0, 0}, {5, 0, 0}, 0.2f}, box({0, 0, 0}, {1, 1, 1}), true},
        {"capsule above a box", CapsuleShape{{-5, 0.8f, 0}, {5, 0.8f, 0}, 0.2f}, box({0, 0, 0}, {1, 1, 1}),
         false},
        {"crossed capsules", CapsuleShape{{-1, 0, 0}, {1, 0, 0}, 0.1f},
         CapsuleShape{{0, -1, 0.15f}, {0, 1, 0.15f}, 0.1f}, true},
        {"boxes whose bounds meet but faces do not", box({0, 0, 0}, {2, 2, 2}, Quat::euler(0, 0, 45)),
         box({1.5f, 1.5f, 0}, {1, 1, 1}), false},
        {"boxes overlapping", box({0, 0, 0}, {2, 2, 2}, Quat::euler(0, 0, 45)), box({1.2f, 0, 0}, {1, 1, 1}),
         true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(overlaps(c.a, c.b), c.hit) << c.what;
        EXPECT_EQ(overlaps(c.b, c.a), c.hit) << c.what << " (swapped)";
    }
}

TEST(Shapes, CastFindsTheFirstTouch) {
    const BoxShape wall = box({0, 0, 10}, {4, 4, 2});  // front face at z = 9
    // A 30-degree ramp rising along +z: its top face has normal (0, cos30, -sin30).
    const BoxShape ramp = box({0, 0, 0}, {10, 1, 20}, Quat::euler(-30, 0, 0));
    struct Case {
        const char* what;
        Shape caster;
        Vec3 dir;
        float maxDistance;
        Shape target;
        bool hit;
        float distance;
        Vec3 normal;
    };
    // The distance is how far the caster travels, not where the surface is: a radius of 0.5 meets
    // the face at 9 after 8.5, so a limit of 8.4 misses. At the edge x = 2 the capsule's axis is
    // 0.3 to the side, so contact comes 0.4 before the face, with normal (0.3, 0, -0.4) / 0.5. On
    // the ramp the centre stops 0.5 + 1 from the middle plane, which is 1.5 / cos30 = 1.732
    // straight up.
    const Case cases[] = {
        {"sphere to wall", SphereShape{{0, 0, 0}, 0.5f}, {0, 0, 1}, 100, wall, true, 8.5f, {0, 0, -1}},
        {"short of the wall", SphereShape{{0, 0, 0}, 0.5f}, {0, 0, 1}, 8.4f, wall, false, 0, {}},
        {"passing beside", SphereShape{{3, 0, 0}, 0.5f}, {0, 0, 1}, 100, wall, false, 0, {}},
        {"capsule onto the wall's edge",
         CapsuleShape{{2.3f, -1, 0}, {2.3f, 1, 0}, 0.5f},
         {0, 0, 1},
         100,
         wall,
         true,
         9 - 0.4f,
         {0.6f, 0, -0.8f}},
        {"starting inside", SphereShape{{0, 0, 10}, 0.5f}, {0, 0, 1}, 100, wall, true, 0, {0, 0, -1}},
        {"falling onto the ramp",
         SphereShape{{0, 10, 0}, 1},
         {0, -1, 0},
         100,
         ramp,
         true,
         10 - 1.5f / 0.8660254f,
         ramp.rot * Vec3::up()},
    };
    for (const auto& c : cases) {
        auto h = cast(c.caster, c.dir, c.maxDistance, c.target);
        ASSERT_EQ(h.has_value(), c.hit) << c.what;
        // A miss carries no distance or normal, so the zeros in those rows are never compared.
        if (!h) continue;
        EXPECT_NEAR(h->distance, c.distance, 1e-3f) << c.what;
        EXPECT_NEAR(h->normal.x, c.normal.x, 1e-3f) << c.what;
        EXPECT_NEAR(h->normal.y, c.normal.y, 1e-3f) << c.what;
        EXPECT_NEAR(h->normal.z, c.normal.z, 1e-3f) << c.what;
    }
}

TEST(Shapes, SweptOverlapCatchesWhatBothEndsMiss) {
    // 7 units in one step (220 units/s at 30 fps) across a 2-unit barrier: neither end touches it.
    const BoxShape barrier = box({0, 1, 10}, {6, 2, 2});
    const Vec3 step{0, 0, 7};
    struct Case {
        const char* what;
        Shape mover;
        Vec3 motion;
        bool hit;
    };
    // The barrier fills z from 9 to 11. The sphere starting at 6 ends at 13, so its near sides are
    // at 6.4 and 12.6. The box beside it spans x from 3.5 to 4.5 and the barrier ends at 3. The
    // last sphere reaches only 1 + 7 + 0.4 = 8.4.
    const Case cases[] = {
        {"sphere through", SphereShape{{0, 1, 6}, 0.4f}, step, true},
        {"capsule through", CapsuleShape{{0, 0.5f, 6}, {0, 1.5f, 6}, 0.3f}, step, true},
        {"box through", box({0, 1, 6}, {1, 1, 1}), step, true},
        {"box beside", box({4, 1, 6}, {1, 1, 1}), step, false},
        {"sphere stopping short", SphereShape{{0, 1, 1}, 0.4f}, step, false},
    };
    for (const auto& c : cases) {
        // Both ends must be clear, or a plain overlap test could find the hit and the row would
        // prove nothing about the sweep.
        EXPECT_FALSE(overlaps(c.mover, barrier)) << c.what;
        EXPECT_FALSE(overlaps(translated(c.mover, c.motion), barrier)) << c.what;
        EXPECT_EQ(sweptOverlaps(c.mover, c.motion, barrier), c.hit) << c.what;
        // Only relative motion matters: the barrier moving by -motion past a still mover must give
        // the same answer.
        EXPECT_EQ(sweptOverlaps(barrier, -c.motion, c.mover), c.hit) << c.what << " (barrier moving)";
    }
}

TEST(Shapes, PushOutLeavesByTheShortestWay) {
    const BoxShape ground = box({0, -1, 0}, {20, 2, 20});  // top at y = 0
    // The lowest point is 0.2 - 0.5 = -0.3, so 0.3 upwards frees it.
    auto sunk = pushOut(CapsuleShape{{0, 0.2f, 0}, {0, 1.5f, 0}, 0.5f}, ground);
    ASSERT_TRUE(sunk);
    EXPECT_NEAR(sunk->normal.y, 1, 1e-4f);
    EXPECT_NEAR(sunk->depth, 0.3f, 1e-4f);
    // The segment itself inside the box: the nearest face is the top one.
    auto deep = pushOut(CapsuleShape{{0, -0.4f, 0}, {0, -0.1f, 0}, 0.5f}, ground);
    ASSERT_TRUE(deep);
    EXPECT_NEAR(deep->normal.y, 1, 1e-4f);
    EXPECT_NEAR(deep->depth, 0.9f, 1e-4f);
    // The lowest point is 0.1 above the top, so there is nothing to push out.
    EXPECT_FALSE(pushOut(CapsuleShape{{0, 0.6f, 0}, {0, 1.5f, 0}, 0.5f}, ground));
}

// The contact pass keeps each proxy's core and moves it instead of rebuilding it from a moved shape:
// every answer must come out as from the shapes, to the bit for the bounds.
TEST(Shapes, KeptCoresAnswerAsTheirShapes) {
    const Shape shapes[] = {
        SphereShape{{0.3f, 1.1f, 9.7f}, 0.45f}, CapsuleShape{{-0.2f, 0.4f, 10.6f}, {0.1f, 1.9f, 10.2f}, 0.3f},
        box({0.5f, 1, 10}, {2.2f, 1.3f, 0.7f}, Quat::euler(10, 35, -20)),
        BoxShape{{-0.4f, 0.8f, 11.1f}, {0.6f, -0.2f, 0.9f}, Quat{0.1f, 0.7f, 0.05f, 0.9f}},  // unnormalised
    };
    // The 1e-8 step is lost when added to a z near 10, so start and end coincide although the
    // motion is not zero.
    const Vec3 motions[] = {{}, {0, 0, 1e-8f}, {0, 0.1f, 0.6f}, {0.4f, 0, -7.3f}, {3, -2, 0.5f}};
    for (const Shape& a : shapes) {
        const Bounds fromShape = boundsOf(a), fromCore = boundsOf(coreOf(a));
        // Comparing bytes is stricter than comparing floats: it also tells 0 from -0.
        EXPECT_EQ(std::memcmp(&fromShape, &fromCore, sizeof fromShape), 0);
        for (const Shape& b : shapes)
            for (Vec3 m : motions) {
                const Bounds moved = boundsOf(translated(a, -m)),
                             movedCore = boundsOf(translated(coreOf(a), -m));
                EXPECT_EQ(std::memcmp(&moved, &movedCore, sizeof moved), 0);
                // The sweep starts at -m and moves by m, so it ends where the shape was first
                // placed.
                EXPECT_EQ(sweptOverlaps(translated(coreOf(a), -m), m, coreOf(b)),
                          sweptOverlaps(translated(a, -m), m, b));
            }
    }
}
