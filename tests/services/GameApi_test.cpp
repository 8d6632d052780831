// The local services' web API answers each path as the game's own readers expect it: the signed
// documents pass the game's checks, a signed upload lands in its ranking and a forged one does not,
// every player who calls is registered once, and what no route knows, or is too large, is refused.
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "events/festival/EventClock.h"
#include "events/holiday/FrontUIActCenterManager.h"
#include "framework/text/StringUtility.h"
#include "meta/catalogue/GeneralItems.h"
#include "meta/profile/PlayerInfoAvailability.h"
#include "meta/progression/DailyWord.h"
#include "online/account/NoticeManager.h"
#include "online/social/SocialManager.h"
#include "pvp/realtime/PvpReply.h"
#include "pvp/realtime/RealPvpRankConfig.h"
#include "services/GameApi.h"
#include "services/HttpServer.h"
#include "services/RaceLadder.h"
#include "services/Store.h"
#include "testkit/PlayerCredentials.h"
#include "testkit/RunInfo.h"
#include "testkit/TempDir.h"

namespace {

using services::GameApi;
using services::HttpServer;

struct Api {
    testkit::TempDir dir;
    services::Store store{dir.file("state.sqlite")};
    HttpServer server{[] {
        HttpServer::Limits l;
        l.keepAliveRequests = 100;
        return l;
    }()};
    std::vector<std::string> unrouted;
    std::map<std::string, std::string> textMessages;  // the last code sent to each phone
    bool birthdaySeason = false;
    GameApi api{server, store, [this] {
                    GameApi::Config c;
                    c.birthdaySeason = birthdaySeason;
                    c.textMessage = [this](const std::string& phone, const std::string& code) {
                        textMessages[phone] = code;
                    };
                    c.contentDir = std::getenv("VELMOR_CONTENT") ? std::getenv("VELMOR_CONTENT") : "";
                    c.imHost = "127.0.0.1";
                    c.roomAddress = "127.0.0.1:5058";
                    c.sessionMembers = [](const std::string& id) {
                        return id == "S7" ? std::vector<std::string>{"p1", "p2"} : std::vector<std::string>{};
                    };
                    c.now = [] { return std::int64_t{1767225600}; };  // 2026-01-01 00:00 UTC
                    return c;
                }()};
    httplib::Client client{"127.0.0.1", server.port()};

    // With the birthday season on or off (off: as the tests of the other routes want it).
    explicit Api(bool birthday = false) : birthdaySeason(birthday) {
        server.onUnrouted([this](const HttpServer::Request& r) { unrouted.push_back(r.path); });
    }
    // Posts as the player's own game does: with the credential of the form's player.
    testkit::PlayerCredentials credentials{store};
    httplib::Result post(const std::string& path, httplib::Params form) {
        credentials.addTo(form);
        return client.Post(path, form);
    }
};

// A form signed as the game signs it: the identifier, then the covered values, then the salt.
httplib::Params signedForm(std::vector<std::pair<std::string, std::string>> fields,
                           const std::vector<std::string>& covered, bool forge = false) {
    // Each request its own identifier, as the game's are (a signature is used once).
    static int made = 0;
    const std::string identifier = "device123456-" + std::to_string(++made);
    std::string text = identifier;
    for (const auto& name : covered)
        for (const auto& [k, v] : fields)
            if (k == name) text += v;
    std::string checksum = SocialManager::GetChecksum(text);
    if (forge) checksum[0] = checksum[0] == 'a' ? 'b' : 'a';
    httplib::Params p(fields.begin(), fields.end());
    p.emplace("identifier", identifier);
    p.emplace("checksum", checksum);
    return p;
}

}  // namespace

TEST(GameApi, SignedDocumentsPassTheGamesOwnChecks) {
    Api a;
    const auto settings = a.post("/game/onlinesettings", {{"userid", "4242424242"}, {"t", "KA0S0N00000"}});
    ASSERT_TRUE(settings);
    EXPECT_TRUE(OnlineSettings::ValidateChecksum(settings->body)) << settings->body;
    const auto table = OnlineSettings::Parse(settings->body);
    EXPECT_EQ(table.at("realPVPIMServerIP"), "127.0.0.1");
    EXPECT_EQ(table.at("isRealPVPRoomEnable"), "true");
    for (const char* on : {"UserInf", "LeagueMatch", "MysteriousMall"}) EXPECT_EQ(table.at(on), "true") << on;
    EXPECT_EQ(table.at("asset_bundle_server"), a.server.url("/content/bundles/"));
    // A scheduled event runs from yesterday for a week, by the event clock's days.
    EXPECT_EQ(table.at("event_type"), "MysteryPowerup");
    const std::int64_t today = (1767225600 + eventclock::kOffsetSeconds) / 86400 * 86400;
    EXPECT_EQ(eventclock::EventDateSeconds(table.at("event_start")), today - 86400);
    EXPECT_EQ(eventclock::EventDateSeconds(table.at("event_end")), today + 7 * 86400);
    // The share pictures are bundles of the content folder, served where the settings say.
    for (const char* key : {"holiday_share_texture", "scratch_share_texture"}) {
        SCOPED_TRACE(key);
        const std::string url = table.at(key);
        const std::string base = a.server.url("/content/bundles/");
        ASSERT_EQ(url.rfind(base, 0), 0u) << url;
        const auto picture = a.client.Get("/content/bundles/" + url.substr(base.size()));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->status, std::getenv("VELMOR_CONTENT") ? 200 : 404);
    }

    const auto daily = a.post("/task/daily", {{"key", "ABCD123EF"}});
    ASSERT_TRUE(daily);
    std::string why;
    const auto word = DailyWord::ReadReply(daily->body, &why);
    ASSERT_TRUE(word) << why << ": " << daily->body;
    EXPECT_FALSE(word->word.empty());
    EXPECT_EQ(word->secondsLeft, 86400) << "the word lasts to the next midnight";

    const auto systime = a.post("/game/systime", {{"userid", "4242424242"}});
    ASSERT_TRUE(systime);
    EXPECT_EQ(nlohmann::json::parse(systime->body)["data"]["systime"], 1767225600);
    EXPECT_EQ(a.store.playerCount(), 1) << "the caller is registered once";
}

// A call whose only use of the store is recording its caller is answered, and its caller recorded,
// while every handler of the pool is held by calls that take their time (a deep ranking's stand-in).
TEST(GameApi, ACallThatRecordsItsCallerIsAnsweredWhileEveryHandlerIsHeld) {
    std::atomic<bool> letGo{false};  // before the server: it outlives the server's handler threads
    std::atomic<int> holding{0};
    Api a;
    a.server.route("/slow", [&](const HttpServer::Request&) {
        ++holding;
        for (int i = 0; i < 1000 && !letGo; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return HttpServer::Reply{200, "slow"};
    });
    const std::string player = "4242424242";
    ASSERT_TRUE(a.post("/game/systime", {{"userid", player}, {"t", "first"}}));
    ASSERT_EQ(a.store.player(player).value_or(services::Store::Player{}).channel, "first");

    const int handlers = 2 * static_cast<int>(HttpServer::Limits{}.threads);
    std::vector<std::thread> slow;
    for (int i = 0; i < handlers; ++i)
        slow.emplace_back([&a] {
            httplib::Client c("127.0.0.1", a.server.port());
            c.set_read_timeout(std::chrono::seconds(15));
            c.Get("/slow");
        });
    for (int i = 0; i < 500 && holding < handlers; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(holding, handlers) << "every handler is held";

    a.client.set_read_timeout(std::chrono::seconds(3));
    const auto systime = a.post("/game/systime", {{"userid", player}, {"t", "second"}});
    EXPECT_TRUE(systime && systime->status == 200) << "answered while the handlers are held";
    EXPECT_EQ(a.store.player(player).value_or(services::Store::Player{}).channel, "second")
        << "the caller recorded before the answer";
    letGo = true;
    for (auto& t : slow) t.join();
}

TEST(GameApi, SignedUploadsLandInTheirRankingAndForgedOnesDoNot) {
    Api a;
    const std::vector<std::string> covered{"userid", "grade",  "score",  "coins", "keys",
                                           "skids",  "sbster", "hstart", "vid",   "userType"};
    auto upload = [&](const std::string& user, const std::string& score, bool forge) {
        return a.post("/game/submitscore", signedForm({{"userid", user},
                                                       {"grade", "3"},
                                                       {"score", score},
                                                       {"coins", "10"},
                                                       {"keys", "1"},
                                                       {"skids", "0"},
                                                       {"sbster", "0"},
                                                       {"hstart", "0"},
                                                       {"vid", "1"},
                                                       {"userType", "0"},
                                                       {"info", testkit::kLongRunInfo}},
                                                      covered, forge));
    };
    struct Case {
        const char* user;
        const char* score;
        bool forge;
        int code;
    };
    const Case cases[] = {{"p1", "1200", false, 0}, {"p2", "900", false, 0}, {"p3", "99999", true, 1},
                          {"p1", "300", false, 0},  {"p2", "-5", false, 2},  {"p2", "12x", false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.user) + " " + c.score);
        const auto r = upload(c.user, c.score, c.forge);
        ASSERT_TRUE(r);
        EXPECT_EQ(nlohmann::json::parse(r->body)["code"], c.code);
    }
    const auto ranks = a.store.ranking(GameApi::kTopRunBoard, 10);
    ASSERT_EQ(ranks.size(), 2u) << "the forged upload is not kept";
    EXPECT_EQ(ranks[0].player, "p1");
    EXPECT_EQ(ranks[0].score, 1200) << "a lower run does not replace the best";
    EXPECT_EQ(ranks[1].score, 900);

    // The friend figures: the same signature rule over their own fields (the score travels unsigned).
    const auto f = a.post("/friend/submit",
                          signedForm({{"userId", "p1"}, {"grade", "3"}, {"games", "4"}, {"score", "77"}},
                                     {"userId", "grade", "games"}));
    ASSERT_TRUE(f);
    EXPECT_EQ(nlohmann::json::parse(f->body)["code"], 0);
    EXPECT_EQ(a.store.rankOf(GameApi::kFriendsBoard, "p1")->score, 77);
}

TEST(GameApi, TheRegistrationCarriesTheBestScoreSignedAsTheGameChecksIt) {
    Api a;
    a.store.submitScore(GameApi::kSocialBoard, "tok1", 640, 1);
    // The game takes the reply's score as its best, so a higher one it sends (made offline) must come back.
    struct Case {
        const char* sent;
        bool forge;
        const char* answered;
    };
    const Case cases[] = {
        {"0", false, "640"}, {"900", false, "900"}, {"5000", true, "900"}, {"12x", false, "900"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        const auto r = a.post(
            "/user/login",
            signedForm({{"devicetoken", "tok1"}, {"score", c.sent}, {"credential", a.credentials.of("tok1")}},
                       {"devicetoken", "score"}, c.forge));
        ASSERT_TRUE(r);
        // "[key]\nvalue\n\n" properties, as the game's registration reads them.
        auto value = [&](const std::string& key) {
            const std::string open = "[" + key + "]\n";
            const auto at = r->body.find(open);
            if (at == std::string::npos) return std::string();
            const auto start = at + open.size();
            return r->body.substr(start, r->body.find('\n', start) - start);
        };
        EXPECT_EQ(value("userid"), "tok1");
        EXPECT_EQ(value("score"), c.answered);
        EXPECT_EQ(value("rank"), "1");
        EXPECT_TRUE(SocialManager::ChecksumMatches(value("checksum"),
                                                   "tok1" + value("score") + "0" + "0" + value("rank")));
    }
}

TEST(GameApi, RefusesWhatItDoesNotServeAndNamesAnUnknownPathOnce) {
    Api a;
    for (int i = 0; i < 3; ++i) {
        const auto r = a.post("/game/nosuchpath", {{"userid", "p"}});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 404);
    }
    EXPECT_EQ(a.unrouted, std::vector<std::string>{"/game/nosuchpath"});
    const auto big =
        a.client.Post("/game/systime", std::string(2u << 20, 'x'), "application/x-www-form-urlencoded");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 413) << "a body over the cap is refused";
    struct Case {
        const char* path;
        int status;
    };
    const Case files[] = {{"/content/bundles/1.0/v1/android/slick_0.bytes", 200},
                          {"/content/bundles/1.0/v1/android/..", 404},
                          {"/content/bundles/1.0/v1/android/nosuch.bytes", 404},
                          {"/content/pictures/..%2Fbuild%2Fkeys.json", 404}};
    for (const Case& c : files) {
        SCOPED_TRACE(c.path);
        const auto r = a.client.Get(c.path);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status);
        // A HEAD is answered as its GET: the same status and length, no body.
        const auto head = a.client.Head(c.path);
        ASSERT_TRUE(head);
        EXPECT_EQ(head->status, c.status);
        EXPECT_TRUE(head->body.empty());
        if (c.status == 200) {
            EXPECT_EQ(head->get_header_value("Content-Length"), std::to_string(r->body.size()));
        }
    }
}

// Binding a phone number: a code is sent and must come back; the number then names the player, and a
// second player who enters a number holding the first one's cloud data is offered that data, which
// restores onto the second player and moves the number with it.
TEST(GameApi, APhoneIsBoundByItsCodeAndRestoresTheDataKeptUnderIt) {
    Api a;
    auto call = [&](const std::string& path, std::vector<std::pair<std::string, std::string>> fields,
                    const std::vector<std::string>& covered) {
        const auto r = a.post(path, signedForm(std::move(fields), covered));
        EXPECT_TRUE(r) << path;
        return r ? nlohmann::json::parse(r->body, nullptr, false) : nlohmann::json();
    };
    auto sendCode = [&](const std::string& player, const std::string& phone) {
        return call("/backup/sendCodeMsg", {{"userId", player}, {"phone", phone}},
                    {"userId", "phone"})["code"];
    };
    auto bind = [&](const std::string& player, const std::string& phone, const std::string& code) {
        return call("/backup/bindPhone", {{"userId", player}, {"phone", phone}, {"code", code}},
                    {"userId", "phone", "code"})["code"];
    };
    auto bindState = [&](const std::string& player) {
        return call("/backup/readUserBind", {{"userId", player}}, {"userId"});
    };
    EXPECT_EQ(sendCode("p1", "13800000001"), 0);
    EXPECT_EQ(sendCode("p1", "138-0000"), 6103) << "not a number";
    ASSERT_EQ(a.textMessages.count("13800000001"), 1u);
    const std::string code = a.textMessages["13800000001"];
    EXPECT_EQ(bindState("p1")["code"], 0) << "nothing bound yet";
    EXPECT_EQ(bind("p1", "13800000001", code == "123456" ? "654321" : "123456"), 3406);
    EXPECT_EQ(bind("p1", "13800000001", code), 0);
    EXPECT_EQ(bind("p1", "13800000001", code), 3406) << "a code binds once";
    const auto bound = bindState("p1");
    EXPECT_EQ(bound["code"], 3402);
    EXPECT_EQ(bound["data"]["phone"], "13800000001");

    // Without cloud data under it the number simply moves; with it, the second player is offered it.
    call("/backup/saveData", {{"userId", "p1"}, {"data", R"({"coins":42})"}}, {"userId", "data"});
    auto search = [&](const std::string& player, const std::string& phone) {
        return call("/backup/searchBindPhone", {{"userid", player}, {"phone", phone}, {"code", ""}},
                    {"userid", "phone", "code"})["code"];
    };
    EXPECT_EQ(search("p2", "13800000001"), 3302);
    EXPECT_EQ(search("p1", "13800000001"), 0);
    EXPECT_NE(call("/backup/searchBindPhone", {{"userid", "p2"}, {"phone", "13800000001"}}, {})["code"], 3302)
        << "unsigned, nothing is told of the number";
    ASSERT_EQ(sendCode("p2", "13800000001"), 0);
    const std::string second = a.textMessages["13800000001"];
    EXPECT_EQ(bind("p2", "13800000001", second), 3401);
    auto restore = [&](const std::string& player, const std::string& phone, const std::string& code) {
        return call("/backup/restoreUserData", {{"userId", player}, {"phone", phone}, {"code", code}},
                    {"userId", "phone", "code"});
    };
    EXPECT_EQ(restore("p2", "13800000001", "")["code"], 3406) << "a restore needs the number's code";
    EXPECT_EQ(restore("p2", "13800000001", second == "123456" ? "654321" : "123456")["code"], 3406);
    const auto restored = restore("p2", "13800000001", second);
    EXPECT_EQ(restored["code"], 0);
    EXPECT_EQ(restore("p2", "13800000001", second)["code"], 3406) << "the restore spent the code";
    EXPECT_EQ(restored["data"]["coins"], 42);
    EXPECT_EQ(bindState("p2")["data"]["phone"], "13800000001") << "the number follows its data";
    EXPECT_EQ(bindState("p1")["code"], 0);
    ASSERT_EQ(sendCode("p3", "13900000000"), 0);
    EXPECT_EQ(restore("p3", "13900000000", a.textMessages["13900000000"])["code"], 3305);
    EXPECT_EQ(call("/backup/bindSdkPhone", {{"userId", "p3"}, {"phone", "13900000000"}},
                   {"userId", "phone"})["code"],
              0)
        << "a number the platform verified binds without a code";
    EXPECT_EQ(bindState("p3")["data"]["phone"], "13900000000");
    EXPECT_EQ(call("/backup/bindSdkPhone", {{"userId", "p1"}, {"phone", "13900000000"}},
                   {"userId", "phone"})["code"],
              3406)
        << "without the number's code, another player's number is not taken";
    EXPECT_EQ(bindState("p3")["data"]["phone"], "13900000000");
    EXPECT_TRUE(a.unrouted.empty());
}

// A registered nickname shows in the player's public figures, with the best top run and its rank.
TEST(GameApi, ANicknameAndTheBestRunShowInThePlayersPublicFigures) {
    Api a;
    auto reg = [&](const std::string& name) {
        const auto r =
            a.post("/user/register", signedForm({{"userid", "p1"}, {"username", name}}, {"userid"}));
        return r ? nlohmann::json::parse(r->body)["code"] : nlohmann::json();
    };
    EXPECT_EQ(reg("Runner One"), 0);
    EXPECT_EQ(reg(""), 7001);
    EXPECT_EQ(reg(std::string("bad\x01name")), 7001);
    a.store.submitScore(GameApi::kTopRunBoard, "p1", 5000, 1);
    a.store.submitScore(GameApi::kTopRunBoard, "p2", 9000, 1);
    const auto info = a.post("/game/getUserInfo", {{"userid", "p2"}, {"playerId", "p1"}});
    ASSERT_TRUE(info);
    const auto body = nlohmann::json::parse(info->body);
    EXPECT_EQ(body["code"], 0);
    EXPECT_EQ(body["data"]["nickName"], "Runner One");
    EXPECT_EQ(body["data"]["hscore"], "5000");
    EXPECT_EQ(body["data"]["rank"], "2");
    const auto nobody = a.post("/game/getUserInfo", {{"userid", "p2"}, {"playerId", "p9"}});
    ASSERT_TRUE(nobody);
    EXPECT_NE(nlohmann::json::parse(nobody->body)["code"], 0);
}

// Without a social network behind the services, the friend list is empty but signed, so the game's
// consolidation and score refresh succeed with no friends instead of reporting corrupted data.
TEST(GameApi, TheFriendListIsEmptyAndSignedAsTheGameChecksIt) {
    Api a;
    for (const auto& [field, key] : {std::pair{"target", "friendslist"}, std::pair{"idlist", "scores"}}) {
        const auto r = a.post("/friend/list", {{"snsid", "fb1"}, {field, "fb2,fb3"}});
        ASSERT_TRUE(r);
        const auto reply = Tovrik::Common::StringUtility::ParseProperties(r->body);
        ASSERT_EQ(reply.count(key), 1u) << r->body;
        EXPECT_EQ(reply.at(key), "");
        EXPECT_TRUE(SocialManager::ChecksumMatches(reply.at("checksum"), reply.at(key)));
    }
}

// The own friend system's list names the player and the friends the store holds, with their best runs.
TEST(GameApi, TheOwnFriendListNamesTheStoredFriendsWithTheirBestRuns) {
    Api a;
    a.store.addFriends("p1", "p2", 1);
    a.store.submitScore(GameApi::kTopRunBoard, "p2", 700, 1);
    const auto r = a.post("/friend/friendList", signedForm({{"userId", "p1"}}, {"userId"}));
    ASSERT_TRUE(r);
    const auto body = nlohmann::json::parse(r->body);
    EXPECT_EQ(body["code"], 0);
    const auto& list = body["data"]["list"];
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]["userId"], "p1");
    EXPECT_EQ(list[1]["userId"], "p2");
    EXPECT_EQ(list[1]["score"], 700);
    // Coming through p3's share makes p1 and p3 friends; an unknown player is refused.
    a.store.touchPlayer("p3", "", "", 1);
    const auto shared = a.post("/friend/shareFriend",
                               signedForm({{"userId", "p1"}, {"targetId", "p3"}}, {"userId", "targetId"}));
    ASSERT_TRUE(shared);
    EXPECT_EQ(nlohmann::json::parse(shared->body)["code"], 0);
    EXPECT_EQ(a.store.friendsOf("p3"), std::vector<std::string>{"p1"});
    // The channel's friend list names the same friends, with their best runs.
    a.store.submitScore(GameApi::kTopRunBoard, "p1", 420, 1);
    const auto channel = a.post("/friend/list", {{"userid", "p3"}});
    ASSERT_TRUE(channel);
    const auto friends = nlohmann::json::parse(channel->body);
    EXPECT_EQ(friends["code"], 0);
    ASSERT_EQ(friends["data"]["list"].size(), 1u) << channel->body;
    EXPECT_EQ(friends["data"]["list"][0]["uid"], "p1");
    EXPECT_EQ(friends["data"]["list"][0]["score"], 420);
    // Another player's credential, or none, reads no one's friends.
    for (const char* credential : {"", "p1"}) {
        httplib::Params form{{"userid", "p3"}};
        form.emplace("credential", *credential ? a.credentials.of(credential) : std::string());
        const auto stranger = a.client.Post("/friend/list", form);
        ASSERT_TRUE(stranger);
        EXPECT_EQ(nlohmann::json::parse(stranger->body)["code"], 3501) << credential;
    }
    const auto nobody = a.post("/friend/shareFriend",
                               signedForm({{"userId", "p1"}, {"targetId", "p9"}}, {"userId", "targetId"}));
    ASSERT_TRUE(nobody);
    EXPECT_EQ(nlohmann::json::parse(nobody->body)["code"], 3203);
    const auto forged =
        a.post("/friend/friendList", {{"userId", "p1"}, {"checksum", "x"}, {"identifier", "y"}});
    ASSERT_TRUE(forged);
    EXPECT_NE(nlohmann::json::parse(forged->body)["code"], 0);
}

// The own friend system as a real server keeps it: a request waits for its answer, an accepted one
// makes friends both ways, a key reward is paid once and only for a friend who reached its level, and
// gifts and call-backs are once a day per friend, ten gifts a day.
TEST(GameApi, FriendRequestsRewardsAndGiftsFollowTheServersRules) {
    Api a;
    for (const char* p : {"p1", "p2", "p3"}) a.store.touchPlayer(p, "", "", 1);
    auto code = [&](const std::string& path, std::vector<std::pair<std::string, std::string>> fields,
                    const std::vector<std::string>& covered) {
        const auto r = a.post(path, signedForm(std::move(fields), covered));
        return r ? nlohmann::json::parse(r->body).value("code", -1) : -1;
    };
    const std::vector<std::string> pair{"userId", "targetId"};
    EXPECT_EQ(code("/friend/addFriend", {{"userId", "p1"}, {"targetId", "p2"}, {"type", "4"}}, pair), 0);
    EXPECT_EQ(code("/friend/addFriend", {{"userId", "p1"}, {"targetId", "p2"}, {"type", "4"}}, pair), 3206);
    EXPECT_EQ(code("/friend/addFriend", {{"userId", "p1"}, {"targetId", "p9"}, {"type", "4"}}, pair), 3207);
    const auto requests = a.post("/friend/inviteList", signedForm({{"userId", "p2"}}, {"userId"}));
    ASSERT_TRUE(requests);
    const auto list = nlohmann::json::parse(requests->body)["data"]["list"];
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["userId"], "p1");
    EXPECT_EQ(list[0]["type"], 4);
    EXPECT_EQ(code("/friend/inviteAction", {{"userId", "p2"}, {"targetId", "p1"}, {"type", "1"}},
                   {"userId", "targetId", "type"}),
              0);
    EXPECT_TRUE(a.store.areFriends("p1", "p2") && a.store.areFriends("p2", "p1"));
    EXPECT_EQ(code("/friend/addFriend", {{"userId", "p2"}, {"targetId", "p1"}, {"type", "1"}}, pair), 3202);

    // Key rewards: refused below the level, paid once above it.
    const std::vector<std::string> award{"userId", "targetId", "type"};
    EXPECT_EQ(code("/friend/awardSubmit", {{"userId", "p1"}, {"targetId", "p2"}, {"type", "1"}}, award),
              3301);
    EXPECT_EQ(code("/friend/submit", {{"userId", "p2"}, {"grade", "11"}, {"games", "3"}, {"score", "5"}},
                   {"userId", "grade", "games"}),
              0);
    EXPECT_EQ(code("/friend/awardSubmit", {{"userId", "p1"}, {"targetId", "p2"}, {"type", "2"}}, award), 0);
    EXPECT_EQ(code("/friend/awardSubmit", {{"userId", "p1"}, {"targetId", "p2"}, {"type", "2"}}, award),
              3301);
    EXPECT_EQ(code("/friend/awardSubmit", {{"userId", "p1"}, {"targetId", "p2"}, {"type", "1"}}, award), 3301)
        << "a lower reward after a higher one is collected";
    const auto friends = a.post("/friend/friendList", signedForm({{"userId", "p1"}}, {"userId"}));
    ASSERT_TRUE(friends);
    const auto fellows = nlohmann::json::parse(friends->body)["data"]["list"];
    ASSERT_EQ(fellows.size(), 2u);
    EXPECT_EQ(fellows[1]["grade"], 11);
    EXPECT_EQ(fellows[1]["award"], 2);

    // Gifts and call-backs: once a day per friend; a gift is a mail for the friend.
    EXPECT_EQ(code("/game/sendGift", {{"userId", "p1"}, {"targetId", "p2"}}, pair), 0);
    EXPECT_EQ(code("/game/sendGift", {{"userId", "p1"}, {"targetId", "p2"}}, pair), 3211);
    EXPECT_EQ(code("/game/sendGift", {{"userId", "p1"}, {"targetId", "p3"}}, pair), 3209) << "not friends";
    EXPECT_EQ(a.store.mailOf("p2").size(), 1u);
    EXPECT_EQ(code("/game/callFriendBack", {{"userId", "p1"}, {"targetId", "p2"}}, pair), 0);
    EXPECT_EQ(code("/game/callFriendBack", {{"userId", "p1"}, {"targetId", "p2"}}, pair), 3210);

    // Removal, both ways; a forged removal is refused.
    const auto forged =
        a.post("/friend/delFriend", signedForm({{"userId", "p1"}, {"targetId", "p2"}}, pair, true));
    ASSERT_TRUE(forged);
    EXPECT_NE(nlohmann::json::parse(forged->body)["code"], 0);
    EXPECT_EQ(code("/friend/delFriend", {{"userId", "p1"}, {"targetId", "p2"}}, pair), 0);
    EXPECT_FALSE(a.store.areFriends("p2", "p1"));
    EXPECT_EQ(code("/friend/searchUser", {{"userId", "p3"}}, {"userId"}), 0);
    // A search names the player looked for: it carries no credential of its own.
    const auto nobody = a.client.Post("/friend/searchUser", signedForm({{"userId", "nobody"}}, {"userId"}));
    ASSERT_TRUE(nobody);
    EXPECT_EQ(nlohmann::json::parse(nobody->body)["code"], 3101);
}

TEST(GameApi, InvitersAreNamedOnceAndTiersClaimedOnceTheirCountIsReached) {
    Api a;
    for (const char* p : {"p1", "p2", "p3", "p4"}) a.store.touchPlayer(p, "", "", 1);
    auto code = [&](std::vector<std::pair<std::string, std::string>> fields) {
        const auto r = a.post("/game/updateComInfo", signedForm(std::move(fields), {"userId"}));
        return r ? nlohmann::json::parse(r->body).value("code", -1) : -1;
    };
    auto name = [&](const char* self, const char* inviter) {
        return code({{"userId", self}, {"inviteId", inviter}, {"type", "inviteFriend"}});
    };
    auto claim = [&](const char* self, const char* award) {
        return code({{"userId", self}, {"inviteAward", award}, {"type", "inviteAward"}});
    };
    auto state = [&](const char* self) {
        const auto r = a.post("/game/getComInfo",
                              signedForm({{"type", "friend"}, {"userId", self}}, {"userId", "type"}));
        return r ? nlohmann::json::parse(r->body)["data"]["userComInfo"] : nlohmann::json();
    };
    EXPECT_EQ(name("p2", "p9"), 5001);
    EXPECT_EQ(name("p2", "p2"), 5001);
    EXPECT_EQ(name("p2", "p1"), 200);
    EXPECT_EQ(name("p2", "p3"), 5002) << "named once";
    a.store.addFriends("p4", "p1", 1);
    EXPECT_EQ(name("p4", "p1"), 5003);
    EXPECT_EQ(name("p3", "p1"), 200);
    EXPECT_EQ(state("p1"), (nlohmann::json{{"inviteNum", 2}, {"isInvite", 0}, {"inviteAward", ""}}));
    EXPECT_EQ(state("p2")["isInvite"], 1);
    EXPECT_EQ(claim("p1", "|3"), 5004) << "tier 3 needs 4";
    EXPECT_EQ(claim("p1", "|2"), 200);
    EXPECT_EQ(claim("p1", "|2|2"), 5004) << "claimed already";
    EXPECT_EQ(claim("p1", "|1"), 5004) << "the text must follow the claimed one";
    EXPECT_EQ(claim("p1", "|2|1"), 200);
    EXPECT_EQ(state("p1")["inviteAward"], "|2|1");
    const auto forged = a.post("/game/updateComInfo",
                               signedForm({{"userId", "p1"}, {"type", "inviteAward"}}, {"userId"}, true));
    ASSERT_TRUE(forged);
    EXPECT_EQ(nlohmann::json::parse(forged->body)["code"], 1);
}

TEST(GameApi, AFriendsGiftWaitsInTheMailBoxAsAGiftMail) {
    Api a;
    for (const char* p : {"p1", "p2"}) a.store.touchPlayer(p, "", "", 1);
    a.store.addFriends("p1", "p2", 1);
    const auto gift =
        a.post("/game/sendGift", signedForm({{"userId", "p1"}, {"targetId", "p2"}}, {"userId", "targetId"}));
    ASSERT_TRUE(gift);
    EXPECT_EQ(nlohmann::json::parse(gift->body)["code"], 0);
    const auto box = a.post("/game/getMsgList", signedForm({{"userId", "p2"}, {"page", "1"}}, {"userId"}));
    ASSERT_TRUE(box);
    const auto list = nlohmann::json::parse(box->body)["data"]["list"];
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]["type"], 4);
    EXPECT_EQ(list[0]["title"].get<std::string>().rfind("p1|", 0), 0u);
    const auto empty = a.post("/game/getMsgList", signedForm({{"userId", "p1"}, {"page", "1"}}, {"userId"}));
    EXPECT_TRUE(nlohmann::json::parse(empty->body)["data"]["list"].empty());
}

namespace {
// The notice board's data as a player reads it (null, and a failure, when the answer is no success).
nlohmann::json newsOf(Api& a) {
    const auto r = a.post("/game/getNews", {{"userId", "p1"}});
    if (!r) {
        ADD_FAILURE() << "no answer";
        return {};
    }
    auto j = nlohmann::json::parse(r->body);
    EXPECT_EQ(j["code"], 0);
    return j["data"];
}
}  // namespace

// The notice board holds the notices in force, each a text notice, over the span the game reads.
TEST(GameApi, TheNoticeBoardHoldsTheNoticesInForce) {
    Api a;
    const auto empty = a.post("/game/getNews", {{"userId", "p1"}});
    ASSERT_TRUE(empty);
    EXPECT_EQ(nlohmann::json::parse(empty->body), nlohmann::json({{"code", 0}})) << "no board";

    const std::int64_t now = 1767225600;
    a.store.addNotice("Old", "gone", now - 7200, now - 3600);
    a.store.addNotice("Trains", "Double coins this week", now - 3600, now + 86400);
    auto data = newsOf(a);
    ASSERT_EQ(data["news"].size(), 1u);
    EXPECT_EQ(data["news"][0]["Title"], "Trains");
    EXPECT_EQ(data["news"][0]["Msg"], "Double coins this week");
    EXPECT_EQ(data["news"][0]["Type"], 1);
    EXPECT_EQ(data["StartDate"], "2026-01-01 07:00:00") << "China Standard Time";
    EXPECT_TRUE(NoticeManager::ParseServerDate(data["StartDate"].get<std::string>()));
    EXPECT_TRUE(NoticeManager::ParseServerDate(data["EndDate"].get<std::string>()));
}

// In the birthday season the board carries, beside the notices in force, a notice whose button jumps
// into the game to the birthday popup, and the settings put the popup's jinli board on sale for the
// season's week, with the themed sales' switch on, as the game reads them.
TEST(GameApi, TheBirthdaySeasonsNoticeOpensTheBirthdayPopupWhileTheJinliBoardIsOnSale) {
    Api a(true);
    const std::int64_t now = 1767225600;  // 2026-01-01 08:00 in China
    a.store.addNotice("Trains", "Double coins this week", now - 3600, now + 86400);
    auto data = newsOf(a);
    ASSERT_EQ(data["news"].size(), 2u);
    EXPECT_EQ(data["news"][0]["Title"], "Trains") << "the notices in force first";
    const auto& birthday = data["news"][1];
    EXPECT_EQ(birthday["Type"], static_cast<int>(NoticeType::Text));
    EXPECT_EQ(birthday["SkipType"], static_cast<int>(NoticeJumpType::GameBlock));
    EXPECT_EQ(birthday["SkipModel"], static_cast<int>(NoticeJumpTarget::UI_BIRTHDAY));
    for (const char* text : {"Title", "Msg", "BtnText"}) {
        ASSERT_TRUE(birthday[text].is_string()) << text;
        EXPECT_FALSE(birthday[text].get<std::string>().empty()) << text;
    }
    EXPECT_EQ(data["StartDate"], "2025-12-31 00:00:00") << "from yesterday (China Standard Time)";
    EXPECT_EQ(data["EndDate"], "2026-01-07 00:00:00") << "for a week";

    const auto settings = a.post("/game/onlinesettings", {{"userid", "4242424242"}, {"t", "KA0S0N00000"}});
    ASSERT_TRUE(settings);
    ASSERT_TRUE(OnlineSettings::ValidateChecksum(settings->body));
    const auto table = OnlineSettings::Parse(settings->body);
    EXPECT_EQ(table.at("MultiCharAndBoardButton"), "true");
    const auto starts = PlayerInfoAvailability::ParseServerDate(table.at("hoverboard_starttime_jinliBoard"));
    const auto ends = PlayerInfoAvailability::ParseServerDate(table.at("hoverboard_expiretime_jinliBoard"));
    ASSERT_TRUE(starts && ends);
    EXPECT_EQ(*starts, *NoticeManager::ParseServerDate(data["StartDate"].get<std::string>()));
    EXPECT_EQ(*ends, *NoticeManager::ParseServerDate(data["EndDate"].get<std::string>()));

    // Out of season: neither the notice nor the sale.
    Api off;
    EXPECT_EQ(nlohmann::json::parse(off.post("/game/getNews", {{"userId", "p1"}})->body),
              nlohmann::json({{"code", 0}}));
    const auto offSettings =
        OnlineSettings::Parse(off.post("/game/onlinesettings", {{"userid", "4242424242"}})->body);
    EXPECT_FALSE(offSettings.count("MultiCharAndBoardButton"));
    EXPECT_FALSE(offSettings.count("hoverboard_expiretime_jinliBoard"));
}

TEST(GameApi, AFriendRoomsRaceRouteIsToldOnlyToItsMembersAndIsTheSameForAll) {
    Api a;
    auto route = [&](const std::string& room, const std::string& user, bool forge = false) {
        const auto r = a.post("/photon/readRoomRoute",
                              signedForm({{"roomId", room}, {"userId", user}}, {"roomId", "userId"}, forge));
        return r ? nlohmann::json::parse(r->body) : nlohmann::json();
    };
    const auto first = route("S7", "p1");
    ASSERT_EQ(first["code"], 0) << first.dump();
    EXPECT_EQ(first["data"]["serverId"], "127.0.0.1:5058");
    EXPECT_EQ(route("S7", "p2")["data"]["pvpRand"], first["data"]["pvpRand"]);
    EXPECT_EQ(route("S7", "p3")["code"], 2) << "not in the room";
    EXPECT_EQ(route("S8", "p1")["code"], 2) << "no such room";
    EXPECT_EQ(route("S7", "p1", true)["code"], 1) << "forged";
    const auto history = a.post("/photon/getUserPvpList", signedForm({{"userId", "p1"}}, {"userId"}));
    ASSERT_TRUE(history);
    EXPECT_TRUE(nlohmann::json::parse(history->body)["data"]["list"].is_array());
}

// Each rank of the prop race's season names what it earns at the season's end, as the game's rank
// records read it: the home screen pictures the first of them for the best rank reached.
TEST(GameApi, EachRaceRankNamesItsSeasonRewardAsTheRankRecordsReadIt) {
    Api a;
    const auto r = a.post("/photon/getPvpInfo", {{"userid", "p1"}, {"type", "1"}});
    ASSERT_TRUE(r);
    const auto reply = PvpReply::Json::parse(r->body, nullptr, false);
    const auto& ranks = reply["data"]["matchConfig"]["rankConfig"];
    ASSERT_EQ(ranks.size(), std::size_t{services::ladder::kRanks}) << reply.dump();
    int keys = 0;
    for (const auto& record : ranks) {
        const RealPvpRankConfig config(record);
        const AGeneralItem* first = config.Season_Reward();
        ASSERT_NE(first, nullptr) << record.dump();
        EXPECT_EQ(first->itemType(), ItemType::Currencys);
        EXPECT_EQ(first->Id(), "KEY");
        EXPECT_GT(first->Num(), keys) << "a higher rank earns more";
        keys = first->Num();
        const auto all = config.AllSeaonRewardItems();
        ASSERT_EQ(all.size(), 2u) << record.dump();
        EXPECT_EQ(all[1]->Id(), "COIN");
    }
}

// Each tab of the activity centre names a picture the game may fetch, and the services serve it.
TEST(GameApi, EachActivityCentreTabNamesAPictureTheServicesServe) {
    Api a;
    const auto r = a.post("/game/getActivityConfig", {{"userid", "p1"}});
    ASSERT_TRUE(r);
    const auto reply = nlohmann::json::parse(r->body, nullptr, false);
    const auto& tabs = reply["data"][0]["activityCenter"];
    ASSERT_FALSE(tabs.empty()) << reply.dump();
    for (const auto& tab : tabs) {
        const std::string img = tab.value("img", "");
        ASSERT_TRUE(FrontUIActCenterManager::AllowedPictureUrl(img)) << img;
        ASSERT_EQ(img.rfind(a.server.url(), 0), 0u) << img;
        const auto picture = a.client.Get(img.substr(a.server.url().size()));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->status, 200) << img;
        EXPECT_EQ(picture->body.substr(1, 3), "PNG") << img;
    }
}

// The push waiting for a player is the operator's entry for that player in the data folder's
// pushes.json; only the player's own game, signed and with the player's credential, reads it.
TEST(GameApi, APushWaitsForItsPlayerAndOnlyThePlayersGameReadsIt) {
    testkit::TempDir dir;
    services::Store store{dir.file("state.sqlite")};
    HttpServer server{HttpServer::Limits{}};
    GameApi api{server, store, [&dir] {
                    GameApi::Config c;
                    c.dataDir = dir.path();
                    c.now = [] { return std::int64_t{1767225600}; };
                    return c;
                }()};
    httplib::Client client{"127.0.0.1", server.port()};
    testkit::PlayerCredentials credentials{store};
    std::ofstream(dir.file(GameApi::kPushesFile))
        << R"({"p1": {"pushType": 1, "msgType": 2, "productsId": "dajiangsai"}, "p3": [1]})";
    const struct {
        const char* player;
        bool credential, forged;
        int code;
        const char* product;  // null: an empty record
    } cases[] = {
        {"p1", true, false, 0, "dajiangsai"}, {"p2", true, false, 0, nullptr},
        {"p3", true, false, 0, nullptr},      {"p1", false, false, 3501, nullptr},
        {"p1", true, true, 1, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.player) + (c.credential ? "" : " without credential") +
                     (c.forged ? " forged" : ""));
        httplib::Params form = signedForm({{"userid", c.player}, {"userId", c.player}}, {}, c.forged);
        if (c.credential) form.emplace("credential", credentials.of(c.player));
        const auto r = client.Post("/game/getUserPush", form);
        ASSERT_TRUE(r);
        const auto reply = nlohmann::json::parse(r->body, nullptr, false);
        ASSERT_TRUE(reply.is_object()) << r->body;
        EXPECT_EQ(reply.value("code", -1), c.code) << r->body;
        if (c.code != 0) continue;
        if (c.product)
            EXPECT_EQ(reply["data"].value("productsId", ""), c.product);
        else
            EXPECT_EQ(reply["data"], nlohmann::json::object());
    }
}
