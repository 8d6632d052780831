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

// A handler that adds and removes subscriptions and then calls the event again from inside its own
// call: the inner call reaches the subscribers present when it began (the new one included, the
// removed one left out), the outer call still reaches everyone it began with, and the next call
// reaches what is left. With lists that fit in place and lists that spill past it.
TEST(Event, NestedCallsReachTheSubscribersPresentWhenEachBegan) {
    for (int subscribers : {2, 4, 5, 9}) {
        eng::Event<> ev;
        std::vector<int> calls;
        std::vector<eng::Connection> ids;
        int depth = 0;
        ids.push_back(ev.subscribe([&] {
            calls.push_back(0);
            if (depth++ == 0) {
                ev.subscribe([&] { calls.push_back(100); });
                ev.unsubscribe(ids.back());
                ev.invoke();
            }
            --depth;
        }));
        for (int i = 1; i < subscribers; ++i)
            ids.push_back(ev.subscribe([&calls, i] { calls.push_back(i); }));
        ev.invoke();
        std::vector<int> expected{0, 0};
        for (int i = 1; i + 1 < subscribers; ++i) expected.push_back(i);
        expected.push_back(100);
        for (int i = 1; i < subscribers; ++i) expected.push_back(i);
        EXPECT_EQ(calls, expected) << subscribers;
        EXPECT_EQ(ev.count(), subscribers);
        EXPECT_FALSE(ev.contains(ids.back()));
        calls.clear();
        depth = 1;  // no more nesting
        ev.invoke();
        expected = {0};
        for (int i = 1; i + 1 < subscribers; ++i) expected.push_back(i);
        expected.push_back(100);
        EXPECT_EQ(calls, expected) << subscribers;
    }
}

// A handler running from the part of the list kept on the heap subscribes so many that the list
// needs a larger block, then reads what it captured: it must still be reading its own handler (the
// sanitizers see a moved one), and the new ones are first called by the next call.
TEST(Event, AHandlerSubscribingManyDuringItsCallKeepsRunningOnItsOwnState) {
    for (int before : {1, 4, 5, 8}) {
        eng::Event<> ev;
        std::vector<std::string> calls;
        for (int i = 0; i < before; ++i) ev.subscribe([&calls] { calls.push_back("old"); });
        const std::string mine = "last subscriber of " + std::to_string(before);
        ev.subscribe([&ev, &calls, mine] {
            for (int i = 0; i < 20; ++i) ev.subscribe([&calls] { calls.push_back("new"); });
            calls.push_back(mine);
        });
        ev.invoke();
        ASSERT_EQ(calls.size(), static_cast<std::size_t>(before + 1));
        EXPECT_EQ(calls.back(), mine);
        EXPECT_EQ(ev.count(), before + 21);
        calls.clear();
        ev.clear();
        ev.invoke();
        EXPECT_TRUE(calls.empty());
    }
}

// A handler may destroy the event it is called by, or clear it: the call in progress goes on to the
// end of the subscribers it began with.
TEST(Event, ACallOutlivesItsEventBeingDestroyedOrClearedByAHandler) {
    for (bool destroy : {true, false}) {
        auto ev = std::make_unique<eng::Event<int>>();
        std::vector<int> calls;
        ev->subscribe([&](int v) { calls.push_back(v); });
        ev->subscribe([&](int v) {
            calls.push_back(v + 1);
            if (destroy)
                ev.reset();
            else
                ev->clear();
        });
        for (int i = 0; i < 5; ++i) ev->subscribe([&calls, i](int v) { calls.push_back(v + 2 + i); });
        ev->invoke(10);
        EXPECT_EQ(calls, (std::vector<int>{10, 11, 12, 13, 14, 15, 16})) << destroy;
        if (!destroy) {
            EXPECT_TRUE(ev->empty());
            calls.clear();
            ev->invoke(0);
            EXPECT_TRUE(calls.empty());
        }
    }
}

}  // namespace
