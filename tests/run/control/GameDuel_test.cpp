#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "RunFixture.h"
#include "data/store/Globals.h"
#include "engine/net/WebTransfer.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/progression/MissionsManager.h"
#include "online/platform/Corvala.h"
#include "pvp/duel/PVPManager.h"
#include "pvp/duel/PVPResultScreen.h"
#include "run/character/modifiers/CharacterModifierCollection.h"
#include "run/control/GameStats.h"
#include "testkit/HttpStub.h"
#include "testkit/Lookups.h"
#include "testkit/Pump.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

const char* const kReply =
    R"({"code":0,"systime":1000,"data":{"pvpId":"p7","actId":"s9","fromId":"me","fromScore":10,)"
    R"("toId":"op","toScore":420,"toGrade":3,"toEnd":0,"toRole":"slick_0_5|1|4|1||12|"}})";

// A booted run scene whose heartbeats go to a loopback server. By default the server holds every
// reply, so the duel's own replies never reach a test that feeds the controller by hand.
struct DuelWorld {
    enum class Answer { Hold, Success, Refuse };
    explicit DuelWorld(Answer answer = Answer::Hold) {
        testkit::HttpStub::Reply r{200, kReply, "application/json"};
        if (answer == Answer::Hold) r.hold = true;
        if (answer == Answer::Refuse) r.body = R"({"code":1})";
        stub.route("/pvp/heart", r);
        Globals::BaseUrlOverride = stub.url();
        PlayerInfo::Instance().corvalaUserId("me");
        PVPManager::Instance().MatchPlayer = MatchPlayerData{};
        PVPManager::Instance().MatchPlayer.PvpId = "p7";
        PVPManager::Instance().SeasonId = 9;
        UIScreenController::ResetForTests();
        w.bootGame();
        w.ignoreObstacles();  // runs of a minute and more, about the clock, not dodging
        w.frame();
    }
    ~DuelWorld() {
        w.engine.world().destroyAll();
        stub.release();
        // Let every transfer end here, so no reply reaches a later test.
        testkit::pumpUntil([] { return net::WebTransfer::inFlight() == 0; });
        Globals::BaseUrlOverride = testkit::kNoGameServer;
        PlayerInfo::Instance().corvalaUserId("");
        PVPManager::Instance().MatchPlayer = MatchPlayerData{};
    }
    void frames(float seconds, float dt = 0.1f) {
        for (float t = 0; t < seconds - 1e-4f; t += dt) w.frame(dt);
    }
    // Frames until the stub has seen n heartbeats (real-time bounded).
    bool framesUntilRequests(std::size_t n) {
        return testkit::pumpUntil([&] { return stub.requestCount("/pvp/heart") >= n; },
                                  std::chrono::seconds(10), [&] { w.frame(0.0f); });
    }
    // Feeds a successful reply to the controller as the duel manager would, then ends the frame.
    void reply(int64_t systime, int score, bool isEnd = false) {
        MatchPlayerData& m = PVPManager::Instance().MatchPlayer;
        m.SystemTime = systime;
        m.Other.Score = score;
        m.Other.IsEnd = isEnd;
        w.game->OnHeart(0);
        w.frame(0.1f);
    }
    testkit::HttpStub stub;
    RunWorld w;
};

TEST(GameDuel, HeartbeatGoesOutAtOnceThenEveryFiveScaledSecondsAndNotWhilePaused) {
    DuelWorld d(DuelWorld::Answer::Success);
    d.w.game->StartNewRun(GameType::PVP);
    ASSERT_TRUE(d.framesUntilRequests(1));
    const testkit::HttpStub::Request first = d.stub.requests().front();
    EXPECT_EQ(first.method, "POST");
    EXPECT_EQ(first.field("pvpId"), "p7");
    EXPECT_EQ(first.field("actId"), "9");
    EXPECT_EQ(first.field("score"), "0");
    EXPECT_EQ(first.field("end"), "0");
    EXPECT_EQ(first.field("userid"), "me");
    EXPECT_FALSE(first.field("checksum").empty());
    // The reply refreshes the match record and reaches the opponent display.
    testkit::pumpUntil([&] { return d.w.game->OtherGrade == 3; }, std::chrono::seconds(10),
                       [&] { d.w.frame(0.0f); });
    EXPECT_EQ(d.w.game->OtherGrade, 3);
    EXPECT_EQ(PVPManager::Instance().MatchPlayer.Other.Score, 420);
    EXPECT_EQ(PVPManager::Instance().MatchPlayer.Other.Multiply, 12);
    EXPECT_EQ(PVPManager::Instance().MatchPlayer.SystemTime, 1000);

    d.frames(4.8f);
    EXPECT_EQ(d.stub.requestCount("/pvp/heart"), 1u);
    d.frames(0.3f);
    EXPECT_TRUE(d.framesUntilRequests(2));

    d.w.game->TriggerPause(true);
    d.frames(12.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(d.stub.requestCount("/pvp/heart"), 2u) << "the wait runs on the scaled clock";
    d.w.game->TriggerPause(false);
    d.frames(5.0f);
    EXPECT_TRUE(d.framesUntilRequests(3));
}

// A reply as the generic client hands it on: read as an object (0), not readable (1), or no reply (2).
GenericNetworkManager::NetworkResult heartReply(bool transportOk, const std::string& text) {
    GenericNetworkManager::NetworkResult r;
    r.resultCode = 2;
    if (!transportOk) return r;
    auto json = MyJsonData::Json::parse(text, nullptr, false);
    if (!json.is_object()) {
        r.resultCode = 1;
        return r;
    }
    r.resultCode = 0;
    r.contentCode = json.contains("code") ? json["code"].get<int>() : -9999;
    r.jsonData = std::move(json);
    return r;
}

TEST(PVPManager, HeartbeatReplyCodes) {
    struct Case {
        const char* name;
        bool transportOk;
        std::string text;
        std::vector<int> codes;  // none when the reply does not read
        int otherScore;          // after the reply; 7 = untouched
    };
    const std::vector<Case> cases = {
        {"success", true, kReply, {0}, 420},
        {"server code", true, R"({"code":5,"data":{"toId":"op","toScore":99}})", {5}, 7},
        {"garbage", true, "<html>", {-1}, 7},
        {"not an object", true, "[1,2]", {-1}, 7},
        {"transport failure", false, kReply, {-1}, 7},
        {"success without data", true, R"({"code":0,"data":"x"})", {}, 7},
    };
    PlayerInfo::Instance().corvalaUserId("me");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PVPManager& m = PVPManager::Instance();
        m.MatchPlayer = MatchPlayerData{};
        m.MatchPlayer.Other.Score = 7;
        std::vector<int> codes;
        auto conn = m.eventHeartbeatCallback.subscribeScoped([&](int code) { codes.push_back(code); });
        m.OnHeartbeatCallback(heartReply(c.transportOk, c.text));
        EXPECT_EQ(codes, c.codes);
        EXPECT_EQ(m.MatchPlayer.Other.Score, c.otherScore);
    }
    // The sides follow the local user id, whichever key set carries it.
    PVPManager& m = PVPManager::Instance();
    PlayerInfo::Instance().corvalaUserId("op");
    m.OnHeartbeatCallback(heartReply(true, kReply));
    EXPECT_EQ(m.MatchPlayer.Other.Id, "me");
    EXPECT_EQ(m.MatchPlayer.Other.Score, 10);
    EXPECT_EQ(m.MatchPlayer.Me.Multiply, 12);
    m.MatchPlayer = MatchPlayerData{};
    PlayerInfo::Instance().corvalaUserId("");
}

TEST(GameDuel, ClockCountsTheRunClockAndStopsWhilePaused) {
    DuelWorld d;
    d.w.game->StartNewRun(GameType::PVP);
    EXPECT_FALSE(PVPResultScreen::isGet_);
    d.frames(10.0f);
    EXPECT_NEAR(d.w.game->PVPLeftTime(), 170.0f, 0.15f);
    d.w.game->TriggerPause(true);
    d.frames(5.0f);
    EXPECT_NEAR(d.w.game->PVPLeftTime(), 170.0f, 0.15f);
    d.w.game->TriggerPause(false);
    d.frames(5.0f);
    EXPECT_NEAR(d.w.game->PVPLeftTime(), 165.0f, 0.15f);
}

TEST(GameDuel, ServerTimeMovesTheClockForwardNeverBack) {
    struct Case {
        int64_t later;
        float expected;
    };
    for (const Case& c : {Case{1020, 20.0f}, Case{1015, 18.0f}}) {
        SCOPED_TRACE(c.later);
        DuelWorld d;
        d.w.game->StartNewRun(GameType::PVP);
        d.reply(1000, 50);  // fixes the server start without moving the clock
        EXPECT_FLOAT_EQ(d.w.game->pvpElapsed_, 0.0f);
        d.frames(18.0f);
        EXPECT_NEAR(d.w.game->pvpElapsed_, 18.0f, 0.05f);
        d.reply(c.later, 60);
        EXPECT_NEAR(d.w.game->pvpElapsed_, c.expected, 0.05f);
    }
}

TEST(GameDuel, OpponentScoreScalesByMultipliersThenRunsOnFromTheReplies) {
    DuelWorld d;
    d.w.game->StartNewRun(GameType::PVP);
    d.w.frame(0.1f);  // the intro opens the run's statistics
    // Fewer than three replies: the local score times the opponent's multiplier over the local one.
    PlayerInfo::Instance().currentMissionSet(4);  // raw multiplier 5
    PVPManager::Instance().MatchPlayer.Other.Multiply = 10;
    GameStats::Instance()->set_score(1000);
    d.w.frame(0.0f);
    EXPECT_EQ(d.w.game->PVPScore, 2000);
    PVPManager::Instance().MatchPlayer.Other.Multiply = 99;  // clamped to 30
    d.w.frame(0.0f);
    EXPECT_EQ(d.w.game->PVPScore, 6000);

    d.reply(1000, 100);
    d.reply(1005, 200);
    d.reply(1010, 600);
    d.frames(2.5f, 0.5f);
    EXPECT_EQ(d.w.game->PVPScore, 800) << "half an interval of the last 400-point step";
    d.frames(5.0f, 0.5f);
    EXPECT_EQ(d.w.game->PVPScore, 1000) << "at most one interval";

    d.reply(1015, 1500, true);
    EXPECT_EQ(d.w.game->PVPScore, 1500);
    d.reply(1020, 3000);
    d.frames(3.0f);
    EXPECT_EQ(d.w.game->PVPScore, 1500) << "an opponent who has ended freezes the shown score";

    PVPManager::Instance().MatchPlayer.Other.Score = 1700;
    d.w.game->onApplicationPause(false);
    EXPECT_EQ(d.w.game->PVPScore, 1700);
}

int finalReports(const testkit::HttpStub& stub) {
    int n = 0;
    for (const auto& r : stub.requests())
        if (r.path == "/pvp/heart" && r.field("end") == "1") ++n;
    return n;
}

// The time-out kills the runner with no power-up absorbing it; the die sequence ends the duel one tick
// after its 0.5 s mark. The duel's end sends the final report; when the heartbeat loop wakes between the
// time-out and the duel's end it sends its own as well.
TEST(GameDuel, TimeOutEndsTheDuelWithTheFinalHeartbeatOfTheEndAndOfALoopThatWakesBefore) {
    for (bool loopWakesFirst : {false, true}) {
        SCOPED_TRACE(loopWakesFirst ? "loop reports first" : "the end call reports");
        // Refused replies leave the clock on local frame time.
        DuelWorld d(DuelWorld::Answer::Refuse);
        d.w.game->StartNewRun(GameType::PVP);
        d.w.game->Modifiers()->Add(d.w.game->Modifiers()->Shield());
        if (loopWakesFirst) {
            // Server times put the clock 0.3 s ahead of the loop's five-second beat.
            d.frames(7.4f, 0.2f);
            testkit::pumpUntil([] { return net::WebTransfer::inFlight() == 0; });
            d.reply(1000, 0);
            d.frames(4.8f, 0.2f);
            testkit::pumpUntil([] { return net::WebTransfer::inFlight() == 0; });
            d.reply(1000 + 13, 0);
        }
        for (int i = 0; i < 2000 && !d.w.game->pvpIsTimeOut_; ++i) d.w.frame(0.2f);
        EXPECT_TRUE(d.w.game->PVPIsEnd);
        EXPECT_TRUE(d.w.game->PvpIsFinish);
        EXPECT_FLOAT_EQ(d.w.game->PVPLeftTime(), 0.0f);
        EXPECT_TRUE(d.w.game->isDead) << "the shield does not absorb the time-out";
        MissionsManager::Instance().Clear();
        testkit::ClearDetachedNavigation();
        d.frames(1.0f, 0.05f);
        EXPECT_EQ(
            UIScreenController::detachedMessages,
            (std::vector<UIScreenController::DetachedMessage>{{Strings::Get("UI_DUEL_END"), 2.0f, false}}));
        d.frames(1.3f, 0.05f);
        EXPECT_NE(d.w.game->StateKind(), Game::GameStateCoroutineType::TopMenu);
        d.frames(0.5f, 0.05f);
        EXPECT_EQ(d.w.game->StateKind(), Game::GameStateCoroutineType::TopMenu);
        EXPECT_EQ(UIScreenController::GetTopScreenName(), "PVPResultScreen2");
        ASSERT_FALSE(MissionsManager::Instance().Reports().empty());
        EXPECT_EQ(MissionsManager::Instance().Reports().front().target, MissionTarget::PlayPvp);
        d.frames(10.0f);
        // The end's own report always; a loop that woke in the window sent one before it.
        const int most = loopWakesFirst ? 2 : 1;
        testkit::pumpUntil([&] { return finalReports(d.stub) >= most; }, std::chrono::seconds(3));
        testkit::pumpUntil([] { return net::WebTransfer::inFlight() == 0; });
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_GE(finalReports(d.stub), 1);
        EXPECT_LE(finalReports(d.stub), most);
    }
}

}  // namespace
