// The local services' league: each league path refuses a request whose checksum does not hold, the
// stages' races are searched through the join request and a settled room adds its place's points once, the
// schedule follows the day (UTC+8), the final turns away a player who did not qualify, its rounds form rooms
// and put out the losers, and the prize contact is kept only when complete.
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "online/social/SocialManager.h"
#include "services/GameApi.h"
#include "services/HttpServer.h"
#include "services/RaceMatch.h"
#include "services/Store.h"
#include "testkit/PlayerCredentials.h"
#include "testkit/TempDir.h"

namespace {

using services::GameApi;
using services::HttpServer;
using Fields = std::vector<std::pair<std::string, std::string>>;

constexpr std::int64_t kDay = 1798560000;  // 30 December 2026, 00:00 UTC+8
// The league is numbered by its day in UTC+8. kDay is 16:00 UTC, so the eight hours are added
// before the division: 1798560000 + 28800 = 1798588800, which is exactly 20817 days. Without the
// shift the division gives 20816, the day before.
constexpr std::int64_t kLeague = (kDay + 8 * 3600) / 86400;

// The member order matters: the api holds on to the server and the store and its callbacks read
// now, finishes and roomsAsked, so all of these are declared before it and destroyed after it. The
// client needs the server's port, and the temporary folder outlives the store whose file it holds.
struct LeagueApi : ::testing::Test {
    testkit::TempDir dir;
    services::Store store{dir.file("state.sqlite")};
    HttpServer server{[] {
        HttpServer::Limits l;
        l.keepAliveRequests = 100;
        return l;
    }()};
    // The services read this clock through the config's callback, so a test moves through the
    // league's day by assigning it between requests, with no real waiting. It starts at 10:00
    // UTC+8.
    std::int64_t now = kDay + 10 * 3600;
    // The race logic's finishes of every room (unset: nobody finished).
    std::optional<services::RaceMatch::Finishes> finishes;
    std::vector<std::string> roomsAsked;
    GameApi api{server, store, [this] {
                    GameApi::Config c;
                    c.now = [this] { return now; };
                    c.raceServer = "127.0.0.1:5055";
                    // Called whenever the api wants a room's result. It notes the name asked for
                    // and gives the same finishes whatever the room is, so telling rooms apart is
                    // left to the api.
                    c.raceFinishes = [this](const std::string& room) {
                        roomsAsked.push_back(room);
                        return finishes;
                    };
                    return c;
                }()};
    httplib::Client client{"127.0.0.1", server.port()};
    testkit::PlayerCredentials credentials{store};

    // The fields with the game's common ones, signed over the values given (a wrong key forges them).
    nlohmann::json post(const std::string& path, Fields fields, const std::vector<std::string>& signedValues,
                        const std::string& key = "") {
        // The checksum covers the identifier, then the signed values in the order given, so that
        // order is part of the contract: settle("u1", "r1") signs "device123456r1u1". The text
        // must open with the same identifier as is sent below.
        std::string text = "device123456";
        for (const auto& v : signedValues) text += v;
        httplib::Params p(fields.begin(), fields.end());
        p.emplace("identifier", "device123456");
        // A non-empty key lengthens the signed text but is not sent, so the checksum no longer
        // matches the form.
        p.emplace("checksum", SocialManager::GetChecksum(text + key));
        p.emplace("t", "ch3");
        // The parameters are a multimap, so a form that already has a version, as in config(),
        // sends the field twice with the same value.
        p.emplace("version", "1.0");
        credentials.addTo(p);
        const auto r = client.Post(path, p);
        EXPECT_TRUE(r);
        // A body that is not JSON gives a discarded value here instead of throwing. A request that
        // failed gives null, whose "code" is null and equals no expected number.
        return r ? nlohmann::json::parse(r->body, nullptr, false) : nlohmann::json{};
    }
    nlohmann::json config(const std::string& user) {
        return post("/photon/getMatchConfig", {{"channel", "ch3"}, {"version", "1.0"}, {"userId", user}},
                    {user, "ch3", "1.0"});
    }
    // The number tells the first request of a search (1) from the later ones that ask again. Code
    // 300 means still waiting and 0 brings the room. The nick is sent but not signed.
    nlohmann::json join(const std::string& user, int number) {
        const std::string n = std::to_string(number);
        return post("/photon/joinMatch",
                    {{"userId", user},
                     {"role", "0"},
                     {"number", n},
                     {"userIntegral", "0"},
                     {"PvpCode", "1.5.0"},
                     {"nick", user + "-nick"}},
                    {user, "1.0", "0", n, "0", "1.5.0", ""});
    }
    // Writes straight to the second stage's board, here "league-20817-2", which decides who may
    // enter the final, so a test needs no races to make a finalist.
    void qualify(const std::string& user, int points) {
        store.addToScore("league-" + std::to_string(kLeague) + "-2", user, points, 0, 1000, now);
    }
    nlohmann::json settle(const std::string& user, const std::string& room) {
        return post("/photon/settleMatchHeart", {{"roomId", room}, {"userId", user}}, {room, user});
    }
};

TEST_F(LeagueApi, EveryLeaguePathRefusesAForgedChecksum) {
    const struct {
        const char* path;
        // The values are what the checksum covers, not a copy of the fields: circle, matchKey and
        // the contact go unsigned, and "ch3" is signed even where the form has no channel,
        // matching the t that post() adds.
        Fields fields;
        std::vector<std::string> values;
    } calls[] = {
        {"/photon/getMatchConfig",
         {{"channel", "ch3"}, {"version", "1.0"}, {"userId", "u1"}},
         {"u1", "ch3", "1.0"}},
        {"/photon/getBroadCast", {{"userId", "u1"}, {"circle", "1"}}, {"u1", "ch3"}},
        {"/photon/getMatchRank", {{"userId", "u1"}, {"matchKey", "20"}, {"isOnly", "0"}}, {"u1", "ch3"}},
        {"/photon/joinMatch",
         {{"userId", "u1"}, {"role", "0"}, {"number", "1"}, {"userIntegral", "0"}, {"PvpCode", "1.5.0"}},
         {"u1", "1.0", "0", "1", "0", "1.5.0", ""}},
        {"/photon/settleMatchHeart", {{"roomId", "r1"}, {"userId", "u1"}}, {"r1", "u1"}},
        {"/photon/recieveMatchAward",
         {{"userId", "u1"}, {"channel", "ch3"}, {"name", "n"}, {"tel", "13800138000"}, {"address", "a"}},
         {"u1", "ch3"}},
    };
    // The signed call only has to get past the checksum. It may still be refused for another
    // reason, as no room "r1" was ever formed, so the check is for any code but 1.
    for (const auto& c : calls) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(post(c.path, c.fields, c.values, "forged")["code"], 1);
        EXPECT_NE(post(c.path, c.fields, c.values)["code"], 1) << "signed as the game signs it";
    }
    // The loop shows only that the claim's code was not 1, so the store is read to see that the
    // contact was written.
    EXPECT_FALSE(store.prizeContactOf("u1", 137) == std::nullopt) << "the signed claim was kept";
}

TEST_F(LeagueApi, TheDaysLeagueRunsItsStagesAndASettledRoomCountsOnce) {
    const auto reply = config("u1");
    ASSERT_EQ(reply["code"], 0);
    const auto& cfg = reply["data"]["matchConfig"];
    EXPECT_EQ(cfg["id"], kLeague);
    ASSERT_EQ(cfg["rankConfig"].size(), 3u);
    EXPECT_EQ(cfg["rankConfig"][0]["beginTime"], kDay);
    EXPECT_EQ(cfg["rankConfig"][2]["beginTime"], kDay + 21 * 3600);
    EXPECT_EQ(cfg["userInfo"]["matchKey"], 11);
    // The preliminary is searched through the join request as the ranked race is: two who ask together
    // share a room.
    ASSERT_EQ(join("u1", 1)["code"], 300);
    ASSERT_EQ(join("u2", 1)["code"], 300);
    // Both players are searching by now. Three seconds on the test's clock are enough for the next
    // request to get the room.
    now += 3;
    const auto room = join("u1", 2);
    ASSERT_EQ(room["code"], 0) << room.dump();
    const std::string id = room["data"]["roomId"];
    EXPECT_EQ(id.rfind("league", 0), 0u) << "the stages' rooms are their own";
    ASSERT_EQ(room["data"]["player"].size(), 2u);
    EXPECT_EQ(join("u2", 2)["data"]["roomId"], id);
    // u2 finishes in 60.0 and u1 in 61.5, so u2 takes the 30 points of first place and u1 the 20
    // of second. This must be set before settling, since an unset value means nobody finished.
    finishes = services::RaceMatch::Finishes{{{"u2", 60.0}, {"u1", 61.5}}, {}, {"u1", "u2"}};
    // u1's heartbeat comes three times and u2's once, all for one room. If each one counted, u1
    // would have 60 or more below instead of 20.
    for (int i = 0; i < 3; ++i) settle("u1", id);
    const auto settled = settle("u2", id);
    EXPECT_EQ(settled["data"]["detail"]["1"], 30) << "first place, counted once";
    ASSERT_EQ(settled["data"]["settle"].size(), 2u) << "the whole room, in finishing order";
    EXPECT_EQ(settled["data"]["settle"][0]["uid"], "u2");
    EXPECT_EQ(settled["data"]["settle"][0]["matchKey"], 11);
    EXPECT_EQ(config("u1")["data"]["matchConfig"]["userInfo"]["detail"]["1"], 20) << "second place";
    // The callback would report the same finishes for this room too, so the unchanged 20 shows
    // that the league goes by the rooms it formed itself.
    EXPECT_EQ(settle("u1", "room-b")["data"]["detail"]["1"], 20)
        << "a room the league did not form adds nothing";

    now = kDay + 20 * 3600 + 60;  // the second stage: only who scored more than 30 may search
    // Adds 1 to the 30 u2 won in the first stage. At 31 u2 is just over the limit, while u1 is
    // still at 20 and is refused with 9002.
    store.addToScore("league-" + std::to_string(kLeague) + "-1", "u2", 1, 0, 1000, now);
    EXPECT_EQ(join("u1", 1)["code"], 9002);
    EXPECT_EQ(join("u2", 1)["code"], 300);
    // At 21:07 the final's second round, which starts at 21:05, is under way, hence key 32.
    now = kDay + 21 * 3600 + 7 * 60;
    EXPECT_EQ(config("u1")["data"]["matchConfig"]["userInfo"]["matchKey"], 32) << "the round in play";
}

TEST_F(LeagueApi, TheFinalTurnsAwayAnUnqualifiedPlayerAndTheContactMustBeComplete) {
    // This local hides the fixture's join(), so the requests below go through post() with the
    // signed values spelled out.
    const Fields join = {
        {"userId", "u1"}, {"role", "0"}, {"number", "1"}, {"userIntegral", "0"}, {"PvpCode", "1.5.0"}};
    const std::vector<std::string> signedJoin = {"u1", "1.0", "0", "1", "0", "1.5.0", ""};
    now = kDay + 21 * 3600 - 30;
    EXPECT_EQ(post("/photon/joinMatch", join, signedJoin)["code"], 9001);
    store.addToScore("league-" + std::to_string(kLeague) + "-2", "u1", 40, 0, 1000, now);
    EXPECT_EQ(post("/photon/joinMatch", join, signedJoin)["code"], 300) << "a finalist waits for the room";
    // Ten digits, eleven characters with a letter at the end, and nothing at all: the right length
    // alone is not enough for a phone number.
    for (const char* tel : {"1380013800", "1380013800x", ""}) {
        EXPECT_EQ(post("/photon/recieveMatchAward",
                       {{"userId", "u2"}, {"channel", "ch3"}, {"name", "n"}, {"tel", tel}, {"address", "a"}},
                       {"u2", "ch3"})["code"],
                  2)
            << tel;
    }
    // The contact is complete and the checksum holds this time, so what is refused is the
    // credential the form brings along.
    EXPECT_EQ(post("/photon/recieveMatchAward",
                   {{"userId", "u2"},
                    {"channel", "ch3"},
                    {"name", "n"},
                    {"tel", "13800138000"},
                    {"address", "a"},
                    {"credential", std::string(64, 'a')}},
                   {"u2", "ch3"})["code"],
              3501)
        << "a contact in another player's name";
    EXPECT_EQ(store.prizeContactOf("u2", 137), std::nullopt);
}

TEST_F(LeagueApi, AFinalRoundFormsARoomAndOnlyItsWinnerPlaysOn) {
    qualify("u1", 40);
    qualify("u2", 30);
    now = kDay + 21 * 3600 - 30;  // half a minute before the first round
    ASSERT_EQ(join("u1", 1)["code"], 300);
    ASSERT_EQ(join("u2", 1)["code"], 300);
    now += 3;
    const auto room = join("u1", 2);
    ASSERT_EQ(room["code"], 0) << room.dump();
    const std::string id = room["data"]["roomId"];
    EXPECT_EQ(id.rfind("final", 0), 0u) << "the final's rooms are its own";
    EXPECT_EQ(room["data"]["serverId"], "127.0.0.1:5055");
    ASSERT_EQ(room["data"]["player"].size(), 2u) << "the two finalists share the room";
    EXPECT_EQ(join("u2", 2)["data"]["roomId"], id);

    now = kDay + 21 * 3600 + 90;  // the first round raced
    finishes = services::RaceMatch::Finishes{{{"u2", 60.0}, {"u1", 61.5}}, {}, {"u1", "u2"}};
    // Either player's heartbeat returns the whole room, so the winner is read at index 0 and the
    // loser at index 1. The winner's key has moved on to 32 with state 0, while the loser stays at
    // 31 with state 2.
    const auto won = settle("u2", id);
    const auto lost = settle("u1", id);
    EXPECT_EQ(roomsAsked.back(), "velmor_pvp_" + id) << "the race logic's room of that name";
    ASSERT_EQ(won["data"]["settle"].size(), 2u) << "the whole room, in finishing order";
    EXPECT_EQ(won["data"]["settle"][0]["uid"], "u2");
    EXPECT_EQ(won["data"]["settle"][0]["matchKey"], 32);
    EXPECT_EQ(won["data"]["settle"][0]["states"], 0);
    EXPECT_EQ(lost["data"]["settle"][1]["matchKey"], 31);
    EXPECT_EQ(lost["data"]["settle"][1]["states"], 2);
    // In the final, detail "3" holds 1 for the winner and 2 for the loser, not points as in the
    // first stage.
    EXPECT_EQ(settle("u2", id)["data"]["detail"]["3"], 1) << "a repeated heartbeat adds nothing";
    EXPECT_EQ(settle("u3", "local4")["data"]["detail"]["3"], 0)
        << "another room counts nothing for the final";
    EXPECT_EQ(lost["data"]["detail"]["3"], 2);
    EXPECT_EQ(join("u1", 1)["code"], 9001) << "out of the final";
    EXPECT_EQ(config("u1")["data"]["matchConfig"]["userInfo"]["states"], 2);
    EXPECT_EQ(config("u2")["data"]["matchConfig"]["userInfo"]["states"], 0);

    now = kDay + 21 * 3600 + 5 * 60 - 20;  // the winner alone before the second round: robots
    EXPECT_EQ(join("u2", 1)["code"], 300);
    now += 3;
    // No other finalist is left to search, so after the same three seconds u2 gets a room of
    // three, filled with robots whose ids start with a minus sign.
    const auto robots = join("u2", 2);
    ASSERT_EQ(robots["code"], 0);
    ASSERT_EQ(robots["data"]["player"].size(), 3u);
    EXPECT_EQ(robots["data"]["player"][1]["uid"].get<std::string>().front(), '-');
    now = kDay + 21 * 3600 + 30 * 60;
    EXPECT_EQ(join("u2", 3)["code"], 9001) << "the final is over";
}

}  // namespace
