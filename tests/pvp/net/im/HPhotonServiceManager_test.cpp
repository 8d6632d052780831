/*
 * Drives the session client against a scripted server: connecting, logging in, losing the
 * connection, session operations and the routing of pushed messages. Session::download lets the
 * client connect by itself, while settingsNow only puts the settings in force, so that the first
 * operation has to connect. Either way the login is the client's first request on a connection,
 * and an operation's own request follows it. Results arrive through callbacks while frames are
 * stepped, 50 to a second, so the tests keep them in optionals and step until these are filled.
 * The clock, user id, settings and member state are static and are put back after use.
 */
#include "pvp/net/im/HPhotonServiceManager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "ImFixture.h"
#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/codec/Base64.h"
#include "engine/net/Reach.h"
#include "meta/profile/PlayerInfo.h"
#include "online/social/SocialManager.h"
#include "pvp/net/im/QxProtocol.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/TempDir.h"
#include "ui/framework/Strings.h"

namespace {
using imtest::Phone;
using Server::K;
using Ex = Server::Ex_QxIM_Interface;
using Key = Server::QxProtocol::tPubPmCode;
using Status = HPhotonServiceStatus;
using Bytes = std::vector<std::uint8_t>;

// The .9 tells cutting from rounding: the login text must hold 1767000000, where rounding would
// give 1767000001.
constexpr double kNow = 1767000000.9;  // a time stamp with a fraction

// One phone with the session client, the scheduler and the online settings served by a stub; other
// phones are scripted services with connections of their own.
struct Session : imtest::ImWorld {
    testkit::ScopedDataPath data;
    testkit::HttpStub stub;
    HPhotonServiceManager* im = nullptr;

    explicit Session(const std::string& user = "u1", bool switchOn = true) {
        // Made at the game's start, before the settings download reads the bundle version.
        Tovrik::Plugins::DeviceUtility::DeviceUtility::Init();
        // The stub's address must be in force before the settings are fetched, and settings left
        // by an earlier test are dropped, so that the client starts with none.
        Globals::BaseUrlOverride = stub.url();
        OnlineSettings::ResetForTests();
        PlayerInfo::Instance().corvalaUserId(user);
        Server::QxServerTools::SetClock([] { return kNow; });
        const std::string doc = std::string("[isRealPVPRoomEnable]") + (switchOn ? "true" : "false") +
                                "[realPVPIMServerIP]" + imtest::kImHost;
        // The body is the checksum of the settings text on a line of its own, then the text
        // itself, written as [name]value pairs without separators.
        stub.route("/game/onlinesettings", {200, SocialManager::GetChecksum(doc) + "\n" + doc});
        im = &add<HPhotonServiceManager>("HPhotonServiceManager");
        step();  // its start step subscribes to the settings download
    }
    ~Session() {
        // Goes first: the components run their destroy steps while the stub, the data folder and
        // the fixed clock still exist. The engine belongs to the base class and is freed only
        // after this class's members.
        engine.world().destroyAll();
        Server::QxServerTools::SetClock({});
        OnlineSettings::ResetForTests();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        PlayerInfo::Instance().corvalaUserId("");
    }
    // Fetches the settings through the stub, then runs one more frame so that whatever waits for
    // the end of the download gets its turn.
    void download() {
        OnlineSettings::instance().DownloadNow();
        stepUntil([] { return !OnlineSettings::instance().isDownloading(); }, 5000);
        step();
    }
    // Runs frames until the login has succeeded, and gives false if that does not happen within
    // the default limit.
    bool connected() {
        return stepUntil([&] { return im->status() == Status::Connected; });
    }
    // Puts the settings in force without a download (operations connect on demand).
    void settingsNow(bool switchOn = true) {
        OnlineSettings::SetForTests(
            {{"isRealPVPRoomEnable", switchOn ? "true" : "false"}, {"realPVPIMServerIP", imtest::kImHost}});
    }
};

// Records what the handlers of one message id receive.
struct Received {
    // Sender id and payload of each call in order of arrival. A message without a payload is
    // nullopt, which is not the same as an empty byte list.
    std::vector<std::pair<std::string, std::optional<Bytes>>> calls;
    // The command keeps this object's address, so a copy of the object made afterwards sees none
    // of the later calls.
    HPhotonServiceManager::Command cmd() {
        return [this](const std::string& s, const std::optional<Bytes>& b) { calls.emplace_back(s, b); };
    }
};

TEST(HPhotonServiceManager, ConnectsAndLogsInByItselfOnceTheSettingsHaveArrived) {
    testkit::LogCapture log;
    Session s;
    // One second of frames, long enough for a client that did not wait for the settings to show
    // itself by a greeting.
    for (int i = 0; i < 50; ++i) s.step();
    EXPECT_EQ(s.server->greetings(), 0) << "nothing before the settings download";
    EXPECT_EQ(s.im->status(), Status::Disconnect);
    s.download();
    ASSERT_TRUE(s.connected());
    EXPECT_EQ(s.server->appNames(), (std::vector<std::string>{"IMService"}));
    EXPECT_EQ(s.server->online(), (std::vector<std::string>{"u1"}));
    const std::string password = Server::QxServerTools::LoginPassword();
    // The token's plain text: the user, the password, the whole seconds and the version "1".
    EXPECT_EQ(s.server->loginTexts(), (std::vector<std::string>{"u1&" + password + "&1767000000&1"}));
    const auto reqs = s.server->requests();
    ASSERT_EQ(reqs.size(), 1u);
    // The token is as long as its plain text but differs from it: the enciphering keeps the
    // length.
    EXPECT_EQ(reqs[0].params.get<std::string>(K(Key::kChatToken))->size(), s.server->loginTexts()[0].size());
    EXPECT_NE(*reqs[0].params.get<std::string>(K(Key::kChatToken)), s.server->loginTexts()[0]);
    EXPECT_TRUE(log.has(eng::LogLevel::Info, "IMService  登录成功"));
    // The logged-in service hands the room messages to the room manager, once each.
    for (std::int32_t msg = HMsgID::SessionMemberChanged; msg <= HMsgID::RoomChat; ++msg)
        EXPECT_EQ(s.im->CmdCount(msg), 1u) << msg;
    // Secrets never reach the log: neither the password nor the token nor a key value.
    const std::string token = *reqs[0].params.get<std::string>(K(Key::kChatToken));
    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find(password), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
        // Looks for the first key element written out as a decimal number, the form in which a log
        // line would carry it.
        EXPECT_EQ(line.text.find(std::to_string(Server::QxEncodeDatas::GAMESERVER_TO_CLIENT_KEY()[0])),
                  std::string::npos)
            << line.text;
    }
}

// A data folder once played online keeps its user id and the settings that switch the service on:
// offline the service is still enabled and tries, and the network refuses every attempt before anything
// leaves the machine; each refused start is a failed connection.
TEST(HPhotonServiceManager, OfflineAttemptsAreRefusedBeforeReachingAnyServer) {
    // The catalogue the session reads names its tokens from the text tables.
    Strings::SetLanguage("english");
    Session s;
    s.settingsNow();
    // The policy is global to the process, so the old one is kept and set again once the result is
    // in.
    const net::Reach before = net::ReachPolicy::current();
    net::ReachPolicy::set(net::Reach::Nowhere);
    testkit::LogCapture log;
    EXPECT_TRUE(s.im->IsEnable()) << "the user id, the switch and the status decide, not the network";
    std::optional<bool> result;
    // The operation starts the connection itself and reports only after the last of three starts:
    // two waits of 3 s make 6 s, or 300 frames.
    s.im->CommitState([&](bool ok) { result = ok; }, 1, std::nullopt);
    // The start and its two retries, 3 s apart.
    ASSERT_TRUE(s.stepUntil([&] { return result.has_value(); }, 500));
    net::ReachPolicy::set(before);
    EXPECT_FALSE(*result);
    EXPECT_EQ(s.server->greetings(), 0);
    EXPECT_EQ(s.im->status(), Status::Disconnect);
    EXPECT_TRUE(log.contains("连接失败服务:IMService"));
}

// Settings already in force when the component starts connect nothing: only their download does.
TEST(HPhotonServiceManager, ConnectsOnlyOnceASettingsDownloadHasFinished) {
    Session s;
    s.settingsNow();
    // The session's first component started before the settings were in force, so it cannot show
    // this case. It has to be gone before a new one is added, because a second component destroys
    // itself while the first lives. The new pointer replaces the one that no longer points to
    // anything.
    s.engine.world().destroy(s.im->node());
    s.step();
    s.im = &s.add<HPhotonServiceManager>("HPhotonServiceManager");
    for (int i = 0; i < 50; ++i) s.step();
    EXPECT_EQ(s.server->greetings(), 0);
    s.download();
    ASSERT_TRUE(s.connected());
}

TEST(HPhotonServiceManager, NeverConnectsWithoutAUserIdOrWithTheSwitchOff) {
    for (const auto& [user, on] : {std::pair<std::string, bool>{"", true}, {"u1", false}}) {
        Session s(user, on);
        // The settings do arrive here, so only the empty user id or the switch can hold the client
        // back.
        s.download();
        std::optional<bool> result;
        s.im->CommitState([&](bool ok) { result = ok; }, 1, std::nullopt);
        // 200 frames are 4 s, less than the 6 s that a failing start with its two retries takes,
        // so the refusal has to come without those retries.
        ASSERT_TRUE(s.stepUntil([&] { return result.has_value(); }, 200));
        EXPECT_FALSE(*result);
        std::optional<std::pair<int, int>> join;
        s.im->JoinSession([&](std::int32_t c, std::int32_t t) { join = std::make_pair(c, t); }, "S1");
        ASSERT_TRUE(s.stepUntil([&] { return join.has_value(); }, 200));
        // A join reports -1 here and also for a session that does not exist; a caller cannot tell
        // the two apart by the code.
        EXPECT_EQ(*join, std::make_pair(-1, 0)) << "no connection";
        EXPECT_EQ(s.server->greetings(), 0);
    }
}

TEST(HPhotonServiceManager, AnOperationConnectsOnDemandAndOthersStartedMeanwhileFailAtOnce) {
    Session s;
    s.settingsNow();
    std::optional<bool> first, second;
    s.im->CommitState([&](bool ok) { first = ok; }, 3, std::string("data"));
    ASSERT_TRUE(s.stepUntil([&] { return s.im->status() == Status::Connecting; }, 10));
    // Started while the first operation's connection is still being made: it is neither queued nor
    // allowed to start a second connection.
    s.im->CommitState([&](bool ok) { second = ok; }, 5, std::nullopt);
    ASSERT_TRUE(s.stepUntil([&] { return second.has_value(); }, 100));
    EXPECT_FALSE(*second);
    // Checked before any further frame: the second operation has failed while the first is still
    // waiting, so the failure does not come from the connection attempt itself.
    EXPECT_FALSE(first.has_value());
    ASSERT_TRUE(s.stepUntil([&] { return first.has_value(); }));
    EXPECT_TRUE(*first);
    const auto reqs = s.server->requests();
    // The login and the first operation's commit. The second operation's state 5 never reaches the
    // server, not even after the connection stands.
    ASSERT_EQ(reqs.size(), 2u);
    EXPECT_EQ(reqs[1].action, 4);
    EXPECT_EQ(*reqs[1].params.get<std::int32_t>(K(Key::kValue)), 3);
    EXPECT_EQ(*reqs[1].params.get<std::string>(K(Key::kSerializeClass)), "data");
}

// The server's code 0 becomes 0 with the seconds left, 8 becomes -1, 15 becomes 1 and another code
// becomes -2. The lifetime is 0 whenever the join fails.
TEST(HPhotonServiceManager, JoinSessionMapsTheServersAnswers) {
    Session s;
    s.settingsNow();
    auto& other = s.add<Phone<1>>();
    ASSERT_TRUE(s.connectAndLogin(other));
    // Opened with two places: phone 1 takes the first as the opener and u1 the second, which
    // leaves none for the third phone.
    auto open = imtest::request(s, other, [](auto& p) { return Ex::API_OpenTempSession(p, 2); });
    const std::string id = *open->m_Response.parameters.get<std::string>(K(Key::kValue));
    auto join = [&](const std::string& session) {
        std::optional<std::pair<int, int>> r;
        s.im->JoinSession([&](std::int32_t code, std::int32_t ttl) { r = std::make_pair(code, ttl); },
                          session);
        s.stepUntil([&] { return r.has_value(); });
        // The pair of 99s equals none of the expected answers, so a join that never reports fails
        // its comparison instead of reading an empty optional.
        return r.value_or(std::make_pair(99, 99));
    };
    s.server->setSessionLifetime(600);
    const auto ok = join(id);
    EXPECT_EQ(ok.first, 0);
    // The answer is the time left, not the full lifetime, so the range allows for a few seconds
    // spent on the way.
    EXPECT_GT(ok.second, 590);
    EXPECT_LE(ok.second, 600);
    EXPECT_EQ(s.server->members(id), (std::vector<std::string>{"phone1", "u1"}));
    EXPECT_EQ(join("nope"), std::make_pair(-1, 0)) << "8: no such session";
    auto& third = s.add<Phone<2>>();
    ASSERT_TRUE(s.connectAndLogin(third));
    auto full = imtest::request(s, third, [&](auto& p) { return Ex::API_JoinTempSession(p, id); });
    // The raw code is read through a scripted phone, since u1 is already a member of this session.
    // The session with a single place further down shows how the client maps it.
    EXPECT_EQ(full->m_Response.returnCode, 15);
    // Other codes, here the server's own failure code forced on the reply, are -2.
    s.server->setReplyFilter([](rt::Frame& f) {
        f.returnCode = 7;
        return true;
    });
    EXPECT_EQ(join(id), std::make_pair(-2, 0));
    // Must be off before phone 3 logs in, or that login's reply would carry the forced code as
    // well.
    s.server->setReplyFilter({});
    // A full session reads 1.
    auto& fourth = s.add<Phone<3>>();
    ASSERT_TRUE(s.connectAndLogin(fourth));
    // One place only, and the opener holds it, so u1 finds the session full.
    auto small = imtest::request(s, fourth, [](auto& p) { return Ex::API_OpenTempSession(p, 1); });
    EXPECT_EQ(join(*small->m_Response.parameters.get<std::string>(K(Key::kValue))), std::make_pair(1, 0));
}

// A request in flight when the connection drops reports failure at its time-out (-2 for a join), and
// the reconnection 15 s later answers it with nothing of its own.
TEST(HPhotonServiceManager, ALostConnectionReconnectsOnceAndTheOperationInFlightFailsAtItsTimeOut) {
    Session s;
    s.download();
    ASSERT_TRUE(s.connected());
    Received lost;
    s.im->RegistCmd(HMsgID::Disconnect, lost.cmd());
    // The server takes requests but answers none, which keeps the join in flight until the
    // connection is dropped.
    s.server->setMute(true);
    std::optional<std::pair<int, int>> r;
    s.im->JoinSession([&](std::int32_t code, std::int32_t ttl) { r = std::make_pair(code, ttl); }, "S1");
    // Login and join: waiting for the second request makes sure that the join has left the client
    // before the connection goes.
    ASSERT_TRUE(s.stepUntil([&] { return s.server->requests().size() == 2; }));
    s.step();
    EXPECT_FALSE(r.has_value());
    // Unmuted before the drop, since the login of the later reconnection needs its answer.
    s.server->setMute(false);
    s.server->dropAll();
    ASSERT_TRUE(s.stepUntil([&] { return s.im->status() == Status::Disconnect; }, 300));
    for (int i = 0; i < 100; ++i) s.step();
    EXPECT_FALSE(r.has_value()) << "not before its time-out";
    // The loss is announced once, with the client's own user id as sender and without a payload.
    ASSERT_EQ(lost.calls.size(), 1u);
    EXPECT_EQ(lost.calls[0].first, "u1");
    EXPECT_FALSE(lost.calls[0].second.has_value());
    // One reconnection 15 s after the loss (2 s of it gone already).
    const int greeted = s.server->greetings();
    // Together with the 2 s above, this makes 14 s, one short of the reconnection.
    for (int i = 0; i < 12 * 50; ++i) s.step();
    EXPECT_EQ(s.server->greetings(), greeted);
    ASSERT_TRUE(s.connected());
    EXPECT_EQ(s.server->greetings(), greeted + 1);
    for (int i = 0; i < 50; ++i) s.step();
    EXPECT_FALSE(r.has_value()) << "the new connection's replies are not its";
    for (int i = 0; i < 80 && !r.has_value(); ++i) s.step(0.02f, 5.0);
    ASSERT_TRUE(r.has_value());
    // -2 and not -1: the join had a connection when it started and was left without a reply.
    EXPECT_EQ(*r, std::make_pair(-2, 0));
}

TEST(HPhotonServiceManager, TwoLossStatusesInARowAnnounceTwiceButReconnectOnce) {
    Session s;
    s.settingsNow();
    Received lost;
    s.im->RegistCmd(HMsgID::Disconnect, lost.cmd());
    s.server->setRefuseGreeting(true);  // a start that ends in ExceptionOnConnect, then Disconnect
    std::optional<bool> r;
    s.im->CommitState([&](bool ok) { r = ok; }, 1, std::nullopt);
    ASSERT_TRUE(s.stepUntil([&] { return r.has_value(); }, 500));
    EXPECT_FALSE(*r);
    s.step();
    // One call for each of the two statuses; the reconnection must not follow this count.
    EXPECT_EQ(lost.calls.size(), 2u);
    // Lifted well within the 15 s wait, so the reconnection is the first start that the server
    // accepts.
    s.server->setRefuseGreeting(false);
    for (int i = 0; i < 16 * 50; ++i) s.step();
    ASSERT_TRUE(s.connected());
    // The refused greeting and the reconnection's own. Two scheduled reconnections would show as a
    // third.
    EXPECT_EQ(s.server->greetings(), 2) << "one reconnection for both statuses";
}

// Each retry is a task both registered and waited for by the attempt before: the waits before the
// second, third and fourth attempts last 1/2, 1/3 and 1/4 s.
TEST(HPhotonServiceManager, ALoginIsTriedFourTimesEverSoonerThenTheConnectionCloses) {
    testkit::LogCapture log;
    Session s;
    s.server->setLoginResult(4);
    s.download();
    std::vector<float> at;
    std::size_t seen = 0;
    // 8 s of frames, while the three waits add up to 1/2 + 1/3 + 1/4, about 1.08 s, so a fifth try
    // would be seen as well.
    for (int i = 0; i < 8 * 50; ++i) {
        s.step();
        // The server takes each try and answers it before the next frame.
        s.server->waitFor([&] { return s.server->requests().size() != seen; }, std::chrono::milliseconds(2));
        const auto reqs = s.server->requests();
        // A try is dated by the frame in which its request is first counted, so the intervals are
        // in game time and only as fine as a frame.
        if (reqs.size() != seen) at.push_back(eng::Time::time());
        seen = reqs.size();
        EXPECT_NE(s.im->status(), Status::Connected);
    }
    ASSERT_EQ(at.size(), 4u);
    // Each interval is the wait and the frames of the reply's way back.
    for (std::size_t i = 1; i < at.size(); ++i) {
        // For i = 1 the wait before the second try is 1/2 s, and for i = 3 the wait before the
        // fourth is 1/4 s.
        const float wait = 1.0f / static_cast<float>(i + 1);
        EXPECT_GE(at[i] - at[i - 1], wait - 0.05f) << i;
        EXPECT_LE(at[i] - at[i - 1], wait + 0.3f) << i;
    }
    EXPECT_EQ(s.im->status(), Status::Disconnect);
    EXPECT_FALSE(s.im->HasPeer());
    EXPECT_TRUE(log.has(eng::LogLevel::Warning, "IMService  登录失败：4"));
    // Longer than the 15 s after which a lost connection is made again. The count of one greeting
    // also shows that the four tries shared one connection.
    for (int i = 0; i < 20 * 50; ++i) s.step();
    EXPECT_EQ(s.server->greetings(), 1) << "a login that failed for good is not retried by itself";
}

TEST(HPhotonServiceManager, RoutesPushedMessagesAndSessionNoticesToTheirHandlers) {
    Session s;
    s.settingsNow();
    auto& other = s.add<Phone<1>>();
    ASSERT_TRUE(s.connectAndLogin(other));
    Received invites, chats, changed, kicked, sessionStart;
    s.im->RegistCmd(HMsgID::InviteMember, invites.cmd());
    s.im->RegistCmd(HMsgID::RoomChat, chats.cmd());
    s.im->RegistCmd(HMsgID::SessionMemberChanged, changed.cmd());
    s.im->RegistCmd(HMsgID::KnockoutFromSession, kicked.cmd());
    // The id returned here is what removes this one handler later.
    const auto startId = s.im->RegistCmd(HMsgID::StartRoomRun, sessionStart.cmd());

    std::optional<std::string> session;
    // A failed opening is stored as a text too, so the wait ends at once and the check below tells
    // it from a session id.
    s.im->OpenSession([&](bool ok, std::string id, std::int32_t) { session = ok ? id : "failed"; }, 3);
    ASSERT_TRUE(s.stepUntil([&] { return session.has_value(); }));
    ASSERT_NE(*session, "failed");

    // A direct message with bytes, and one whose object is absent (no bytes at all).
    HMsg invite{HMsgID::InviteMember, Bytes{1, 2, 3}};
    imtest::request(s, other, [&](auto& p) {
        return Ex::API_C2CPushMessage(p, SerializationUnit::SerializeObject(invite), {"u1"}, 1);
    });
    std::optional<bool> sent;
    s.im->SendCustomMsgObject([&](bool ok) { sent = ok; }, HMsgID::RoomChat,
                              static_cast<const HMsg*>(nullptr), {"u1"});
    // The messages and the send's own result arrive independently, so the wait covers all three
    // instead of relying on their order.
    ASSERT_TRUE(s.stepUntil([&] { return invites.calls.size() == 1 && chats.calls.size() == 1 && sent; }));
    EXPECT_TRUE(sent.value_or(false));
    // The sender's id comes with the payload, and the bytes arrive as they were before
    // serialization.
    EXPECT_EQ(invites.calls[0], std::make_pair(std::string("phone1"), std::optional<Bytes>(Bytes{1, 2, 3})));
    EXPECT_EQ(chats.calls[0].first, "u1");
    EXPECT_FALSE(chats.calls[0].second.has_value());

    // Joining and leaving reach the others as 10000 (2 joined, 1 left); a removal is 10004.
    imtest::request(s, other, [&](auto& p) { return Ex::API_JoinTempSession(p, *session); });
    ASSERT_TRUE(s.stepUntil([&] { return changed.calls.size() == 1; }));
    EXPECT_EQ(changed.calls[0], std::make_pair(std::string("phone1"), std::optional<Bytes>(Bytes{2})));
    // A session message reaches every member, the sender included.
    s.im->SendSessionMsg(HMsgID::StartRoomRun, std::nullopt, *session);
    // Waits for both members: u1 receives its own message through the server, like the other
    // phone.
    ASSERT_TRUE(s.stepUntil([&] { return sessionStart.calls.size() == 1 && !other.pushed.empty(); }));
    EXPECT_EQ(other.pushed.back().code, 1);
    EXPECT_EQ(sessionStart.calls[0].first, "u1");
    s.im->UnregistCmd(HMsgID::StartRoomRun, startId);
    imtest::request(s, other, [&](auto& p) { return Ex::API_ExitTempSession(p, *session); });
    ASSERT_TRUE(s.stepUntil([&] { return changed.calls.size() == 2; }));
    // The payload 1 is for leaving, where the join above gave 2, so a handler tells the two by
    // this single byte.
    EXPECT_EQ(changed.calls[1].second, std::optional<Bytes>(Bytes{1}));
    imtest::request(s, other, [&](auto& p) { return Ex::API_JoinTempSession(p, *session); });
    imtest::request(s, other, [&](auto& p) { return Ex::API_KickTempSession(p, *session, "u1"); });
    ASSERT_TRUE(s.stepUntil([&] { return kicked.calls.size() == 1; }));
    // The id is that of the member removed, not of the phone that asked for it; here the client
    // itself is put out of the session.
    EXPECT_EQ(kicked.calls[0], std::make_pair(std::string("u1"), std::optional<Bytes>(Bytes{3})));
    // Gives a member change wrongly sent for the removal time to arrive before the count is read.
    for (int i = 0; i < 20; ++i) s.step();
    EXPECT_EQ(changed.calls.size(), 3u) << "the second join only: a removal is never a member change";
}

TEST(HPhotonServiceManager, CloseSessionLeavesOrRemovesAMember) {
    Session s;
    s.settingsNow();
    auto& other = s.add<Phone<1>>();
    ASSERT_TRUE(s.connectAndLogin(other));
    std::optional<std::string> session;
    s.im->JoinOrCreateNamedSession([&](bool ok, std::string id, std::int32_t) { session = ok ? id : ""; },
                                   "league-7", 4);
    ASSERT_TRUE(s.stepUntil([&] { return session.has_value(); }));
    ASSERT_FALSE(session->empty());
    imtest::request(s, other, [](auto& p) { return Ex::API_JoinOrCreateCustomSession(p, "league-7", 4); });
    // The same name led both to one session, and the members are listed in the order they came.
    EXPECT_EQ(s.server->members(*session), (std::vector<std::string>{"u1", "phone1"}));

    std::optional<std::vector<std::string>> members;
    s.im->GetSessionMembers(
        [&](bool ok, std::vector<std::string> ids) {
            // Only a successful reply fills the list, so a failed request ends in the wait's
            // failure and not in an empty list.
            if (ok) members = ids;
        },
        *session);
    ASSERT_TRUE(s.stepUntil([&] { return members.has_value(); }));
    EXPECT_EQ(*members, (std::vector<std::string>{"u1", "phone1"}));

    std::optional<bool> done;
    s.im->CloseSession([&](bool ok) { done = ok; }, *session, "phone1");
    ASSERT_TRUE(s.stepUntil([&] { return done.has_value(); }));
    EXPECT_TRUE(*done);
    // With a member named, the request is a removal, action 12, that carries the member's id;
    // without one it is the client's own leaving, action 11.
    EXPECT_EQ(s.server->requests().back().action, 12);
    EXPECT_EQ(*s.server->requests().back().params.get<std::string>(K(Key::kOpTargetPlayersId)), "phone1");
    // Without this the next wait would end at once on the removal's result.
    done.reset();
    s.im->CloseSession([&](bool ok) { done = ok; }, *session);
    ASSERT_TRUE(s.stepUntil([&] { return done.has_value(); }));
    EXPECT_TRUE(*done);
    EXPECT_EQ(s.server->requests().back().action, 11);
    // Empty only because phone 1 was removed before u1 left.
    EXPECT_TRUE(s.server->members(*session).empty());
}

TEST(HPhotonServiceManager, ReadsPlayersStatesAndDataInTheRepliesOrder) {
    Session s;
    s.settingsNow();
    auto& a = s.add<Phone<1>>();
    auto& b = s.add<Phone<2>>();
    ASSERT_TRUE(s.connectAndLogin(a));
    ASSERT_TRUE(s.connectAndLogin(b));
    // Data travels as base64 text and the client decodes it, so the records are compared with the
    // plain words below.
    const std::string data = codec::base64Encode("member record");
    imtest::request(s, a, [&](auto& p) { return Ex::API_UpdateState(p, 3, &data); });
    imtest::request(s, b, [&](auto& p) { return Ex::API_UpdateState(p, 2, nullptr); });

    std::optional<std::vector<std::int32_t>> states;
    s.im->RequestPlayersState(
        [&](bool ok, std::vector<std::int32_t> v) {
            if (ok) states = v;
        },
        {"phone2", "nobody", "phone1"});
    ASSERT_TRUE(s.stepUntil([&] { return states.has_value(); }));
    // The states follow the order asked for, not the order of login, and a user the server does
    // not know reads 0.
    EXPECT_EQ(*states, (std::vector<std::int32_t>{2, 0, 3}));

    std::optional<std::vector<Bytes>> records;
    s.im->RequestPlayersData(
        [&](bool ok, std::vector<Bytes> v) {
            if (ok) records = v;
        },
        {"phone1", "phone2"});
    ASSERT_TRUE(s.stepUntil([&] { return records.has_value(); }));
    ASSERT_EQ(records->size(), 2u);
    EXPECT_EQ(std::string(records->at(0).begin(), records->at(0).end()), "member record");
    EXPECT_TRUE(records->at(1).empty()) << "an empty text is an empty record";

    // A reply of the wrong types is a failure, never a misread.
    s.server->setReplyFilter([](rt::Frame& f) {
        f.params.set(K(Key::kSerializeClass), rt::Value("not an array"));
        return true;
    });
    std::optional<bool> ok;
    s.im->RequestPlayersState([&](bool r, std::vector<std::int32_t>) { ok = r; }, {"phone1"});
    ASSERT_TRUE(s.stepUntil([&] { return ok.has_value(); }));
    EXPECT_FALSE(*ok);
}

// The second component removes only itself: its node stays, and the live instance does not change
// hands.
TEST(HPhotonServiceManager, ASecondComponentDestroysItselfAndTheFirstStaysLive) {
    Session s;
    eng::Node& node = s.engine.world().create("second");
    node.add<HPhotonServiceManager>();
    s.step();
    EXPECT_EQ(HPhotonServiceManager::Instance(), s.im);
    EXPECT_EQ(node.get<HPhotonServiceManager>(), nullptr);
}

TEST(HPhotonServiceManager, ChangedMemberStatesAreCommitted) {
    Session s;
    s.settingsNow();
    // Set directly and not through ChangeState, so the start value is known whatever an earlier
    // test left, and nothing is committed for it.
    HRealPVPRoomManager::state = HMemberState::Online;
    HRealPVPRoomManager::ChangeState(HMemberState::InGame);
    // The change itself brings the connection up: first the login, then the commit, whose value
    // for InGame is 2.
    ASSERT_TRUE(s.stepUntil([&] { return s.server->requests().size() == 2; }));
    EXPECT_EQ(*s.server->requests()[1].params.get<std::int32_t>(K(Key::kValue)), 2);
    HRealPVPRoomManager::ChangeState(HMemberState::InGame);  // unchanged: nothing sent
    for (int i = 0; i < 50; ++i) s.step();
    EXPECT_EQ(s.server->requests().size(), 2u);
    // The state is static and is put back for the tests that follow.
    HRealPVPRoomManager::state = HMemberState::Online;
}

}  // namespace

namespace {

// An engine torn down without destroy steps (the end of a test, of a scene-less tool) leaves no
// dangling instance: the next session client becomes the live one and state changes go nowhere.
TEST(HPhotonServiceManager, AWorldFreedWithoutDestroyStepsLeavesNoLiveInstance) {
    {
        // A bare engine and not a Session, whose destructor runs the very destroy steps that must
        // be left out here.
        eng::Engine engine;
        engine.world().create("QxCoroutineDirector").add<Server::QxCoroutineDirector>();
        engine.world().create("HPhotonServiceManager").add<HPhotonServiceManager>();
        engine.runFrame(0.02);
        EXPECT_NE(HPhotonServiceManager::Instance(), nullptr);
    }
    // Both live pointers must have been cleared by the freeing of the components alone.
    EXPECT_EQ(HPhotonServiceManager::Instance(), nullptr);
    EXPECT_EQ(Server::QxCoroutineDirector::Shared(), nullptr);
    HRealPVPRoomManager::state = HMemberState::Online;
    // A real change of state with no client alive: a handler left behind would now run on a freed
    // component.
    HRealPVPRoomManager::ChangeState(HMemberState::InGame);
    HRealPVPRoomManager::state = HMemberState::Online;
    eng::Engine engine;
    auto& im = engine.world().create("HPhotonServiceManager").add<HPhotonServiceManager>();
    // No frame has run yet: being added is enough to become the live instance, provided that no
    // earlier one is still registered.
    EXPECT_EQ(HPhotonServiceManager::Instance(), &im);
}

}  // namespace
