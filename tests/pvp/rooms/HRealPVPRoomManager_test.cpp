/*
 * Tests the room manager from the inside out: first the member refresh and the record encoding as
 * plain functions, then the manager itself over a scripted messaging server and a stub web server,
 * and last the invitation dialog over real screens. In the network tests this phone is "u1", and
 * the other phones send requests that come back to the manager as pushes. Nothing moves by itself:
 * a test starts an operation, steps the world until a callback, an event or a slot list shows the
 * result, and then checks it. The manager, its state and the settings are shared by the whole
 * process, so they are set and reset around each test.
 */
#include "pvp/rooms/HRealPVPRoomManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../../ui/framework/ShippedStrings.h"
#include "../net/im/ImFixture.h"
#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "data/store/Globals.h"
#include "engine/codec/Base64.h"
#include "engine/core/Resources.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "framework/events/Layers.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoCollection.h"
#include "online/account/clock/ServerTimeManager.h"
#include "online/friends/SocialSystemManager.h"
#include "pvp/core/RealPVPManager.h"
#include "pvp/net/im/HPhotonServiceManager.h"
#include "pvp/net/im/QxProtocol.h"
#include "pvp/net/race/SerializationUnit.h"
#include "testkit/HttpStub.h"
#include "testkit/LogCapture.h"
#include "testkit/Lookups.h"
#include "testkit/MenuScene.h"
#include "testkit/TempDir.h"
#include "ui/framework/HUIModal.h"
#include "ui/framework/ScreenFrameworkTypes.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/PlayLoopTypes.h"
#include "velmor_source_dir.h"

namespace {
using imtest::Phone;
using Ex = Server::Ex_QxIM_Interface;
using Bytes = std::vector<std::uint8_t>;
using Key = Server::QxProtocol::tPubPmCode;
using Server::K;

// The photo "slick" is also the value a record falls back to when its photo is refused, so members
// made here pass through encoding and decoding unchanged.
HMemberData Member(const std::string& uid, const std::string& nick) {
    HMemberData m;
    m.uid = uid;
    m.nick = nick;
    m.photo = "slick";
    return m;
}

// ---- the member refresh, as a table ----

struct RefreshCase {
    const char* name;
    std::vector<std::string> before;  // slot ids, "" an empty slot
    // Runs parallel to the slot ids; the entry of an empty slot is not read.
    std::vector<bool> readyBefore;
    bool league;
    std::vector<std::string> fresh;  // the session's order, master first
    // An empty slot is "" here and false in readyAfter, so the three lists compare by position.
    std::vector<std::string> after;
    std::vector<bool> readyAfter;
    std::string master;
    // The leave notice comes first and the new host on a second line; "" means nothing is
    // announced.
    std::string text;
};

// A slot belongs to its member until that member leaves, so the order of the room may differ from
// the session's: a, c, d onto the slots a, "", c gives a, d, c. A newcomer starts out ready, while
// a member who stays keeps the flag it had. When the master is gone, the first of the session's
// list takes over. One leaver is named per refresh, the one in the later slot.
TEST(HRealPVPRoomRefresh, SlotsFollowTheSessionsMembers) {
    const ShippedStringsIn zh("chinese");
    const RefreshCase cases[] = {
        {"first refresh takes the list", {}, {}, false, {"a", "b"}, {"a", "b"}, {true, true}, "a", ""},
        {"a joiner fills the end",
         {"a", "b"},
         {true, false},
         false,
         {"a", "b", "c"},
         {"a", "b", "c"},
         {true, false, true},
         "a",
         ""},
        {"a non-master leaves: slot stays empty",
         {"a", "b", "c"},
         {true, false, true},
         false,
         {"a", "c"},
         {"a", "", "c"},
         {true, false, true},
         "a",
         "玩家nb离开"},
        {"the master leaves: the next takes over",
         {"a", "b", "c"},
         {true, true, true},
         false,
         {"b", "c"},
         {"", "b", "c"},
         {false, true, true},
         "b",
         "玩家na离开\n新房主nb"},
        {"two leave at once: the later slot's is named",
         {"a", "b", "c"},
         {true, true, true},
         false,
         {"a"},
         {"a", "", ""},
         {true, false, false},
         "a",
         "玩家nc离开"},
        {"the master and another leave at once",
         {"a", "b", "c"},
         {true, true, true},
         false,
         {"c"},
         {"", "", "c"},
         {false, false, true},
         "c",
         "玩家nb离开\n新房主nc"},
        {"a joiner fills the empty slot",
         {"a", "", "c"},
         {true, false, false},
         false,
         {"a", "c", "d"},
         {"a", "d", "c"},
         {true, true, false},
         "a",
         ""},
        {"a league room has no master",
         {"a", "b"},
         {true, true},
         true,
         {"b"},
         {"", "b"},
         {false, true},
         "",
         "玩家na离开"},
    };
    for (const RefreshCase& c : cases) {
        SCOPED_TRACE(c.name);
        HRoomData room;
        // A match id is what makes the room a league room, and there the refresh leaves the master
        // unset.
        if (c.league) room.matchID = "league-1";
        // On the first refresh no master is set, so that row also shows that the refresh picks the
        // first of the list by itself.
        if (!c.before.empty() && !c.league) room.masterID = c.before.front();
        for (std::size_t i = 0; i < c.before.size(); ++i) {
            if (c.before[i].empty()) {
                // A null entry is an empty slot. It has to be pushed, as leaving it out would move
                // the later members one place forward.
                room.members.push_back(nullptr);
                continue;
            }
            room.members.push_back(
                std::make_unique<HRoomMemberInRoom>(Member(c.before[i], "n" + c.before[i])));
            room.members.back()->isReady = c.readyBefore[i];
        }
        std::vector<HMemberData> fresh;
        // The nick is "n" plus the id, so a notice that names nb speaks of the member b.
        for (const std::string& id : c.fresh) fresh.push_back(Member(id, "n" + id));
        // The call changes the room in place and returns what happened. The text is built from
        // both afterwards, as the new host's nick is found in the refreshed room.
        const RoomRefreshOutcome out = ApplyMemberRefresh(room, fresh);
        std::vector<std::string> ids;
        std::vector<bool> ready;
        for (const auto& slot : room.members) {
            ids.push_back(slot ? slot->id() : "");
            ready.push_back(slot ? slot->isReady : false);
        }
        EXPECT_EQ(ids, c.after);
        EXPECT_EQ(ready, c.readyAfter);
        EXPECT_EQ(room.masterID.value_or(""), c.master);
        EXPECT_EQ(out.Text(room), c.text);
    }
}

// The leave notice in English names the leaver the same way.
TEST(HRealPVPRoomRefresh, TheLeaveNoticeReadsTheChosenLanguage) {
    const ShippedStringsIn en("english");
    HRoomData room;
    room.masterID = "a";
    for (const char* id : {"a", "b", "c"})
        room.members.push_back(std::make_unique<HRoomMemberInRoom>(Member(id, std::string("n") + id)));
    // Both a and b leave in one refresh: the notice names b, the later slot, although the master a
    // went too, and c becomes the host.
    const RoomRefreshOutcome out = ApplyMemberRefresh(room, {Member("c", "nc")});
    EXPECT_EQ(out.Text(room), "nb left\nNew host: nc");
}

TEST(HRealPVPRoomRecords, PeerRecordsAreCheckedAndCapped) {
    // The nick is longer than the cap. It has to come back cut to kMaxNickBytes, not make the
    // whole record fail.
    HMemberData m = Member("u9", std::string(200, 'x'));
    m.photo = "https://example.invalid/a.png";
    m.effectList = "0,3";
    auto back = RoomRecords::DecodeMember(RoomRecords::EncodeMember(m));
    // The optional is dereferenced below, so an empty one has to end the test here.
    ASSERT_TRUE(back);
    EXPECT_EQ(back->nick.size(), RoomRecords::kMaxNickBytes);
    EXPECT_EQ(back->photo, m.photo);
    EXPECT_EQ(back->effectList, "0,3");
    // Another scheme, a path, an address with a space and an empty text are all refused as a
    // photo. The member is still decoded and just gets "slick" in its place.
    for (const char* photo : {"ftp://x/y", "../../etc", "https://a b", ""}) {
        m.photo = photo;
        EXPECT_EQ(RoomRecords::DecodeMember(RoomRecords::EncodeMember(m))->photo, "slick") << photo;
    }
    // The photo is made valid again so that the role is the one thing wrong with the next record.
    // Unlike a bad photo, an unknown role rejects the whole record.
    m.photo = "slick";
    m.role = 5000;
    EXPECT_FALSE(RoomRecords::DecodeMember(RoomRecords::EncodeMember(m))) << "no such character";
    EXPECT_FALSE(RoomRecords::DecodeMember(Bytes{0xFF, 0xFF, 0xFF}));
    // The type is cast from a number that names no chat type. The encoder writes it as it stands;
    // the check is made on decoding.
    HChatData chat{"u9", static_cast<RealPVPChatType>(7), 1, "hi"};
    EXPECT_FALSE(RoomRecords::DecodeChat(RoomRecords::EncodeChat(chat))) << "no such chat type";
    // With a known type the record decodes, and the text of 400 bytes is cut to the cap.
    chat.chatType = RealPVPChatType::FreeWord;
    chat.content = std::string(400, 'z');
    EXPECT_EQ(RoomRecords::DecodeChat(RoomRecords::EncodeChat(chat))->content.size(),
              RoomRecords::kMaxChatTextBytes);
}

TEST(HRealPVPRoomRecords, TheEffectTextListsTheSwitchedOnSkills) {
    testkit::ScopedDataPath data;
    EXPECT_EQ(HRealPVPRoomManager::GetHasTurnedOnEffectString(), "");
    PlayerInfo::Instance().Collection().IsTurnOnEffectsSkills(0, true);
    PlayerInfo::Instance().Collection().IsTurnOnEffectsSkills(3, true);
    // The text lists the indexes of the switched-on skills, joined by commas and without one at
    // the end.
    EXPECT_EQ(HRealPVPRoomManager::GetHasTurnedOnEffectString(), "0,3");
    // The collection is reached through the profile singleton, so the switches are turned off
    // again for the tests that follow.
    PlayerInfo::Instance().Collection().IsTurnOnEffectsSkills(0, false);
    PlayerInfo::Instance().Collection().IsTurnOnEffectsSkills(3, false);
}

// ---- over the messaging server ----

constexpr double kRoomNow = 1767000000.0;

// This phone runs the session client and the room manager as "u1"; other members are scripted phones
// whose records are stored on the server as the game stores them.
struct Room : imtest::ImWorld {
    testkit::ScopedDataPath data;
    testkit::HttpStub web;
    // The world owns the service; this pointer is good until destroyAll in the destructor.
    HPhotonServiceManager* im = nullptr;
    // The manager is a singleton that outlives the fixture, which is why the constructor and the
    // destructor both reset it.
    HRealPVPRoomManager& rooms = HRealPVPRoomManager::instance();

    // The order matters: the addresses, the user id, the clock and the switches are in place
    // before the messaging service is added, so its login already runs with them. When the
    // constructor ends, u1 has been logged in and a test can start its operations at once.
    Room() {
        Globals::BaseUrlOverride = web.url();
        OnlineSettings::ResetForTests();
        UIScreenController::detachedSlideIns.clear();
        PlayerInfo::Instance().corvalaUserId("u1");
        PlayerInfo::Instance().playerNickName("me");
        // A fixed clock keeps the time the same on each run and does not move while the test
        // steps.
        Server::QxServerTools::SetClock([] { return kRoomNow; });
        OnlineSettings::SetForTests({{"isRealPVPRoomEnable", "true"},
                                     {"IsRealPvpOn", "true"},
                                     {"isRealPVPFriendMatchEnable", "true"},
                                     {"realPVPIMServerIP", imtest::kImHost}});
        rooms.ResetForTests();
        im = &add<HPhotonServiceManager>("HPhotonServiceManager");
        // One step lets the new service start before its status is read.
        step();
        // Logged in before the test's own operations, which would fail while a login runs.
        if (im->status() == HPhotonServiceStatus::Disconnect) im->CommitState({}, 1, std::nullopt);
        stepUntil([&] { return im->status() == HPhotonServiceStatus::Connected; });
    }
    // The body runs before the members are destroyed, so the manager is reset and the world torn
    // down while the web stub and the data path still exist.
    ~Room() {
        rooms.ResetForTests();
        engine.world().destroyAll();
        Server::QxServerTools::SetClock({});
        OnlineSettings::ResetForTests();
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        PlayerInfo::Instance().corvalaUserId("");
        UIScreenController::detachedSlideIns.clear();
    }
    // Logs a scripted phone in and stores its member record on the server along with state 1. The
    // record goes up as base64 text. The manager takes a member's nick from such a record, so a
    // phone without one could not be announced by name.
    template <class P>
    void online(P& phone, const std::string& nick) {
        ASSERT_TRUE(connectAndLogin(phone));
        const Bytes record = RoomRecords::EncodeMember(Member(phone.user, nick));
        const std::string text = codec::base64Encode(std::string(record.begin(), record.end()));
        imtest::request(*this, phone, [&](auto& p) { return Ex::API_UpdateState(p, 1, &text); });
    }
    // No room gives an empty list, while an empty slot gives "", so a dropped room and a room with
    // vacant places can be told apart.
    std::vector<std::string> slots() const {
        std::vector<std::string> out;
        if (rooms.roomData())
            for (const auto& s : rooms.roomData()->members) out.push_back(s ? s->id() : "");
        return out;
    }
    // New tips are added at the end: back() is the latest one.
    std::vector<std::string> tips() const { return UIScreenController::detachedSlideInPayloads(); }
};

TEST(HRealPVPRoomManager, CreateJoinRefreshKickAndLeaveOverTheMessagingServer) {
    const ShippedStringsIn zh("chinese");
    Room r;
    auto& b = r.add<Phone<1>>();
    auto& c = r.add<Phone<2>>();
    r.online(b, "bee");
    r.online(c, "sea");
    std::optional<bool> created;
    // The second argument is the number of places, here three for u1 and the two phones.
    r.rooms.CreateRoom([&](bool ok) { created = ok; }, 3);
    ASSERT_TRUE(r.stepUntil([&] { return created.has_value(); }));
    ASSERT_TRUE(*created);
    const std::string id = r.rooms.roomData()->roomID;
    EXPECT_EQ(r.slots(), (std::vector<std::string>{"u1"}));
    EXPECT_TRUE(r.rooms.IsMaster());
    EXPECT_EQ(HRealPVPRoomManager::state, HMemberState::InRoom);
    // The record went with the Online commit, before the session opened.
    std::vector<const testkit::ImServer::Request*> mine;
    // The requests are kept in a local because the list built from them holds pointers into it.
    const auto reqs = r.server->requests();
    for (const auto& q : reqs)
        if (q.user == "u1") mine.push_back(&q);
    // The next lines count back from the end, so at least two requests are needed.
    ASSERT_GE(mine.size(), 2u);
    // The last two requests of u1 have to be 4 and then 7, with the serialized record in the
    // first. Were the session opened first, the others could look up u1 before its record is
    // stored.
    EXPECT_EQ(mine[mine.size() - 2]->action, 4);
    EXPECT_NE(mine[mine.size() - 2]->params.get<std::string>(K(Key::kSerializeClass)), nullptr);
    EXPECT_EQ(mine.back()->action, 7);

    // Joiners reach the room through the member refresh, in the session's order.
    imtest::request(r, b, [&](auto& p) { return Ex::API_JoinTempSession(p, id); });
    imtest::request(r, c, [&](auto& p) { return Ex::API_JoinTempSession(p, id); });
    // The pushes to u1 arrive over several steps, so the test waits for the slot list itself and
    // not for the answers to the phones' requests.
    ASSERT_TRUE(r.stepUntil([&] { return r.slots().size() == 3; }));
    EXPECT_EQ(r.slots(), (std::vector<std::string>{"u1", "phone1", "phone2"}));

    // A member leaving empties its slot in place and is announced.
    imtest::request(r, b, [&](auto& p) { return Ex::API_ExitTempSession(p, id); });
    // The place of phone1 stays as "", and phone2 keeps its index. Screens and messages that go by
    // slot would otherwise point at another member.
    ASSERT_TRUE(r.stepUntil([&] { return r.slots() == std::vector<std::string>{"u1", "", "phone2"}; }));
    // The notice is waited for by itself, and its presence is needed before front() is read.
    ASSERT_TRUE(r.stepUntil([&] { return !r.tips().empty(); }));
    EXPECT_EQ(r.tips().front(), "玩家bee离开");

    // The master's kick: the kicked member goes, the room stays.
    std::optional<bool> kicked;
    r.rooms.Knockout([&](bool ok) { kicked = ok; }, "phone2");
    // The answer to the kick and the refresh that empties the slot come separately and in no fixed
    // order, so the wait ends when both are there.
    ASSERT_TRUE(r.stepUntil([&] {
        return kicked.has_value() && r.slots() == std::vector<std::string>{"u1", "", ""};
    }));
    EXPECT_TRUE(*kicked);

    // Leaving drops the room at once and sets Online; the service's answer is logged, not shown, and a
    // leave the service confirmed is logged as one, not as a failure.
    const std::size_t tipsBefore = r.tips().size();
    // The capture starts before the leave, so that its log lines are caught.
    testkit::LogCapture logs;
    r.rooms.QuitRoom();
    // Checked without a step in between: the room and the state change inside QuitRoom, before the
    // server has answered.
    EXPECT_EQ(r.rooms.roomData(), nullptr);
    EXPECT_EQ(HRealPVPRoomManager::state, HMemberState::Online);
    // u1 was the last member, so the session is empty once the leave has reached the server.
    ASSERT_TRUE(r.stepUntil([&] { return r.server->members(id).empty(); }));
    // A wrong tip or error would come with a late answer; the extra steps give it time to show up.
    for (int i = 0; i < 20; ++i) r.step();
    EXPECT_EQ(r.tips().size(), tipsBefore);
    EXPECT_TRUE(logs.has(eng::LogLevel::Info, "HRealPVPRoomManager: left the room"));
    EXPECT_FALSE(logs.contains("退出房间失败"));
    EXPECT_EQ(logs.count(eng::LogLevel::Error), 0);
}

TEST(HRealPVPRoomManager, JoiningUpperCasesTheNumberAndNamesEachFailure) {
    const ShippedStringsIn zh("chinese");
    Room r;
    auto& b = r.add<Phone<1>>();
    auto& c = r.add<Phone<2>>();
    r.online(b, "bee");
    r.online(c, "sea");
    auto opened = imtest::request(r, b, [](auto& p) { return Ex::API_OpenTempSession(p, 2); });
    // The server chooses the room number and returns it in the answer to the open request.
    const std::string id = *opened->m_Response.parameters.get<std::string>(K(Key::kValue));
    std::string lower = id;
    // tolower takes the value of an unsigned char; a negative char passed directly would be
    // undefined.
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    // A number without letters would be the same in lower case, and the test would then show
    // nothing about upper-casing.
    ASSERT_NE(lower, id);

    std::optional<bool> joined;
    r.rooms.JoinRoom(lower, [&](bool ok) { joined = ok; });
    ASSERT_TRUE(r.stepUntil([&] { return joined.has_value(); }));
    ASSERT_TRUE(*joined);
    // The room holds the server's spelling, not the one typed in.
    EXPECT_EQ(r.rooms.roomData()->roomID, id);
    // The opener stands first and is the master, so u1 sits in the second slot.
    EXPECT_EQ(r.slots(), (std::vector<std::string>{"phone1", "u1"}));
    EXPECT_FALSE(r.rooms.IsMaster());
    EXPECT_EQ(r.rooms.roomData()->master()->member.nick, "bee");
    r.rooms.QuitRoom();
    // The place has to be free on the server before the other phone asks for it, or its join would
    // be refused.
    ASSERT_TRUE(r.stepUntil([&] { return r.server->members(id).size() == 1; }));

    // Full (the other phone took the second place), then missing.
    imtest::request(r, c, [&](auto& p) { return Ex::API_JoinTempSession(p, id); });
    for (const auto& [room, tip] :
         {std::pair<std::string, std::string>{id, "房间人数已满"}, {"NOPE", "房间不存在"}}) {
        // Without the reset the wait below would end at once on the answer of the round before.
        joined.reset();
        r.rooms.JoinRoom(room, [&](bool ok) { joined = ok; });
        ASSERT_TRUE(r.stepUntil([&] { return joined.has_value(); }));
        EXPECT_FALSE(*joined);
        ASSERT_FALSE(r.tips().empty());
        // Both failures reach the caller as false alike; the tip is what tells a full room from a
        // missing one.
        EXPECT_EQ(r.tips().back(), tip);
        // A refused join leaves no half-made room behind, and the state is Online, so another join
        // can follow.
        EXPECT_EQ(r.rooms.roomData(), nullptr);
        EXPECT_EQ(HRealPVPRoomManager::state, HMemberState::Online);
    }
}

TEST(HRealPVPRoomManager, ReadyTogglesWaitForTheirEchoAndOnlyTheMasterStarts) {
    Room r;
    auto& b = r.add<Phone<1>>();
    r.online(b, "bee");
    auto opened = imtest::request(r, b, [](auto& p) { return Ex::API_OpenTempSession(p, 3); });
    const std::string id = *opened->m_Response.parameters.get<std::string>(K(Key::kValue));
    std::optional<bool> joined;
    r.rooms.JoinRoom(id, [&](bool ok) { joined = ok; });
    ASSERT_TRUE(r.stepUntil([&] { return joined.has_value(); }));
    ASSERT_TRUE(*joined);

    std::vector<std::string> readyUpdates;
    // The subscription ends with the variable, so it has to be kept until the end of the test.
    auto sub = r.rooms.onMemberReadyStateUpdate.subscribeScoped(
        [&](const std::string& u) { readyUpdates.push_back(u); });
    // Twice quickly: both ask for "not ready", as the flag only changes when the message comes back.
    r.rooms.CommitRoomMemberReadyState();
    r.rooms.CommitRoomMemberReadyState();
    // Slot 1 is u1, as the other phone opened the room. The flag is still true, although two
    // requests have gone out.
    EXPECT_TRUE(r.rooms.roomData()->members[1]->isReady);
    // Both echoes ask for "not ready", so the flag ends as false. If the first call had changed it
    // locally, the second would have asked for "ready" again.
    ASSERT_TRUE(r.stepUntil([&] { return readyUpdates.size() == 2; }));
    EXPECT_FALSE(r.rooms.roomData()->members[1]->isReady);
    EXPECT_EQ(readyUpdates, (std::vector<std::string>{"u1", "u1"}));

    // Nobody but the master starts the race: this phone's own start is not sent, and a start
    // message from a member who is not the master is dropped without asking for the race route.
    r.rooms.StartRoomRun();
    r.rooms.OnStartRoomRun("u1");
    // Something that must not happen cannot be waited for, so the world runs 30 steps and the
    // route request is then shown to be missing.
    for (int i = 0; i < 30; ++i) r.step();
    EXPECT_EQ(r.web.requestCount("/photon/readRoomRoute"), 0u);

    // The master's start: every member asks for the route and hands the players to the race.
    r.web.route("/photon/readRoomRoute",
                {200, R"({"code":0,"data":{"serverId":"127.0.0.1","pvpRand":77}})", "application/json"});
    // The start goes to the whole group, this time from the member who is the master. It carries
    // no payload, as the message id says it all.
    imtest::request(r, b, [&](auto& p) {
        HMsg start{HMsgID::StartRoomRun, std::nullopt};
        return Ex::API_C2GroupPushMessage(p, SerializationUnit::SerializeObject(start), id, 1);
    });
    // The players are handed over after the web answer has arrived, so a count of two marks the
    // end of the whole path: message, route request, hand-over.
    ASSERT_TRUE(r.stepUntil([&] { return RealPVPManager::Instance().PvpRankPlayers.size() == 2; }, 3000));
    const auto req = r.web.requests().back();
    EXPECT_EQ(req.field("roomId"), id);
    EXPECT_EQ(req.field("userId"), "u1");
    // The pvpRand of the route answer becomes the random index of the race.
    EXPECT_EQ(RealPVPManager::Instance().randomIndex, 77);
    // The players stand in slot order, with the master first.
    EXPECT_EQ(RealPVPManager::Instance().PvpRankPlayers[0].uid, "phone1");
    EXPECT_FALSE(r.rooms.isMasterInRun);
    // Clears the players and the index of this start, so they do not linger while the failing one
    // runs.
    RealPVPManager::Instance().ResetForTests();

    // A failing route drops the room and tells the screen.
    r.web.route("/photon/readRoomRoute", {200, R"({"code":3})", "application/json"});
    int knocked = 0;
    auto k = r.rooms.onKnockoutFromRoom.subscribeScoped([&] { ++knocked; });
    // The handler is called directly with the master's id, so it passes the check for the sender.
    // The web answer is a 200 but its code is 3, and any code but 0 counts as a failure here.
    r.rooms.OnStartRoomRun("phone1");
    ASSERT_TRUE(r.stepUntil([&] { return knocked == 1; }));
    EXPECT_EQ(r.rooms.roomData(), nullptr);
}

TEST(HRealPVPRoomManager, KickAndDisconnectDropTheRoomWithoutChangingTheState) {
    Room r;
    auto& b = r.add<Phone<1>>();
    r.online(b, "bee");
    auto opened = imtest::request(r, b, [](auto& p) { return Ex::API_OpenTempSession(p, 3); });
    const std::string id = *opened->m_Response.parameters.get<std::string>(K(Key::kValue));
    // The same session serves both rounds: u1 is kicked in the first and loses the connection in
    // the second.
    for (int round = 0; round < 2; ++round) {
        std::optional<bool> joined;
        r.rooms.JoinRoom(id, [&](bool ok) { joined = ok; });
        ASSERT_TRUE(r.stepUntil([&] { return joined.has_value(); }));
        ASSERT_TRUE(*joined);
        // Declared ahead of the subscriptions that write to them, so the subscriptions are gone
        // before the counters are.
        int knocked = 0, dropped = 0;
        auto k = r.rooms.onKnockoutFromRoom.subscribeScoped([&] { ++knocked; });
        auto d = r.rooms.onDisconnectFromRoom.subscribeScoped([&] { ++dropped; });
        if (round == 0) {
            imtest::request(r, b, [&](auto& p) { return Ex::API_KickTempSession(p, id, "u1"); });
            ASSERT_TRUE(r.stepUntil([&] { return knocked == 1; }));
        } else {
            r.server->dropAll();
            ASSERT_TRUE(r.stepUntil([&] { return dropped == 1; }));
        }
        EXPECT_EQ(r.rooms.roomData(), nullptr);
        // The room is gone but the state still says InRoom. A leave through QuitRoom is different:
        // it sets Online itself.
        EXPECT_EQ(HRealPVPRoomManager::state, HMemberState::InRoom);
        if (round == 1) break;
        // Since the manager leaves the state alone, it is put back by hand before the next join.
        HRealPVPRoomManager::ChangeState(HMemberState::Online);
    }
}

TEST(HRealPVPRoomManager, InvitationsWaitFiveSecondsPerPlayer) {
    const ShippedStringsIn zh("chinese");
    Room r;
    auto& b = r.add<Phone<1>>();
    r.online(b, "bee");
    double now = 100.2;
    // The lambda reads now by reference, so assigning to now moves the manager's clock.
    HRealPVPRoomManager::realTime = [&] { return now; };
    std::optional<bool> created;
    r.rooms.CreateRoom([&](bool ok) { created = ok; }, 3);
    ASSERT_TRUE(r.stepUntil([&] { return created.has_value(); }));
    r.rooms.InviteSingleMemberToRoom("phone1");
    ASSERT_TRUE(r.stepUntil([&] { return !b.pushed.empty(); }));
    // The wait is counted in whole clock seconds: 103 - 100 = 3, which leaves 2 of the 5.
    now = 103.9;
    r.rooms.InviteSingleMemberToRoom("phone1");
    ASSERT_FALSE(r.tips().empty());
    EXPECT_EQ(r.tips().back(), "您需要等待2秒才能再邀请该玩家");
    // 105 - 100 = 5, so the second invitation goes out, although 4.8 seconds have passed by the
    // exact times.
    now = 105.0;
    r.rooms.InviteSingleMemberToRoom("phone1");
    ASSERT_TRUE(r.stepUntil([&] { return b.pushed.size() == 2; }));
    // The invitation names the room and the inviter's version.
    const auto* bytes = b.pushed.back().params.get<Bytes>(K(Key::kSerializeClass));
    ASSERT_NE(bytes, nullptr);
    // The push is wrapped twice: the outer frame gives the message id and its bytes, and those
    // bytes decode into the invitation.
    const auto frame = SerializationUnit::DeserializeObject<HMsg>(*bytes);
    ASSERT_TRUE(frame && frame->bytes);
    EXPECT_EQ(frame->msgId, HMsgID::InviteMember);
    EXPECT_EQ(RoomRecords::DecodeInvite(*frame->bytes)->roomId, r.rooms.roomData()->roomID);
}

TEST(HRealPVPRoomManager, OpponentListsTakeStatesAndFallBackOnBadReplies) {
    Room r;
    auto& b = r.add<Phone<1>>();
    auto& c = r.add<Phone<2>>();
    r.online(b, "bee");
    // This phone logs in without a record and reports state 3, which the lists below show as
    // InRoom.
    ASSERT_TRUE(r.connectAndLogin(c));
    imtest::request(r, c, [&](auto& p) { return Ex::API_UpdateState(p, 3, nullptr); });
    int done = 0;
    auto sub = r.rooms.onHistoryComplete.subscribeScoped([&] { ++done; });
    auto ids = [&] {
        std::vector<std::pair<std::string, HMemberState>> out;
        for (const auto& h : r.rooms.history()) out.emplace_back(h->id(), h->state);
        return out;
    };
    // Garbage, then a "list" that is no list: the panel completes empty rather than waiting.
    for (const char* body : {"not json", R"({"code":0,"data":{"list":{"uid":"x"}}})"}) {
        r.web.route("/photon/getUserPvpList", {200, body, "application/json"});
        // The count is taken before the request, so the wait is for this round's completion and
        // not an earlier one.
        const int before = done;
        r.rooms.RequestHistroy();
        ASSERT_TRUE(r.stepUntil([&] { return done == before + 1; }));
        EXPECT_TRUE(r.rooms.history().empty());
    }
    r.web.route("/photon/getUserPvpList",
                {200,
                 R"({"code":0,"data":{"list":[{"uid":"nobody","nick":"n"},{"uid":"phone2","nick":"c"},)"
                 R"({"uid":"phone1","nick":"b","webChat":"javascript:x"}]}})",
                 "application/json"});
    r.rooms.RequestHistroy();
    ASSERT_TRUE(r.stepUntil([&] { return done == 3; }));
    // Sorted by state: online, in a room, then offline (0 from the server).
    EXPECT_EQ(ids(), (std::vector<std::pair<std::string, HMemberState>>{{"phone1", HMemberState::Online},
                                                                        {"phone2", HMemberState::InRoom},
                                                                        {"nobody", HMemberState::Offline}}));
    EXPECT_EQ(r.rooms.history()[0]->id(), "phone1");
    // The reply's webChat is not a usable photo address, so the entry falls back to "slick", as a
    // decoded member does.
    EXPECT_EQ(static_cast<const HRoomMemberHistory&>(*r.rooms.history()[0]).photo, "slick");
    // A short state reply leaves the rest Offline.
    const auto key = K(Key::kSerializeClass);
    // The states come back as an array in the order of the ids asked for. The filter cuts an array
    // of three numbers down to its first item and lets other frames pass, so two players get no
    // state in the reply.
    r.server->setReplyFilter([key](rt::Frame& f) {
        const auto* a = f.params.get<rt::Array>(key);
        if (a != nullptr && a->items.size() == 3 && a->items[0].as<std::int32_t>() != nullptr) {
            rt::Array shorter;
            shorter.items.push_back(a->items[0]);
            f.params.set(key, rt::Value(std::move(shorter)));
        }
        return true;
    });
    // The download now fails, and the list from the last good reply is used again. It is asked in
    // its sorted order, so phone1 gets the one state that is left; phone2 was InRoom before and
    // has to drop to Offline, not keep its old state.
    r.web.route("/photon/getUserPvpList", {500, "down"});
    r.rooms.RequestHistroy();
    ASSERT_TRUE(r.stepUntil([&] { return done == 4; }));
    EXPECT_EQ(ids()[0].second, HMemberState::Online);
    EXPECT_EQ(ids()[1].second, HMemberState::Offline);
    EXPECT_EQ(ids()[2].second, HMemberState::Offline);

    // The friend list is downloaded for the room, and carries each friend's place on the ladder.
    SocialSystemManager::ResetForTests();
    GFellow known;
    known.Id = "phone2";
    known.Name = "old friend";
    // This friend is known before the download and missing from its reply, which shows whether the
    // new list replaces the old one.
    SocialSystemManager::Instance().SetToLeaderboard().push_back(known);
    r.web.route("/friend/friendList",
                {200,
                 R"({"code":0,"data":{"list":[{"userId":"u1"},{"userId":"phone1","nick":"bee",)"
                 R"("rank":300000000}]}})",
                 "application/json"});
    int friendsDone = 0;
    auto friendsSub = r.rooms.onFriendsComplete.subscribeScoped([&] { ++friendsDone; });
    r.rooms.RequestFriends();
    r.rooms.RequestFriends();  // asked again while the download runs: one download answers both
    ASSERT_TRUE(r.stepUntil([&] { return friendsDone == 1; }));
    // The answer of a running download serves both calls, so the server sees a single request.
    EXPECT_EQ(r.web.requestCount("/friend/friendList"), 1u);
    // Two entries were sent. u1 itself is left out, and phone2 is gone because the reply no longer
    // names it.
    ASSERT_EQ(r.rooms.friends().size(), 1u);
    EXPECT_EQ(r.rooms.friends()[0]->id(), "phone1");
    EXPECT_EQ(r.rooms.friends()[0]->member.RealPVPRank, 300000000);
    // The web reply carries no state; this one comes from the messaging server.
    EXPECT_EQ(r.rooms.friends()[0]->state, HMemberState::Online);
    // A second completion for the repeated call would show up within these steps.
    for (int i = 0; i < 20; ++i) r.step();
    EXPECT_EQ(friendsDone, 1);
    SocialSystemManager::ResetForTests();
}

TEST(HRealPVPRoomManager, AFailedFriendListDownloadCompletesWithTheFriendsKnownAndIsTriedAgain) {
    Room r;
    auto& b = r.add<Phone<1>>();
    r.online(b, "bee");
    // The mark that the friends were downloaded is kept in the room, so a room is needed; one made
    // by hand spares the session on the server.
    std::unique_ptr<HRoomData> room = std::make_unique<HRoomData>();
    room->roomID = "R1";
    r.rooms.UseRoomForPreview(std::move(room));
    SocialSystemManager::ResetForTests();
    GFellow known;
    known.Id = "phone1";
    known.Name = "bee";
    SocialSystemManager::Instance().SetToLeaderboard().push_back(known);
    r.web.route("/friend/friendList", {500, "down"});
    int friendsDone = 0;
    auto friendsSub = r.rooms.onFriendsComplete.subscribeScoped([&] { ++friendsDone; });
    r.rooms.RequestFriends();
    ASSERT_TRUE(r.stepUntil([&] { return friendsDone == 1; }));
    // The failed download still completes, with the friend known from before, so a panel waiting
    // for the event does not hang.
    ASSERT_EQ(r.rooms.friends().size(), 1u);
    EXPECT_EQ(r.rooms.friends()[0]->id(), "phone1");
    // Set on a failure too, this flag would keep the next call from downloading again.
    EXPECT_FALSE(r.rooms.roomData()->isFriendsRequested);
    // The room has not had its list: the next ask downloads again.
    r.rooms.RequestFriends();
    ASSERT_TRUE(r.stepUntil([&] { return friendsDone == 2; }));
    EXPECT_EQ(r.web.requestCount("/friend/friendList"), 2u);
    SocialSystemManager::ResetForTests();
}

}  // namespace

namespace {

TEST(HRealPVPRoomManager, RoomChatTravelsBetweenMembersAndBadRecordsRaiseNothing) {
    Room r;
    auto& b = r.add<Phone<1>>();
    r.online(b, "bee");
    std::vector<HChatData> heard;
    auto sub = r.rooms.onRoomChat.subscribeScoped([&](const HChatData& c) { heard.push_back(c); });
    // The sender is among the recipients: u1 hears its own message when it comes back from the
    // server.
    r.rooms.CommitRoomChat({"phone1", "u1"}, RealPVPChatType::Emoji, 101, "");
    ASSERT_TRUE(r.stepUntil([&] { return !b.pushed.empty() && heard.size() == 1; }));
    EXPECT_EQ(heard[0].uid, "u1");
    EXPECT_EQ(heard[0].chatId, 101);
    // A peer's message that does not decode, names no known type, or speaks in another member's name
    // (this phone's) raises nothing.
    testkit::LogCapture logs;
    // Three bad payloads go first and the good one last. When the good one has been heard, the
    // others have already been sent, so a total of two means that they raised nothing.
    for (const Bytes& payload :
         {Bytes{0xFF, 0x01}, RoomRecords::EncodeChat({"phone1", RealPVPChatType::Invalid, 1, ""}),
          RoomRecords::EncodeChat({"u1", RealPVPChatType::FixedWord, 202, ""}),
          RoomRecords::EncodeChat({"phone1", RealPVPChatType::FixedWord, 201, ""})}) {
        HMsg msg{HMsgID::RoomChat, payload};
        imtest::request(r, b, [&](auto& p) {
            return Ex::API_C2CPushMessage(p, SerializationUnit::SerializeObject(msg), {"u1"}, 1);
        });
    }
    ASSERT_TRUE(r.stepUntil([&] { return heard.size() == 2; }));
    // A few more steps, in case a bad record still raises an event late.
    for (int i = 0; i < 20; ++i) r.step();
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].uid, "phone1");
    EXPECT_EQ(heard[1].chatType, RealPVPChatType::FixedWord);
    EXPECT_EQ(heard[1].chatId, 201);
    // The sender known to the server is compared with the uid inside the record; a mismatch is
    // dropped and logged with both ids.
    EXPECT_TRUE(logs.contains("room chat from phone1 in the name of u1 dropped"));
}

// An invitation over the character or the board screen switches the 3D cameras and that screen's
// overlay panel off while its dialog stands; whatever the answer, the panel is drawn again.
TEST(HRealPVPRoomInvitation, OverTheWardrobeTheOverlaysHideUntilTheDialogIsAnswered) {
    const ShippedStringsIn zh("chinese");
    testkit::ScopedDataPath data;
    // This test runs a real engine with real screens and no messaging server; the invitation is
    // given to the manager by a direct call.
    eng::Engine engine;
    eng::Application::setPlaying(true);
    // Layers, screen types and the content root have to be registered before the scene is made and
    // screens are pushed, since loading them depends on these.
    Layers::RegisterEngineLayers();
    uiframework::registerTypes();
    playloop::registerTypes();
    eng::Resources::setContentRoot(VELMOR_SOURCE_DIR "/content");
    UIScreenController::ResetForTests();
    UIScreenController::detachedSlideIns.clear();
    PlayerInfo::Instance().corvalaUserId("me");
    ServerTimeManager::pinnedForTests = static_cast<std::int64_t>(kRoomNow);
    HRealPVPRoomManager& rooms = HRealPVPRoomManager::instance();
    rooms.ResetForTests();
    testkit::MakeMenuScene(engine);
    // The invitation carries the version of this very build, so the two sides have the same one.
    const Bytes invite = RoomRecords::EncodeInvite(
        {"S12", "friend", Tovrik::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion()});
    struct Case {
        const char* screen;
        const char* overlays;  // where the screen keeps its overlay group
        bool yes;              // "yes" once the room switches are off: nothing to join, the dialog closes
    };
    // Each screen is tried with both answers, as the panel has to come back in either case.
    for (const Case& c : {Case{"CharacterScreen", "List/Overlayparent", false},
                          Case{"CharacterScreen", "List/Overlayparent", true},
                          Case{"BoardScreen", "Carousel/Overlayparent", false},
                          Case{"BoardScreen", "Carousel/Overlayparent", true}}) {
        SCOPED_TRACE(std::string(c.screen) + (c.yes ? " yes" : " no"));
        // Set again for each round, because a "yes" round takes the room switches away.
        OnlineSettings::SetForTests({{"IsRealPvpOn", "true"},
                                     {"isRealPVPRoomEnable", "true"},
                                     {"isRealPVPFriendMatchEnable", "true"}});
        // The state is static, so it is put to Online for each round.
        HRealPVPRoomManager::state = HMemberState::Online;
        UIScreenController::PushScreen(c.screen);
        // A pushed screen needs some frames before it is on top and its nodes can be found.
        for (int i = 0; i < 3; ++i) engine.runFrame();
        ASSERT_EQ(UIScreenController::GetTopScreenName(), c.screen);
        UIScreen* screen = UIScreenController::GetScreenFromCache(c.screen);
        ASSERT_NE(screen, nullptr);
        eng::Node* overlays = screen->node().findChild(c.overlays);
        ASSERT_NE(overlays, nullptr);
        ui::Panel* panel = overlays->get<ui::Panel>();
        ASSERT_NE(panel, nullptr);
        // If the panel were off from the start, finding it hidden below would prove nothing.
        ASSERT_TRUE(panel->enabled());

        rooms.OnInviteMember("friend", invite);
        ASSERT_TRUE(HUIModal::IsShown());
        // Hidden as soon as the dialog stands, with no frame run in between.
        EXPECT_FALSE(panel->enabled());
        HUIModal* dialog = HUIModal::instance();
        HUIModal::HModalPopup* shown = nullptr;
        // The dialog has two forms with a yes and a no button; the active one is the form in use.
        for (auto* p : {&dialog->_yesNoPanel, &dialog->_yesNoContentPanel})
            if (p->panel != nullptr && p->panel->isActiveSelf()) shown = p;
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->btns.size(), 2u);
        // The first button is "yes" and the second "no".
        ui::Button* answer = shown->btns[c.yes ? 0 : 1]->get<ui::Button>();
        ASSERT_NE(answer, nullptr);
        // The switches go off while the dialog is open, so "yes" finds the rooms closed and no
        // join is sent; the panel still has to come back.
        if (c.yes) OnlineSettings::SetForTests({{"IsRealPvpOn", "true"}});
        answer->onClick();
        // One frame lets the answer take effect before the dialog and the panel are checked.
        engine.runFrame();
        EXPECT_FALSE(HUIModal::IsShown());
        EXPECT_TRUE(panel->enabled());
    }
    // The screens, the content root, the pinned time, the settings and the user id are
    // process-wide, and no fixture resets them here, so the test does it by hand.
    UIScreenController::ResetForTests();
    UIScreenController::detachedSlideIns.clear();
    rooms.ResetForTests();
    eng::Resources::setContentRoot("");
    ServerTimeManager::pinnedForTests.reset();
    OnlineSettings::ResetForTests();
    PlayerInfo::Instance().corvalaUserId("");
}

}  // namespace
