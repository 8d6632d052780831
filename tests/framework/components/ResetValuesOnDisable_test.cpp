#include "framework/components/ResetValuesOnDisable.h"

#include <gtest/gtest.h>

#include "framework/EngineFixture.h"

using Tovrik::ResetValuesOnDisable;
using Tovrik::SpaceType;

class ResetValuesOnDisableTest : public EngineFixture {
  protected:
    eng::Node& parent = world.create("parent");
    eng::Node& piece = world.create("piece", &parent);
    void SetUp() override {
        parent.xform().setPosition({0, 0, 10});
        parent.xform().setEulerAngles({0, 90, 0});
        piece.xform().setLocalPosition({1, 2, 3});
        piece.xform().setLocalEulerAngles({0, 30, 0});
    }
    // After start, the piece is moved and turned, its parent moved; then it is deactivated.
    void disturbAndDisable() {
        piece.xform().setLocalPosition({9, 9, 9});
        piece.xform().setLocalEulerAngles({10, 0, 0});
        parent.xform().setPosition({0, 0, 50});
        piece.activate(false);
    }
};

TEST_F(ResetValuesOnDisableTest, LocalSpacesRestoreWorldPositionAndLocalRotation) {
    eng::Vec3 startWorld = piece.xform().position();
    auto& r = piece.add<ResetValuesOnDisable>();
    r._positionSpaceType = SpaceType::Local;
    r._rotationSpaceType = SpaceType::Local;
    frames(1);
    disturbAndDisable();
    EXPECT_LT((piece.xform().position() - startWorld).magnitude(), 1e-4f);
    EXPECT_NEAR(piece.xform().localEulerAngles().y, 30.0f, 1e-3f);
    EXPECT_NEAR(piece.xform().localEulerAngles().x, 0.0f, 1e-3f);
}

TEST_F(ResetValuesOnDisableTest, WorldSpacesRestoreLocalPositionAndWorldRotation) {
    float startWorldYaw = piece.xform().eulerAngles().y;
    auto& r = piece.add<ResetValuesOnDisable>();
    r._positionSpaceType = SpaceType::World;
    r._rotationSpaceType = SpaceType::World;
    frames(1);
    disturbAndDisable();
    EXPECT_LT((piece.xform().localPosition() - eng::Vec3(1, 2, 3)).magnitude(), 1e-4f);
    EXPECT_NEAR(piece.xform().eulerAngles().y, startWorldYaw, 1e-3f);
}

TEST_F(ResetValuesOnDisableTest, ADisableBeforeStartResetsNothing) {
    auto& r = piece.add<ResetValuesOnDisable>();
    piece.xform().setLocalPosition({7, 7, 7});
    r.setEnabled(false);  // start has not run yet
    EXPECT_TRUE(piece.xform().localPosition() == eng::Vec3(7, 7, 7));
}
