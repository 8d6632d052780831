/*
 * Checks named event dispatch and two observable values that report changes. A dispatcher keeps an
 * ordered list of handlers per name and calls a copy of it taken when the dispatch starts, so
 * handlers may edit the list as they run. The variables raise OnChange only when the resulting
 * value differs from the one before.
 */
#include "framework/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framework/events/Variable.h"
#include "framework/events/VariableBool.h"
#include "testkit/LogCapture.h"

namespace {

TEST(EventDispatcher, DuplicateHandlersAndRemovalOfLastOccurrence) {
    EventDispatcher hub;
    int calls = 0;
    // Kept in a variable because removal has to be given the same handler that was added.
    auto h = MyEventHandler::Of([&](const MyEventHandler::Args&) { ++calls; });
    hub.AddEventListener("A", h);
    hub.AddEventListener("A", h);
    // Takes away one of the two entries, so the dispatch still calls the handler once.
    hub.RemoveEventListener("A", h);
    hub.DispatchEvent("A");
    EXPECT_EQ(calls, 1);
    hub.RemoveEventListener("A", h);
    EXPECT_FALSE(hub.HasEvent("A"));
    hub.AddEventListener("A", MyEventHandler());  // null: ignored
    EXPECT_FALSE(hub.HasEvent("A"));
}

TEST(EventDispatcher, DispatchWalksSnapshotTakenAtStart) {
    EventDispatcher hub;
    std::vector<std::string> order;
    // Self is declared before it gets its function, so that the function can refer to it and
    // remove itself.
    MyEventHandler self, late = MyEventHandler::Of([&](const auto&) { order.push_back("late"); });
    self = MyEventHandler::Of([&](const auto&) {
        order.push_back("self");
        hub.RemoveEventListener("A", self);
        hub.AddEventListener("A", late);
    });
    hub.AddEventListener("A", self);
    hub.AddEventListener("A", MyEventHandler::Of([&](const auto&) { order.push_back("other"); }));
    hub.DispatchEvent("A");
    // Late was added during this dispatch and has to wait for the next, where self is gone.
    EXPECT_EQ(order, (std::vector<std::string>{"self", "other"}));
    order.clear();
    hub.DispatchEvent("A");
    EXPECT_EQ(order, (std::vector<std::string>{"other", "late"}));
}

TEST(EventDispatcher, FailingHandlerIsLoggedAndEndsThatDispatch) {
    testkit::LogCapture logs;
    EventDispatcher hub;
    std::vector<int> ran;
    hub.AddEventListener("A", MyEventHandler::Of([&](const auto&) { ran.push_back(1); }));
    hub.AddEventListener("A", MyEventHandler::Of([&](const auto&) { throw std::runtime_error("boom"); }));
    hub.AddEventListener("A", MyEventHandler::Of([&](const auto&) { ran.push_back(3); }));
    hub.DispatchEvent("A", {std::any(7)});
    // The second handler threw, so the third did not run; the exception goes to the log, not to
    // the caller.
    EXPECT_EQ(ran, std::vector<int>{1});
    EXPECT_EQ(logs.count(eng::LogLevel::Error), 1);
    EXPECT_TRUE(logs.contains("DispatchEvent Error, Event:A, Error:boom, "));
    EXPECT_EQ(hub.ListenerCount("A"), 3);
}

TEST(VariableBool, TrueWhileAnyOwnerHoldsIt) {
    VariableBool v;
    std::vector<bool> changes;
    v.OnChange.subscribe([&](bool b) { changes.push_back(b); });
    int a = 0, b = 0;
    v.Add(&a);
    v.Add(&b);
    v.Remove(&a);
    // The second owner and the first removal leave the value true, so neither is reported.
    EXPECT_EQ(changes, std::vector<bool>{true});
    v.Remove(&b);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    v.Add(&a);
    v.Add(&a);
    // Owners are not counted: adding the same one twice is undone by a single removal.
    v.Remove(&a);
    EXPECT_FALSE(v.Value());
}

TEST(Variable, RaisesOnlyOnChange) {
    Variable<bool> v(false);
    std::vector<bool> seen;
    v.OnChange.subscribe([&](const bool& b) { seen.push_back(b); });
    v.Value(false);
    v.Value(true);
    EXPECT_EQ(seen, std::vector<bool>{true});
}

}  // namespace
