#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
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

TEST(Event, ARemovedHandlerLetsGoOfWhatItHolds) {
    eng::Event<> ev;
    int hits = 0;
    auto held = std::make_shared<int>(0);
    // The first handler owns the second subscription: removing the first ends the second as well.
    eng::ScopedConnection inner = ev.subscribeScoped([&] { ++hits; });
    auto owner = std::make_shared<eng::ScopedConnection>(std::move(inner));
    const eng::Connection first = ev.subscribe([owner, held] {});
    owner.reset();
    EXPECT_EQ(held.use_count(), 2);
    ev.unsubscribe(first);
    EXPECT_EQ(held.use_count(), 1);
    EXPECT_TRUE(ev.empty());
    ev.invoke();
    EXPECT_EQ(hits, 0);
    // Removed while a call is in progress, a handler is released once the call is over.
    const eng::Connection self = ev.subscribe([&, held] { ev.unsubscribe(self); });
    const std::weak_ptr<int> watch = held;
    held.reset();
    ev.invoke();
    EXPECT_TRUE(ev.empty());
    EXPECT_TRUE(watch.expired());
}

}  // namespace
