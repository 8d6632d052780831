#include "pvp/net/race/NetDirector.h"
#include "pvp/opponents/HPowerupManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../../ui/framework/ShippedStrings.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/core/Template.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/net/NetPlayerBehavior.h"
#include "pvp/net/PVPModuleMgr.h"
#include "pvp/net/race/RaceProtocol.h"
#include "pvp/net/race/SerializationUnit.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "pvp/rooms/RealPVPChatManager.h"
#include "run/character/Character.h"
#include "run/control/Game.h"
#include "run/control/RunFixture.h"
#include "run/rendering/CharacterRendering.h"
#include "testkit/HeldNetClock.h"
#include "testkit/LogCapture.h"
#include "testkit/MenuScene.h"
#include "testkit/RoomServer.h"
#include "ui/framework/UIScreenController.h"

namespace {
using NetDirectorTypes::RuleType;
using NetDirectorTypes::tEnterReturnCode;
using NetDirectorTypes::tLeagueType;
using NetDirectorTypes::tRoomType;
using rt::Table;
using rt::Value;

constexpr double W = NetDirector::kServerTimeWrap;

// Another phone of the room, scripted: joins by name and sends its init packet like a director.
struct OtherPhone : rt::RoomListener {
    rt::RoomClient client;
    std::string user;
    std::vector<std::pair<RuleType, Table>> ruleEvents;
    OtherPhone(std::uint16_t port, std::string u) : user(std::move(u)) {
        client.setListener(this);
        client.setNickname(user);
        client.connectToMaster("127.0.0.1", port, NetDirector::PATH_COM_APP, "velmor_v1.0");
    }
    void onConnectedToMaster() override {}
    void onJoinedRoom() override {
        Package_InitParams p;
        p.m_assetPlayer.m_assetData.m_ownPlayerId = client.localPlayerId();
        p.m_assetPlayer.m_assetData.m_name = user;
        Table t;
        t.set(rt::key(0), Value(std::uint8_t{0}));
        t.set(rt::key(1), Value(user));
        t.set(rt::key(2), Value(static_cast<std::int32_t>(client.localPlayerId())));
        t.set(rt::key(3), Value(SerializationUnit::SerializeObject(p)));
        client.opCustom(210, t, true, 0, true);
    }
    void onLogicEvent(std::uint32_t, const Table& p) override {
        ruleEvents.emplace_back(static_cast<RuleType>(*p.get<std::uint8_t>(rt::key(0))), p);
    }
    void join(const std::string& room, tRoomType type) {
        client.joinOrCreateRoom("velmor_pvp_" + room,
                                NetDirector::Utils::RoomOptions(type, tLeagueType::None), "velmor_v1.0");
    }
};

// One phone with its run scene, race director and network director, against a loopback room server
// whose clock is the phone's real-time clock. The network clock is held: each step moves it by the
// frame's length unless told otherwise.
struct RacePhone : RunWorld {
    testkit::HeldNetClock wall;
    testkit::RoomServer server;
    std::atomic<double> clock{0.0};
    NetDirector* net = nullptr;
    std::vector<std::unique_ptr<OtherPhone>> others;

    RacePhone() {
        NetDirector::ResetStatics();
        PVPModuleMgr::Reset();
        UIScreenController::ResetForTests();
        PlayerInfo::Instance().corvalaUserId("u1");
        server.setClock([this] { return clock.load(); });
        net = &engine.world().create("NetDirector").add<NetDirector>();
        EXPECT_TRUE(NetDirector::SetServerIP("127.0.0.1:" + std::to_string(server.port())));
        bootGame();
        frame();
    }
    ~RacePhone() {
        engine.world().destroyAll();
        NetDirector::ResetStatics();
        PVPModuleMgr::Reset();
        DummyMgr::ClearDummy();
        UIScreenController::ResetForTests();
        PlayerInfo::Instance().corvalaUserId("");
    }
    OtherPhone& other(const std::string& user) {
        others.push_back(std::make_unique<OtherPhone>(server.port(), user));
        OtherPhone& o = *others.back();
        stepUntil([&] { return o.client.connectedToMaster(); }, 500, 0.0f);
        return o;
    }
    // One engine frame; the other phones are serviced and the network gets a moment, so virtual time
    // never runs ahead of a loopback reply by more than a frame or two. wallSeconds (by default the
    // frame's length) moves the network clock.
    void step(float dt, double wallSeconds = -1.0) {
        wall.advance(wallSeconds < 0.0 ? dt : wallSeconds);
        if (dt > 0.0f)
            frame(dt);
        else
            net->Client().service();  // no frame: the director's update would have done this
        clock = realtime();
        for (auto& o : others) o->client.service();
        std::this_thread::sleep_for(std::chrono::microseconds(500));
        for (auto& o : others) o->client.service();
    }
    // Steps until pred holds. It gives up only once maxFrames frames have run and ten seconds of real
    // time have passed: on a loaded machine the loopback server may answer later than those frames.
    bool stepUntil(const std::function<bool()>& pred, int maxFrames, float dt = 0.05f) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int i = 0; i < maxFrames || std::chrono::steady_clock::now() < deadline; ++i) {
            if (pred()) return true;
            step(dt);
        }
        return pred();
    }
    // A few steps with no frame, for what should not arrive to have had its chance to.
    void settle(int steps) {
        for (int i = 0; i < steps; ++i) step(0.0f);
    }
};

}  // namespace

TEST(NetDirector, ServerTimeDifferencesHoldAcrossTheWrap) {
    struct Case {
        double a, b, next, earlier;  // next = SubNextNetTime(a, b); earlier = SubgEarlierTime(a, b)
    };
    const Case cases[] = {
        {100.0, 90.0, 10.0, 10.0},
        {W + 2.705, 2.0, 0.705, W + 0.705 + W},    // a start time computed past the wrap
        {1.0, W - 1.0, 1.0 - (W - 1.0 + W), 2.0},  // the clock wrapped after the earlier time
        {4094967.0, 0.0, 4094967.0, 4094967.0},    // at the threshold: not taken as wrapped
        {4094967.5, 0.0, 4094967.5 - W, 4094967.5 + W},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + " vs " + std::to_string(c.b));
        EXPECT_NEAR(NetDirector::SubNextNetTime(c.a, c.b), c.next, 1e-6);
        EXPECT_NEAR(NetDirector::SubgEarlierTime(c.a, c.b), c.earlier, 1e-6);
    }
    EXPECT_NEAR(NetDirector::SubgEarlierTime(1.0, W - 1.0), 2.0, 1e-9);
}

TEST(NetDirector, RoomPropertiesCarryTheirKeysAndTypes) {
    const Table p = NetDirector::Utils::RoomProperties(tRoomType::KP3, tLeagueType::FriendRoom);
    std::vector<std::string> keys;
    for (const auto& e : p.entries) keys.push_back(*e.key.as<std::string>());
    EXPECT_EQ(keys, (std::vector<std::string>{"EndZ", "UserIds", "Type", "MaxPlayes", "DelaySynTime"}));
    ASSERT_NE(p.get<float>(Value("EndZ")), nullptr);
    EXPECT_EQ(*p.get<float>(Value("EndZ")), 17640.0f);
    EXPECT_NE(p.get<std::string>(Value("UserIds")), nullptr);
    EXPECT_EQ(*p.get<std::uint8_t>(Value("Type")), 255);  // -1 as one byte
    EXPECT_EQ(*p.get<std::uint8_t>(Value("MaxPlayes")), 3);
    EXPECT_EQ(*p.get<float>(Value("DelaySynTime")), 8.0f);
    const rt::RoomOptions o = NetDirector::Utils::RoomOptions(tRoomType::KP2, tLeagueType::League);
    EXPECT_EQ(o.maxPlayers, 2);
    EXPECT_TRUE(o.visible);
    EXPECT_TRUE(o.publishUserId);
    EXPECT_EQ(*o.customProperties.get<std::uint8_t>(Value("Type")), 1);
}

TEST(NetDirector, ServerAddressFromTheWebIsOnlyHostAndPort) {
    RacePhone w;
    struct Case {
        const char* address;
        bool accepted;
        const char* host;
        int port;
        bool tls;  // the production service is reached over TLS
    };
    const Case cases[] = {
        {"race.velmor.example", true, "race.velmor.example", 5055, true},
        {"10.1.2.3:6000", true, "10.1.2.3", 6000, false},
        {"", false, "10.1.2.3", 6000, false},  // empty: keeps the previous address
        {"http://evil.example/x", false, "10.1.2.3", 6000, false},
        {"evil.example:0", false, "10.1.2.3", 6000, false},
        {"evil.example:70000", false, "10.1.2.3", 6000, false},
        {"evil.example:12ab", false, "10.1.2.3", 6000, false},
        {"user@evil.example", false, "10.1.2.3", 6000, false},
        {"a b", false, "10.1.2.3", 6000, false},
        {"-lead.example", false, "10.1.2.3", 6000, false},
        {"double..dot", false, "10.1.2.3", 6000, false},
        {"race.velmor.example:7000", true, "race.velmor.example", 7000, true},
        {"race-beta.velmor.example", true, "race-beta.velmor.example", 5055, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(NetDirector::SetServerIP(c.address), c.accepted);
        EXPECT_EQ(w.net->PATH_SERVER_IP(), c.host);
        EXPECT_EQ(w.net->ServerPort(), c.port);
        EXPECT_EQ(w.net->Client().usesTls(), c.tls);
    }
    EXPECT_EQ(w.net->m_versionId(), "velmor_v1.0");
}

TEST(NetDirector, TwoPhonesEnterARaceAndStartAtTheAgreedTime) {
    RacePhone w;
    OtherPhone& b = w.other("u2");
    testkit::LogCapture logs;
    w.director->OnClickPvp(tRoomType::KP2, tLeagueType::None, "42");
    EXPECT_EQ(w.director->leagueType(), tLeagueType::None);
    ASSERT_TRUE(w.stepUntil([&] { return w.net->Client().inRoom(); }, 400, 1.0f / 60.0f));
    b.join("42", tRoomType::KP2);
    ASSERT_TRUE(w.stepUntil([&] { return w.game->type_ == GameType::RealPVP; }, 400, 1.0f / 60.0f));
    w.step(0.05f);  // the ready step follows in the next step of the task list
    // Connected, matched (the announcement), racers built and the run started: the player races.
    EXPECT_TRUE(w.director->IsPlaying());
    EXPECT_EQ(HRealPVPRoomManager::state, HMemberState::InGame);
    // The other racer, from its packet alone (no match player names it here).
    const Dummy* other = DummyMgr::GetDummyByID(2);
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->nickName(), "u2");
    EXPECT_FALSE(other->isAIMode());
    ASSERT_TRUE(other->netPlayerBehavior.has_value());
    EXPECT_EQ(other->netPlayerBehavior->m_ownId, 2);
    EXPECT_TRUE(NetDirector::inPvpRoom);
    EXPECT_EQ(w.net->MatchState(), NetDirectorTypes::tMatchState::kBattle);
    EXPECT_EQ(NetDirector::PlayerIDToUserID(2), "u2");
    EXPECT_EQ(NetDirector::PlayerIDToUserID(NetDirector::PlayerID()), "");
    // The racer's own packet is traced in the ordinary log with the debug log off, as information.
    const std::string owner = " m_ownPlayerId" + std::to_string(NetDirector::PlayerID());
    const auto& lines = logs.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const testkit::LogCapture::Line& l) {
        return l.level == eng::LogLevel::Info && l.text.rfind("RequestAsset _viewId:", 0) == 0 &&
               l.text.ends_with(owner);
    }));
    // Both phones got the same announcement: two packets and a start 8 s after the room logic's now.
    ASSERT_EQ(b.ruleEvents.size(), 1u);
    EXPECT_EQ(b.ruleEvents[0].first, RuleType::kInit);
    EXPECT_EQ(b.ruleEvents[0].second.get<Table>(rt::key(1))->size(), 2u);
    EXPECT_DOUBLE_EQ(*b.ruleEvents[0].second.get<double>(rt::key(2)), NetDirector::GameStartTime);
    EXPECT_FALSE(w.server.rooms().at(0).visible) << "the master closes the room at the ready step";

    // The wait is measured on the race clock: about 8 s of 50 ms ticks until the ready state.
    int ticks = 0;
    ASSERT_TRUE(w.stepUntil(
        [&] {
            ++ticks;
            return w.game->StateKind() == Game::GameStateCoroutineType::ReadyRealPVP;
        },
        400));
    EXPECT_NEAR(ticks * 0.05, 8.0, 0.5);
    EXPECT_EQ(w.net->MatchState(), NetDirectorTypes::tMatchState::kNone);
    EXPECT_NEAR(PvpDirector::raceStartServerTime, NetDirector::GameStartTime, 0.3);
    // The frames are laid on the agreed start's grid of 50 ms: a frame of this phone is a whole number
    // of frames from the start, as on every other phone.
    const double lead = (PvpDirector::raceStartServerTime - NetDirector::GameStartTime) / 0.05;
    EXPECT_NEAR(lead, std::round(lead), 1e-6);
    EXPECT_EQ(PvpDirector::FrameOfRace(10), 10 + static_cast<int>(std::lround(lead)));
    EXPECT_EQ(PvpDirector::LocalFrameOf(PvpDirector::FrameOfRace(10)), 10);
    EXPECT_LE(PvpDirector::LocalFrameOf(std::numeric_limits<int>::min()),
              std::numeric_limits<int>::min() + 10)
        << "a peer's frame stays an int";
}

// A league final's round: the lobby's room from the league's join reply is entered as a league race in
// a three-player room of that name, marked as the league's, and starts with the two other finalists.
TEST(NetDirector, ALeagueFinalRoundEntersItsRoomAsALeagueRace) {
    RacePhone w;
    OtherPhone& b = w.other("u2");
    OtherPhone& c = w.other("u3");
    w.director->OnClickPvp(tRoomType::KP3, tLeagueType::League, "final7");
    EXPECT_EQ(w.director->leagueType(), tLeagueType::League);
    ASSERT_TRUE(w.stepUntil([&] { return w.net->Client().inRoom(); }, 400, 1.0f / 60.0f));
    const auto rooms = w.server.rooms();
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].name, "velmor_pvp_final7");
    EXPECT_EQ(rooms[0].maxPlayers, 3);
    ASSERT_NE(rooms[0].properties.get<std::uint8_t>(Value("Type")), nullptr);
    EXPECT_EQ(*rooms[0].properties.get<std::uint8_t>(Value("Type")), 1) << "the league's room";
    b.join("final7", tRoomType::KP3);
    c.join("final7", tRoomType::KP3);
    ASSERT_TRUE(w.stepUntil([&] { return w.game->type_ == GameType::RealPVP; }, 400, 1.0f / 60.0f));
    EXPECT_EQ(NetDirector::PlayerCount(), 3);
}

TEST(NetDirector, ThreePhonesShareOneAnnouncementAndTimedPowerUps) {
    RacePhone w;
    OtherPhone& b = w.other("u2");
    OtherPhone& c = w.other("u3");
    w.director->OnClickPvp(tRoomType::KP3, tLeagueType::None, "7");
    ASSERT_TRUE(w.stepUntil([&] { return w.net->Client().inRoom(); }, 400, 1.0f / 60.0f));
    b.join("7", tRoomType::KP3);
    c.join("7", tRoomType::KP3);
    ASSERT_TRUE(w.stepUntil([&] { return w.game->type_ == GameType::RealPVP; }, 400, 1.0f / 60.0f));
    ASSERT_EQ(DummyMgr::allDummy().size(), 2u);
    EXPECT_EQ(DummyMgr::allDummy()[0].second->nickName(), "u2");
    EXPECT_EQ(DummyMgr::allDummy()[1].second->nickName(), "u3");
    EXPECT_EQ(NetDirector::PlayerCount(), 3);
    EXPECT_EQ(NetDirector::RoomMaxPlayers(), 3);
    EXPECT_FALSE(NetDirector::IsOfflineMode());
    ASSERT_TRUE(
        w.stepUntil([&] { return w.game->StateKind() == Game::GameStateCoroutineType::ReadyRealPVP; }, 400));

    // A power-up use goes to the room logic, which echoes it to every phone, the sender's included,
    // timed 0.1 s after its arrival; the director places it on its own logic clock.
    Package_UseSkill use;
    use.m_senderId = NetDirector::PlayerID();
    use.m_targetId = 2;
    use.m_skillId = 1;
    use.m_triggerFps = 123;
    ASSERT_TRUE(NetDirector::Rule_TimerAction("u1", 0.1f, SerializationUnit::SerializeObject(use)));
    auto timed = [](const OtherPhone& o) {
        return !o.ruleEvents.empty() && o.ruleEvents.back().first == RuleType::kTimerAction;
    };
    // The echoed use reaches the prop manager, which counts the sender's own confirmed use.
    auto placed = [] {
        for (const auto& [name, count] : HPowerupManager::instance().usedCounts())
            if (name == "Missile") return true;
        return false;
    };
    ASSERT_TRUE(w.stepUntil([&] { return placed() && timed(b) && timed(c); }, 100));
    const auto ops = w.server.customOps();
    const auto& sent = ops.back();
    EXPECT_EQ(*sent.params.get<std::uint8_t>(rt::key(0)), 3);
    EXPECT_EQ(*sent.params.get<std::string>(rt::key(1)), "u1");
    EXPECT_EQ(*sent.params.get<float>(rt::key(2)), 0.1f);
    EXPECT_NE(sent.params.get<rt::Bytes>(rt::key(3)), nullptr);
    EXPECT_TRUE(sent.encrypt);
    ASSERT_FALSE(c.ruleEvents.empty());
    EXPECT_EQ(*c.ruleEvents.back().second.get<rt::Bytes>(rt::key(1)),
              *sent.params.get<rt::Bytes>(rt::key(3)));
}

TEST(NetDirector, ConnectingThatNeverCompletesFailsAfterFifteenSeconds) {
    RacePhone w;
    w.server.setSilent(true);
    w.director->OnClickPvp(tRoomType::KP2, tLeagueType::None, "1");
    // The failed connect leaves the client in offline mode.
    const auto failed = [&] { return w.net->Client().offlineMode(); };
    ASSERT_FALSE(failed()) << "connecting";
    // The wait counts the frames' delta times, however little real time the frames took.
    int frames = 0;
    for (; !failed() && frames < 80; ++frames) w.step(0.25f, 0.001);
    ASSERT_TRUE(failed());
    EXPECT_NEAR(frames * 0.25, 15.0, 0.75);
    EXPECT_TRUE(w.net->Client().offlineMode());
    EXPECT_FALSE(w.net->Client().inRoom());
}

TEST(NetDirector, ASecondEnterWhileOneRunsEndsWithoutACallback) {
    RacePhone w;
    w.director->OnClickPvp(tRoomType::KP2, tLeagueType::None, "1");
    w.step(1.0f / 60.0f);
    ASSERT_NE(w.net->MatchState(), NetDirectorTypes::tMatchState::kNone);
    int calls = 0;
    eng::Routine second =
        NetDirector::EnterPVP(tRoomType::KP2, "2", [&](tEnterReturnCode, const std::string&) { ++calls; });
    EXPECT_FALSE(second.step()) << "ends at its first step";
    EXPECT_EQ(calls, 0);
}

TEST(NetDirector, ARandomJoinThatFindsNoRoomCreatesOneInTheVersionLobby) {
    RacePhone w;
    w.director->OnClickPvp(tRoomType::KP1, tLeagueType::None, "");
    // A room of one seat: the director's own packet completes the announcement.
    ASSERT_TRUE(w.stepUntil([&] { return w.game->type_ == GameType::RealPVP; }, 400, 1.0f / 60.0f));
    const auto rooms = w.server.rooms();
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0].name.rfind("velmor_", 0), 0u) << rooms[0].name;
    EXPECT_NE(rooms[0].name.find("-.v1.0.u"), std::string::npos) << rooms[0].name;
    EXPECT_EQ(rooms[0].lobby, "velmor_v1.0");
    EXPECT_TRUE(NetDirector::IsOfflineMode()) << "a room of one is raced against AI racers";
}

// The room made after a random join found none is where the next random join of that version looks:
// the two players meet in it.
TEST(NetDirector, TheRoomOfAFailedRandomJoinIsFoundByTheNextOne) {
    RacePhone w;
    w.director->OnClickPvp(tRoomType::KP2, tLeagueType::None, "");
    ASSERT_TRUE(w.stepUntil([&] { return w.net->Client().inRoom(); }, 400, 1.0f / 60.0f));
    OtherPhone& b = w.other("u2");
    ASSERT_TRUE(b.client.joinRandomRoom(NetDirector::Utils::RoomProperties(tRoomType::KP2, tLeagueType::None),
                                        2, rt::MatchmakingMode::FillRoom, "velmor_v1.0"));
    EXPECT_TRUE(w.stepUntil([&] { return w.net->Client().players().size() == 2; }, 400, 1.0f / 60.0f));
    EXPECT_EQ(w.server.rooms().size(), 1u);
}

// The match waits for the room logic however long it takes; leaving the room (the matching popup's
// own give-up) ends it.
TEST(NetDirector, AMatchWaitsForTheAnnouncementUntilTheRoomIsLeft) {
    RacePhone w;
    w.director->OnClickPvp(tRoomType::KP2, tLeagueType::None, "9");
    ASSERT_TRUE(w.stepUntil([&] { return w.net->Client().inRoom(); }, 400, 1.0f / 60.0f));
    for (int i = 0; i < 120; ++i) w.step(1.0f);  // two minutes of frames and of real time
    EXPECT_EQ(w.net->MatchState(), NetDirectorTypes::tMatchState::kWaitingPlayers);
    EXPECT_TRUE(w.net->Client().inRoom());
    NetDirector::LeaveRoom();
    ASSERT_TRUE(w.stepUntil([&] { return w.server.rooms().empty(); }, 100, 0.0f)) << "the seat is given back";
    EXPECT_EQ(w.net->MatchState(), NetDirectorTypes::tMatchState::kNone);
}

TEST(NetDirector, LeavingOutsideARoomLogsAndKeepsTheConnection) {
    RacePhone w;
    rt::RoomClient& client = w.net->Client();
    ASSERT_TRUE(
        client.connectToMaster("127.0.0.1", w.server.port(), NetDirector::PATH_COM_APP, "velmor_v1.0"));
    ASSERT_TRUE(w.stepUntil([&] { return client.connectedToMaster(); }, 200, 0.0f));
    testkit::LogCapture logs;
    NetDirector::LeaveRoom();
    EXPECT_TRUE(logs.has(eng::LogLevel::Info, "退出房间失败,可能已经不再房间内!"));
    EXPECT_TRUE(client.connectedToMaster());
    EXPECT_FALSE(NetDirector::Rule_PostZ("u1", 5.0f)) << "outside the race nothing is reported";
}

TEST(NetDirector, TablesFromOtherPhonesAreCheckedBeforeAnyHandlerSeesThem) {
    RacePhone w;
    OtherPhone& b = w.other("u2");
    b.join("5", tRoomType::KP3);
    w.director->OnClickPvp(tRoomType::KP3, tLeagueType::None, "5");
    ASSERT_TRUE(w.stepUntil([&] { return w.net->Client().players().size() == 2; }, 400, 1.0f / 60.0f));
    std::vector<int> seen;
    auto conn = NetDirector::OnPvpRoomEventCall().subscribeScoped(
        [&](int, const Table& t) { seen.push_back(*t.get<std::int32_t>(Value("CMD"))); });
    std::vector<std::string> finishes;
    auto conn2 = NetDirector::OnEndGame().subscribeScoped(
        [&](int, double, double, const std::string& uid) { finishes.push_back(uid); });
    testkit::LogCapture logs;
    auto send = [&](Table t) {
        b.client.rpc(
            1, "OnPvpRoomEvent", rt::RpcTarget::Others,
            rt::Array{{Value(static_cast<std::int32_t>(b.client.localPlayerId())), Value(std::move(t))}});
    };
    send(RaceProtocol::LogicalOperation(LogicalOperationType::DodgeLeft, "0", "-20"));
    send(RaceProtocol::LogicalOperation(LogicalOperationType::DodgeLeft, "7", "-20"));  // no lane 7
    // Every board of the catalogue can be ridden in a race, not only the boards sold for it.
    send(RaceProtocol::LogicalOperation(LogicalOperationType::OnHoverboard, "monster", ""));
    send(RaceProtocol::LogicalOperation(LogicalOperationType::OnHoverboard, "rocket", ""));
    Table nan = RaceProtocol::BumpState(2, 4, 1, std::numeric_limits<float>::quiet_NaN());
    send(nan);
    Table wrongType = RaceProtocol::PropBox(3, "a/b");
    wrongType.set(Value("index"), Value("3"));
    send(wrongType);
    send(RaceProtocol::Chat("u2", 1, 5, "hi"));
    Table unknown;
    unknown.set(Value("CMD"), Value(std::int32_t{12345}));
    send(unknown);
    b.client.rpc(1, "OnRoom_EndGame", rt::RpcTarget::AllBufferedViaServer,
                 rt::Array{{Value(std::int32_t{1}), Value(std::numeric_limits<double>::infinity()),
                            Value(1.0), Value("u2")}});
    b.client.rpc(1, "OnRoom_EndGame", rt::RpcTarget::AllBufferedViaServer,
                 rt::Array{{Value(std::int32_t{1}), Value(11.0), Value(1.0), Value("u2")}});
    // The same racer's end again (as every phone of a race reports it): ranked once.
    b.client.rpc(1, "OnRoom_EndGame", rt::RpcTarget::AllBufferedViaServer,
                 rt::Array{{Value(std::int32_t{1}), Value(14.0), Value(2.0), Value("u2")}});
    // An end for this phone's racer, or in its user's name, from the other phone is not believed.
    const auto own = static_cast<std::int32_t>(w.net->Client().localPlayerId());
    b.client.rpc(1, "OnRoom_EndGame", rt::RpcTarget::AllBufferedViaServer,
                 rt::Array{{Value(own), Value(9.0), Value(1.0), Value("u1")}});
    b.client.rpc(1, "OnRoom_EndGame", rt::RpcTarget::AllBufferedViaServer,
                 rt::Array{{Value(std::int32_t{1}), Value(9.0), Value(1.0), Value("u1")}});
    b.client.rpc(99, "OnPvpRoomEvent", rt::RpcTarget::Others, rt::Array{});
    ASSERT_TRUE(w.stepUntil([&] { return finishes.size() == 2; }, 200, 0.0f));
    w.settle(10);
    EXPECT_EQ(seen, (std::vector<int>{11000, 11000, 90000}));
    EXPECT_EQ(finishes, (std::vector<std::string>{"u2", "u2"}));
    ASSERT_EQ(PVPModuleMgr::Ranks().size(), 1u);
    EXPECT_EQ(PVPModuleMgr::Ranks()[0].uID, "u2");
    EXPECT_EQ(PVPModuleMgr::Ranks()[0].rankIndex, 1);
    EXPECT_DOUBLE_EQ(PVPModuleMgr::enterEndGameTime, 11.0) << "the first end sets the close time";
    EXPECT_TRUE(logs.contains("dropped: lane"));
    EXPECT_TRUE(logs.contains("dropped: board"));
    EXPECT_TRUE(logs.contains("dropped: speed"));
    EXPECT_TRUE(logs.contains("dropped: field index"));
    EXPECT_TRUE(logs.contains("OnRoom_EndGame malformed, dropped"));
    EXPECT_TRUE(logs.contains("OnRoom_EndGame from 1 for player " + std::to_string(own) + " dropped"));
    EXPECT_TRUE(logs.contains("OnRoom_EndGame from 1 for player 1 dropped")) << "in the other user's name";
    EXPECT_TRUE(logs.contains("on unknown view 99 dropped"));
    EXPECT_FALSE(logs.contains("12345")) << "an unknown command is ignored, not an error";
}

TEST(NetDirector, AnEndFromAnotherPhoneIsBelievedOnlyWithTheDelayEveryPhonePosts) {
    RacePhone w;
    OtherPhone& b = w.other("u2");
    b.join("5", tRoomType::KP3);
    w.director->OnClickPvp(tRoomType::KP3, tLeagueType::None, "5");
    ASSERT_TRUE(w.stepUntil([&] { return w.net->Client().players().size() == 2; }, 400, 1.0f / 60.0f));
    std::vector<double> closes;
    auto conn = NetDirector::OnEndGame().subscribeScoped(
        [&](int, double close, double, const std::string&) { closes.push_back(close); });
    testkit::LogCapture logs;
    struct Case {
        double close, post;
        bool believed;
    };
    const Case cases[] = {
        {101.0, 100.0, false},    // would end every race a second after the finish
        {99.0, 100.0, false},     // closed before it was posted
        {1.0e300, 100.0, false},  // would hold every race for ever (and count past an int)
        {161.0, 100.0, false},    // more than a minute
        {110.0, 100.0, true},     // what every phone posts
        {130.0, 100.0, true},
    };
    for (const Case& c : cases)
        b.client.rpc(1, "OnRoom_EndGame", rt::RpcTarget::AllBufferedViaServer,
                     rt::Array{{Value(std::int32_t{1}), Value(c.close), Value(c.post), Value("u2")}});
    ASSERT_TRUE(w.stepUntil([&] { return closes.size() == 2; }, 200, 0.0f));
    w.settle(10);
    EXPECT_EQ(closes, (std::vector<double>{110.0, 130.0}));
    EXPECT_DOUBLE_EQ(PVPModuleMgr::enterEndGameTime, 110.0);
    EXPECT_TRUE(logs.contains("OnRoom_EndGame from 1 closing 1 s after its post, dropped"));
    EXPECT_TRUE(logs.contains("closing -1 s after its post, dropped"));
}

TEST(NetDirector, TheRacersMovesReachTheRoomAsBuiltAndInOrder) {
    RacePhone w;
    OtherPhone& b = w.other("u2");
    b.join("6", tRoomType::KP3);
    w.director->OnClickPvp(tRoomType::KP3, tLeagueType::None, "6");
    ASSERT_TRUE(w.stepUntil([&] { return w.net->Client().players().size() == 2; }, 400, 1.0f / 60.0f));
    const std::size_t before = w.server.calls().size();
    using Op = LogicalOperationType;
    const std::string longText = "a parameter well past any short-string room of the library";
    // Moves one after another through the kept argument list, with another command between them.
    std::vector<Table> expected;
    auto move = [&](Op op, const std::string& p1, const std::string& p2) {
        PVPModuleMgr::SendPVPLogicalOperation(op, p1, p2);
        expected.push_back(RaceProtocol::LogicalOperation(op, p1, p2));
    };
    move(Op::DodgeRight, "2", "1.5");
    move(Op::OnHoverboard, "speedboard", longText);
    move(Op::Jump, "", "");
    const Table bump = RaceProtocol::BumpState(NetDirector::PlayerID(), 4, 1, 180.5f);
    ASSERT_TRUE(NetDirector::PostPvpRoomEvent(bump, rt::RpcTarget::Others));
    expected.push_back(bump);
    move(Op::DodgeLeft, "0", "-20");
    std::vector<testkit::RoomServer::Call> sent;
    ASSERT_TRUE(w.stepUntil(
        [&] {
            sent.clear();
            const auto calls = w.server.calls();
            for (std::size_t i = before; i < calls.size(); ++i)
                if (calls[i].method == "OnPvpRoomEvent") sent.push_back(calls[i]);
            return sent.size() >= expected.size();
        },
        200, 0.0f));
    ASSERT_EQ(sent.size(), expected.size());
    for (std::size_t i = 0; i < sent.size(); ++i) {
        const rt::Array want{{Value(static_cast<std::int32_t>(NetDirector::PlayerID())), Value(expected[i])}};
        EXPECT_EQ(sent[i].args, want) << "event " << i;
        EXPECT_EQ(sent[i].target, static_cast<std::uint8_t>(rt::RpcTarget::Others)) << "event " << i;
    }
    EXPECT_EQ(PVPModuleMgr::SentOperations().size(), 4u);
}

TEST(NetDirector, RaceCallsWithoutARoomClientSendNothing) {
    NetDirector::ResetStatics();
    EXPECT_FALSE(NetDirector::PostPvpRoomEvent(RaceProtocol::PropBox(1, "a"), rt::RpcTarget::Others));
    EXPECT_FALSE(NetDirector::PostRoom_EndGame(10.0, 1, "u1"));
    EXPECT_FALSE(NetDirector::Post_GetRankIdx("u1"));
    NetDirector::inPvpRoom = true;
    EXPECT_FALSE(NetDirector::Rule_PostZ("u1", 10.0f));
    NetDirector::ResetStatics();
}

TEST(NetDirector, RankRepliesReachTheRuleMessageEvent) {
    RacePhone w;
    w.director->OnClickPvp(tRoomType::KP1, tLeagueType::FriendRoom, "");
    ASSERT_TRUE(w.stepUntil([&] { return w.game->type_ == GameType::RealPVP; }, 400, 1.0f / 60.0f));
    std::vector<std::pair<RuleType, Table>> replies;
    auto conn =
        NetDirector::OnRuleMessage().subscribeScoped([&](std::int16_t code, RuleType type, const Table& p) {
            EXPECT_EQ(code, 0);
            replies.emplace_back(type, p);
        });
    ASSERT_TRUE(NetDirector::Rule_PostZ("u1", 300.0f));
    ASSERT_TRUE(NetDirector::PostRoom_EndGame(10.0, NetDirector::PlayerID(), "u1"));
    ASSERT_TRUE(NetDirector::Post_GetRankIdx("u1"));
    ASSERT_TRUE(NetDirector::Post_GetPvpRank("u1"));
    ASSERT_TRUE(NetDirector::Rule_Surrender("u1"));
    ASSERT_TRUE(w.stepUntil([&] { return replies.size() == 2; }, 200, 0.0f));
    EXPECT_EQ(replies[0].first, RuleType::kRankIdx);
    EXPECT_EQ(*replies[0].second.get<std::int32_t>(rt::key(2)), 0);
    EXPECT_NE(replies[0].second.get<float>(rt::key(3)), nullptr) << "finished: a race time";
    EXPECT_FALSE(replies[0].second.contains(rt::key(0))) << "keys 0 and 1 are removed";
    EXPECT_FALSE(replies[0].second.contains(rt::key(1)));
    // A friend-room race: the finishers and every racer's distance and time.
    EXPECT_EQ(replies[1].first, RuleType::kRankList);
    ASSERT_NE(replies[1].second.get<std::string>(rt::key(3)), nullptr);
    EXPECT_EQ(replies[1].second.get<std::string>(rt::key(3))->rfind("u1", 0), 0u);
    EXPECT_EQ(replies[1].second.get<std::string>(rt::key(4))->rfind("u1_300", 0), 0u);
    const auto types = [&] {
        std::vector<int> v;
        for (const auto& op : w.server.customOps()) v.push_back(*op.params.get<std::uint8_t>(rt::key(0)));
        return v;
    }();
    EXPECT_EQ(types, (std::vector<int>{0, 1, 4, 2, 5}));
}

TEST(NetDirector, TheRaceDirectorPlacesAnnouncementsAndTimedUsesOnItsClock) {
    RacePhone w;
    PvpDirector::raceStartServerTime = 100.0;
    EXPECT_EQ(static_cast<int>(PvpDirector::ServerTimeToFrame(100.125)), 2);  // 2.5 truncated
    EXPECT_EQ(static_cast<int>(PvpDirector::ServerTimeToFrame(100.0)), 0);
    PvpDirector::raceStartServerTime = W - 0.05;
    EXPECT_EQ(static_cast<int>(PvpDirector::ServerTimeToFrame(0.05)), 2) << "across the wrap";

    // An announcement without the local player's packet: back to the mode screen, no race.
    Table packets;
    packets.set(Value(std::int32_t{7}), Value(rt::Bytes{}));
    Table init;
    init.set(rt::key(1), Value(packets));
    init.set(rt::key(2), Value(50.0));
    w.director->OnRuleEvent(RuleType::kInit, init);
    EXPECT_DOUBLE_EQ(NetDirector::GameStartTime, 50.0);
    w.director->OnEnterPvp(tEnterReturnCode::kResLoad);
    EXPECT_FALSE(w.director->IsPlaying());
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "RealPVPSinglePropScreen");
    EXPECT_TRUE(DummyMgr::allDummy().empty()) << "no racer is built";

    // The mend: an own packet that does not decode counts as missing (no racer, no race), not a throw.
    testkit::ClearDetachedNavigation();
    Table broken;
    broken.set(Value(static_cast<std::int32_t>(NetDirector::PlayerID())), Value(rt::Bytes{0xff, 0xff, 0xff}));
    init.set(rt::key(1), Value(broken));
    w.director->OnRuleEvent(RuleType::kInit, init);
    w.director->OnEnterPvp(tEnterReturnCode::kResLoad);
    EXPECT_EQ(UIScreenController::GetTopScreenName(), "RealPVPSinglePropScreen");
    EXPECT_TRUE(DummyMgr::allDummy().empty()) << "no racer is built";
}

TEST(NetDirector, ALeaverEndsItsRaceUnlessItHasAlreadyFinished) {
    const ShippedStringsIn chinese("chinese");
    RacePhone w;
    auto player = [](const char* uid, const char* nick) {
        RealPvpRankPlayer p;
        p.uid = uid;
        p.nickName = nick;
        return p;
    };
    RealPVPManager::Instance().PvpRankPlayers = {player("u2", "Two"), player("u3", "Three")};
    for (int id : {2, 3}) {
        Dummy& d = DummyMgr::CreateDummy(id, RealPVPManager::Instance().PvpRankPlayers[id - 2], false);
        d.InitPhotonModule(id * 1000 + 1, id);
    }
    w.director->m_isPlaying = true;
    NetDirector::GameStartTime = 0.0;
    PVPModuleMgr::OnGameEndCallBack(2, 70.0, 60.0, "u2");
    w.director->OnPlayerDisconnected(2);
    w.director->OnPlayerDisconnected(3);
    w.director->OnPlayerDisconnected(9);  // no dummy: nothing
    const Dummy& finished = *DummyMgr::GetDummyByID(2);
    EXPECT_TRUE(finished.netPlayerBehavior.has_value()) << "finished: keeps its dummy, no notice";
    EXPECT_NE(finished.characterState(), DummyStateType::PVPEnd);
    const Dummy& left = *DummyMgr::GetDummyByID(3);
    EXPECT_FALSE(left.netPlayerBehavior.has_value());
    EXPECT_EQ(left.characterState(), DummyStateType::PVPEnd);
    EXPECT_EQ(UIScreenController::detachedSlideInPayloads(), std::vector<std::string>{"Three，\n已离开！"});
    w.director->m_isPlaying = false;
    RealPVPManager::Instance().PvpRankPlayers.clear();
    DummyMgr::ClearDummy();
}

TEST(NetDirector, RacersAreBuiltFromTheirPacketsAndTheMatchPlayers) {
    RacePhone w;
    auto player = [](const char* uid, const char* nick, int aiLevel = 0) {
        RealPvpRankPlayer p;
        p.uid = uid;
        p.nickName = nick;
        p.aiLevel = aiLevel;
        return p;
    };
    RealPVPManager& pvp = RealPVPManager::Instance();
    pvp.PvpRankPlayers = {player("u1", "Me"), player("-10000", "Bot A", 3), player("u7", "Seven"),
                          player("20000", "Bot B", 5)};
    auto packet = [](int view, int owner, const char* name, int character, const char* effects) {
        Package_InitParams p;
        p.m_assetPlayer.m_assetData.m_viewId = view;
        p.m_assetPlayer.m_assetData.m_ownPlayerId = owner;
        p.m_assetPlayer.m_assetData.m_name = name;
        p.m_assetPlayer.m_assetData.m_characterID = character;
        p.m_assetPlayer.m_assetData.m_EffectList = effects;
        return SerializationUnit::SerializeObject(p);
    };
    const int self = NetDirector::PlayerID();
    w.director->m_roomType = tRoomType::KP1;
    w.director->m_initParams = {{self, packet(1001, self, "Me", 1, "")},
                                {7, packet(7001, 7, "Q", 4, "3,x")},
                                {8, {0xff, 0xff, 0xff}}};
    testkit::LogCapture logs;
    w.director->ResourceLoad();

    // The own racer streams its view; in a room with AI opponents each AI match player, in list
    // order, becomes an AI racer -1, -2, ... with its level.
    ASSERT_NE(w.game->GetCharacter()->NetPlayer(), nullptr);
    EXPECT_EQ(w.game->GetCharacter()->NetPlayer()->m_viewId, 1001);
    struct Ai {
        int id;
        const char* uid;
        int level;
    };
    for (const Ai& a : {Ai{-1, "-10000", 3}, Ai{-2, "20000", 5}}) {
        const Dummy* d = DummyMgr::GetDummyByID(a.id);
        ASSERT_NE(d, nullptr) << a.id;
        EXPECT_TRUE(d->isAIMode());
        EXPECT_EQ(d->UID(), a.uid);
        EXPECT_EQ(d->aiLevel, a.level);
        EXPECT_FALSE(d->netPlayerBehavior.has_value()) << "robots stream nothing";
    }
    // A racer no match player names is built from its packet alone and logged; an effect text that
    // does not read counts as no list. A packet that does not decode builds nothing.
    const Dummy* q = DummyMgr::GetDummyByID(7);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->nickName(), "Q");
    EXPECT_EQ(q->characterID(), 4);
    EXPECT_TRUE(q->EffectList.empty());
    EXPECT_EQ(q->UID(), "");
    ASSERT_TRUE(q->netPlayerBehavior.has_value());
    EXPECT_EQ(q->netPlayerBehavior->m_viewId, 7001);
    EXPECT_TRUE(logs.contains("实际是不应该存在的逻辑！！！ ：pID : 7"));
    EXPECT_EQ(DummyMgr::GetDummyByID(8), nullptr);
    EXPECT_TRUE(logs.contains("init packet of player 8 does not decode"));
    EXPECT_EQ(DummyMgr::allDummy().size(), 3u);
    EXPECT_TRUE(w.director->m_initParams.empty());
    pvp.PvpRankPlayers.clear();
}

// Another phone's racer that a match player names wears that player's switched-on effect skills.
TEST(NetDirector, AnotherRacerWearsTheEffectSkillsOfItsMatchPlayer) {
    RacePhone w;
    Globals::hasSIM = true;  // the effect skills show only with the online switch on a phone with a SIM
    OnlineSettings::SetForTests({{"IsFacebookCharacterOn", "true"}});
    w.engine.world().create("DummyMgr").add<DummyMgr>();  // the run scene's: the racers get models
    auto* rendering = NORVAK::Velmor::Characters::Character::Instance()->Rendering();
    ASSERT_NE(rendering, nullptr);
    for (int i = 0; i < 5; ++i) {
        const std::string name = "skill" + std::to_string(i);
        rendering->effectsSkillList.push_back(
            {{eng::Template::fromJson({{"name", name}, {"active", false}}, name)}});
    }
    RealPvpRankPlayer two;
    two.uid = "u2";
    two.nickName = "Two";
    two.EffectList = {4};
    RealPVPManager::Instance().PvpRankPlayers = {two};
    OtherPhone& b = w.other("u2");
    w.director->OnClickPvp(tRoomType::KP2, tLeagueType::None, "fx");
    ASSERT_TRUE(w.stepUntil([&] { return w.net->Client().inRoom(); }, 400, 1.0f / 60.0f));
    b.join("fx", tRoomType::KP2);
    ASSERT_TRUE(w.stepUntil([&] { return w.game->type_ == GameType::RealPVP; }, 400, 1.0f / 60.0f));
    const Dummy* d = DummyMgr::GetDummyByID(2);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->nickName(), "Two");
    ASSERT_NE(d->effectSkills(), nullptr);
    const auto shown = [&](int skill) {
        int n = 0;
        for (const auto& o : d->effectSkills()->RunObjects(skill)) n += o && o->isActiveSelf();
        return n;
    };
    ASSERT_FALSE(d->effectSkills()->RunObjects(4).empty());
    EXPECT_EQ(shown(4), static_cast<int>(d->effectSkills()->RunObjects(4).size()));
    EXPECT_EQ(shown(1), 0);
    RealPVPManager::Instance().PvpRankPlayers.clear();
    OnlineSettings::ResetForTests();
    Globals::hasSIM = false;
}

TEST(NetDirector, RaceChatTravelsAsRoomEvent90000WithOneCooldown) {
    RacePhone w;
    OtherPhone& b = w.other("u2");
    b.join("6", tRoomType::KP3);
    w.director->OnClickPvp(tRoomType::KP3, tLeagueType::None, "6");
    ASSERT_TRUE(w.stepUntil([&] { return w.net->Client().players().size() == 2; }, 400, 1.0f / 60.0f));
    std::vector<HChatData> heard;
    auto conn =
        HRealPVPRoomManager::onGameChat().subscribeScoped([&](const HChatData& c) { heard.push_back(c); });
    // Chat speaks for its sender only: a message in this phone's name, or one whose call claims this
    // phone as its sender, is dropped; the sender's own goes through.
    const auto post = [&](int claimed, const rt::Table& event) {
        b.client.rpc(1, "OnPvpRoomEvent", rt::RpcTarget::Others,
                     rt::Array{{Value(static_cast<std::int32_t>(claimed)), Value(event)}});
    };
    testkit::LogCapture logs;
    post(b.client.localPlayerId(), RaceProtocol::Chat("u1", 1, 101, ""));
    post(w.net->Client().localPlayerId(), RaceProtocol::Chat("u1", 1, 102, ""));
    post(b.client.localPlayerId(), RaceProtocol::Chat("u2", 2, 301, ""));
    ASSERT_TRUE(w.stepUntil([&] { return heard.size() == 1; }, 200, 0.0f));
    EXPECT_TRUE(logs.contains("race chat from u2 in the name of u1 dropped"));
    EXPECT_TRUE(
        logs.contains("claiming player " + std::to_string(w.net->Client().localPlayerId()) + " dropped"));
    EXPECT_EQ(heard[0].uid, "u2");
    EXPECT_EQ(heard[0].chatType, RealPVPChatType::FixedWord);
    EXPECT_EQ(heard[0].chatId, 301);
    // The own chat goes to every racer of the room, this phone too; a second one at once is refused.
    RealPVPChatManager& chat = RealPVPChatManager::instance();
    chat.ResetCooldown();
    EXPECT_TRUE(chat.SendGameChat(RealPVPChatType::Emoji, 101, ""));
    EXPECT_FALSE(chat.SendGameChat(RealPVPChatType::Emoji, 102, ""));
    ASSERT_TRUE(w.stepUntil([&] { return heard.size() == 2; }, 200, 0.0f));
    w.settle(10);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].uid, "u1");
    EXPECT_EQ(heard[1].chatId, 101);
    chat.ResetCooldown();
}
