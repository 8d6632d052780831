#include "engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {
Proxy boxProxy(Vec3 c, Vec3 size, int layer = 0, bool trigger = false) {
    Proxy p;
    p.shape = BoxShape{c, size * 0.5f, Quat::identity()};
    p.layer = layer;
    p.trigger = trigger;
    return p;
}
}  // namespace

TEST(PhysicsScene, CastAllReturnsEveryHitNearestFirst) {
    PhysicsScene scene(8.0f);
    // Spread over many grid cells, inserted out of order; 5 and 6 are at the same distance.
    scene.set(7, boxProxy({0, 0, 60}, {2, 2, 2}));
    scene.set(3, boxProxy({0, 0, 20}, {2, 2, 2}));
    scene.set(6, boxProxy({-1, 0, 40}, {2, 2, 2}));
    scene.set(5, boxProxy({1, 0, 40}, {2, 2, 2}));
    scene.set(9, boxProxy({0, 0, 30}, {2, 2, 2}, 4));         // other layer
    scene.set(11, boxProxy({0, 0, 35}, {2, 2, 2}, 0, true));  // trigger
    scene.set(12, boxProxy({0, 0, 500}, {2, 2, 2}));          // beyond reach
    scene.set(2, boxProxy({0, -1, 0}, {4, 1, 4000}));         // long floor below, out of the way of the cast

    auto ids = [](const std::vector<CastHit>& hits) {
        std::vector<int> out;
        for (const auto& h : hits) out.push_back(h.id);
        return out;
    };
    const SphereShape ball{{0, 0.5f, 0}, 0.5f};
    auto all = scene.castAll(ball, {0, 0, 1}, 100, ~layerBit(4));
    EXPECT_EQ(ids(all), (std::vector<int>{3, 11, 5, 6, 7}));
    ASSERT_EQ(all.size(), 5u);
    EXPECT_NEAR(all[0].distance, 18.5f, 1e-3f);
    EXPECT_NEAR(all[2].distance, all[3].distance, 1e-5f);
    EXPECT_EQ(ids(scene.castAll(ball, {0, 0, 1}, 100, kAllLayers, QueryTriggers::Ignore)),
              (std::vector<int>{3, 9, 5, 6, 7}));
    // A capsule cast the other way from far ahead finds the same boxes in reverse.
    const CapsuleShape cap{{0, 0.5f, 80}, {0, 1.0f, 80}, 0.4f};
    EXPECT_EQ(ids(scene.castAll(cap, {0, 0, -1}, 70, layerBit(0), QueryTriggers::Ignore)),
              (std::vector<int>{7, 5, 6, 3}));
}

TEST(PhysicsScene, MovedAndRemovedProxiesLeaveTheirOldCells) {
    PhysicsScene scene(4.0f);
    scene.set(1, boxProxy({0, 0, 10}, {2, 2, 2}));
    scene.set(1, boxProxy({0, 0, 300}, {2, 2, 2}));
    const SphereShape ball{{0, 0, 0}, 0.5f};
    auto hits = scene.castAll(ball, {0, 0, 1}, 1000);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_NEAR(hits[0].distance, 298.5f, 1e-2f);
    EXPECT_TRUE(scene.overlapAll(SphereShape{{0, 0, 10}, 2}).empty());
    scene.remove(1);
    EXPECT_TRUE(scene.castAll(ball, {0, 0, 1}, 1000).empty());
    EXPECT_EQ(scene.size(), 0);
}

TEST(PhysicsScene, ContactPairTable) {
    struct Side {
        Vec3 center;
        int layer;
        bool trigger, moving;
        Vec3 motion;
    };
    struct Case {
        const char* what;
        Side a, b;
        bool ignoreLayers;
        bool pair;
    };
    const Vec3 still{};
    const Case cases[] = {
        {"moving trigger on a solid",
         {{0, 0, 0}, 0, true, true, still},
         {{0.5f, 0, 0}, 8, false, false, still},
         false,
         true},
        {"moving solid in a trigger",
         {{0, 0, 0}, 0, false, true, still},
         {{0.5f, 0, 0}, 8, true, false, still},
         false,
         true},
        {"two solids",
         {{0, 0, 0}, 0, false, true, still},
         {{0.5f, 0, 0}, 8, false, false, still},
         false,
         false},
        {"nothing moves",
         {{0, 0, 0}, 0, true, false, still},
         {{0.5f, 0, 0}, 8, true, false, still},
         false,
         false},
        {"ignored layer pair",
         {{0, 0, 0}, 0, true, true, still},
         {{0.5f, 0, 0}, 8, false, false, still},
         true,
         false},
        {"apart", {{0, 0, 0}, 0, true, true, still}, {{5, 0, 0}, 8, false, false, still}, false, false},
        {"passed through in one step",
         {{0, 0, 20}, 0, true, true, {0, 0, 7}},
         {{0, 0, 16}, 8, false, false, still},
         false,
         true},
        {"two movers crossing",
         {{0, 0, 20}, 0, true, true, {0, 0, 7}},
         {{0, 0, 13}, 8, false, true, {0, 0, -7}},
         false,
         true},
        {"two movers side by side",
         {{0, 0, 20}, 0, true, true, {0, 0, 7}},
         {{0, 0, 25}, 8, false, true, {0, 0, 7}},
         false,
         false},
    };
    for (const auto& c : cases) {
        PhysicsScene scene;
        if (c.ignoreLayers) scene.ignoreLayerCollision(8, 0);
        auto put = [&](int id, const Side& s) {
            Proxy p = boxProxy(s.center, {1, 1, 1}, s.layer, s.trigger);
            p.moving = s.moving;
            p.motion = s.motion;
            scene.set(id, p);
        };
        put(40, c.a);
        put(30, c.b);
        auto pairs = scene.contactPairs();
        if (c.pair) {
            ASSERT_EQ(pairs.size(), 1u) << c.what;
            EXPECT_EQ(pairs[0], std::make_pair(30, 40)) << c.what;
        } else {
            EXPECT_TRUE(pairs.empty()) << c.what;
        }
    }
}
