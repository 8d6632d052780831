#include "run/environment/TrackEvents.h"

#include <gtest/gtest.h>

#include "framework/EngineFixture.h"
#include "run/environment/Activities.h"
#include "run/environment/CharacterTriggers.h"
#include "run/environment/EnvironmentTypes.h"
#include "run/routes/track/TrackObject.h"

using namespace NORVAK::Velmor::Level;
using namespace NORVAK::Velmor::Level::TrackEvents;

namespace {

class TrackEventsTest : public EngineFixture {
  protected:
    TrackEventsTest() { EnvironmentTypes::Register(); }
    eng::BoxCollider& Collider(const char* tag) {
        eng::Node& n = world.create(tag);
        n.setTag(tag);
        return n.add<eng::BoxCollider>();
    }
};

TEST_F(TrackEventsTest, PassTriggerReportsOnlyThePlayerAndItsFarEnd) {
    eng::Node& n = world.create("Pass");
    n.xform().setPosition({0, 0, 100});
    eng::BoxCollider& box = n.add<eng::BoxCollider>();
    box.center = {0, 0, 5};
    box.size = {1, 1, 20};
    CharacterPassTrigger& t = n.add<CharacterPassTrigger>();
    EXPECT_FLOAT_EQ(t.EndPosition(), 115);
    int hits = 0;
    auto conn = t.SubscribeTriggered([&](CharacterPassTrigger&) { ++hits; });
    t.onTriggerEnter(Collider("Untagged"));
    t.onTriggerEnter(Collider("Player"));
    t.onTriggerEnter(Collider("Player"));
    EXPECT_EQ(hits, 2);

    CharacterCollisionTrigger& c = world.create("Hit").add<CharacterCollisionTrigger>();
    int enters = 0;
    auto conn2 = c.SubscribeCharacterEnter([&](CharacterCollisionTrigger&) { ++enters; });
    c.onTriggerEnter(Collider("Guard"));
    c.onTriggerEnter(Collider("Player"));
    EXPECT_EQ(enters, 1);
}

// A track event that counts its launches.
struct CountingEvent : TrackEvent {
    int launches = 0;
    void Launch() override { ++launches; }
};

TEST_F(TrackEventsTest, ActivationLaunchesByProbabilityOnceUntilDeactivated) {
    struct Case {
        float probability;
        int launches;
    } cases[] = {{1, 1}, {0, 0}, {-1, 0}};
    for (const Case& c : cases) {
        eng::Node& n = world.create("Event");
        TrackObject& to = n.add<TrackObject>();
        CountingEvent& e = n.add<CountingEvent>();
        e._probability = c.probability;
        frames(1);  // start: the event subscribes to its track object
        int launching = 0, stopped = 0;
        auto a = e.SubscribeLaunching([&] { ++launching; });
        auto b = e.SubscribeStopped([&] { ++stopped; });
        to.Activate();
        e.EvaluateAndLaunchEvent();  // already launched: nothing more
        EXPECT_EQ(e.launches, c.launches) << c.probability;
        EXPECT_EQ(launching, c.launches);
        to.Deactivate();
        EXPECT_EQ(stopped, 1);
        EXPECT_FALSE(e.Launched());
    }
}

TEST_F(TrackEventsTest, DeceleratedTurnRunsAtHalfSpeedMidwayAndSnapsAtTheEnd) {
    eng::Node& car = world.create("Car");
    car.add<eng::BoxCollider>().size = {2, 2, 4};
    auto& turn = car.add<CarActivities::DeceleratedLerpedTurn>();
    MovingCarActivity& activity = car.add<MovingCarActivity>();
    activity.Initialize();
    eng::Node& marker = world.create("Marker");
    marker.setTag("TrackEventTrigger");
    eng::BoxCollider& trigger = marker.add<eng::BoxCollider>();
    eng::Node& target = world.create("Target");
    target.xform().setPosition({10, 0, 10});
    target.xform().setRotation(eng::Quat::euler(0, 90, 0));
    marker.add<CarActivities::MovingCarDirectionChange>()._targetDirection = &target;

    activity.onTriggerEnter(trigger);
    ASSERT_TRUE(turn.Turning());
    activity.onTriggerEnter(trigger);  // the same marker again while turning: ignored
    car.xform().setPosition({5, 0, 5});
    turn.Turn();
    EXPECT_FLOAT_EQ(turn.Progress(), 0.5f);
    EXPECT_FLOAT_EQ(activity.Acceleration, 0.5f);
    car.xform().setPosition({9.95f, 0, 9.95f});
    turn.Turn();
    EXPECT_FALSE(turn.Turning());
    EXPECT_EQ(car.xform().rotation(), target.xform().rotation());
}

}  // namespace
