/*
 * Scripts fake Java classes by name, calls them through the same Class and Object wrappers that
 * callers use, and checks what was recorded, returned or thrown. Scripted answers return within
 * the call, while messages sent to a named receiver wait until frames are pumped. The scripts and
 * receivers are reached through static functions, so tests share them and have to start from an
 * empty state.
 */
#include "engine/native/Simulator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/native/Class.h"
#include "engine/native/Object.h"
#include "engine/native/Receivers.h"
#include "testkit/LogCapture.h"
#include "testkit/Pump.h"

using namespace native;

namespace {
// Clears the shared state on both sides of a test: before, so nothing left by earlier tests is
// seen, and after, so nothing set here leaks out.
struct Fresh : ::testing::Test {
    void SetUp() override {
        Simulator::resetAll();
        Receivers::clear();
    }
    void TearDown() override {
        Simulator::resetAll();
        Receivers::clear();
    }
};
}  // namespace

using NativeSimulator = Fresh;

TEST_F(NativeSimulator, RecordsArgumentsInOrderWithTheirKinds) {
    Simulator::forClass("com.x.A").returns("m", std::string("r"));
    const std::string r =
        Class("com.x.A").callStatic<std::string>("m", 7, true, 1.5f, "t", int64_t{9}, Bytes{"ab"});
    EXPECT_EQ(r, "r");
    const auto& calls = Simulator::forClass("com.x.A").calls();
    ASSERT_EQ(calls.size(), 1u);
    // The comparison covers type as well as value: the plain literal 7 must be recorded as a
    // 32-bit integer, apart from the 64-bit 9, and the literal "t" as a string.
    const Args expected{int32_t{7}, true, 1.5f, std::string("t"), int64_t{9}, Bytes{"ab"}};
    EXPECT_EQ(calls[0].args, expected);
    EXPECT_EQ(calls[0].kind, Call::Kind::Static);
}

TEST_F(NativeSimulator, FailuresArriveAsNativeErrors) {
    Simulator::forClass("com.x.A")
        .throws("bad", "java.lang.IllegalStateException: no")
        .returns("i", int32_t{3});
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string message;
    } cases[] = {
        {"thrown", [] { Class("com.x.A").callStatic("bad"); }, "java.lang.IllegalStateException: no"},
        {"no class", [] { Class("com.x.Missing").callStatic("m"); },
         "java.lang.ClassNotFoundException: com.x.Missing"},
        {"no method", [] { Class("com.x.A").callStatic("nope"); }, "java.lang.NoSuchMethodError: nope"},
        {"wrong kind", [] { Class("com.x.A").callStatic<std::string>("i"); },
         "java.lang.ClassCastException: int cannot be cast to String"},
        {"null object", [] { Object(ObjectRef{}).call("m"); },
         "java.lang.NullPointerException: m on a null object"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            // Reached only if the call returned. This records the failure without leaving the
            // test, so the remaining cases still run.
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const NativeError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.what;
        }
    }
}

TEST_F(NativeSimulator, InstancesKeepTheirFieldsAndCallsApart) {
    auto& sim = Simulator::forClass("com.x.Bridge");
    // The answer is the id of the object called, which lets the test see that a call on b reached
    // b and not a.
    sim.on("who", [](const Call& c) { return Value(static_cast<int64_t>(c.objectId)); });
    Object a = Object::construct("com.x.Bridge");
    Object b = Object::construct("com.x.Bridge");
    a.setField("debugLogEnabled", false);
    EXPECT_EQ(sim.field(a.ref().id, "debugLogEnabled"), Value(false));
    // A field that was not set on this instance reads as null, not as the false stored on the
    // other one.
    EXPECT_EQ(sim.field(b.ref().id, "debugLogEnabled"), Value(Null{}));
    EXPECT_EQ(b.call<int64_t>("who"), b.ref().id);
    EXPECT_EQ(sim.objects().size(), 2u);
}

TEST_F(NativeSimulator, CallbacksArriveOnTheMainThreadAfterTheirDelay) {
    std::vector<std::string> got;
    Receivers::add("Recv", [&](const std::string& m, const std::string& t) { got.push_back(m + ":" + t); });
    // The handler answers through the receiver and takes the delay in frames from the second
    // argument.
    Simulator::forClass("com.x.A").on("ask", [](const Call& c) {
        sendMessage("Recv", "answer", as<std::string>(c.args.at(0)), as<int32_t>(c.args.at(1)));
        return Value(Null{});
    });
    Class("com.x.A").callStatic("ask", "one", 1);
    Class("com.x.A").callStatic("ask", "three", 3);
    EXPECT_TRUE(got.empty()) << "never inside the call";
    // The delays are 1 and 3 frames: the first pump brings "one", the second nothing, the third
    // "three".
    testkit::pumpFrames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"answer:one"}));
    testkit::pumpFrames(1);
    EXPECT_EQ(got.size(), 1u);
    testkit::pumpFrames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"answer:one", "answer:three"}));
}

TEST_F(NativeSimulator, AMessageWithoutReceiverIsLogged) {
    testkit::LogCapture log;
    sendMessage("Nobody", "m", "x");
    testkit::pumpFrames(1);
    EXPECT_TRUE(log.has(eng::LogLevel::Warning, "native: no receiver named \"Nobody\" for m"));
}
