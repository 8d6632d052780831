#include "run/routes/track/TrackObject.h"

#include "framework/EngineFixture.h"

namespace {

class TrackObjectTest : public EngineFixture {
  protected:
    eng::Node& parentNode = world.create("Parent");
    eng::Node& childNode = world.create("Child", &parentNode);
    TrackObject& parent = parentNode.add<TrackObject>();
    TrackObject& child = childNode.add<TrackObject>();
};

TEST_F(TrackObjectTest, RaisesEachTransitionOnceAndListenersSeeTheOldState) {
    int activations = 0, deactivations = 0;
    bool activeSeenByListener = true;
    auto a = parent.SubscribeActivate([&] {
        ++activations;
        activeSeenByListener = parent.Active();
    });
    auto d = parent.SubscribeDeactivate([&] { ++deactivations; });
    parent.Activate();
    parent.Activate();
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(activeSeenByListener);
    EXPECT_TRUE(parent.Active());
    parent.Deactivate();
    parent.Deactivate();
    EXPECT_EQ(deactivations, 1);
    EXPECT_FALSE(child.Active());  // no propagation by default
}

TEST_F(TrackObjectTest, PropagationReachesChildrenIncludingInactiveOnes) {
    childNode.activate(false);
    parent.PropagateActivationStateToChildren(true);
    EXPECT_FALSE(child.Active());  // turning it on while inactive activates nothing
    parent.Activate();
    EXPECT_TRUE(child.Active());
    child.Deactivate();
    parent.Deactivate();
    parent.Activate();
    EXPECT_TRUE(child.Active());
    parent.Deactivate();
    EXPECT_FALSE(child.Active());
}

TEST_F(TrackObjectTest, ImmediatePropagationActivatesChildrenOfAnActiveObject) {
    parent.Activate();
    parent.Hack_PropagateActivationStateToChildrenImmediately();
    EXPECT_TRUE(child.Active());
}

}  // namespace
