/*
 * Exercises the on and off state of TrackObject and how it spreads from a parent to its subtree.
 * Activate and Deactivate raise their events only on a real change, and children follow only once
 * propagation is turned on. The fixture's parent and child pair covers the basic rules; the last
 * test builds two long chains to check nested and re-entrant spreading.
 */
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
    // Starts as true so that false afterwards proves the listener ran, and ran before the state
    // changed.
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
    // Switches off the node, not the TrackObject; the two states are separate, and propagation
    // must still find the child.
    childNode.activate(false);
    parent.PropagateActivationStateToChildren(true);
    EXPECT_FALSE(child.Active());  // turning it on while inactive activates nothing
    parent.Activate();
    EXPECT_TRUE(child.Active());
    // The child leaves the parent's state on its own. The parent must then go off and on again to
    // bring it back, since activating an already active parent does nothing.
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

// Propagation nests (each activated child propagates to its own subtree inside its parent's loop),
// deeper than the shared search lists reach, and a listener may propagate another tree meanwhile:
// every object still switches exactly once each way.
TEST_F(TrackObjectTest, DeepAndReenteredPropagationSwitchesEveryObjectOnce) {
    constexpr int kChain = 24;
    std::vector<TrackObject*> chain, other;
    // Slots 0 to 23 count for the first chain and 24 to 47 for the other, so index 30 below is
    // other[6].
    std::vector<int> raised(2 * kChain, 0), lowered(2 * kChain, 0);
    // Declared after the counters so that it is destroyed before them, as the listeners hold
    // references to them.
    std::vector<eng::ScopedConnection> connections;
    auto build = [&](const char* name, std::vector<TrackObject*>& out, int offset) {
        eng::Node* parent = nullptr;
        for (int i = 0; i < kChain; ++i) {
            eng::Node& n = world.create(name, parent);
            TrackObject& t = n.add<TrackObject>();
            // Set while the object is inactive, so this only arms propagation and raises nothing.
            t.PropagateActivationStateToChildren(true);
            connections.push_back(t.SubscribeActivate([&raised, i, offset] { ++raised[offset + i]; }));
            connections.push_back(t.SubscribeDeactivate([&lowered, i, offset] { ++lowered[offset + i]; }));
            out.push_back(&t);
            parent = &n;
        }
    };
    build("Chain", chain, 0);
    build("Other", other, kChain);
    // Halfway down the chain, a listener switches the other tree the same way.
    connections.push_back(chain[kChain / 2]->SubscribeActivate([&] { other.front()->Activate(); }));
    connections.push_back(chain[kChain / 2]->SubscribeDeactivate([&] { other.front()->Deactivate(); }));
    // This one call must reach all 48 objects: 24 down the chain, and 24 more through the listener
    // on chain[12], which fires while the outer loops are still running.
    chain.front()->Activate();
    for (int i = 0; i < 2 * kChain; ++i) {
        EXPECT_EQ(raised[i], 1) << i;
        EXPECT_TRUE((i < kChain ? chain[i] : other[i - kChain])->Active()) << i;
    }
    chain.front()->Deactivate();
    for (int i = 0; i < 2 * kChain; ++i) {
        EXPECT_EQ(lowered[i], 1) << i;
        EXPECT_FALSE((i < kChain ? chain[i] : other[i - kChain])->Active()) << i;
    }
}
