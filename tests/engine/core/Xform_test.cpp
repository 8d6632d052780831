#include "engine/core/Xform.h"

#include <gtest/gtest.h>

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
    expectNear(p.xform().transformPoint({0, 1, 1}), {12, 2, 0}, "transformPoint");
    expectNear(p.xform().inverseTransformPoint({12, 2, 0}), {0, 1, 1}, "inverseTransformPoint");
    expectNear(p.xform().transformDirection({0, 0, 1}), {1, 0, 0}, "transformDirection ignores scale");
    expectNear(p.xform().forward(), {1, 0, 0}, "forward");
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
    n.xform().setRotation(eng::Quat::identity());
    n.xform().rotateAround({0, 0, 0}, {0, 1, 0}, 90);
    expectNear(n.xform().position(), {0, 0, -1}, "rotateAround position");
    expectNear(n.xform().forward(), {1, 0, 0}, "rotateAround rotation");
}

}  // namespace
