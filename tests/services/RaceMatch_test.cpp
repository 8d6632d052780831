// The local services' race match maker: three searchers at once share a three-player room, two who
// have waited a two-player room, a lone one two robots; each hears its match once, with one room,
// one shared index and the race server; the settlement ranks the room's finishers, then distance.
#include <gtest/gtest.h>

#include <set>
#include <string>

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
    f.finishers = {{"b", 41.5}};
    f.z = {{"a", 900.0f}, {"b", 1200.0f}, {"c", 950.0f}};
    const auto s = match.settle(room, "a", f);
    ASSERT_TRUE(s.is_object());
    const auto& list = s["settle"];
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]["uid"], "b");
    EXPECT_EQ(list[0]["pos"], "11");
    EXPECT_EQ(list[1]["uid"], "c");
    EXPECT_EQ(list[1]["pos"], "20");
    EXPECT_EQ(list[2]["uid"], "a");
    EXPECT_EQ(list[0]["dis"].get<std::string>().find('_') != std::string::npos, true);
    EXPECT_EQ(match.settle(room, "a", f), s) << "asked again, the same answer";
    EXPECT_TRUE(match.settle(room, "stranger", f).is_null());
    EXPECT_TRUE(match.settle("no-room", "a", f).is_null());
    EXPECT_EQ(match.settle(room, "b", std::nullopt)["settle"].size(), 3u)
        << "no finishes: everyone unfinished";
}

}  // namespace
