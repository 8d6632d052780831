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

// Subscriptions past the few kept in place go to the heap: removing any of them, in place or
// not, keeps the others' order, and the next call reaches each remaining subscriber once.
TEST(Event, RemovingAnySubscriberKeepsTheOthersInOrder) {
    for (int subscribers : {1, 3, 4, 5, 9}) {
        for (int removed = 0; removed < subscribers; ++removed) {
            eng::Event<> ev;
            std::vector<int> calls;
            std::vector<eng::Connection> ids;
            for (int i = 0; i < subscribers; ++i)
                ids.push_back(ev.subscribe([&calls, i] { calls.push_back(i); }));
            ev.unsubscribe(ids[static_cast<std::size_t>(removed)]);
            ev.subscribe([&calls] { calls.push_back(100); });
            ev.invoke();
            std::vector<int> expected;
            for (int i = 0; i < subscribers; ++i)
                if (i != removed) expected.push_back(i);
            expected.push_back(100);
            EXPECT_EQ(calls, expected) << subscribers << " subscribers, removed " << removed;
            EXPECT_FALSE(ev.contains(ids[static_cast<std::size_t>(removed)]));
            EXPECT_EQ(ev.count(), subscribers);
        }
    }
}

// A pooled object leaves and comes back many times over: each return hears each call once.
TEST(Event, ASubscriberThatLeavesAndComesBackHearsEachCallOnce) {
    eng::Event<int> ev;
    std::vector<int> steady, pooled;
    ev.subscribe([&](int v) { steady.push_back(v); });
    eng::ScopedConnection visit;
    for (int round = 0; round < 6; ++round) {
        visit = ev.subscribeScoped([&](int v) { pooled.push_back(v); });
        ev.invoke(round);
        visit.reset();
        ev.invoke(-1);  // nobody pooled hears this one
    }
    EXPECT_EQ(pooled, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(steady.size(), 12u);
    EXPECT_EQ(ev.count(), 1);
}

// The first subscriber ends every subscription mid-call, with the list spilling past the entries
// kept in place: the call in progress still reaches everyone it began with, once, and the next
// reaches nobody.
TEST(Event, UnsubscribingDuringACallLeavesThatCallWhole) {
    for (int subscribers : {2, 4, 6}) {
        eng::Event<> ev;
        std::vector<int> calls;
        std::vector<eng::Connection> ids(static_cast<std::size_t>(subscribers));
        for (int i = 0; i < subscribers; ++i)
            ids[static_cast<std::size_t>(i)] = ev.subscribe([&, i] {
                calls.push_back(i);
                if (i == 0)
                    for (eng::Connection c : ids) ev.unsubscribe(c);
                else
                    ev.unsubscribe(ids[static_cast<std::size_t>(i)]);  // already gone: harmless
            });
        ev.invoke();
        std::vector<int> expected;
        for (int i = 0; i < subscribers; ++i) expected.push_back(i);
        EXPECT_EQ(calls, expected) << subscribers;
        EXPECT_TRUE(ev.empty());
        calls.clear();
        ev.invoke();
        EXPECT_TRUE(calls.empty());
    }
}

}  // namespace
