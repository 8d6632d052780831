// The final's lobby on a virtual clock: the round and its start, the countdown steps, the room loop from
// 30 seconds before the start with its rising numbers, the answers 9001 and 5014, and the start bar
// that enters the race once the room is known.
#include "pvp/league/LeagueFinalLobby.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"
#include "pvp/rooms/LeagueMatchMgr.h"
#include "testkit/TempDir.h"

namespace {

using Json = MyJsonData::Json;
using Phase = LeagueFinalLobby::Phase;

constexpr int64_t kBegin = 1798599600;  // the final: 30 December 2026, 21:00 UTC+8, five rounds

// resultCode stays 0 for a request that went through, while contentCode carries the answer under
// test, such as 9001; the failed answer further down is built by hand because it needs a
// resultCode of 1.
GenericNetworkManager::NetworkResult Reply(int code, const std::string& body = "{}") {
    GenericNetworkManager::NetworkResult r;
    r.resultCode = 0;
    r.contentCode = code;
    r.jsonData = Json::parse(body);
    return r;
}

class FinalLobbyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        eng::Prefs::discard();
        PlayerInfo::Reset();
        LeagueMatchMgr::Instance().ResetForTests();
        GenericNetworkManager::NetworkResult config = Reply(0);
        // The final is the third entry of rankConfig, so two empty stages have to stand before it.
        // Its five rounds are expected 300 seconds apart, which puts the last start at kBegin +
        // 1200, inside the 1800 second window.
        config.jsonData = Json::parse(R"({"data":{"matchConfig":{"id":1,"rankConfig":[{},{},{"beginTime":)" +
                                      std::to_string(kBegin) + R"(,"endTime":)" +
                                      std::to_string(kBegin + 1800) + R"(,"circleNum":5}]}}})");
        std::string error;
        ASSERT_TRUE(LeagueMatchMgr::Instance().ReadConfigReply(config, error)) << error;
    }
    void TearDown() override {
        LeagueMatchMgr::Instance().ResetForTests();
        PlayerInfo::Reset();
    }
    LeagueFinalLobby::Hooks hooks() {
        LeagueFinalLobby::Hooks h;
        h.send = [this](GenericNetworkManager::NetworkRequest r) {
            for (const auto& [k, v] : r.wwwform)
                if (k == "number") numbers.push_back(std::stoi(v));
            // One entry per request whether or not it carries a number, so boards lines up with
            // the requests; the loop below turns the entry true when an "hbd" field is present.
            boards.push_back(false);
            for (const auto& [k, v] : r.wwwform)
                if (k == "hbd") boards.back() = true;
            EXPECT_EQ(r.url, "/photon/joinMatch");
        };
        h.startRace = [this](const std::string& room) { started.push_back(room); };
        h.backToHub = [this](const std::string& banner) { banners.push_back(banner); };
        return h;
    }
    // Steps the lobby frame by frame, the server clock moving with the frames.
    // Frames of 1/16 s (and 1/128 s) add up exactly, so whole seconds fall on frame ends.
    void run(double seconds, double frame = 0.0625) {
        // Rounds to the nearest whole frame: 0.6 s at 1/16 s is 9.6 frames, so 10 run (0.625 s),
        // and at 1/128 s it is 76.8, so 77 run.
        const int frames = static_cast<int>(seconds / frame + 0.5);
        for (int i = 0; i < frames; ++i) {
            clock += frame;
            // The lobby sees the clock cut to whole seconds but the frame time in full, so a
            // countdown text changes only when the clock crosses a second.
            lobby.Step(static_cast<int64_t>(clock), frame);
        }
    }
    testkit::ScopedDataPath data;
    LeagueFinalLobby lobby;
    // A double holds seconds of this size plus 1/128 exactly; a float would lose the frames.
    double clock = 0;
    std::vector<int> numbers;
    std::vector<bool> boards;
    std::vector<std::string> started, banners;
};

TEST(LeagueFinalLobbyRules, TheRoundComesFromTheClockAndIsCappedAtTheLastOne) {
    // Round k starts at kBegin + (k - 1) * 300 and the answer is the next round not yet past its
    // start: at 420 s the starts at 0 and 300 are gone, so it is round 3. The start's own second
    // still belongs to its round, hence 1 at kBegin and 2 one second later.
    const struct {
        int64_t now;
        int round;
    } cases[] = {{kBegin - 600, 1}, {kBegin, 1},        {kBegin + 1, 2},   {kBegin + 299, 2},
                 {kBegin + 420, 3}, {kBegin + 1199, 5}, {kBegin + 5000, 5}};
    for (const auto& c : cases) EXPECT_EQ(LeagueFinalLobby::RoundAt(c.now, kBegin, 300, 5), c.round) << c.now;
    EXPECT_EQ(LeagueFinalLobby::RoundAt(kBegin + 10, kBegin, 0, 5), 1) << "no interval: no division";
    EXPECT_EQ(LeagueFinalLobby::RoundAt(kBegin + 10, kBegin, 300, 0), 0) << "a final of no rounds";
    // 93784 is 86400 + 7384, one day and 02:03:04.
    EXPECT_EQ(LeagueFinalLobby::Countdown(93784), "02:03:04") << "a day shows only its hours component";
    EXPECT_EQ(LeagueFinalLobby::Countdown(0), "00:00:00");
}

TEST_F(FinalLobbyTest, CountsDownAsksForTheRoomFromThirtySecondsAndStartsTheRace) {
    clock = static_cast<double>(kBegin + 7 * 60);  // 21:07: the third round starts at 21:10
    lobby.Prepare(static_cast<int64_t>(clock), 1);
    lobby.Open(hooks());
    EXPECT_EQ(lobby.round(), 3);
    EXPECT_EQ(lobby.endTime(), kBegin + 600);
    EXPECT_EQ(LeagueMatchMgr::Instance().matchKey, 11) << "only the second stage's key becomes the final's";
    // The first step still reads second 420, and the third round starts at 600, so 180 seconds
    // remain.
    run(0.0625);
    EXPECT_EQ(lobby.result(), "00:03:00");
    run(1.0);
    EXPECT_EQ(lobby.result(), "00:02:59");
    // Ends at 569.5625, read as 569: 31 seconds remain, one more than the room loop needs.
    run(148.5);
    EXPECT_TRUE(numbers.empty()) << "no request before the last 30 seconds";
    run(1.0);
    ASSERT_EQ(numbers, std::vector<int>{1});
    EXPECT_EQ(boards, std::vector<bool>{true}) << "the first request carries the board";
    // Nothing has answered yet, and the loop still sends three more requests in nine seconds, each
    // with the next number.
    run(9.0);
    EXPECT_EQ(numbers, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(boards.back(), false);
    lobby.Answer(Reply(300));  // another code: nothing
    run(21.0);
    EXPECT_EQ(lobby.result(), "00:00:00") << "the start's own second still counts";
    run(1.0);
    EXPECT_EQ(lobby.phase(), Phase::WaitingForRoom);
    EXPECT_EQ(lobby.result(), "00:00");
    EXPECT_TRUE(lobby.canClose());
    lobby.RoomArrived("");
    run(1.0);
    EXPECT_EQ(lobby.phase(), Phase::WaitingForRoom) << "a match without a room id is no room";
    lobby.RoomArrived("room-7");
    // Taken right after the room is known, so a single later request would break the comparison at
    // the end.
    const std::size_t asked = numbers.size();
    run(0.6);
    EXPECT_EQ(lobby.phase(), Phase::Preparing);
    EXPECT_FALSE(lobby.canClose());
    EXPECT_TRUE(lobby.barShown());
    run(0.5);
    EXPECT_EQ(lobby.phase(), Phase::Filling);
    // Finer frames bring the check close to the end of the fill: 3.625 s after the room came the
    // bar is not yet full, and about 0.6 s later the race has started.
    run(2.5, 0.0078125);
    EXPECT_LT(lobby.bar(), 1.0f);
    EXPECT_TRUE(started.empty());
    run(0.6, 0.0078125);
    EXPECT_EQ(started, std::vector<std::string>{"room-7"});
    EXPECT_FLOAT_EQ(lobby.bar(), 1.0f);
    EXPECT_EQ(numbers.size(), asked) << "the loop ends with the room";
    // The start hook must fire once, however long the lobby is stepped afterwards.
    run(5.0);
    EXPECT_EQ(started.size(), 1u);
}

TEST_F(FinalLobbyTest, OpenedLateItWaitsWithoutAskingAndALostPlayerSeesTheLostTextFirst) {
    // The fifth round started at kBegin + 1200, so no start lies ahead and the lobby goes straight
    // to waiting.
    clock = static_cast<double>(kBegin + 1500);  // past the last round's start
    lobby.Prepare(static_cast<int64_t>(clock), 0);
    lobby.Open(hooks());
    EXPECT_EQ(lobby.round(), 5);
    EXPECT_FALSE(lobby.result().empty()) << "the lost text until the first step";
    run(0.0625);
    EXPECT_EQ(lobby.result(), "00:00");
    run(30.0);
    EXPECT_TRUE(numbers.empty());
    EXPECT_EQ(lobby.phase(), Phase::WaitingForRoom);
}

TEST_F(FinalLobbyTest, OutOfTheFinalOrARunningRoomGoesBackToTheHub) {
    for (const int code : {9001, 5014}) {
        SCOPED_TRACE(code);
        banners.clear();
        numbers.clear();
        // The 9001 pass leaves states at 2; without this reset the 5014 pass could not show that
        // it leaves the value alone.
        LeagueMatchMgr::Instance().states = 0;
        clock = static_cast<double>(kBegin - 20);
        // The same lobby serves both passes, so Prepare and Open must also clear the stopped loop
        // of the pass before.
        lobby.Prepare(static_cast<int64_t>(clock), 1);
        lobby.Open(hooks());
        run(0.0625);
        ASSERT_EQ(numbers.size(), 1u) << "20 seconds before the start: asked at the first step";
        lobby.Answer(Reply(code));
        EXPECT_EQ(banners.size(), 1u);
        EXPECT_EQ(LeagueMatchMgr::Instance().states, code == 9001 ? 2 : 0);
        // Ten seconds would bring three more requests if the loop were still running.
        run(10.0);
        EXPECT_EQ(numbers.size(), 1u) << "the loop stops";
    }
    GenericNetworkManager::NetworkResult failed;
    failed.resultCode = 1;
    lobby.Answer(failed);
    // The one banner is that of the 5014 pass; a failed request adds none.
    EXPECT_EQ(banners.size(), 1u);
}

}  // namespace
