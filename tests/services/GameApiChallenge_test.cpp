// The local services' monthly challenge as the game's own readers take it: the month's announcement,
// the ranking of the top runs read by the challenge ranking's readers, the reward in a configured
// reward period, and the prize contact, kept only when whole and signed.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/settings/MyJsonData.h"
#include "meta/profile/PlayerInfo.h"
#include "online/leaderboards/ChallengeManager.h"
#include "online/social/SocialManager.h"
#include "services/GameApi.h"
#include "services/HttpServer.h"
#include "services/Store.h"
#include "testkit/PlayerCredentials.h"
#include "testkit/TempDir.h"

namespace {

using services::GameApi;
using services::HttpServer;

// Runs the game API on a real local HTTP server with a fixed clock and sends it signed forms.
// Member order matters: the store and the configuration need the folder, the API needs the server
// and store, and the client needs the server's port.
struct ChallengeApi {
    testkit::TempDir dir;
    services::Store store{dir.file("state.sqlite")};
    HttpServer server{[] {
        HttpServer::Limits l;
        l.keepAliveRequests = 100;
        return l;
    }()};
    GameApi api{server, store, [this] {
                    GameApi::Config c;
                    c.challengeFile = dir.file("challenge.json");
                    c.now = [] { return std::int64_t{1767052800}; };  // 2025-12-30 00:00 UTC
                    return c;
                }()};
    httplib::Client client{"127.0.0.1", server.port()};

    testkit::PlayerCredentials credentials{store};
    int calls = 0;
    // A form signed as the game signs it (each with its own identifier): the identifier, then the
    // covered values, then the salt; with the player's credential.
    nlohmann::json post(const std::string& path, std::vector<std::pair<std::string, std::string>> fields,
                        const std::vector<std::string>& covered) {
        // The counter gives each request an identifier of its own, such as device123456-1 and then
        // device123456-2.
        const std::string identifier = "device123456-" + std::to_string(++calls);
        // Values join in the order of the covered list, not of the form. Signing only userid u1 on
        // the second call gives the text "device123456-2u1". A covered name that the form lacks
        // adds nothing.
        std::string text = identifier;
        for (const auto& name : covered)
            for (const auto& [k, v] : fields)
                if (k == name) text += v;
        httplib::Params p(fields.begin(), fields.end());
        p.emplace("identifier", identifier);
        p.emplace("checksum", SocialManager::GetChecksum(text));
        credentials.addTo(p);
        const auto r = client.Post(path, p);
        // A failed connection or a status other than 200 becomes a null value, and an unreadable
        // body a discarded one, so neither throws here.
        if (!r || r->status != 200) return nullptr;
        return nlohmann::json::parse(r->body, nullptr, false);
    }
    // Signs userid and t alone; the extra fields, such as type, offset and limit, travel outside
    // the checksum.
    nlohmann::json challenge(const std::string& path, const std::string& user,
                             std::vector<std::pair<std::string, std::string>> more = {}) {
        std::vector<std::pair<std::string, std::string>> fields{{"userid", user}, {"t", "KA0S0N00000"}};
        fields.insert(fields.end(), more.begin(), more.end());
        return post(path, fields, {"userid", "t"});
    }
};

TEST(GameApiChallenge, TheMonthRunsAChallengeOfTheTopRunsThatTheGamesReadersTake) {
    ChallengeApi a;
    const auto announcement = a.challenge("/game/challenge", "u1");
    ASSERT_TRUE(announcement.is_object());
    EXPECT_EQ(announcement["code"], 0);
    EXPECT_EQ(announcement["num"], 12);
    // The clock stands at 30 December, so the 30th and 31st are the two days left of month 12.
    EXPECT_EQ(announcement["lastday"], 2);
    EXPECT_FALSE(announcement.contains("award"));
    // The form carries t but the checksum leaves it out, which is enough for a refusal.
    EXPECT_EQ(a.post("/game/challenge", {{"userid", "u1"}, {"t", "x"}}, {"userid"})["code"], 1) << "unsigned";

    // Scores fall from 999 for p1 to 960 for p40, so each player's number is also their rank.
    for (int i = 1; i <= 40; ++i)
        a.store.submitScore(GameApi::kTopRunBoard, "p" + std::to_string(i), 1000 - i, 1);
    const auto top =
        a.challenge("/game/challengeRank", "p35", {{"type", "1"}, {"offset", "0"}, {"limit", "29"}});
    ASSERT_EQ(top["code"], 0);
    // The board's reader finds its own entry through this id, so it is set before the data is
    // loaded.
    PlayerInfo::Instance().corvalaUserId("p35");
    auto& board = ChallengeManager::Instance().challengeLeaderboard();
    // The limit is the last index and is included: 0 to 29 gives 30 players. The flag is true for
    // the first page; the next page, 30 to 34, passes false and appends five more, ending at rank
    // 35.
    ASSERT_TRUE(board.LoadRealRankData(MyJsonData::Json::parse(top["data"].dump()), true));
    EXPECT_EQ(board.ChallengePlayers().size(), 30u);
    EXPECT_EQ(board.Me().Rank(), 35);
    const auto more =
        a.challenge("/game/challengeRank", "p35", {{"type", "1"}, {"offset", "30"}, {"limit", "34"}});
    ASSERT_TRUE(board.LoadRealRankData(MyJsonData::Json::parse(more["data"].dump()), false));
    EXPECT_EQ(board.ChallengePlayers().size(), 35u);
    EXPECT_EQ(board.ChallengePlayers().back()->Rank(), 35);
    const auto around =
        a.challenge("/game/challengeRank", "p35", {{"type", "2"}, {"offset", "0"}, {"limit", "29"}});
    ASSERT_TRUE(board.LoadAroundMeRankData(MyJsonData::Json::parse(around["data"].dump())));
    ASSERT_NE(board.ChallengePlayersAroundMe30(), nullptr);
    EXPECT_TRUE(board.hasMeInChallengePlayersAroundMe30());
    // Both managers are shared instances, so the loaded board and the player id are cleared for
    // later tests.
    ChallengeManager::Instance().ResetForTests();
    PlayerInfo::Reset();

    EXPECT_EQ(a.challenge("/game/challengeAward", "p35")["isaward"], 2)
        << "no reward while the challenge runs";
}

TEST(GameApiChallenge, AConfiguredRewardPeriodRewardsRankedPlayers) {
    ChallengeApi a;
    // The API is already running when the file is written, so the settings are picked up after
    // start. The temporary stream closes at the end of this statement, before the first request.
    std::ofstream(a.dir.file("challenge.json"))
        << R"({"code":202,"title":"十一月挑战赛","award":{"type":1,"awardtype":5,"awardnum":2},"num":"x"})";
    a.store.submitScore(GameApi::kTopRunBoard, "ranked", 500, 1);
    const auto announcement = a.challenge("/game/challenge", "ranked");
    EXPECT_EQ(announcement["code"], 202);
    EXPECT_EQ(announcement["title"], "十一月挑战赛");
    EXPECT_EQ(announcement["num"], 12) << "a value of the wrong kind keeps the default";
    const auto award = a.challenge("/game/challengeAward", "ranked");
    EXPECT_EQ(award["isaward"], 1);
    EXPECT_EQ(award["awardtype"], 5);
    EXPECT_EQ(award["awardnum"], 2);
    // The reward period applies to everyone, but this player has no score on the board and so gets
    // the no-reward answer.
    EXPECT_EQ(a.challenge("/game/challengeAward", "newcomer")["isaward"], 2);
}

TEST(GameApiChallenge, APrizeContactIsKeptOnlyWhenWholeAndSigned) {
    ChallengeApi a;
    // The checksum covers the user and the phone number; name, address and type are sent without
    // being signed.
    auto submit = [&](const std::string& tel, const std::string& name, const std::string& address) {
        return a.post(
            "/game/submitTel",
            {{"userid", "u9"}, {"t", "c"}, {"type", "3"}, {"tel", tel}, {"name", name}, {"address", address}},
            {"userid", "tel"})["code"];
    };
    // Ten digits are one short of the number accepted below. This and the two empty fields that
    // follow are correctly signed, so they answer 2, not the 1 given for a bad signature.
    EXPECT_EQ(submit("1380013800", "张三", "北京"), 2);
    EXPECT_EQ(submit("13800138000", "", "北京"), 2);
    EXPECT_EQ(submit("13800138000", "张三", ""), 2);
    // Looked up by user and prize type; three refusals must have left nothing behind.
    EXPECT_FALSE(a.store.prizeContactOf("u9", 3));
    EXPECT_EQ(submit("13800138000", "张三", "北京"), 0);
    const auto kept = a.store.prizeContactOf("u9", 3);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->phone, "13800138000");
    EXPECT_EQ(kept->address, "北京");
    EXPECT_EQ(
        a.post("/game/submitTel", {{"userid", "u9"}, {"tel", "13900139000"}, {"name", "a"}, {"address", "b"}},
               {"userid"})["code"],
        1)
        << "a form not signed over the number is refused";
    // The refused form named another number for the same user, and the contact kept earlier must
    // not have been replaced.
    EXPECT_EQ(a.store.prizeContactOf("u9", 3)->phone, "13800138000");
}

}  // namespace
