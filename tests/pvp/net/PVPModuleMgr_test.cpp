#include "pvp/net/PVPModuleMgr.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/store/DataConfigReader.h"
#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scenes.h"
#include "engine/core/World.h"
#include "framework/analytics/CDebugLog.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "meta/profile/PlayerInfo.h"
#include "pvp/net/race/NetDirector.h"
#include "pvp/net/race/RaceProtocol.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "run/control/RunScene.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace {

struct Ranks {
    Ranks() {
        PVPModuleMgr::Reset();
        NetDirector::GameStartTime = 1000.0;
    }
    ~Ranks() {
        PVPModuleMgr::Reset();
        DummyMgr::ClearDummy();
        NetDirector::GameStartTime = -1.0;
    }
};

TEST(PVPModuleMgr, EachRacerIsRankedOnceInArrivalOrderAndTheFirstFinishSetsTheCloseTime) {
    Ranks r;
    PVPModuleMgr::OnGameEndCallBack(2, 1073.5, 1063.5, "u2");
    ASSERT_EQ(PVPModuleMgr::Ranks().size(), 1u);
    const auto first = PVPModuleMgr::GetGameEndRankItem(2);
    EXPECT_FLOAT_EQ(first.time, 60.5f) << "post time minus the start and the 3 s of readiness";
    EXPECT_EQ(first.rankIndex, 1);
    EXPECT_TRUE(first.isFinsh);
    EXPECT_EQ(first.pos, 0);
    EXPECT_TRUE(PVPModuleMgr::isEnterEndGameStage);
    EXPECT_DOUBLE_EQ(PVPModuleMgr::enterEndGameTime, 1073.5);

    PVPModuleMgr::OnGameEndCallBack(-1, 1080.0, 1066.0, "ai1");
    PVPModuleMgr::OnGameEndCallBack(2, 1090.0, 1070.0, "u2");  // a repeat changes nothing
    ASSERT_EQ(PVPModuleMgr::Ranks().size(), 2u);
    EXPECT_EQ(PVPModuleMgr::GetGameEndRankItem(-1).rankIndex, 2);
    EXPECT_FLOAT_EQ(PVPModuleMgr::GetGameEndRankItem(2).time, 60.5f);
    EXPECT_DOUBLE_EQ(PVPModuleMgr::enterEndGameTime, 1073.5) << "later finishes keep the close time";
    EXPECT_EQ(PVPModuleMgr::GetRankIndex("ai1"), 1);
    EXPECT_EQ(PVPModuleMgr::GetGameEndRankIndex(2), 0);
    EXPECT_TRUE(PVPModuleMgr::IsFinishGame(-1));
    EXPECT_FALSE(PVPModuleMgr::ExistRankItem(3));

    const auto none = PVPModuleMgr::GetGameEndRankItem(7);
    EXPECT_EQ(none.id, 0);
    EXPECT_TRUE(none.uID.empty());
    EXPECT_EQ(PVPModuleMgr::GetGameEndRankIndex(7), -1);
    EXPECT_EQ(PVPModuleMgr::GetRank("nobody").rankIndex, 0);

    PVPModuleMgr::ChangeIntro(true);  // the next run starts from an empty list
    EXPECT_TRUE(PVPModuleMgr::Ranks().empty());
    EXPECT_FALSE(PVPModuleMgr::isEnterEndGameStage);
}

// Each finish goes to the switchable debug log, written only while its switch is on.
TEST(PVPModuleMgr, AFinishIsWrittenToTheSwitchableDebugLog) {
    Ranks r;
    testkit::LogCapture logs;
    PVPModuleMgr::OnGameEndCallBack(5, 1080.0, 1070.0, "off");
    CDebugLog::SetSwitch([] { return true; });
    PVPModuleMgr::OnGameEndCallBack(6, 1080.0, 1071.0, "on");
    CDebugLog::SetSwitch(nullptr);
    EXPECT_FALSE(logs.contains("userId:off"));
    bool written = false;
    for (const auto& line : logs.lines())
        written = written || (line.level == eng::LogLevel::Error &&
                              line.text.rfind("see log --- OnGameEndCallBack playerID:6 ", 0) == 0);
    EXPECT_TRUE(written);
}

// The run scene holds the normal runs' intro set and the in-run high-score marker: a race moves the
// intro out of sight and hides the marker, the next normal run brings both back.
TEST(PVPModuleMgr, ARaceMovesTheRunScenesIntroAwayAndHidesItsHighScoreMarker) {
    Ranks r;
    eng::Engine engine;
    RunScene::RegisterTypes();
    ASSERT_TRUE(engine.scenes().load("Merge"));
    const eng::Node* intro = engine.world().findNode("normalIntro");
    const eng::Node* marker = engine.world().findNode("ingameHighScore");
    ASSERT_NE(intro, nullptr);
    ASSERT_NE(marker, nullptr);
    PVPModuleMgr::ChangeIntro(true);
    EXPECT_EQ(intro->xform().position(), eng::Vec3(0.0f, -1000.0f, 0.0f));
    EXPECT_FALSE(marker->isActiveSelf());
    PVPModuleMgr::ChangeIntro(false);
    EXPECT_EQ(intro->xform().position(), eng::Vec3::zero());
    EXPECT_TRUE(marker->isActiveSelf());
}

// Room events from other phones land on the sender's dummy; events for a racer without a dummy here
// are dropped.
TEST(PVPModuleMgr, RoomEventsAreReplayedOnTheSendersDummy) {
    Ranks r;
    DummyMgr::CreateDummy(2, 0, 0, 0, "Two", false, "u2", "");
    // Without a room the local player's id is -1, so the robot here is the second one.
    DummyMgr::CreateDummy(-2, 0, 0, 0, "Bot", true, "-10000", "");
    using Op = LogicalOperationType;
    struct Case {
        const char* name;
        int sender;
        rt::Table event;
        int lane;
        float lanePosition;
        std::optional<int> board;
        Op replayed;
    };
    const Case cases[] = {
        {"a dodge sets lane and position before its animation", 2,
         RaceProtocol::LogicalOperation(Op::DodgeRight, "2", "1.5"), 2, 1.5f, std::nullopt, Op::DodgeRight},
        {"a board start names the board", 2, RaceProtocol::LogicalOperation(Op::OnHoverboard, "cherry", ""),
         1, 0.0f, static_cast<int>(Rovurirediz::BoardType::cherry), Op::OnHoverboard},
        {"any other operation only animates", 2, RaceProtocol::LogicalOperation(Op::Jump, "", ""), 1, 0.0f,
         std::nullopt, Op::Jump},
        {"no dummy for the sender: dropped", 5, RaceProtocol::LogicalOperation(Op::Jump, "", ""), 1, 0.0f,
         std::nullopt, Op::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dummy& d = *DummyMgr::GetDummyByID(2);
        d.trackIndexTarget = 1;
        d.trackIndexPosition = 0.0f;
        d.DisHoverboard();
        d.lastAniState = Op::None;
        PVPModuleMgr::OnPvpRoomEvent(c.sender, c.event);
        EXPECT_EQ(d.trackIndexTarget, c.lane);
        EXPECT_FLOAT_EQ(d.trackIndexPosition, c.lanePosition);
        EXPECT_EQ(d.hoverboard_, c.board);
        EXPECT_EQ(d.lastAniState, c.replayed);
    }
    // A speed state is its sender's own: the sender's dummy takes it (an AI racer keeps its own).
    const HCharSpeedState aiOwn = DummyMgr::GetDummyByID(-2)->charSpeedDummy().state();
    PVPModuleMgr::OnPvpRoomEvent(2, RaceProtocol::BumpState(2, 4, 2, 31.5f));
    PVPModuleMgr::OnPvpRoomEvent(-2, RaceProtocol::BumpState(-2, 4, 2, 31.5f));
    EXPECT_EQ(DummyMgr::GetDummyByID(2)->charSpeedDummy().state(), HCharSpeedState::Bump);
    EXPECT_FLOAT_EQ(DummyMgr::GetDummyByID(2)->charSpeedDummy().speed(), 31.5f);
    EXPECT_EQ(DummyMgr::GetDummyByID(-2)->charSpeedDummy().state(), aiOwn);

    // Every racer finished, AI racers included, before the race counts as all finished.
    NetDirector::GameStartTime = 0.0;
    EXPECT_FALSE(PVPModuleMgr::IsAllFinishGame());
    PVPModuleMgr::OnGameEndCallBack(NetDirector::PlayerID(), 20.0, 10.0, "me");
    PVPModuleMgr::OnGameEndCallBack(2, 20.0, 11.0, "u2");
    EXPECT_FALSE(PVPModuleMgr::IsAllFinishGame()) << "the AI racer is still running";
    PVPModuleMgr::OnGameEndCallBack(-2, 20.0, 12.0, "-10000");
    EXPECT_TRUE(PVPModuleMgr::IsAllFinishGame());
}

// Every per-racer event speaks for its sender only: one naming another racer (a speed state, a bump
// hit, a stumble) or another user (a chat message) changes nothing of that racer and is logged.
TEST(PVPModuleMgr, AnEventNamingAnotherRacerChangesNothingOfIt) {
    Ranks r;
    testkit::ScopedDataPath data;
    PlayerInfo::Instance().corvalaUserId("me");
    DummyMgr::CreateDummy(2, 0, 0, 0, "Two", false, "u2", "");
    DummyMgr::CreateDummy(3, 0, 0, 0, "Three", false, "u3", "");
    std::vector<HChatData> heard;
    auto listen =
        HRealPVPRoomManager::onGameChat().subscribeScoped([&](const HChatData& c) { heard.push_back(c); });
    const int own = NetDirector::PlayerID();
    struct Case {
        const char* name;
        int sender;
        rt::Table event;
        HCharSpeedState two, three;  // the dummies' speed states after it
        const char* chatFrom;        // the user a chat message is shown for, "" none
        const char* logged;          // "" nothing
    };
    using S = HCharSpeedState;
    const Case cases[] = {
        {"a speed state for another racer", 3, RaceProtocol::BumpState(2, 4, 2, 9.0f), S::Normal, S::Normal,
         "", "a speed state for player 2 from player 3 dropped"},
        {"a speed state of its own", 3, RaceProtocol::BumpState(3, 4, 2, 9.0f), S::Normal, S::Bump, "", ""},
        {"a speed state for this phone's racer", 3, RaceProtocol::BumpState(own, 4, 2, 9.0f), S::Normal,
         S::Normal, "", "dropped"},
        {"a bump hit for another racer", 3, RaceProtocol::BumpHit(0, "a/b", 2), S::Normal, S::Normal, "",
         "a bump hit for player 2 from player 3 dropped"},
        {"a stumble for another racer", 3, RaceProtocol::Stumble(0, "a/b", 2), S::Normal, S::Normal, "",
         "a stumble for player 2 from player 3 dropped"},
        {"chat in its own name", 3, RaceProtocol::Chat("u3", 1, 101, ""), S::Normal, S::Normal, "u3", ""},
        {"chat in another racer's name", 3, RaceProtocol::Chat("u2", 1, 101, ""), S::Normal, S::Normal, "",
         "race chat from u3 in the name of u2 dropped"},
        {"chat in this phone's name", 3, RaceProtocol::Chat("me", 1, 101, ""), S::Normal, S::Normal, "",
         "race chat from u3 in the name of me dropped"},
        {"chat from no racer of the room", 9, RaceProtocol::Chat("u9", 1, 101, ""), S::Normal, S::Normal, "",
         "race chat from player 9, who is no racer here, dropped"},
        {"this phone's own chat, back from the room", own, RaceProtocol::Chat("me", 1, 101, ""), S::Normal,
         S::Normal, "me", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int id : {2, 3}) DummyMgr::GetDummyByID(id)->charSpeedDummy().UpdateState(S::Normal, 0, 20.0f);
        heard.clear();
        testkit::LogCapture logs;
        PVPModuleMgr::OnPvpRoomEvent(c.sender, c.event);
        EXPECT_EQ(DummyMgr::GetDummyByID(2)->charSpeedDummy().state(), c.two);
        EXPECT_EQ(DummyMgr::GetDummyByID(3)->charSpeedDummy().state(), c.three);
        ASSERT_EQ(heard.size(), std::string(c.chatFrom).empty() ? 0u : 1u);
        if (!heard.empty()) {
            EXPECT_EQ(heard[0].uid, c.chatFrom);
        }
        if (*c.logged != '\0') {
            EXPECT_TRUE(logs.contains(c.logged)) << c.logged;
        }
    }
}

// A racer view's stream moves its dummy: small steps are moved towards, a jump of more than 10 units
// is taken at once; a stream for another view than the dummy's is not its racer's, and a late read
// changes neither the place nor the speed state.
TEST(PVPModuleMgr, RacerViewsMoveTheirDummies) {
    Ranks r;
    Dummy& d = DummyMgr::CreateDummy(2, 0, 0, 0, "Two", false, "u2", "");
    {
        testkit::LogCapture logs;
        d.InitPhotonModule(2001, 2);
        EXPECT_TRUE(logs.has(eng::LogLevel::Info, "name:Dummy2 ViewId:2001  OwnId:2"));
    }
    const double now = NetDirector::ServerTime();
    PVPModuleMgr::OnRacerView(2, 2001, PVPStateInfo{2, 1, 40.0f}, {0, 0, 6}, now);
    EXPECT_EQ(d.gamePosition.z, 0.0f) << "moved towards, not jumped to";
    EXPECT_EQ(d.charSpeedDummy().state(), HCharSpeedState::Acc);
    EXPECT_EQ(d.charSpeedDummy().accLevel(), 1);
    PVPModuleMgr::OnRacerView(2, 2001, PVPStateInfo{1, 0, 40.0f}, {0, 0, 20}, now + 0.1);
    EXPECT_NEAR(d.gamePosition.z, 20.0f, 0.5f) << "jumped";
    PVPModuleMgr::OnRacerView(2, 2001, PVPStateInfo{4, 0, 1.0f}, {0, 0, 500}, now + 0.05);
    PVPModuleMgr::OnRacerView(2, 3001, PVPStateInfo{4, 0, 1.0f}, {0, 0, 500}, now + 0.2);
    EXPECT_NEAR(d.gamePosition.z, 20.0f, 0.5f);
    EXPECT_EQ(d.charSpeedDummy().state(), HCharSpeedState::Normal);
}

// The finish-animation table is read by character member name; rows that name no character or whose
// set is not a whole number are refused with a log, and the rest stand.
TEST(PVPModuleMgr, FinishAnimationSetsAreReadByMemberNameAndBadRowsRefused) {
    Ranks r;
    auto previous =
        DataConfigReader::SetTextLoader([](const std::string& path) -> std::optional<std::string> {
            if (path != "Config/sexualAnim") return std::nullopt;
            return std::string(
                "finish sets\nid,anim\nnick,2\nnobody,1\nslick,x\nfresh,\nspike,-1\ntag,1.5\nking,3\n");
        });
    testkit::LogCapture logs;
    EXPECT_EQ(PVPModuleMgr::GetsexualAnim(static_cast<int>(Characters::CharacterType::nick)), 2);
    EXPECT_EQ(PVPModuleMgr::GetsexualAnim(static_cast<int>(Characters::CharacterType::king)), 3);
    for (auto c :
         {Characters::CharacterType::slick, Characters::CharacterType::fresh,
          Characters::CharacterType::spike, Characters::CharacterType::tag, Characters::CharacterType::lucy})
        EXPECT_EQ(PVPModuleMgr::GetsexualAnim(static_cast<int>(c)), 0);
    EXPECT_EQ(PVPModuleMgr::GetsexualAnim(9999), 0) << "no such character";
    EXPECT_TRUE(logs.contains("sexualAnim: row \"nobody\" refused"));
    EXPECT_TRUE(logs.contains("sexualAnim: row \"slick\" refused"));
    DataConfigReader::SetTextLoader(previous);
    PVPModuleMgr::Reset();
    // The shipped table lists every character.
    EXPECT_GE(PVPModuleMgr::GetsexualAnim(static_cast<int>(Characters::CharacterType::nimble)), 1);
}

}  // namespace
