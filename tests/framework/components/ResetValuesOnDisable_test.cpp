/*
 * Checks that a segment gets its starting position and rotation back when it is disabled, in
 * either space. The values are recorded in the start step, so a frame has to pass before the
 * segment is disturbed. For the position the space names work crosswise: Local brings back the
 * world position and World the local one, while rotations follow their names.
 */
#include "framework/components/ResetValuesOnDisable.h"

#include <gtest/gtest.h>

#include "framework/EngineFixture.h"

using Tovrik::ResetValuesOnDisable;
using Tovrik::SpaceType;

class ResetValuesOnDisableTest : public EngineFixture {
  protected:
    eng::Node& parent = world.create("parent");
    eng::Node& segment = world.create("segment", &parent);
    void SetUp() override {
        // The parent is moved and turned so that local and world values differ; with an unmoved
        // parent the two spaces could not be told apart.
        parent.xform().setPosition({0, 0, 10});
        parent.xform().setEulerAngles({0, 90, 0});
        segment.xform().setLocalPosition({1, 2, 3});
        segment.xform().setLocalEulerAngles({0, 30, 0});
    }
    // After start, the segment is moved and turned, its parent moved; then it is deactivated.
    void disturbAndDisable() {
        segment.xform().setLocalPosition({9, 9, 9});
        segment.xform().setLocalEulerAngles({10, 0, 0});
        parent.xform().setPosition({0, 0, 50});
        // Deactivating runs the disable hook, so it comes last, after everything that has to be
        // undone.
        segment.activate(false);
    }
};

TEST_F(ResetValuesOnDisableTest, LocalSpacesRestoreWorldPositionAndLocalRotation) {
    eng::Vec3 startWorld = segment.xform().position();
    auto& r = segment.add<ResetValuesOnDisable>();
    r._positionSpaceType = SpaceType::Local;
    r._rotationSpaceType = SpaceType::Local;
    frames(1);
    disturbAndDisable();
    EXPECT_LT((segment.xform().position() - startWorld).magnitude(), 1e-4f);
    EXPECT_NEAR(segment.xform().localEulerAngles().y, 30.0f, 1e-3f);
    EXPECT_NEAR(segment.xform().localEulerAngles().x, 0.0f, 1e-3f);
}

TEST_F(ResetValuesOnDisableTest, WorldSpacesRestoreLocalPositionAndWorldRotation) {
    float startWorldYaw = segment.xform().eulerAngles().y;
    auto& r = segment.add<ResetValuesOnDisable>();
    r._positionSpaceType = SpaceType::World;
    r._rotationSpaceType = SpaceType::World;
    frames(1);
    disturbAndDisable();
    EXPECT_LT((segment.xform().localPosition() - eng::Vec3(1, 2, 3)).magnitude(), 1e-4f);
    EXPECT_NEAR(segment.xform().eulerAngles().y, startWorldYaw, 1e-3f);
}

TEST_F(ResetValuesOnDisableTest, ADisableBeforeStartResetsNothing) {
    auto& r = segment.add<ResetValuesOnDisable>();
    segment.xform().setLocalPosition({7, 7, 7});
    // Nothing has been recorded yet, so a reset here would overwrite the position with values that
    // were never taken from the segment.
    r.setEnabled(false);  // start has not run yet
    EXPECT_TRUE(segment.xform().localPosition() == eng::Vec3(7, 7, 7));
}
