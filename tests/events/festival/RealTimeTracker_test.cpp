// The real frame interval the event and offer timers count with: independent of the time scale,
// 0 before the first frame after it is made, and never more than one second however long a frame took.
#include "events/festival/RealTimeTracker.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace {

TEST(RealTimeTrackerTest, TheIntervalIsRealAndClampedToOneSecond) {
    eng::Engine engine;
    engine.runFrame(0.5);
    EXPECT_FLOAT_EQ(RealTimeTracker::deltaTime(), 0.f) << "made now: no frame of its own yet";
    const float made = RealTimeTracker::time();
    EXPECT_FLOAT_EQ(made, 0.5f);
    eng::Time::setTimeScale(0);  // a paused game
    struct Frame {
        double seconds;
        float delta;
    } frames[] = {{0.25, 0.25f}, {3.0, 1.f}, {0.0, 0.f}, {1.0, 1.f}};
    float real = made;
    for (const Frame& f : frames) {
        SCOPED_TRACE(f.seconds);
        engine.runFrame(f.seconds);
        real += static_cast<float>(f.seconds);
        EXPECT_NEAR(RealTimeTracker::deltaTime(), f.delta, 1e-5);
        EXPECT_NEAR(RealTimeTracker::time(), real, 1e-5);
    }
    eng::Time::setTimeScale(1);
    const eng::Node* managers = engine.world().findNode("_Root/Dynamic/Managers");
    ASSERT_NE(managers, nullptr);
    EXPECT_NE(managers->findChild("_RealTimeTracker"), nullptr) << "parked with the managers";
}

}  // namespace
