/*
 * Covers three small helpers: one that sets a node's active state at a chosen step, one that
 * clones a template under a parent, and a random delay. The component tests add to an inactive
 * node where the fields must be set before the wake-up step, which runs on activation.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "framework/EngineFixture.h"
#include "framework/components/InstantiatePrefabComponent.h"
#include "framework/components/SetActiveComponent.h"
#include "framework/components/TimeDelays.h"

using namespace NORVAK::Common::Components;

using SmallComponentsTest = EngineFixture;

TEST_F(SmallComponentsTest, SetActiveActsAtItsChosenStep) {
    for (Timing timing : {Timing::WakeUp, Timing::Start}) {
        eng::Node& n = world.create("n");
        n.activate(false);
        auto& s = n.add<SetActiveComponent>();
        s._toggleActiveValue = false;
        s._toggleActiveTiming = timing;
        n.activate(true);  // wake-up
        // With the wake-up timing the node switches itself off again within the activate call;
        // with the start timing it stays on until the first frame.
        EXPECT_EQ(n.isActiveSelf(), timing != Timing::WakeUp);
        frames(1);  // start step (runs only while active)
        EXPECT_FALSE(n.isActiveSelf());
    }
}

TEST_F(SmallComponentsTest, InstantiatePrefabPlacesANewCloneEachCall) {
    eng::Node& tpl = world.create("Lamp");
    tpl.add<eng::MeshRenderer>();
    eng::Node& parent = world.create("parent");
    parent.xform().setPosition({0, 5, 0});
    eng::Node& host = world.create("host");
    host.activate(false);
    auto& c = host.add<InstantiatePrefabComponent>();
    c._prefab = &tpl;
    c._parent = &parent;
    c._prefabLocalPosition = {1, 0, 0};
    host.activate(true);  // wakes up: the first clone
    eng::Node* first = c.PrefabInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->parent(), &parent);
    // The position is local to the parent: (1, 0, 0) under a parent at (0, 5, 0) lands at (1, 5,
    // 0).
    EXPECT_TRUE(first->xform().position() == eng::Vec3(1, 5, 0));
    eng::Node* second = c.InstantiatePrefab();
    EXPECT_NE(second, first);
    // Without a template no clone is made and the last one is returned, so the parent still has
    // two children.
    c._prefab = nullptr;
    EXPECT_EQ(c.InstantiatePrefab(), second);
    EXPECT_EQ(parent.childCount(), 2);
}

TEST_F(SmallComponentsTest, InstantiatePrefabWithoutTemplateMakesNothing) {
    eng::Node& host = world.create("host");
    auto& c = host.add<InstantiatePrefabComponent>();
    EXPECT_EQ(c.InstantiatePrefab(), nullptr);
}

TEST(RandomTimeDelay, DrawsWithinBothLimitsIncluded) {
    Tovrik::RandomTimeDelay fixed;
    // Equal limits leave a single possible value, so the comparison can be exact.
    fixed._minTimeDelay = fixed._maxTimeDelay = 1;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(fixed.delay(), 1.0f);
    Tovrik::RandomTimeDelay span;
    span._minTimeDelay = 2;
    span._maxTimeDelay = 3;
    for (int i = 0; i < 100; ++i) {
        float d = span.delay();
        EXPECT_GE(d, 2.0f);
        EXPECT_LE(d, 3.0f);
    }
}
