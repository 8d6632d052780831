/*
 * Calls named operations on a script after a delay and checks when they arrive. The Popup
 * registers Ping and Pong by name and records the calls, while the Invoke fixture advances the
 * engine in steps of 0.1 s. Delays count scaled time, so the time scale can hold them.
 */
#include "engine/core/Scheduler.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "testkit/LogCapture.h"

namespace {

struct Popup : eng::Script {
    // The names given to invoke are looked up in this table, so a method left out of it cannot be
    // called by name.
    ENG_MESSAGES(Popup, M("Ping", &Popup::ping), M("Pong", &Popup::pong))
  public:
    std::vector<float> pings;
    int pongs = 0;
    void ping() { pings.push_back(eng::Time::time()); }
    void pong() { ++pongs; }
};

class Invoke : public ::testing::Test {
  protected:
    void frames(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) engine.runFrame(dt);
    }
    eng::Engine engine;
    // Must stay below engine, because members are initialised in declaration order and this one
    // uses the engine.
    Popup& popup = engine.world().create("Popup").add<Popup>();
};

TEST_F(Invoke, RunsOnScaledTimeAndHoldsAtScaleZero) {
    ASSERT_TRUE(popup.invoke("Ping", 0.5f));
    frames(2);
    eng::Time::setTimeScale(0);
    frames(20);  // two real seconds, no scaled time
    EXPECT_TRUE(popup.pings.empty());
    EXPECT_TRUE(popup.isInvoking("Ping"));
    eng::Time::setTimeScale(1);
    // 0.2 s had passed before the pause, so these two frames reach 0.4 s and the next one reaches
    // the 0.5 s delay.
    frames(2);
    EXPECT_TRUE(popup.pings.empty());
    frames(1);
    ASSERT_EQ(popup.pings.size(), 1u);
    EXPECT_NEAR(popup.pings[0], 0.5f, 1e-4f);
    EXPECT_FALSE(popup.isInvoking());
    frames(10);
    EXPECT_EQ(popup.pings.size(), 1u);
}

TEST_F(Invoke, CancelByNameOrAll) {
    popup.invoke("Ping", 0.2f);
    popup.invoke("Pong", 0.2f);
    popup.cancelInvoke("Ping");
    EXPECT_FALSE(popup.isInvoking("Ping"));
    EXPECT_TRUE(popup.isInvoking("Pong"));
    frames(3);
    EXPECT_TRUE(popup.pings.empty());
    EXPECT_EQ(popup.pongs, 1);

    popup.invoke("Ping", 0.2f);
    popup.invoke("Pong", 0.3f);
    popup.cancelInvoke();
    EXPECT_FALSE(popup.isInvoking());
    frames(5);
    EXPECT_TRUE(popup.pings.empty());
    EXPECT_EQ(popup.pongs, 1);
}

TEST_F(Invoke, RepeatsKeepsRunningOnAnInactiveNodeAndStopsAtDestroy) {
    popup.invokeRepeating("Ping", 0.2f, 0.3f);
    popup.node().activate(false);  // a hidden popup still gets its pending steps
    // Ten frames reach 1.0 s; the fourth call would be due at 1.1 s.
    frames(10);
    ASSERT_EQ(popup.pings.size(), 3u);  // 0.2, 0.5, 0.8
    EXPECT_NEAR(popup.pings[2], 0.8f, 1e-4f);
    engine.world().destroy(popup.node());
    frames(10);
    EXPECT_EQ(engine.world().scheduler().pendingCount(), 0);
}

TEST_F(Invoke, UnknownOperationIsRefusedAndLogged) {
    testkit::LogCapture log;
    EXPECT_FALSE(popup.invoke("Pnig", 0.1f));
    EXPECT_TRUE(log.has(eng::LogLevel::Error, "Invoke: 'Popup' has no operation 'Pnig' to call"));
    EXPECT_FALSE(popup.isInvoking());
}

}  // namespace
