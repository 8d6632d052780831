/*
 * Checks world and local poses through parent chains against values worked out by hand, then the
 * combined frameAt walk against the single queries. Poses are set on nodes in an Engine's world
 * and read back through Xform, whose world values depend on the parents above. Hand-worked values
 * are compared within a small tolerance, while the frameAt results have to agree in every bit.
 */
#include "engine/core/Xform.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/Engine.h"

namespace {

void expectNear(eng::Vec3 got, eng::Vec3 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
    EXPECT_NEAR(got.z, want.z, 1e-4f) << what;
}

TEST(Xform, WorldPoseThroughAChainOfParents) {
    eng::Engine engine;
    auto& w = engine.world();
    auto& p = w.create("p");
    auto& c = w.create("c", &p);
    // Parent at (10, 0, 0), turned 90 degrees about y (+z turns to +x), scaled 2.
    p.xform().setLocalPosition({10, 0, 0});
    p.xform().setLocalEulerAngles({0, 90, 0});
    p.xform().setLocalScale({2, 2, 2});
    c.xform().setLocalPosition({0, 0, 1});
    // By hand: (0,0,1) scaled 2 -> (0,0,2), rotated -> (2,0,0), moved -> (12,0,0).
    expectNear(c.xform().position(), {12, 0, 0}, "child world position");
    // The point is scaled to (0, 2, 2), turned to (2, 2, 0) and moved by 10 along x to (12, 2, 0).
    // The inverse below has to undo these steps in the opposite order.
    expectNear(p.xform().transformPoint({0, 1, 1}), {12, 2, 0}, "transformPoint");
    expectNear(p.xform().inverseTransformPoint({12, 2, 0}), {0, 1, 1}, "inverseTransformPoint");
    expectNear(p.xform().transformDirection({0, 0, 1}), {1, 0, 0}, "transformDirection ignores scale");
    expectNear(p.xform().forward(), {1, 0, 0}, "forward");
    // The turn that takes +z to +x takes +x to -z.
    expectNear(p.xform().right(), {0, 0, -1}, "right");
    expectNear(p.xform().up(), {0, 1, 0}, "up");
    expectNear(c.xform().lossyScale(), {2, 2, 2}, "lossy scale");
    c.xform().setPosition({10, 0, 4});  // back to local by hand: (-4, 0, 0) unrotated, halved
    expectNear(c.xform().localPosition(), {-2, 0, 0}, "setPosition");
}

TEST(Xform, SetParentKeepsWorldPoseOrLocalPose) {
    eng::Engine engine;
    auto& w = engine.world();
    auto& p = w.create("p");
    p.xform().setLocalPosition({0, 5, 0});
    p.xform().setLocalEulerAngles({0, 180, 0});
    auto& a = w.create("a");
    auto& b = w.create("b");
    a.xform().setLocalPosition({1, 0, 0});
    b.xform().setLocalPosition({1, 0, 0});
    // Keeping the world pose means a new local one: (1, 0, 0) less the parent's (0, 5, 0) is (1,
    // -5, 0), and undoing the half turn gives (-1, -5, 0). With false the local (1, 0, 0) stays,
    // so b lands at (-1, 5, 0) in the world.
    a.setParent(&p, true);
    b.setParent(&p, false);
    expectNear(a.xform().position(), {1, 0, 0}, "kept world");
    expectNear(a.xform().localPosition(), {-1, -5, 0}, "its new local");
    expectNear(b.xform().position(), {-1, 5, 0}, "kept local");
    expectNear(a.xform().forward(), {0, 0, 1}, "kept world rotation");
    EXPECT_EQ(p.xform().find("b"), &b.xform());
    EXPECT_EQ(b.xform().siblingIndex(), 1);
    b.xform().setAsFirstSibling();
    EXPECT_EQ(p.xform().child(0), &b.xform());
}

TEST(Xform, LookAtAndRotateAround) {
    eng::Engine engine;
    auto& n = engine.world().create("n");
    n.xform().lookAt({5, 0, 0});
    expectNear(n.xform().forward(), {1, 0, 0}, "lookAt");
    n.xform().setPosition({1, 0, 0});
    // lookAt left the node turned, so the rotation is reset to make the next result depend on
    // rotateAround alone.
    n.xform().setRotation(eng::Quat::identity());
    // Both position and facing turn: +x goes to -z, which puts the node at (0, 0, -1), and its
    // forward goes from +z to +x.
    n.xform().rotateAround({0, 0, 0}, {0, 1, 0}, 90);
    expectNear(n.xform().position(), {0, 0, -1}, "rotateAround position");
    expectNear(n.xform().forward(), {1, 0, 0}, "rotateAround rotation");
}

}  // namespace

namespace {
bool xformSameBits(eng::Vec3 a, eng::Vec3 b) {
    // Stricter than comparing floats with ==, which takes 0 and -0 for equal. The whole object is
    // compared, so any padding would count as well.
    return std::memcmp(&a, &b, sizeof a) == 0;
}
bool xformSameBits(eng::Quat a, eng::Quat b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}
}  // namespace

// The one-walk frame feeds collider shapes: any rounding apart from the separate walks would move
// proxies, so it is compared to the bit over chains with turns and uneven scales at every level.
TEST(Xform, FrameAtMatchesTheSeparateWalksBitForBit) {
    eng::Engine engine;
    auto& w = engine.world();
    auto& a = w.create("a");
    auto& b = w.create("b", &a);
    auto& c = w.create("c", &b);
    auto& d = w.create("d", &c);
    a.xform().setLocalPose({10.3f, -2.7f, 1000.1f}, eng::Quat::euler({13, 71, -5}));
    a.xform().setLocalScale({1.3f, 0.7f, 2.1f});
    b.xform().setLocalPose({0.1f, 3.3f, -7.9f}, eng::Quat::identity());
    // The negative factor mirrors everything below b, so c and d are also checked through a
    // reflection.
    b.xform().setLocalScale({-1, 1, 1});
    c.xform().setLocalPose({-4.4f, 0.01f, 2.2f}, eng::Quat::euler({-33, 0.5f, 190}));
    c.xform().setLocalScale({0.3f, 3.7f, 0.9f});
    d.xform().setLocalPose({1, 1, 1}, eng::Quat::euler({0, -91, 0}));
    const eng::Vec3 points[] = {{}, {0.5f, -0.25f, 3.1f}, {-17.3f, 8.8f, 0.003f}};
    // From a to d the chain grows from one level to four, so a difference shows at the depth where
    // it first arises.
    for (eng::Node* n : {&a, &b, &c, &d})
        for (eng::Vec3 p : points) {
            SCOPED_TRACE(n->name());
            const eng::Xform& x = n->xform();
            const eng::Xform::PointFrame f = x.frameAt(p);
            EXPECT_TRUE(xformSameBits(f.point, x.transformPoint(p)));
            EXPECT_TRUE(xformSameBits(f.rotation, x.rotation()));
            EXPECT_TRUE(xformSameBits(f.lossyScale, x.lossyScale()));
            // With false only the point and scale are compared, and they must not change. The
            // rotation in this frame is left unchecked.
            const eng::Xform::PointFrame unturned = x.frameAt(p, false);
            EXPECT_TRUE(xformSameBits(unturned.point, f.point));
            EXPECT_TRUE(xformSameBits(unturned.lossyScale, f.lossyScale));
        }
}
