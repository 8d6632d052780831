#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Event, CallsSubscribersInOrderAndSkipsRemovedOnes) {
    eng::Event<int> ev;
    std::vector<std::string> calls;
    auto a = ev.subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    ev.subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    ev.invoke(1);
    ev.unsubscribe(a);
    ev.unsubscribe(a);  // twice is harmless
    ev.invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a1", "b1", "b2"}));
    EXPECT_EQ(ev.count(), 1);
}

TEST(Event, ACallReachesExactlyTheSubscribersPresentWhenItBegan) {
    eng::Event<> ev;
    std::vector<std::string> calls;
    eng::Connection second = 0;
    ev.subscribe([&] {
        calls.push_back("first");
        ev.unsubscribe(second);                          // still called in this call
        ev.subscribe([&] { calls.push_back("late"); });  // first called by the next call
    });
    second = ev.subscribe([&] { calls.push_back("second"); });
    ev.invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    ev.clear();
    ev.invoke();
    EXPECT_TRUE(calls.empty());
}

TEST(Event, ScopedConnectionUnsubscribesAndMayOutliveTheEvent) {
    int hits = 0;
    eng::ScopedConnection outer;
    {
        eng::Event<> ev;
        {
            auto sc = ev.subscribeScoped([&] { ++hits; });
            ev.invoke();
        }
        ev.invoke();
        EXPECT_TRUE(ev.empty());
        outer = ev.subscribeScoped([&] { ++hits; });
        eng::ScopedConnection moved = std::move(outer);
        outer = std::move(moved);
        ev.invoke();
    }
    outer.reset();  // event already gone: nothing happens
    EXPECT_EQ(hits, 2);
}

}  // namespace
