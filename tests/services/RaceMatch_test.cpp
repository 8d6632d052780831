// The local services' race match maker: three searchers at once share a three-player room, two who
// have waited a two-player room, a lone one two robots; each hears its match once, with one room,
// one shared index and the race server; the settlement ranks the room's finishers, then distance.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "services/RaceLadder.h"
#include "services/RaceMatch.h"

namespace {

using services::RaceMatch;

RaceMatch::Searcher Seeker(const std::string& uid) {
    RaceMatch::Searcher s;
    s.uid = uid;
    s.nick = "nick-" + uid;
    s.role = "3";
    return s;
}

TEST(RaceMatch, ThreeSearchersShareOneRoomAndIndex) {
    RaceMatch match("127.0.0.1:4000");
    EXPECT_TRUE(match.request(Seeker("a"), 100).is_null());
    EXPECT_TRUE(match.request(Seeker("b"), 100).is_null());
    const auto forC = match.request(Seeker("c"), 101);
    ASSERT_TRUE(forC.is_object());
    const auto forA = match.request(Seeker("a"), 103);
    const auto forB = match.request(Seeker("b"), 103);
    ASSERT_TRUE(forA.is_object() && forB.is_object());
    EXPECT_EQ(forA["roomId"], forC["roomId"]);
    EXPECT_EQ(forB["roomId"], forC["roomId"]);
    EXPECT_EQ(forC["serverId"], "127.0.0.1:4000");
    ASSERT_EQ(forA["player"].size(), 3u);
    std::set<std::string> uids;
    for (const auto& p : forA["player"]) {
        uids.insert(p["uid"].get<std::string>());
        EXPECT_EQ(p["pvpRand"], forA["player"][0]["pvpRand"]);
    }
    EXPECT_EQ(uids, (std::set<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(match.request(Seeker("a"), 106).is_null())
        << "a match is told once; the next search starts anew";
}

TEST(RaceMatch, TwoPairAfterAWaitAndOneMeetsRobots) {
    RaceMatch match("rooms");
    EXPECT_TRUE(match.request(Seeker("a"), 100).is_null());
    EXPECT_TRUE(match.request(Seeker("b"), 101).is_null()) << "b has not waited";
    const auto pair = match.request(Seeker("a"), 100 + RaceMatch::kPairSeconds);
    ASSERT_TRUE(pair.is_object());
    EXPECT_EQ(pair["player"].size(), 2u);
    EXPECT_EQ(pair["master"], "a");
    EXPECT_EQ(match.request(Seeker("b"), 104)["roomId"], pair["roomId"]);

    EXPECT_TRUE(match.request(Seeker("c"), 200).is_null());
    const auto robots = match.request(Seeker("c"), 200 + RaceMatch::kRobotSeconds);
    ASSERT_TRUE(robots.is_object());
    ASSERT_EQ(robots["player"].size(), 3u);
    EXPECT_EQ(robots["player"][1]["uid"], "-10000");
    EXPECT_EQ(robots["player"][2]["uid"], "-20000");
    EXPECT_NE(robots["roomId"], pair["roomId"]);
}

TEST(RaceMatch, SearchersWhoStopAskingAreNotMatched) {
    RaceMatch match("rooms");
    match.request(Seeker("gone"), 100);
    EXPECT_TRUE(match.request(Seeker("a"), 100 + RaceMatch::kGoneSeconds + 1).is_null());
    const auto robots =
        match.request(Seeker("a"), 100 + RaceMatch::kGoneSeconds + 1 + RaceMatch::kRobotSeconds);
    ASSERT_TRUE(robots.is_object());
    EXPECT_EQ(robots["player"][1]["uid"], "-10000");
}

TEST(RaceMatch, SettlementRanksFinishersThenDistance) {
    RaceMatch match("rooms");
    match.request(Seeker("a"), 100);
    match.request(Seeker("b"), 100);
    const auto m = match.request(Seeker("c"), 100);
    const std::string room = m["roomId"];
    RaceMatch::Finishes f;
    f.finishers = {{"b", 41.5}, {"stranger", 40.0}};
    f.z = {{"a", 900.0f}, {"b", 1200.0f}, {"c", 950.0f}};
    f.ended = {"a", "b", "c"};
    const auto s = match.settle(room, "a", f, 200);
    ASSERT_TRUE(s.is_object());
    const auto& list = s["settle"];
    ASSERT_EQ(list.size(), 3u) << "only the match's own racers";
    EXPECT_EQ(list[0]["uid"], "b");
    EXPECT_EQ(list[0]["pos"], "11");
    EXPECT_EQ(list[1]["uid"], "c");
    EXPECT_EQ(list[1]["pos"], "20");
    EXPECT_EQ(list[2]["uid"], "a");
    EXPECT_EQ(list[0]["dis"].get<std::string>().find('_') != std::string::npos, true);
    EXPECT_EQ(match.settle(room, "a", f, 201), s) << "asked again, the same answer";
    EXPECT_TRUE(match.settle(room, "stranger", f, 201).is_null());
    EXPECT_TRUE(match.settle("no-room", "a", f, 201).is_null());

    RaceMatch other("rooms");
    other.request(Seeker("x"), 100);
    const auto alone = other.request(Seeker("x"), 100 + RaceMatch::kRobotSeconds);
    EXPECT_EQ(other.settle(alone["roomId"], "x", std::nullopt, 200)["settle"].size(), 3u)
        << "no finishes: everyone unfinished, nothing waited for";
}

// One room, one list: till every player's race is over the settlement says wait (the robots' races are
// not waited for), at most kSettleHoldSeconds from the room's first ask; the list first given is the
// one every later ask reads, whatever finishes the race logic learns after it.
TEST(RaceMatch, TheSettlementWaitsForEveryRacersEndAndIsThenOneList) {
    RaceMatch match("rooms");
    match.request(Seeker("a"), 100);
    match.request(Seeker("b"), 100 + RaceMatch::kPairSeconds);
    const std::string room = match.request(Seeker("a"), 100 + RaceMatch::kPairSeconds)["roomId"];
    RaceMatch::Finishes f;
    f.finishers = {{"a", 30.0}};
    f.z = {{"a", 1500.0f}, {"b", 1400.0f}};
    f.ended = {"a"};
    EXPECT_EQ(match.settle(room, "a", f, 300), nlohmann::ordered_json({{"wait", 1}})) << "b still races";
    f.finishers.emplace_back("b", 38.0);
    f.ended.push_back("b");
    const auto s = match.settle(room, "a", f, 302);
    ASSERT_EQ(s["settle"].size(), 2u);
    EXPECT_EQ(s["settle"][1]["pos"], "21") << "b's finish is in the one list";
    EXPECT_EQ(match.settle(room, "b", RaceMatch::Finishes{}, 303), s) << "later asks read the list given";

    // A racer whose end never comes holds the list no longer than the hold.
    RaceMatch held("rooms");
    held.request(Seeker("c"), 100);
    held.request(Seeker("d"), 100 + RaceMatch::kPairSeconds);
    const std::string heldRoom = held.request(Seeker("c"), 100 + RaceMatch::kPairSeconds)["roomId"];
    RaceMatch::Finishes g;
    g.ended = {"c"};
    EXPECT_TRUE(held.settle(heldRoom, "c", g, 400).contains("wait"));
    EXPECT_TRUE(held.settle(heldRoom, "d", g, 400 + RaceMatch::kSettleHoldSeconds - 1).contains("wait"));
    EXPECT_EQ(held.settle(heldRoom, "c", g, 400 + RaceMatch::kSettleHoldSeconds)["settle"].size(), 2u);

    // Robots: a lone player's room waits only for him.
    RaceMatch robots("rooms");
    robots.request(Seeker("e"), 100);
    const std::string robotRoom = robots.request(Seeker("e"), 100 + RaceMatch::kRobotSeconds)["roomId"];
    RaceMatch::Finishes h;
    h.ended = {"e"};
    EXPECT_EQ(robots.settle(robotRoom, "e", h, 500)["settle"].size(), 3u);
}

// A race every player was told of outlasts the minute a match waits to be taken up, so a long race
// still settles while others search.
TEST(RaceMatch, ARaceTakenUpIsKeptPastTheMatchWait) {
    RaceMatch match("rooms");
    match.request(Seeker("a"), 100);
    const std::string room = match.request(Seeker("a"), 100 + RaceMatch::kRobotSeconds)["roomId"];
    const std::int64_t later = 100 + RaceMatch::kMatchSeconds + 120;
    match.request(Seeker("someone"), later);  // prunes the old matches
    RaceMatch::Finishes f;
    f.ended = {"a"};
    EXPECT_TRUE(match.settle(room, "a", f, later).contains("settle"));
    match.request(Seeker("someone"), later + RaceMatch::kRaceKeepSeconds);
    EXPECT_TRUE(match.settle(room, "a", f, later + RaceMatch::kRaceKeepSeconds).is_null())
        << "forgotten at last";
}

}  // namespace

// The ladder the services keep: a race's stars first, then its points, where a full bar is one more
// star; no star is lost at the bottom or below the protected rank; the top holds.
TEST(RaceLadder, ARaceMovesTheRankByItsPlaceAsTheResultScreenShowsIt) {
    namespace ladder = services::ladder;
    auto rank = [](int major, int small, int stars, int points) {
        return std::int64_t{major} * 100000000 + std::int64_t{small} * 10000000 + stars * 10000 + points;
    };
    const struct {
        const char* what;
        std::int64_t before;
        int place;
        bool finished, victory;
        std::int64_t after;
    } cases[] = {
        {"first alone: a star and 30 + 5 + 10 points", ladder::kStartRank, 1, true, true, rank(1, 1, 1, 45)},
        {"second, finished: a star and 25 points", rank(1, 1, 1, 45), 2, true, false, rank(1, 1, 2, 70)},
        {"third at the bottom loses nothing", ladder::kStartRank, 3, false, false, rank(1, 1, 0, 10)},
        {"third below the protected rank loses nothing", rank(1, 2, 2, 0), 3, true, false, rank(1, 2, 2, 15)},
        {"third on the protected rank loses a star", rank(2, 1, 2, 0), 3, true, false, rank(2, 1, 1, 15)},
        {"a lost star below none drops a small rank", rank(2, 2, 0, 0), 3, false, false, rank(2, 1, 3, 10)},
        {"a lost star on the first small rank drops a rank", rank(3, 1, 0, 0), 3, false, false,
         rank(2, 3, 3, 10)},
        {"a fourth star is the next small rank's first", rank(1, 1, 3, 0), 1, false, false,
         rank(1, 2, 1, 30)},
        {"past the last small rank, the next rank", rank(1, 3, 3, 0), 2, false, false, rank(2, 1, 1, 20)},
        {"a full bar of points is a star, the rest not kept", rank(1, 1, 1, 90), 1, true, false,
         rank(1, 1, 3, 0)},
        {"the top holds", rank(3, 3, 3, 0), 1, false, false, rank(3, 3, 3, 30)},
        {"a rank out of the ladder starts at the bottom", 999, 2, false, false, rank(1, 1, 1, 20)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ladder::Advance(c.before, c.place, c.finished, c.victory), c.after) << c.what;
}
