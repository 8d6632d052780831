/*
 * Checks the selectors that pick one child or target node and add it to a visit list. The plain
 * one hides its children when added, the weighted one also switches off the targets it did not
 * pick, and the hold variants keep a choice while their node stays in the same stretch of z.
 * Selection results are read from the visit list and from each node's own active flag.
 */
#include "run/routes/selectors/Randomizer.h"

#include <map>

#include "engine/math/Rng.h"
#include "framework/EngineFixture.h"

using namespace NORVAK::Velmor::Level;

namespace {

class RandomizerTest : public EngineFixture {
  protected:
    // A fixed seed gives each test the same starting point, so the checks on random counts do not
    // vary from run to run.
    RandomizerTest() { eng::Rng::global().seed(3); }
    eng::Node& make(const char* name, eng::Node* parent = nullptr) { return world.create(name, parent); }
};

TEST_F(RandomizerTest, InitialisationHidesChildrenAndChoosesOne) {
    eng::Node& holder = make("Holder");
    eng::Node& a = make("A", &holder);
    eng::Node& b = make("B", &holder);
    // The children have to exist before this line, as adding the selector is what hides them.
    auto& r = holder.add<Randomizer>();
    EXPECT_FALSE(a.isActiveSelf());
    EXPECT_FALSE(b.isActiveSelf());

    std::vector<eng::Node*> visit;
    std::vector<Selector*> sub;
    int raised = 0;
    auto conn = r.SubscribePerformingSelection([&](std::vector<Selector*>&) { ++raised; });
    r.PerformSelection(visit, sub);
    ASSERT_EQ(visit.size(), 1u);
    EXPECT_TRUE(visit[0] == &a || visit[0] == &b);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(sub.empty());

    eng::Node& empty = make("Empty");
    std::vector<eng::Node*> none;
    empty.add<Randomizer>().PerformSelection(none);
    EXPECT_TRUE(none.empty());
}

TEST_F(RandomizerTest, WeightedChoiceNeverPicksWeightZeroAndSwitchesOthersOff) {
    eng::Node& holder = make("Holder");
    eng::Node& a = make("A");
    eng::Node& b = make("B");
    eng::Node& c = make("C");
    auto& r = holder.add<RandomizerTargetWeighted>();
    r.SetTargetWeights({{&a, 1}, {&b, 0}, {&c, 3}});
    std::map<eng::Node*, int> counts;
    for (int i = 0; i < 400; ++i) {
        // The previous pass left the unpicked nodes off. Without switching all three on again, the
        // checks below could pass on old state.
        a.activate(true);
        b.activate(true);
        c.activate(true);
        std::vector<eng::Node*> visit;
        r.PerformSelection(visit);
        ASSERT_LE(visit.size(), 1u);
        if (visit.empty()) continue;
        ++counts[visit[0]];
        EXPECT_FALSE(b.isActiveSelf());
        EXPECT_EQ(a.isActiveSelf(), visit[0] == &a);
    }
    EXPECT_EQ(counts[&b], 0);
    EXPECT_GT(counts[&c], counts[&a]);  // 3 : 1
}

TEST_F(RandomizerTest, HoldKeepsItsChoiceWithinA2000UnitStretch) {
    eng::Node& holder = make("Holder");
    auto& r = holder.add<RandomizerHold>();
    // These nodes are not parented to the holder, so the child list is filled by hand.
    for (int i = 0; i < 8; ++i) r.children.push_back(&make("Child"));
    std::vector<eng::Node*> first, second;
    holder.xform().setPosition({0, 0, 100});
    r.PerformSelection(first);
    holder.xform().setPosition({0, 0, 1999});
    r.PerformSelection(second);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(second, first);

    // A new stretch draws again: over a few stretches more than one child comes up.
    std::map<eng::Node*, int> seen;
    for (int s = 1; s <= 10; ++s) {
        // Positions 100 and 1999 share the stretch from 0 to 2000; each multiple of 2000 starts
        // another. A new draw may repeat the last child, hence the loose check over ten stretches.
        holder.xform().setPosition({0, 0, 2000.0f * s});
        std::vector<eng::Node*> next;
        r.PerformSelection(next);
        ASSERT_EQ(next.size(), 1u);
        ++seen[next[0]];
    }
    EXPECT_GT(seen.size(), 1u);
}

TEST_F(RandomizerTest, WeightedHoldRepeatLeavesOtherTargetsAlone) {
    eng::Node& holder = make("Holder");
    eng::Node& a = make("A");
    eng::Node& b = make("B");
    auto& r = holder.add<RandomizerTargetWeightedHold>();
    r.SetTargetWeights({{&a, 1}, {&b, 1}});
    std::vector<eng::Node*> first;
    r.PerformSelection(first);
    ASSERT_EQ(first.size(), 1u);
    // The first selection may have switched one target off. Both are turned on so that the repeat
    // can be seen to return the held choice without touching either.
    a.activate(true);
    b.activate(true);
    std::vector<eng::Node*> again;
    r.PerformSelection(again);
    EXPECT_EQ(again, first);
    EXPECT_TRUE(a.isActiveSelf());
    EXPECT_TRUE(b.isActiveSelf());
}

TEST_F(RandomizerTest, DisablingTheSelectorHidesItsChildren) {
    eng::Node& holder = make("Holder");
    eng::Node& a = make("A", &holder);
    holder.add<Randomizer>();
    a.activate(true);
    holder.activate(false);
    // This is the child's own flag, so false means it was switched off itself and is not merely
    // under an inactive parent.
    EXPECT_FALSE(a.isActiveSelf());
}

}  // namespace
