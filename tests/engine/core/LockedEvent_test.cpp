/*
 * Checks three promises of the event: a call works on the subscribers it began with, a scoped
 * connection unsubscribes at the end of its life and may outlast the event, and subscribing on one
 * thread doesn't disturb raising on another.
 */
#include "engine/core/LockedEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(LockedEvent, ACallReachesExactlyTheSubscribersPresentWhenItBegan) {
    eng::LockedEvent<int> ev;
    std::vector<std::string> calls;
    // Declared ahead because the first handler reads both ids by reference, and they are assigned
    // only after it has been created.
    eng::Connection second = 0;
    eng::Connection self = 0;
    self = ev.subscribe([&](int v) {
        calls.push_back("first" + std::to_string(v));
        ev.unsubscribe(second);  // still called in this call
        ev.unsubscribe(self);    // a handler may end its own subscription while it runs
        ev.subscribe([&](int w) { calls.push_back("late" + std::to_string(w)); });
    });
    second = ev.subscribe([&](int v) { calls.push_back("second" + std::to_string(v)); });
    // An empty handler is refused with 0, the value that stands for no connection.
    EXPECT_EQ(ev.subscribe({}), 0u);
    ev.invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first1", "second1"}));
    calls.clear();
    ev(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"late2"}));
    EXPECT_EQ(ev.count(), 1);
    EXPECT_FALSE(ev.contains(self));
}

TEST(LockedEvent, AScopedConnectionEndsItsSubscriptionAndMayOutliveTheEvent) {
    std::optional<eng::ScopedConnection> kept;
    int calls = 0;
    {
        eng::LockedEvent<> ev;
        {
            eng::ScopedConnection c = ev.subscribeScoped([&] { ++calls; });
            ev.invoke();
        }
        ev.invoke();
        EXPECT_TRUE(ev.empty());
        kept = ev.subscribeScoped([&] { ++calls; });
    }
    kept.reset();  // the event is gone: nothing to end, nothing to crash
    EXPECT_EQ(calls, 1);
}

TEST(LockedEvent, HandlersComeAndGoOnAnotherThreadWhileItIsRaised) {
    eng::LockedEvent<> ev;
    std::atomic<int> steady{0};
    ev.subscribe([&] { ++steady; });
    std::atomic<bool> stop{false};
    std::thread other([&] {
        while (!stop) {
            // Each handler shares ownership of its counter, so a call still running when the
            // handler is unsubscribed increments live memory.
            auto counter = std::make_shared<int>(0);
            const eng::Connection c = ev.subscribe([counter] { ++*counter; });
            ev.unsubscribe(c);
        }
    });
    for (int i = 0; i < 2000; ++i) ev.invoke();
    stop = true;
    other.join();
    // The churn on the other thread must not cost the steady handler a single one of its 2000
    // calls.
    EXPECT_EQ(steady, 2000);
    EXPECT_EQ(ev.count(), 1);
}

}  // namespace
