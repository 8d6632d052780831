// The local services' weekly tournament: the week's board fills from signed score uploads, a new week
// starts empty with last week's result and placings, and the game's own model reads the reply into a
// week with a reward waiting for the player who took part.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"
#include "online/leaderboards/TopRunCountdown.h"
#include "online/leaderboards/Tournament.h"
#include "online/social/SocialManager.h"
#include "services/GameApi.h"
#include "services/HttpServer.h"
#include "services/Store.h"
#include "testkit/PlayerCredentials.h"
#include "testkit/RunInfo.h"
#include "testkit/TempDir.h"

namespace {

using services::GameApi;
using services::HttpServer;

// Wednesday 2026-01-07 12:00 UTC.
constexpr std::int64_t kMidWeek = 1767787200;

// A test plays a week by uploading scores through submit(), reading the board with ranking() and
// moving now, which the api reads on demand. The api uses the store, the server and the clock, so
// they are declared before it and outlive it.
struct WeeklyApi : ::testing::Test {
    testkit::TempDir dir;
    services::Store store{dir.file("state.sqlite")};
    HttpServer server{[] {
        HttpServer::Limits l;
        l.keepAliveRequests = 100;
        return l;
    }()};
    std::int64_t now = kMidWeek;
    GameApi api{server, store, [this] {
                    GameApi::Config c;
                    c.now = [this] { return now; };
                    return c;
                }()};
    httplib::Client client{"127.0.0.1", server.port()};

    testkit::PlayerCredentials credentials{store};
    int calls = 0;
    // Signed as the game signs, each call with its own identifier, with the player's credential.
    httplib::Params sign(std::vector<std::pair<std::string, std::string>> fields,
                         const std::vector<std::string>& covered) {
        // The counter gives each call an identifier of its own, so two uploads with equal fields
        // still differ and are not taken for one request sent twice.
        const std::string identifier = "device123456-" + std::to_string(++calls);
        std::string text = identifier;
        // The values are joined in the order of the covered names, not of the fields. A second
        // call for "me" with grade 3 signs "device123456-2me3". A covered name that is not among
        // the fields adds nothing.
        for (const auto& name : covered)
            for (const auto& [k, v] : fields)
                if (k == name) text += v;
        httplib::Params p(fields.begin(), fields.end());
        p.emplace("identifier", identifier);
        p.emplace("checksum", SocialManager::GetChecksum(text));
        credentials.addTo(p);
        return p;
    }
    // The run's info is sent but left out of the covered names, so the checksum does not include
    // it.
    void submit(const std::string& user, int score) {
        const auto r =
            client.Post("/game/submitscore", sign({{"userid", user},
                                                   {"grade", "3"},
                                                   {"score", std::to_string(score)},
                                                   {"coins", "0"},
                                                   {"keys", "0"},
                                                   {"skids", "0"},
                                                   {"sbster", "0"},
                                                   {"hstart", "0"},
                                                   {"vid", "1"},
                                                   {"userType", "0"},
                                                   {"info", testkit::kLongRunInfo}},
                                                  {"userid", "grade", "score", "coins", "keys", "skids",
                                                   "sbster", "hstart", "vid", "userType"}));
        // A failed ASSERT leaves only submit(), and the calling test goes on. ranking() returns a
        // value, where ASSERT cannot be used, so it checks with EXPECT.
        ASSERT_TRUE(r);
        ASSERT_EQ(nlohmann::json::parse(r->body)["code"], 0);
    }
    // The ordered type keeps the reply's keys in the order they were sent, so the dump given to
    // the game's model later has the same order.
    nlohmann::ordered_json ranking(const std::string& user) {
        const auto r =
            client.Post("/game/toprunrank", sign({{"userid", user}, {"grade", "3"}}, {"userid", "grade"}));
        EXPECT_TRUE(r);
        return r ? nlohmann::ordered_json::parse(r->body) : nlohmann::ordered_json{};
    }
};

TEST_F(WeeklyApi, AWeekFillsThenPassesIntoLastWeek) {
    // A placing is a band of scores, not a position on the board. The lower bound belongs to the
    // band below: 10001 is in band 4, but 10000 is still in band 5.
    EXPECT_EQ(GameApi::topRunPlacing(600000), 1);
    EXPECT_EQ(GameApi::topRunPlacing(500000), 2);
    EXPECT_EQ(GameApi::topRunPlacing(10001), 4);
    EXPECT_EQ(GameApi::topRunPlacing(10000), 5);
    EXPECT_EQ(GameApi::topRunPlacing(0), 5);

    submit("me", 300000);
    submit("b", 20000);
    submit("me", 1000);  // lower: the week keeps the best
    auto week = ranking("me");
    ASSERT_EQ(week["code"], 0);
    const auto data = week["data"];
    // The week ends on Monday at 00:00 UTC. From Wednesday noon that is twelve hours to midnight
    // and four full days, 388800 seconds in all, and the day under way makes the count 5.
    EXPECT_EQ(data["limitTime"], 4 * 86400 + 12 * 3600);
    EXPECT_EQ(data["day"], 5);
    // Three uploads leave two entries, as a player has one row with the best score.
    ASSERT_EQ(data["list"]["info"].size(), 2u);
    EXPECT_EQ(data["list"]["info"][0]["userid"], "me");
    EXPECT_EQ(data["list"]["info"][0]["score"], 300000);
    EXPECT_TRUE(data["oldlist"]["info"].empty());
    // A forged ranking request is refused.
    const httplib::Params forgedForm{
        {"userid", "me"}, {"grade", "3"}, {"identifier", "x"}, {"checksum", "00"}};
    const auto forged = client.Post("/game/toprunrank", forgedForm);
    ASSERT_TRUE(forged);
    EXPECT_NE(nlohmann::json::parse(forged->body)["code"], 0);

    // Exactly seven days keep the clock at Wednesday noon, now in the following week.
    now += 7 * 86400;
    // These scores are small on purpose for the check: b's 3 would be band 5, so the topRank of 4
    // below can only come from last week's 20000. "me" does not play and so is missing from the
    // new list.
    submit("c", 5);
    submit("b", 3);
    store.setNickname("b", "Bea");
    week = ranking("me");
    const auto next = week["data"];
    EXPECT_EQ(next["week"].get<int>(), data["week"].get<int>() + 1);
    ASSERT_EQ(next["list"]["info"].size(), 2u);
    EXPECT_EQ(next["list"]["info"][0]["userid"], "c");
    EXPECT_EQ(next["list"]["info"][0]["topRank"], 0) << "c did not play last week";
    EXPECT_EQ(next["list"]["info"][0]["nick"], "") << "no nickname: the game names him in its language";
    EXPECT_EQ(next["list"]["info"][1]["userid"], "b");
    EXPECT_EQ(next["list"]["info"][1]["topRank"], 4) << "last week's placing";
    EXPECT_EQ(next["list"]["info"][1]["nick"], "Bea");
    ASSERT_EQ(next["oldlist"]["info"].size(), 2u);
    // First in last week's list but placed 2, since 300000 falls in the second band. b's 20000
    // falls in the fourth.
    EXPECT_EQ(next["oldlist"]["info"][0]["topRank"], 2);
    EXPECT_EQ(next["oldlist"]["info"][1]["topRank"], 4);

    // The game's model reads the reply: last week's silver band waits to be collected.
    testkit::ScopedDataPath data2;
    eng::Prefs::discard();
    PlayerInfo::Reset();
    // The same player the reply was asked for, so that the model's own result is that of "me".
    PlayerInfo::Instance().corvalaUserId("me");
    Tournament& t = Tournament::Instance();
    // The singleton may hold a week from an earlier test, so it is overwritten with a fresh one
    // before loading.
    t = Tournament{};
    ASSERT_TRUE(t.LoadData(*MyJsonData::Parse(next.dump())));
    // The model keeps the number of the week the reward belongs to, one before the reply's current
    // week.
    EXPECT_EQ(t.weekSequenceId, next["week"].get<int>() - 1);
    EXPECT_EQ(t.rankOfLastWeek, 2);
    EXPECT_EQ(t.scoreOfLastWeek, 300000);
    EXPECT_TRUE(t.HasReward());
    // Only b, with 20000 against 300000, was beaten last week.
    EXPECT_EQ(t.GetAmountOfFriendsBeatenLastWeek(), 1);
    // The countdown, the tournament and the player are shared by the whole process, so they are
    // stopped and cleared for the tests that follow.
    TopRunCountdown::StopCountdown();
    t = Tournament{};
    PlayerInfo::Reset();
}

}  // namespace
