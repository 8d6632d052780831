#include "engine/physics/PhysicsScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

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

namespace {

// What the contact pass must give, worked out the plain way: every pair of proxies, tested from its
// moving side (the lower id when both move), on the same boxes and sweeps as the pass's.
struct PairsReferenceScene {
    std::vector<std::pair<int, Proxy>> proxies;
    std::vector<std::pair<int, int>> ignored;

    bool collide(int a, int b) const {
        for (auto [x, y] : ignored)
            if ((x == a && y == b) || (x == b && y == a)) return false;
        return true;
    }
    static Bounds swept(const Bounds& b, Vec3 back) {
        Bounds out = b;
        out.encapsulate(Bounds{b.center - back, b.extents});
        return out;
    }
    std::vector<std::pair<int, int>> pairs() const {
        float widen = 0;
        int moving = 0;
        for (const auto& [id, p] : proxies)
            if (p.moving) ++moving, widen = std::max(widen, p.motion.magnitude());
        if (moving < 2) widen = 0;
        std::vector<std::pair<int, int>> out;
        for (const auto& [ia, a] : proxies) {
            if (!a.moving) continue;
            for (const auto& [ib, b] : proxies) {
                if (ia == ib || (!a.trigger && !b.trigger) || (b.moving && ib < ia)) continue;
                if (!collide(a.layer, b.layer)) continue;
                Bounds query = swept(boundsOf(a.shape), a.motion);
                query.extents += Vec3{widen, widen, widen};
                if (!boundsOf(b.shape).intersects(query)) continue;
                const Vec3 rel = b.moving ? a.motion - b.motion : a.motion;
                if (widen > 0) {
                    Bounds own = swept(boundsOf(a.shape), rel);
                    own.extents += Vec3{1e-3f, 1e-3f, 1e-3f};
                    if (!own.intersects(boundsOf(b.shape))) continue;
                }
                if (!sweptOverlaps(translated(a.shape, -rel), rel, b.shape)) continue;
                out.emplace_back(std::min(ia, ib), std::max(ia, ib));
            }
        }
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
};

struct PairsReferenceRng {
    std::uint32_t s;
    float uniform(float lo, float hi) {
        s = s * 1664525u + 1013904223u;
        return lo + (hi - lo) * static_cast<float>(s >> 8) / 16777216.0f;
    }
    int below(int n) { return static_cast<int>(uniform(0, static_cast<float>(n))) % n; }
};

}  // namespace

// Idle moving proxies (motion zero) are not queried from but kept between calls: the pairs must stay
// those of the plain all-pairs pass, in its order, through every kind of change to the scene.
TEST(PhysicsScene, ContactPairsMatchTheAllPairsReferenceThroughChanges) {
    struct Mix {
        const char* what;
        std::uint32_t seed;
        int count;
        float movingShare, idleShare, triggerShare;
        float motionScale;  // of the proxies that do move
    };
    const Mix mixes[] = {
        {"idle chunk colliders around one runner", 1, 60, 0.9f, 0.97f, 0.5f, 3.0f},
        {"several movers among idle and standing", 2, 80, 0.6f, 0.6f, 0.4f, 2.0f},
        {"nothing but idle and standing", 3, 50, 0.5f, 1.0f, 0.5f, 1.0f},
        {"motions below the pair box margin", 4, 60, 0.7f, 0.5f, 0.5f, 3e-4f},
        {"only standing and one mover", 5, 40, 0.05f, 0.0f, 0.6f, 4.0f},
        {"dense triggers", 6, 120, 0.5f, 0.7f, 0.9f, 1.5f},
    };
    for (const Mix& mix : mixes) {
        SCOPED_TRACE(mix.what);
        PairsReferenceRng rng{mix.seed};
        PhysicsScene scene(4.0f);
        PairsReferenceScene ref;
        auto makeProxy = [&]() {
            Proxy p;
            const Vec3 c{rng.uniform(-3, 3), rng.uniform(-1, 1), rng.uniform(0, 30)};
            switch (rng.below(3)) {
                case 0:
                    p.shape = SphereShape{c, rng.uniform(0.2f, 1.5f)};
                    break;
                case 1:
                    p.shape = CapsuleShape{c, c + Vec3{0, rng.uniform(0, 2), rng.uniform(-1, 1)},
                                           rng.uniform(0.2f, 1.0f)};
                    break;
                default:
                    p.shape = BoxShape{c,
                                       {rng.uniform(0.2f, 2), rng.uniform(0.2f, 2), rng.uniform(0.2f, 2)},
                                       Quat::euler(rng.uniform(-40, 40), rng.uniform(-90, 90), 0)};
            }
            p.layer = rng.below(4);
            p.trigger = rng.uniform(0, 1) < mix.triggerShare;
            p.moving = rng.uniform(0, 1) < mix.movingShare;
            if (p.moving && rng.uniform(0, 1) >= mix.idleShare) {
                const float m = mix.motionScale;
                p.motion = {rng.uniform(-m, m) * 0.3f, 0, rng.uniform(-m, m)};
            } else if (p.moving && rng.below(2) == 0) {
                p.motion = {-0.0f, 0.0f, -0.0f};  // either sign of zero is idle
            }
            return p;
        };
        auto put = [&](int id, const Proxy& p) {
            scene.set(id, p);
            auto it =
                std::find_if(ref.proxies.begin(), ref.proxies.end(), [id](auto& e) { return e.first == id; });
            if (it == ref.proxies.end())
                ref.proxies.emplace_back(id, p);
            else
                it->second = p;
        };
        auto check = [&](const char* after) {
            SCOPED_TRACE(after);
            EXPECT_EQ(scene.contactPairs(), ref.pairs());
        };
        for (int i = 0; i < mix.count; ++i) put(3 * i + 1, makeProxy());
        ref.ignored.emplace_back(1, 2);
        scene.ignoreLayerCollision(1, 2);
        check("built");
        check("asked again");
        // Kept pairs made ahead for both margins (as a race's loading does) change no answer.
        scene.prepareIdlePairs();
        check("pairs prepared");
        for (int round = 0; round < 14; ++round) {
            const int pick =
                ref.proxies[static_cast<std::size_t>(rng.below(static_cast<int>(ref.proxies.size())))].first;
            auto& entry = *std::find_if(ref.proxies.begin(), ref.proxies.end(),
                                        [pick](auto& e) { return e.first == pick; });
            switch (round % 7) {
                case 0:  // replaced by another proxy
                    put(pick, makeProxy());
                    check("replaced");
                    break;
                case 1: {  // an idle one starts moving, then stops
                    Proxy p = entry.second;
                    p.moving = true;
                    p.motion = {0, 0, 0.5f};
                    scene.setMotion(pick, p.motion);
                    scene.set(pick, p);
                    entry.second = p;
                    check("set moving");
                    p.motion = {};
                    scene.setMotion(pick, p.motion);
                    entry.second = p;
                    check("motion back to zero");
                    break;
                }
                case 2:  // disabled: leaves the scene, then comes back
                    scene.remove(pick);
                    ref.proxies.erase(std::find_if(ref.proxies.begin(), ref.proxies.end(),
                                                   [pick](auto& e) { return e.first == pick; }));
                    check("removed");
                    put(pick + 1, makeProxy());
                    check("another added");
                    break;
                case 3:  // a layer rule changes
                    ref.ignored.clear();
                    scene.ignoreLayerCollision(1, 2, false);
                    scene.ignoreLayerCollision(0, 3, false);
                    check("layers collide again");
                    ref.ignored.emplace_back(0, 3);
                    scene.ignoreLayerCollision(0, 3);
                    check("other layers ignored");
                    break;
                case 4: {  // set again as it was, then as a trigger
                    Proxy p = entry.second;
                    scene.set(pick, p);
                    check("set as it was");
                    p.trigger = !p.trigger;
                    put(pick, p);
                    check("trigger flipped");
                    break;
                }
                case 5:  // several proxies change before the next call
                    for (int k = 0; k < 6; ++k) {
                        const int id = ref.proxies[static_cast<std::size_t>(
                                                       rng.below(static_cast<int>(ref.proxies.size())))]
                                           .first;
                        if (k % 3 == 2) {
                            scene.remove(id);
                            ref.proxies.erase(std::find_if(ref.proxies.begin(), ref.proxies.end(),
                                                           [id](auto& e) { return e.first == id; }));
                        } else {
                            put(id, makeProxy());
                        }
                    }
                    if (round % 2 == 0) scene.prepareIdlePairs();
                    check("several changed");
                    break;
                default: {  // every mover stops, then one moves again
                    for (auto& [id, p] : ref.proxies)
                        if (p.moving) p.motion = {}, scene.setMotion(id, p.motion);
                    check("all idle");
                    Proxy p = entry.second;
                    p.moving = true;
                    p.motion = {0.2f, 0, -1.5f};
                    put(pick, p);
                    check("one moves");
                }
            }
        }
    }
}

// The hand-made cases the kept pairs must not lose: an idle trigger on a standing solid, two idle
// body colliders that touch, an idle proxy met by a mover of either id order.
TEST(PhysicsScene, IdleProxiesKeepTheirPairsWithEveryKindOfNeighbour) {
    struct Case {
        const char* what;
        int idleId, otherId;
        bool otherMoving;
        Vec3 otherMotion;
        bool idleTrigger, otherTrigger;
        std::vector<std::pair<int, int>> want;
    };
    const Case cases[] = {
        {"idle trigger on a standing solid", 5, 9, false, {}, true, false, {{5, 9}}},
        {"idle solid in a standing trigger", 9, 5, false, {}, false, true, {{5, 9}}},
        {"idle solid on a standing solid", 5, 9, false, {}, false, false, {}},
        {"two idle body colliders", 9, 5, true, {}, true, false, {{5, 9}}},
        {"mover with the higher id", 5, 9, true, {0, 0, 2}, true, false, {{5, 9}}},
        {"mover with the lower id", 9, 5, true, {0, 0, 2}, true, false, {{5, 9}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsScene scene;
        Proxy idle = boxProxy({0, 0, 0}, {1, 1, 1}, 0, c.idleTrigger);
        idle.moving = true;
        Proxy other = boxProxy({0.5f, 0, 0}, {1, 1, 1}, 0, c.otherTrigger);
        other.moving = c.otherMoving;
        other.motion = c.otherMotion;
        scene.set(c.idleId, idle);
        scene.set(c.otherId, other);
        scene.set(20, boxProxy({0, 0, 40}, {1, 1, 1}));  // far away: no pair
        EXPECT_EQ(scene.contactPairs(), c.want);
        EXPECT_EQ(scene.contactPairs(), c.want) << "kept for the next step";
        scene.remove(c.otherId);
        EXPECT_TRUE(scene.contactPairs().empty()) << "the neighbour left";
    }
}

// Ids come in runs, strides and the odd negative one; removing some in any order must leave every
// other one found (the id table closes the gaps a removal leaves in its probe runs).
TEST(PhysicsScene, FindsEveryProxyByIdThroughRemovalsAndReuse) {
    struct Ids {
        const char* what;
        int first, stride, count;
    };
    const Ids runs[] = {
        {"consecutive", 1, 1, 300},
        {"a stride of the table size", 64, 64, 200},
        {"negative and zero", -150, 1, 200},
        {"large", 2000000000, -7, 150},
    };
    for (const Ids& run : runs) {
        SCOPED_TRACE(run.what);
        PhysicsScene scene;
        std::vector<int> ids;
        for (int i = 0; i < run.count; ++i) ids.push_back(run.first + i * run.stride);
        for (int id : ids) scene.set(id, boxProxy({0, 0, static_cast<float>(id % 97)}, {1, 1, 1}));
        // Remove every third one, from both ends towards the middle, then put half of them back.
        std::vector<int> gone;
        for (std::size_t i = 0; i < ids.size(); i += 3) gone.push_back(ids[i % 2 ? i : ids.size() - 1 - i]);
        for (int id : gone) scene.remove(id);
        for (std::size_t i = 0; i < gone.size(); i += 2) scene.set(gone[i], boxProxy({1, 0, 0}, {2, 2, 2}));
        int present = 0;
        for (int id : ids) {
            const auto at = std::find(gone.begin(), gone.end(), id);
            const bool removed = at != gone.end() && (at - gone.begin()) % 2 == 1;
            const Proxy* p = scene.find(id);
            EXPECT_EQ(p == nullptr, removed) << id;
            if (p && at != gone.end()) {
                EXPECT_EQ(std::get<BoxShape>(p->shape).center.x, 1.0f) << id;
            }
            present += removed ? 0 : 1;
        }
        EXPECT_EQ(scene.size(), present);
        EXPECT_EQ(scene.find(run.first + run.count * run.stride), nullptr);
    }
}

// A track laid ahead and removed behind: the cells behind empty and give their lists' storage to the
// cells entered ahead, cells are entered again after emptying, and a crowded cell outgrows the room
// a new cell takes. Every query must still find exactly the proxies present.
TEST(PhysicsScene, SlidingTrackFindsExactlyThePresentProxiesAsCellsEmptyAndRefill) {
    PhysicsScene scene(4.0f);
    std::vector<int> present;
    auto idsIn = [&](float z0, float z1) {
        std::vector<int> out;
        for (const auto& h : scene.overlapAll(
                 BoxShape{{0, 0, (z0 + z1) * 0.5f}, {10, 10, (z1 - z0) * 0.5f}, Quat::identity()}))
            out.push_back(h);
        std::sort(out.begin(), out.end());
        return out;
    };
    int next = 1;
    // Each stretch puts 40 proxies into one cell (more than a new cell's room) and a few elsewhere.
    for (int stretch = 0; stretch < 60; ++stretch) {
        const float z = static_cast<float>((stretch % 12) * 8);  // revisits cells emptied before
        for (int i = 0; i < 40; ++i, ++next) {
            scene.set(next, boxProxy({static_cast<float>(i % 5), 0, z + 1.0f}, {0.5f, 0.5f, 0.5f}));
            present.push_back(next);
        }
        // Behind: the stretch laid three stretches ago leaves entirely.
        if (stretch >= 3) {
            const int first = 1 + (stretch - 3) * 40;
            for (int id = first; id < first + 40; ++id) {
                scene.remove(id);
                present.erase(std::find(present.begin(), present.end(), id));
            }
        }
        std::vector<int> expected = present;
        std::sort(expected.begin(), expected.end());
        ASSERT_EQ(idsIn(-10, 200), expected) << "stretch " << stretch;
        // The newest stretch alone sits in its cell.
        std::vector<int> newest;
        for (int id = next - 40; id < next; ++id) newest.push_back(id);
        ASSERT_EQ(idsIn(z + 0.2f, z + 1.8f), newest) << "stretch " << stretch;
    }
}
