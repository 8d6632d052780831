/*
 * Drives room clients against a loopback room server, from connecting and matchmaking to calls
 * between players, race logic, offline mode and TLS. A fixture owns the server, the clients and
 * one settable clock they share; the time limits of the waits use the real clock instead. Requests
 * return whether they were started, and their outcome arrives through a recording listener while
 * the clients are serviced. A test therefore sends, pumps until the outcome shows, and then
 * compares what was recorded. Pumping must come before such a check, except where a test means to
 * prove that something happens within the call itself.
 */
#include "engine/rt/RoomClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/net/TlsStream.h"
#include "engine/net/X509Store.h"
#include "testkit/Lookups.h"
#include "testkit/RoomServer.h"
#include "testkit/TestCa.h"
#include "testkit/TlsRelay.h"

namespace {
using rt::Array;
using rt::Table;
using rt::Value;

// Callbacks about connection and room go into one log, so that tests can compare their order as
// well as their presence. Calls, logic events and responses have lists of their own and do not
// disturb it.
struct RoomRecorder : rt::RoomListener {
    std::vector<std::string> log;
    std::vector<std::string> rpcs;  // "sender:method:firstArg"
    std::vector<std::pair<std::uint32_t, Table>> logicEvents;
    std::vector<std::pair<int, Table>> responses;
    rt::DisconnectCause cause = rt::DisconnectCause::None;
    int joinRandomFailCode = 0;

    void onConnectedToMaster() override { log.push_back("master"); }
    // Stores the cause as onDisconnected does, but logs another prefix, so a connection that never
    // came up can be told from one that was lost. A cause other than None tells waiting tests that
    // the attempt is over.
    void onConnectFailed(rt::DisconnectCause c) override {
        cause = c;
        log.push_back(std::string("connectFailed:") + rt::ToString(c));
    }
    void onDisconnected(rt::DisconnectCause c) override {
        cause = c;
        log.push_back(std::string("disconnected:") + rt::ToString(c));
    }
    void onCreatedRoom() override { log.push_back("created"); }
    void onJoinedRoom() override { log.push_back("joined"); }
    void onJoinRandomFailed(int code, const std::string&) override {
        joinRandomFailCode = code;
        log.push_back("randomFailed");
    }
    void onLeftRoom() override { log.push_back("left"); }
    void onPlayerEntered(const rt::Player& p) override { log.push_back("entered:" + std::to_string(p.id)); }
    void onPlayerLeft(const rt::Player& p) override { log.push_back("gone:" + std::to_string(p.id)); }
    void onRpc(int sender, int, const std::string& method, const Array& args) override {
        std::string first;
        // Without arguments, or when the first is not a string, the part after the last colon
        // stays empty.
        if (!args.items.empty())
            if (const auto* s = args.items[0].as<std::string>()) first = *s;
        rpcs.push_back(std::to_string(sender) + ":" + method + ":" + first);
    }
    void onLogicEvent(std::uint32_t code, const Table& p) override { logicEvents.emplace_back(code, p); }
    void onCustomResponse(std::uint32_t, int rc, const std::string&, const Table& p) override {
        responses.emplace_back(rc, p);
    }
    bool has(const std::string& s) const { return std::find(log.begin(), log.end(), s) != log.end(); }
};

struct Seat {
    rt::RoomClient client;
    RoomRecorder rec;
    explicit Seat(std::function<double()> clock, const std::string& user) {
        client.setListener(&rec);
        client.setClock(std::move(clock));
        client.setNickname(user);
        client.setUserId("uid-" + user);
    }
};

class RoomClientTest : public ::testing::Test {
  protected:
    // Seconds, read by the server and the seats through their clock functions. It stands still
    // until a test sets it, so time-based results can be computed exactly.
    std::atomic<double> now{100.0};
    testkit::RoomServer server;
    std::vector<std::unique_ptr<Seat>> seats;

    void SetUp() override {
        server.setClock([this] { return now.load(); });
    }

    Seat& seat(const std::string& user) {
        // The client holds a pointer to the recorder beside it, and tests keep references to seats
        // while adding more. Holding each seat by unique_ptr keeps its address when the vector
        // grows.
        seats.push_back(std::make_unique<Seat>([this] { return now.load(); }, user));
        return *seats.back();
    }
    // Services every client until pred holds; bounded so a lost message fails the test, not the run.
    bool pumpUntil(const std::function<bool()>& pred, int limitMs = 3000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        while (std::chrono::steady_clock::now() < end) {
            // All seats are serviced in each round, because one client's wait often ends only when
            // another has done its part. The predicate is tested after that, so it sees what this
            // round delivered.
            for (auto& s : seats) s->client.service();
            if (pred()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    void pumpFor(int ms) {
        // The predicate never holds, so this uses up the whole time; the false it returns means
        // nothing here.
        pumpUntil([] { return false; }, ms);
    }
    Seat& connected(const std::string& user) {
        Seat& s = seat(user);
        // EXPECT is used because ASSERT needs a function that returns void. After a failure here
        // the test goes on with a seat that is not connected.
        EXPECT_TRUE(s.client.connectToMaster("127.0.0.1", server.port(), "app", "v1"));
        EXPECT_TRUE(pumpUntil([&] { return s.client.connectedToMaster(); }));
        return s;
    }
    static rt::RoomOptions options(std::uint8_t max, int type) {
        rt::RoomOptions o;
        o.maxPlayers = max;
        o.publishUserId = true;
        // Stored as a uint8, the same type the random join test puts in its filter.
        o.customProperties.set(Value("Type"), Value(static_cast<std::uint8_t>(type)));
        o.customProperties.set(Value("MaxPlayes"), Value(max));
        return o;
    }
};
}  // namespace

TEST_F(RoomClientTest, TwoClientsJoinOrCreateOneRoomByName) {
    Seat& a = connected("a");
    Seat& b = connected("b");
    ASSERT_TRUE(a.client.joinOrCreateRoom("velmor_pvp_7", options(2, 0), "lobby"));
    ASSERT_TRUE(pumpUntil([&] { return a.client.inRoom(); }));
    ASSERT_TRUE(b.client.joinOrCreateRoom("velmor_pvp_7", options(2, 0), "lobby"));
    // Both sides are awaited: b can be in the room before a has heard of the newcomer, and a's log
    // is compared next.
    ASSERT_TRUE(pumpUntil([&] { return b.client.inRoom() && a.client.players().size() == 2; }));

    EXPECT_EQ(a.rec.log, (std::vector<std::string>{"master", "created", "joined", "entered:2"}));
    EXPECT_EQ(b.rec.log, (std::vector<std::string>{"master", "joined"}));
    EXPECT_TRUE(a.client.isMasterClient());
    EXPECT_FALSE(b.client.isMasterClient());
    ASSERT_EQ(b.client.players().size(), 2u);
    EXPECT_EQ(b.client.players()[0].nickname, "a");
    EXPECT_EQ(b.client.players()[0].userId, "uid-a");  // the room publishes user ids
    EXPECT_TRUE(b.client.players()[1].isLocal);
    EXPECT_EQ(b.client.localPlayerId(), 2);
    ASSERT_NE(b.client.room(), nullptr);
    EXPECT_EQ(*b.client.room()->properties.get<std::uint8_t>(Value("MaxPlayes")), 2);
    // View ids are grouped by player: player 2 starts at 2 * 1000 + 1.
    EXPECT_EQ(b.client.allocateViewId(), 2001);

    // The same name in another lobby is another room.
    Seat& c = connected("c");
    ASSERT_TRUE(c.client.joinOrCreateRoom("velmor_pvp_7", options(2, 0), "other lobby"));
    ASSERT_TRUE(pumpUntil([&] { return c.client.inRoom(); }));
    EXPECT_TRUE(c.rec.has("created"));

    // Leaving hands the master role on.
    ASSERT_TRUE(a.client.leaveRoom());
    // Two clients learn of the leave separately, so the master role is checked only after b has
    // seen a go.
    ASSERT_TRUE(pumpUntil([&] { return b.rec.has("gone:1") && a.rec.has("left"); }));
    EXPECT_TRUE(b.client.isMasterClient());
    EXPECT_TRUE(a.client.connectedToMaster());
    EXPECT_FALSE(a.client.leaveRoom());  // not in a room any more
}

TEST_F(RoomClientTest, RandomJoinFillsTheOldestMatchingRoomOrAnswers32760) {
    Seat& a = connected("a");
    Seat& b = connected("b");
    Seat& c = connected("c");
    Table wanted;
    wanted.set(Value("Type"), Value(std::uint8_t{0}));
    // True means only that the request went out. That no room matched comes later as a callback,
    // and the client stays connected to the master.
    ASSERT_TRUE(a.client.joinRandomRoom(wanted, 2, rt::MatchmakingMode::FillRoom, "lobby"));
    ASSERT_TRUE(pumpUntil([&] { return a.rec.has("randomFailed"); }));
    EXPECT_EQ(a.rec.joinRandomFailCode, 32760);
    EXPECT_TRUE(a.client.connectedToMaster());

    ASSERT_TRUE(a.client.createRoom("ranked-1", options(2, 0), "lobby"));
    // Differs from the wanted room in Type alone, so joining it would show that the filter was
    // ignored.
    ASSERT_TRUE(b.client.createRoom("league-1", options(2, 1), "lobby"));
    ASSERT_TRUE(pumpUntil([&] { return a.client.inRoom() && b.client.inRoom(); }));
    ASSERT_TRUE(c.client.joinRandomRoom(wanted, 2, rt::MatchmakingMode::FillRoom, "lobby"));
    ASSERT_TRUE(pumpUntil([&] { return c.client.inRoom(); }));
    EXPECT_EQ(c.client.room()->name, "ranked-1");

    // Full, closed or of another size: nothing matches.
    Seat& d = connected("d");
    // ranked-1 now holds a and c, two of two, and league-1 has Type 1, so there is no room left
    // for d.
    ASSERT_TRUE(d.client.joinRandomRoom(wanted, 2, rt::MatchmakingMode::FillRoom, "lobby"));
    ASSERT_TRUE(pumpUntil([&] { return d.rec.has("randomFailed"); }));
    EXPECT_EQ(d.rec.joinRandomFailCode, 32760);
}

TEST_F(RoomClientTest, CallsReachTheirTargetsBufferedOnesLateJoinersAndViaServerOnesComeBackInOrder) {
    Seat& a = connected("a");
    Seat& b = connected("b");
    for (Seat* s : {&a, &b}) ASSERT_TRUE(s->client.joinOrCreateRoom("r", options(3, 0), "lobby"));
    // The calls below must wait for this: a call to the others sent before b is known to be in the
    // room might not reach it.
    ASSERT_TRUE(pumpUntil([&] { return a.client.players().size() == 2 && b.client.inRoom(); }));

    auto args = [](const char* s) { return Array{{Value(s)}}; };
    ASSERT_TRUE(a.client.rpc(1, "Chat", rt::RpcTarget::Others, args("hello")));
    ASSERT_TRUE(a.client.rpc(1, "EndGame", rt::RpcTarget::AllBufferedViaServer, args("a-first")));
    ASSERT_TRUE(b.client.rpc(1, "EndGame", rt::RpcTarget::AllBufferedViaServer, args("b-second")));
    ASSERT_TRUE(a.client.rpc(1, "Local", rt::RpcTarget::All, args("x")));
    // a receives both EndGame calls and its own Local, which makes 3. b receives those and Chat,
    // which makes 4, since Chat went to the others and skips its sender.
    ASSERT_TRUE(pumpUntil([&] { return a.rec.rpcs.size() == 3 && b.rec.rpcs.size() == 4; }));

    // Calls from two senders race each other to the server; whatever order it picks, every seat,
    // the senders included, sees that one order.
    auto endGames = [](const RoomRecorder& r) {
        std::vector<std::string> v;
        for (const auto& s : r.rpcs)
            if (s.find(":EndGame:") != std::string::npos) v.push_back(s);
        return v;
    };
    const auto order = endGames(b.rec);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(endGames(a.rec), order);
    // The calls of one sender keep their order; the sender's own call to all runs at once.
    std::vector<std::string> fromA;
    // rfind with position 0 matches at the start alone, so this keeps the calls whose sender is
    // player 1.
    for (const auto& x : b.rec.rpcs)
        if (x.rfind("1:", 0) == 0) fromA.push_back(x);
    EXPECT_EQ(fromA, (std::vector<std::string>{"1:Chat:hello", "1:EndGame:a-first", "1:Local:x"}));
    // Local was sent last but is first here: it ran inside the rpc call, while the EndGame calls
    // had to come back from the server.
    EXPECT_EQ(a.rec.rpcs.front(), "1:Local:x");

    Seat& c = connected("c");
    ASSERT_TRUE(c.client.joinOrCreateRoom("r", options(3, 0), "lobby"));
    // Only the two buffered calls are replayed to a late joiner; Chat and Local were not buffered
    // and are gone.
    ASSERT_TRUE(pumpUntil([&] { return c.rec.rpcs.size() == 2; }));
    EXPECT_EQ(c.rec.rpcs, order);
    EXPECT_EQ(c.client.players().size(), 3u);
}

TEST_F(RoomClientTest, AStoppedQueueHoldsMessagesInOrderUntilItRunsAgain) {
    Seat& a = connected("a");
    Seat& b = connected("b");
    for (Seat* s : {&a, &b}) ASSERT_TRUE(s->client.joinOrCreateRoom("r", options(2, 0), "lobby"));
    ASSERT_TRUE(pumpUntil([&] { return a.client.players().size() == 2 && b.client.inRoom(); }));
    b.client.setQueueRunning(false);
    for (const char* s : {"1", "2", "3"}) a.client.rpc(1, "M", rt::RpcTarget::Others, Array{{Value(s)}});
    // That nothing arrives cannot be waited for as a condition, so the messages get a fixed time
    // to reach b, whose client is serviced all the while.
    pumpFor(60);
    EXPECT_TRUE(b.rec.rpcs.empty());
    b.client.setQueueRunning(true);
    ASSERT_TRUE(pumpUntil([&] { return b.rec.rpcs.size() == 3; }));
    EXPECT_EQ(b.rec.rpcs, (std::vector<std::string>{"1:M:1", "1:M:2", "1:M:3"}));
}

TEST_F(RoomClientTest, DisconnectCauses) {
    // Nobody listens on a port the kernel just freed: the connect fails, not a disconnect.
    std::uint16_t freed = 0;
    {
        testkit::RoomServer gone;
        freed = gone.port();
    }
    Seat& a = seat("a");
    ASSERT_TRUE(a.client.connectToMaster("127.0.0.1", freed, "app", "v1"));
    ASSERT_TRUE(pumpUntil([&] { return a.client.state() == rt::ClientState::Disconnected; }));
    EXPECT_EQ(a.rec.log, (std::vector<std::string>{"connectFailed:ExceptionOnConnect"}));

    Seat& b = connected("b");
    server.dropAll();
    ASSERT_TRUE(pumpUntil([&] { return b.client.state() == rt::ClientState::Disconnected; }));
    // The server closed the link, so the cause differs from the one c gets below by closing it
    // itself.
    EXPECT_EQ(b.rec.cause, rt::DisconnectCause::ServerDisconnect);

    Seat& c = connected("c");
    c.client.disconnect();
    // No pumping in between: disconnect() reports through the callback before it returns.
    EXPECT_EQ(c.rec.log.back(), "disconnected:DisconnectByClient");
    c.client.disconnect();  // nothing to close: no second callback
    // The two entries are the connection to the master and the one disconnect.
    EXPECT_EQ(c.rec.log.size(), 2u);
    // A name off this machine is refused before any lookup, and the client says no.
    const testkit::ExpectRefusedLookups refused;
    // Unlike the freed port above, this fails in the return value, because the attempt is never
    // started.
    EXPECT_FALSE(c.client.connectToMaster("nosuchhost.invalid", 5055, "app", "v1"));
    EXPECT_EQ(refused.count(), 1);
}

TEST_F(RoomClientTest, ServerTimeFollowsTheServiceClockAcrossTheWrap) {
    // The server's milliseconds are a 32-bit count. The clock's 100000 plus this offset is 500
    // below 2^32, which reads as about 4294966.796 s.
    server.setTimeOffsetMs(4294967296u - 100000u - 500u);  // 0.5 s before the wrap at t = 100 s
    Seat& a = connected("a");
    EXPECT_NEAR(a.client.serverTime(), 4294966.795, 0.002);
    // One second on, the count passes 2^32 and starts again at 500 ms, hence 0.5. No client is
    // serviced in between, so the client has to work this out from its own clock.
    now = 101.0;
    EXPECT_NEAR(a.client.serverTime(), 0.5, 0.002);
}

// The race logic's standing of a room: a finish counts when posted before the close time the first
// finish named (an end posted at the close is a racer the close caught on his way), and a racer's race
// is over once he posted his end, asked for the rank list or left the room after the announcement.
TEST_F(RoomClientTest, TheRaceLogicCountsFinishesBeforeTheCloseAndKnowsWhoseRaceIsOver) {
    Seat* racers[] = {&connected("a"), &connected("b"), &connected("c"), &connected("d")};
    for (Seat* s : racers) {
        ASSERT_TRUE(s->client.joinOrCreateRoom("velmor_pvp_9", options(4, 0), "lobby"));
        // Each racer is in the room before the next one joins, so player numbers follow the array
        // and i + 1 below is the number of racer i.
        ASSERT_TRUE(pumpUntil([&] { return s->client.inRoom(); }));
    }
    // The two keys that the messages to the race logic share: their type and the racer's id.
    // Further keys are added by the caller.
    auto rule = [](std::uint8_t type, const std::string& uid) {
        Table t;
        t.set(rt::key(0), Value(type));
        t.set(rt::key(1), Value(uid));
        return t;
    };
    const std::string uids[] = {"ua", "ub", "uc", "ud"};
    for (int i = 0; i < 4; ++i) {
        Table init = rule(0, uids[i]);
        init.set(rt::key(2), Value(std::int32_t{i + 1}));
        init.set(rt::key(3), Value(rt::Bytes{1}));
        ASSERT_TRUE(racers[i]->client.opCustom(210, init, true, 0, true));
    }
    // The event carries the start time under key 2, which the finish times are measured from
    // below.
    ASSERT_TRUE(pumpUntil([&] { return racers[3]->rec.logicEvents.size() == 1; }));
    const double* start = racers[3]->rec.logicEvents[0].second.get<double>(rt::key(2));
    ASSERT_NE(start, nullptr);
    const auto standing = [&] { return server.standing("velmor_pvp_9"); };
    // The close time sent is always ten seconds after the post. Both are given as numbers and the
    // shared clock stays at 100, so the result depends on the posted times and not on when the
    // calls arrive.
    auto end = [&](int i, double post) {
        racers[i]->client.rpc(
            1, "OnRoom_EndGame", rt::RpcTarget::AllBufferedViaServer,
            Array{{Value(std::int32_t{i + 1}), Value(post + 10.0), Value(post), Value(uids[i])}});
    };
    end(0, 120.0);  // the first finish: the race closes at 130 s
    end(1, 129.5);  // in time
    // b's call names 139.5 as the close. If that replaced the 130 of the first finish, this post
    // at 130.0 would count as a finish, so two finishers prove that the first close stands.
    end(2, 130.0);  // at the close: an end, no finish
    racers[3]->client.opCustom(210, rule(2, "ud"), true, 0, true);  // the rank list: over
    // The standing can be absent at first, so it is tested before it is read.
    ASSERT_TRUE(pumpUntil([&] { return standing() && standing()->ended.size() == 4; }));
    const auto s = *standing();
    ASSERT_EQ(s.finishers.size(), 2u);
    EXPECT_EQ(s.finishers[0].first, "ua");
    // A finish is kept as time since the start, not as the posted time.
    EXPECT_DOUBLE_EQ(s.finishers[0].second, 120.0 - *start);
    EXPECT_EQ(s.finishers[1].first, "ub");
    EXPECT_EQ(s.ended, (std::vector<std::string>{"ua", "ub", "uc", "ud"}));

    // A racer who leaves is over too, and the room's standing stays after everyone left.
    Seat& late = connected("e");
    ASSERT_TRUE(late.client.joinOrCreateRoom("velmor_pvp_10", options(1, 0), "lobby"));
    ASSERT_TRUE(pumpUntil([&] { return late.client.inRoom(); }));
    Table init = rule(0, "ue");
    init.set(rt::key(2), Value(std::int32_t{1}));
    init.set(rt::key(3), Value(rt::Bytes{1}));
    ASSERT_TRUE(late.client.opCustom(210, init, true, 0, true));
    ASSERT_TRUE(pumpUntil([&] { return late.rec.logicEvents.size() == 1; }));
    Table z = rule(1, "ue");
    z.set(rt::key(2), Value(40.0f));
    late.client.opCustom(210, z, true, 0, true);
    // Waits until the server has taken this message in, so that the leave below clearly comes
    // after it.
    ASSERT_TRUE(pumpUntil([&] {
        const auto left = server.standing("velmor_pvp_10");
        return left && !left->z.empty();
    }));
    late.client.leaveRoom();
    ASSERT_TRUE(pumpUntil([&] {
        const auto left = server.standing("velmor_pvp_10");
        return left && left->ended == std::vector<std::string>{"ue"};
    }));
    // The room that remains is velmor_pvp_9, whose four racers are still inside.
    EXPECT_EQ(server.rooms().size(), 1u) << "the left room is gone, its standing kept";
}

TEST_F(RoomClientTest, OfflineModeActsAsARoomOfOne) {
    Seat& a = seat("a");
    a.client.setOfflineMode(true);
    EXPECT_TRUE(a.client.connectedToMaster());
    EXPECT_FALSE(a.client.connectToMaster("127.0.0.1", server.port(), "app", "v1"));
    // Checked without pumping: offline, the room is joined within the call.
    ASSERT_TRUE(a.client.joinOrCreateRoom("solo", options(1, 0), "lobby"));
    EXPECT_TRUE(a.client.inRoom());
    // There is no server to send this through, yet the call must still come back to its sender as
    // player 1.
    a.client.rpc(1, "M", rt::RpcTarget::AllViaServer, Array{{Value("self")}});
    EXPECT_FALSE(a.client.opCustom(210, {}, true, 0, true));  // nobody to run the room logic
    pumpFor(5);
    // There is no "master" entry: going offline makes connectedToMaster() true without that
    // callback.
    EXPECT_EQ(a.rec.log, (std::vector<std::string>{"created", "joined"}));
    EXPECT_EQ(a.rec.rpcs, (std::vector<std::string>{"1:M:self"}));
}

namespace {

// The room client over TLS to a loopback TLS front of the room server: only a certificate that chains
// to the client's roots and names the host is accepted; every other one ends the attempt before the
// greeting is sent.
TEST_F(RoomClientTest, ConnectsOverTlsOnlyToACertificateItTrusts) {
    testkit::TestCa ca("Velmor Test Root");
    testkit::TestCa stranger("Stranger Root");
    net::X509Store roots;
    // Only the first authority becomes a root. The stranger's certificate names the right address,
    // so it can fail on its authority alone.
    roots.add(*net::Certificate::fromBytes(ca.certPem()));
    net::TlsContext context(roots);
    struct Case {
        const char* what;
        testkit::TestCert cert;
        // Each refused case breaks one condition. The last is issued by the trusted authority but
        // names no address, while the client dials 127.0.0.1.
        bool ok;
    } cases[] = {
        {"trusted, for the address", ca.issue({"race.velmor.example"}, {"127.0.0.1"}), true},
        {"another authority", stranger.issue({}, {"127.0.0.1"}), false},
        {"expired", ca.issue({}, {"127.0.0.1"}, true), false},
        {"another name", ca.issue({"race.velmor.example"}), false},
    };
    for (const Case& c : cases) {
        // A relay of its own for each case, so that the certificate shown is the one under test
        // while the room server behind stays the same.
        testkit::TlsRelay relay(c.cert, server.port());
        Seat& s = seat(c.what);
        s.client.setTls(&context);
        ASSERT_TRUE(s.client.connectToMaster("127.0.0.1", relay.port(), "app", "v1")) << c.what;
        // Stops on either outcome, so a refused certificate does not use up the whole limit.
        ASSERT_TRUE(
            pumpUntil([&] { return s.rec.has("master") || s.rec.cause != rt::DisconnectCause::None; }, 5000))
            << c.what;
        EXPECT_EQ(s.client.connectedToMaster(), c.ok) << c.what;
        // A refused certificate counts as a connection that never came up, so it is reported as
        // connectFailed and not as disconnected.
        if (!c.ok) {
            EXPECT_TRUE(s.rec.has("connectFailed:ExceptionOnConnect")) << c.what;
            continue;
        }
        // Frames go through: a room is made and joined over the encrypted link.
        ASSERT_TRUE(s.client.joinOrCreateRoom("velmor_pvp_tls", options(2, 0), "lobby")) << c.what;
        ASSERT_TRUE(pumpUntil([&] { return s.client.inRoom(); })) << c.what;
        EXPECT_EQ(server.rooms().size(), 1u);
        s.client.disconnect();
    }

    // A client that asks for TLS from a plain service fails.
    Seat& plainServer = seat("plain server");
    plainServer.client.setTls(&context);
    // Starting succeeds, since the port does answer; the failure shows only once the plain server
    // does not complete the TLS handshake.
    ASSERT_TRUE(plainServer.client.connectToMaster("127.0.0.1", server.port(), "app", "v1"));
    ASSERT_TRUE(pumpUntil([&] { return plainServer.rec.cause != rt::DisconnectCause::None; }, 5000));
    EXPECT_FALSE(plainServer.client.connectedToMaster());
}

}  // namespace
