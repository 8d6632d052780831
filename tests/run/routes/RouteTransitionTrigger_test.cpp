/*
 * Follows a route transition from a runner touching a trigger volume to the events of the target
 * route and the route manager, then covers a trigger with no live target, a section choosing among
 * its chunks' triggers, and the transition state object. The fixture builds bare nodes and calls
 * the collision callback directly, so the tests step no frames. Log lines count as results: some
 * cases need silence, others a message.
 */
#include "run/routes/RouteTransitionTrigger.h"

#include "RouteFixture.h"
#include "framework/random/MTRandomGen.h"
#include "meta/profile/PlayerInfo.h"
#include "run/environment/CharacterTriggers.h"
#include "run/routes/PVPRoute.h"
#include "run/routes/RouteManager.h"
#include "run/routes/RouteTransitionState.h"
#include "run/routes/chunks/RouteChunk.h"
#include "run/routes/sections/RouteSection.h"

using namespace NORVAK::Velmor::Routes;

namespace {
class RouteTransitionTest : public RouteFixture {
  protected:
    RouteTransitionTest() {
        PlayerInfo::Reset();
        PlayerInfo::Instance().Set<PlayerInfo::Key::TutorialCompleted>(true);
    }
    // The manager and the profile are reached through static accessors, so both are cleared here
    // to keep one test's state out of the next.
    ~RouteTransitionTest() override {
        RouteManager::Destroy();
        PlayerInfo::Reset();
    }
    // A trigger volume as a transition chunk carries it.
    RouteTransitionTrigger& trigger() {
        eng::Node& n = world.create("TransitionTrigger");
        // runnerEnters looks this component up on the trigger's own node, so the two must share a
        // node.
        n.add<NORVAK::Velmor::Level::CharacterCollisionTrigger>();
        return n.add<RouteTransitionTrigger>();
    }
    struct RunnerCollider : eng::Script {};
    void runnerEnters(RouteTransitionTrigger& t) {
        eng::Node& runner = world.create("Runner");
        runner.setTag(kPlayerTag);
        t.node().get<NORVAK::Velmor::Level::CharacterCollisionTrigger>()->onTriggerEnter(
            runner.add<RunnerCollider>());
    }
    // A bare manager: no route templates to lay.
    RouteManager& manager() {
        world.create("RouteManager").add<RouteManager>();
        return RouteManager::Instance();
    }
};
}  // namespace

// The runner touching the volume starts the target route's entry transition: the route's and then the
// manager's events, once each.
TEST_F(RouteTransitionTest, RunnerInTheVolumeStartsTheTargetRoutesEntry) {
    RouteManager& manager = this->manager();
    PVPRoute& target = world.create("Target").add<PVPRoute>();
    RouteTransitionTrigger& t = trigger();
    t.TargetRoute(&target);
    std::vector<std::string> events;
    auto a =
        target.OnCharacterEntryStarted.subscribeScoped([&](Route&, const CharacterEntryStartedEventArgs& e) {
            events.push_back(e.ToRoute == &target ? "route" : "?");
        });
    auto b = manager.OnRouteTransitionStarted.subscribeScoped([&](RouteManager&,
                                                                  const RouteTransitionEventArgs& e) {
        // A wrong type or route records a question mark, so the one comparison below catches bad
        // arguments as well as wrong order, omissions and repeats.
        events.push_back(e.TransitionRouteType == RouteType::PVP && e.TransitionRoute == &target ? "manager"
                                                                                                 : "?");
    });
    runnerEnters(t);
    EXPECT_EQ(events, (std::vector<std::string>{"route", "manager"}));
    EXPECT_TRUE(target.HasCharacterStartedEntryTransition());
}

// Without a target (or once the target is gone) the touch does nothing.
TEST_F(RouteTransitionTest, TriggerWithoutTargetDoesNothing) {
    int started = 0;
    auto sub = manager().OnRouteTransitionStarted.subscribeScoped(
        [&](RouteManager&, const RouteTransitionEventArgs&) { ++started; });
    RouteTransitionTrigger& t = trigger();
    runnerEnters(t);
    PVPRoute& target = world.create("Target").add<PVPRoute>();
    t.TargetRoute(&target);
    // Destroys the node at once, leaving target dangling; the trigger must report null without a
    // frame in between.
    world.destroyNow(target.node());
    EXPECT_EQ(t.TargetRoute(), nullptr);
    runnerEnters(t);
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(logs.lines().empty());
}

// A section hands out the trigger of its first chunk that carries one.
TEST_F(RouteTransitionTest, SectionHandsOutTheFirstChunkTrigger) {
    RouteSection& section = world.create("Section").add<RouteSection>();
    EXPECT_EQ(section.GetTransitionTrigger(), nullptr);
    EXPECT_FALSE(logs.lines().empty());
    // Drops the message from the empty section, so the count of one below covers only the
    // duplicate trigger.
    logs.clear();
    eng::Node& plain = world.create("Plain");
    RouteChunk& c0 = plain.add<RouteChunk>();
    RouteTransitionTrigger& t1 = trigger();
    RouteChunk& c1 = world.create("WithTrigger").add<RouteChunk>();
    c1.SetRouteTransitionTrigger(&t1);
    RouteTransitionTrigger& t2 = trigger();
    RouteChunk& c2 = world.create("AlsoWithTrigger").add<RouteChunk>();
    c2.SetRouteTransitionTrigger(&t2);
    // c0 carries no trigger and is passed over without a log line; c1 then wins over c2 because it
    // was added first.
    section.AddSpawnedChunk(c0);
    section.AddSpawnedChunk(c1);
    section.AddSpawnedChunk(c2);
    EXPECT_EQ(section.GetTransitionTrigger(), &t1);
    ASSERT_EQ(logs.lines().size(), 1u);
    EXPECT_NE(logs.lines()[0].text.find("Found more than one RouteTransitionTrigger"), std::string::npos);
}

// IsCompleted is checked after Prepare, after an update and after Exit, and stays false at each.
TEST(RouteTransitionState, IsReadyFromPrepareUntilEnteredAndNeverCompletes) {
    RouteTransitionState state;
    EXPECT_FALSE(state.IsReadyToEnter());
    // A null route is enough here: readiness and the target type follow from this call alone.
    state.Prepare(nullptr, RouteType::PVP);
    EXPECT_TRUE(state.IsReadyToEnter());
    EXPECT_FALSE(state.IsCompleted());
    EXPECT_EQ(state.TargetRouteType(), RouteType::PVP);
    state.Initialize();
    state.Enter();
    state.UpdateState();
    EXPECT_FALSE(state.IsReadyToEnter());
    EXPECT_FALSE(state.IsCompleted());
    state.Exit();
    EXPECT_FALSE(state.IsCompleted());
}
