/*
 * Runs the peer against a loopback server and checks the statuses, responses and return values it
 * gives. The peer reports to a listener that stores what it hears, and progress is made by calling
 * service() over and over until a condition holds or time runs out. Failures come by two routes:
 * connect() returns false when it refuses to start, while a start that fails later, or a
 * connection that ends, arrives as statuses whose order is compared exactly.
 */
#include "engine/rt/Peer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/rt/PeerProtocol.h"
#include "testkit/ImServer.h"

namespace {
using rt::StatusCode;

struct Recorder : rt::PeerListener {
    std::vector<StatusCode> statuses;
    std::vector<rt::OperationResponse> responses;
    std::vector<rt::EventData> events;
    std::vector<std::string> debug;
    void debugReturn(rt::DebugLevel, const std::string& m) override { debug.push_back(m); }
    void onOperationResponse(const rt::OperationResponse& r) override { responses.push_back(r); }
    void onStatusChanged(StatusCode c) override { statuses.push_back(c); }
    void onEvent(const rt::EventData& e) override { events.push_back(e); }
};

// Members are built in this order and destroyed in reverse, so the peer, which is given the
// recorder as its listener, goes before the recorder and the server do.
struct Link {
    testkit::ImServer server{"pwpwpw", {1, 2, 3, 4, 5, 6}};
    Recorder rec;
    rt::Peer peer{rec};

    bool until(const std::function<bool()>& pred, int ms = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        // The predicate is tested before service() is called, so a condition that already holds
        // returns true without touching the peer.
        while (!pred()) {
            if (std::chrono::steady_clock::now() > end) return false;
            peer.service();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool connected() {
        // Waits for any first status and only then compares it with Connect, so a failed start
        // returns false when it is reported instead of using up the five seconds.
        return peer.connect(server.address(), "IMService") && until([&] { return !rec.statuses.empty(); }) &&
               rec.statuses.front() == StatusCode::Connect;
    }
};

TEST(Peer, ConnectsWithItsApplicationNameAndEndsWithOneDisconnect) {
    Link l;
    ASSERT_TRUE(l.connected());
    EXPECT_EQ(l.peer.state(), rt::PeerState::Connected);
    EXPECT_EQ(l.server.appNames(), (std::vector<std::string>{"IMService"}));
    EXPECT_FALSE(l.peer.connect(l.server.address(), "IMService")) << "one connection at a time";
    l.peer.disconnect();
    EXPECT_FALSE(l.peer.opCustom(1, {}, true));
    // One more service() gives a second Disconnect its chance to show up, which the exact list
    // below would catch.
    l.peer.service();
    EXPECT_EQ(l.rec.statuses, (std::vector<StatusCode>{StatusCode::Connect, StatusCode::Disconnect}));
    EXPECT_EQ(l.peer.state(), rt::PeerState::Disconnected);
}

TEST(Peer, RefusesAddressesThatAreNotHostAndPortWithoutAnyStatus) {
    Link l;
    // 70000 is above the highest port, 65535. These are refused by connect() itself, whereas a
    // well-formed address with nobody behind it is accepted and fails later through statuses.
    for (const char* bad : {"", "127.0.0.1", "127.0.0.1:", ":5057", "127.0.0.1:0", "127.0.0.1:70000",
                            "127.0.0.1:50x", "a b:5057", "host/../x:5057"})
        EXPECT_FALSE(l.peer.connect(bad, "IMService")) << bad;
    l.peer.service();
    EXPECT_TRUE(l.rec.statuses.empty());
    EXPECT_FALSE(l.peer.opCustom(1, {}, true)) << "nothing is sent before a connection";
}

TEST(Peer, ReportsEveryWayAConnectionEnds) {
    struct Case {
        const char* what;
        std::function<void(Link&)> cause;
        std::vector<StatusCode> after;  // the statuses after Connect
    } cases[] = {
        {"server hangs up", [](Link& l) { l.server.dropAll(); }, {StatusCode::Disconnect}},
        {"broken frame",
         [](Link& l) {
             l.server.sendBytesToAll({0xff, 0xff, 0xff, 0xff, 1});
         },
         {StatusCode::Exception, StatusCode::Disconnect}},
        {"silence",
         [](Link& l) {
             // Shortened so that the silence is noticed well within the time until() waits.
             l.peer.setDisconnectTimeout(0.3);
             l.server.setSilent(true);
         },
         {StatusCode::TimeoutDisconnect}},
    };
    for (const Case& c : cases) {
        Link l;
        ASSERT_TRUE(l.connected()) << c.what;
        c.cause(l);
        // Connect is counted too: the broken frame has two statuses after it, so the wait ends at
        // three.
        ASSERT_TRUE(l.until([&] { return l.rec.statuses.size() > c.after.size(); })) << c.what;
        l.until([] { return false; }, 50);  // nothing more follows
        std::vector<StatusCode> want{StatusCode::Connect};
        want.insert(want.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(l.rec.statuses, want) << c.what;
        EXPECT_EQ(l.peer.state(), rt::PeerState::Disconnected) << c.what;
    }
}

TEST(Peer, AFailedStartIsAnExceptionOnConnectThenADisconnect) {
    {
        Link l;
        l.server.setRefuseGreeting(true);
        ASSERT_TRUE(l.peer.connect(l.server.address(), "IMService"));
        ASSERT_TRUE(l.until([&] { return l.rec.statuses.size() >= 2; }));
        EXPECT_EQ(l.rec.statuses,
                  (std::vector<StatusCode>{StatusCode::ExceptionOnConnect, StatusCode::Disconnect}));
    }
    {
        Recorder rec;
        rt::Peer peer(rec);
        std::uint16_t closedPort = 0;
        {
            // The server lives just long enough to be given a port. Once this block ends nobody
            // listens there, so the connection attempt below must fail.
            testkit::ImServer gone("pwpwpw", {1, 2, 3, 4, 5, 6});
            closedPort = gone.port();
        }
        ASSERT_TRUE(peer.connect("127.0.0.1:" + std::to_string(closedPort), "IMService"));
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (rec.statuses.size() < 2 && std::chrono::steady_clock::now() < end) {
            peer.service();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_EQ(rec.statuses,
                  (std::vector<StatusCode>{StatusCode::ExceptionOnConnect, StatusCode::Disconnect}));
    }
}

TEST(Peer, DeliversTheResponseOfAnOperationWithItsCodes) {
    Link l;
    ASSERT_TRUE(l.connected());
    rt::Table t;
    t.set(rt::key(12), rt::Value(std::int32_t{7}));
    ASSERT_TRUE(l.peer.opCustom(2, t, true));
    ASSERT_TRUE(l.until([&] { return !l.rec.responses.empty(); }));
    EXPECT_EQ(l.rec.responses[0].operationCode, 2);
    // The operation code and the return code are separate fields that happen to be 2 in both
    // checks.
    EXPECT_EQ(l.rec.responses[0].returnCode, 2) << "the server's bad-request code, passed on";
    EXPECT_EQ(*l.rec.responses[0].parameters.get<std::int32_t>(rt::key(12)), 7);
}

}  // namespace
