// The web API against a hostile client: another player's id, a forged or missing credential, a replayed
// signature, a score no run makes, the clock moved back, and a restart between two claims. Each is
// refused and grants nothing; what was granted stays granted across a restart on the same data.
#include <gtest/gtest.h>
#include <httplib.h>

#include <cctype>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "online/social/SocialManager.h"
#include "services/GameApi.h"
#include "services/HttpServer.h"
#include "services/RaceLadder.h"
#include "services/RaceMatch.h"
#include "services/Store.h"
#include "testkit/PlayerCredentials.h"
#include "testkit/RunInfo.h"
#include "testkit/TempDir.h"

namespace {

using services::GameApi;
using services::HttpServer;
using Fields = std::vector<std::pair<std::string, std::string>>;

constexpr std::int64_t kSecondsADay = 86400;
constexpr std::int64_t kNewYear = 1767225600;  // 2026-01-01 00:00 UTC, 08:00 in the service zone

// The services on one data file, started and stopped at will.
struct HostileServices {
    testkit::TempDir dir;
    std::int64_t now = kNewYear;
    std::unique_ptr<services::Store> store;
    std::unique_ptr<HttpServer> server;
    std::unique_ptr<GameApi> api;
    std::map<std::string, std::string> credentials;
    // The verification codes "sent", by number.
    std::map<std::string, std::string> codes;
    int calls = 0;
    // Whether the services run with the desktop's store simulator (at the next start).
    bool storeSimulator = true;

    HostileServices() { start(); }
    void start() {
        store = std::make_unique<services::Store>(dir.file("state.sqlite"));
        HttpServer::Limits l;
        l.keepAliveRequests = 100;
        server = std::make_unique<HttpServer>(l);
        GameApi::Config c;
        c.dataDir = dir.path();
        c.now = [this] { return now; };
        c.textMessage = [this](const std::string& phone, const std::string& code) { codes[phone] = code; };
        c.storeSimulator = storeSimulator;
        api = std::make_unique<GameApi>(*server, *store, c);
    }
    void restart() {
        api.reset();
        server.reset();
        store.reset();
        start();
    }
    nlohmann::json post(const std::string& path, const httplib::Params& form) {
        httplib::Client client("127.0.0.1", server->port());
        const auto r = client.Post(path, form);
        // A reply that is no JSON object (a legacy "[ok]1") reads as one without a code.
        auto reply = r ? nlohmann::json::parse(r->body, nullptr, false) : nlohmann::json();
        return reply.is_object() ? reply : nlohmann::json::object();
    }
    // Registers a credential for the player, as its game does; the reply's code.
    int registerCredential(const std::string& player, const std::string& credential) {
        httplib::Params p = sign({{"userid", player}}, {"userid"});
        p.emplace("credential", credential);
        return post("/user/credential", p).value("code", -1);
    }
    // The player's credential as its game made and registered it.
    std::string credentialOf(const std::string& player) {
        if (auto it = credentials.find(player); it != credentials.end()) return it->second;
        std::string made = testkit::PlayerCredentials::made();
        EXPECT_EQ(registerCredential(player, made), 0);
        return credentials[player] = made;
    }
    // Signed as the game signs, each form with its own identifier.
    httplib::Params sign(const Fields& fields, const std::vector<std::string>& covered) {
        const std::string identifier = "device-" + std::to_string(++calls);
        std::string text = identifier;
        for (const auto& name : covered)
            for (const auto& [k, v] : fields)
                if (k == name) text += v;
        httplib::Params p(fields.begin(), fields.end());
        p.emplace("identifier", identifier);
        p.emplace("checksum", SocialManager::GetChecksum(text));
        return p;
    }
    // A call of the player's own game: signed, with the credential of `as` (the player itself unless
    // told otherwise).
    int call(const std::string& path, const Fields& fields, const std::vector<std::string>& covered,
             const std::string& as) {
        httplib::Params p = sign(fields, covered);
        p.emplace("credential", credentialOf(as));
        return post(path, p).value("code", -1);
    }
};

Fields scoreFields(const std::string& user, const std::string& score,
                   const std::string& info = testkit::kLongRunInfo) {
    return {{"userid", user}, {"grade", "3"},    {"score", score}, {"coins", "0"},
            {"keys", "0"},    {"skids", "0"},    {"sbster", "0"},  {"hstart", "0"},
            {"vid", "1"},     {"userType", "0"}, {"info", info}};
}
const std::vector<std::string> kScoreCovered{"userid", "grade",  "score",  "coins", "keys",
                                             "skids",  "sbster", "hstart", "vid",   "userType"};

}  // namespace

// Every route of a player's own data refuses a call with another player's credential (the caller
// names the victim's id and signs correctly, as anyone holding the shipped salt can), and one with a
// forged credential; the victim's data is untouched.
TEST(GameApiHostile, AnotherPlayersDataNeedsThatPlayersCredential) {
    HostileServices s;
    s.credentialOf("victim");
    s.store->keepBackup("victim", R"({"coins":5})", 1);
    s.store->addFriends("victim", "friend", 1);
    s.store->sendMail("victim", "friend", "friend gift", "", 1);
    s.store->confirmStoreOrder("victim", "coins", 10000, 1);
    ASSERT_TRUE(s.store->countPayment("victim", 100));
    const struct {
        const char* path;
        Fields fields;
        std::vector<std::string> covered;
    } routes[] = {
        {"/backup/readData", {{"userId", "victim"}}, {"userId"}},
        {"/backup/saveData", {{"userId", "victim"}, {"data", "{}"}}, {"userId", "data"}},
        {"/backup/readUserBind", {{"userId", "victim"}}, {"userId"}},
        {"/game/getMsgList", {{"userId", "victim"}}, {"userId"}},
        {"/friend/friendList", {{"userId", "victim"}}, {"userId"}},
        {"/friend/delFriend", {{"userId", "victim"}, {"targetId", "friend"}}, {"userId", "targetId"}},
        {"/user/register", {{"userid", "victim"}, {"username", "thief"}}, {"userid"}},
        {"/user/readUserInfo", {{"userId", "victim"}}, {"userId"}},
        {"/user/updateUserLoginAward", {{"userId", "victim"}}, {"userId"}},
        {"/user/addUserPayNum", {{"userId", "victim"}, {"num", "1000"}}, {"userId", "num"}},
        {"/user/updateUserPay", {{"userId", "victim"}, {"goodsId", "1004"}}, {"userId", "goodsId"}},
        {"/store/pay",
         {{"userid", "victim"}, {"order", "L1"}, {"productId", "coins"}, {"price", "6"}},
         {"userid", "order", "productId", "price"}},
        {"/game/submit",
         {{"snsid", "victim"}, {"score", "1000"}, {"games", "1"}},
         {"snsid", "score", "games"}},
        {"/collect/updateUserOrder",
         {{"userid", "victim"}, {"t", "c"}, {"version", "1"}, {"sortId", "13"}, {"tel", "13800138000"}},
         {"tel", "userid", "t", "version", "sortId"}},
        {"/collect/exchangeGoods",
         {{"userid", "victim"}, {"t", "c"}, {"version", "1"}, {"goodsid", "3001"}, {"tel", "13800138000"}},
         {"tel", "userid", "t", "version", "goodsid"}},
        {"/game/submitscore", scoreFields("victim", "1000"), kScoreCovered},
        {"/friend/submit",
         {{"userId", "victim"}, {"grade", "1"}, {"games", "1"}, {"score", "1"}},
         {"userId", "grade", "games"}},
        {"/game/sendGift", {{"userId", "victim"}, {"targetId", "friend"}}, {"userId", "targetId"}},
        {"/game/submitTel",
         {{"userid", "victim"},
          {"tel", "13800138000"},
          {"name", "thief"},
          {"address", "elsewhere"},
          {"type", "1"}},
         {"userid", "tel"}},
        {"/backup/restoreUserData",
         {{"userId", "victim"}, {"phone", "13800138000"}, {"code", "123456"}},
         {"userId", "phone", "code"}},
        {"/backup/sendCodeMsg", {{"userId", "victim"}, {"phone", "13800138000"}}, {"userId", "phone"}},
    };
    for (const auto& route : routes) {
        SCOPED_TRACE(route.path);
        EXPECT_EQ(s.call(route.path, route.fields, route.covered, "thief"), 3501) << "another player's";
        httplib::Params forged = s.sign(route.fields, route.covered);
        forged.emplace("credential", std::string(64, 'a'));
        EXPECT_EQ(s.post(route.path, forged)["code"], 3501) << "forged";
        EXPECT_EQ(s.post(route.path, s.sign(route.fields, route.covered))["code"], 3501) << "none";
    }
    EXPECT_EQ(s.store->backupOf("victim"), R"({"coins":5})");
    EXPECT_TRUE(s.store->areFriends("victim", "friend"));
    EXPECT_EQ(s.store->nicknameOf("victim"), "");
    EXPECT_EQ(s.store->mailOf("friend").size(), 0u) << "no gift in the victim's name";
    EXPECT_FALSE(s.store->prizeContactOf("victim", 1));
    EXPECT_TRUE(s.codes.empty()) << "no code sent in the victim's name";
    EXPECT_EQ(s.store->welfareOf("victim").payTotal, 100);
    EXPECT_EQ(s.store->confirmedPayments("victim"), 10000) << "no order was paid in the victim's name";
    EXPECT_EQ(s.store->welfareOf("victim").loginDays, 0);
    EXPECT_EQ(s.store->mallRemaining(13), 20);
    EXPECT_FALSE(s.store->rankOf(GameApi::kTopRunBoard, "victim"));
    // The victim's credential holds: another one registered in its name is refused, the same one again
    // (its game stopped before it heard the answer) is accepted.
    EXPECT_EQ(s.registerCredential("victim", testkit::PlayerCredentials::made()), 3503);
    EXPECT_EQ(s.registerCredential("victim", s.credentialOf("victim")), 0);
    EXPECT_EQ(s.call("/backup/readData", {{"userId", "victim"}}, {"userId"}, "victim"), 0)
        << "the victim's own";
}

// The first credential registered for a player holds across restarts; none but 64 lowercase hexadecimal
// digits is taken, and a malformed one leaves the player free to register his own.
TEST(GameApiHostile, TheFirstCredentialRegisteredHolds) {
    HostileServices s;
    for (const std::string& bad : {std::string(), std::string(63, 'a'), std::string(65, 'a'),
                                   std::string(64, 'A'), std::string(63, 'a') + "g"})
        EXPECT_EQ(s.registerCredential("p1", bad), 3504) << bad;
    const std::string mine = testkit::PlayerCredentials::made();
    EXPECT_EQ(s.registerCredential("p1", mine), 0);
    s.restart();
    EXPECT_EQ(s.registerCredential("p1", mine), 0) << "the same one again";
    EXPECT_EQ(s.registerCredential("p1", testkit::PlayerCredentials::made()), 3503);
    s.credentials["p1"] = mine;
    EXPECT_EQ(s.call("/backup/readData", {{"userId", "p1"}}, {"userId"}, "p1"), 3305)
        << "his own: no backup yet";
}

// The status page counts; it names no player.
TEST(GameApiHostile, TheStatusPageNamesNoPlayer) {
    HostileServices s;
    s.store->touchPlayer("4242424242", "ch3", "1.0", 1);
    s.store->submitScore(GameApi::kTopRunBoard, "4242424242", 10, 1);
    httplib::Client client("127.0.0.1", s.server->port());
    const auto r = client.Get("/services/status");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body.find("4242424242"), std::string::npos) << r->body;
    EXPECT_EQ(nlohmann::json::parse(r->body)["players"], 1);
}

// A signature is used once: the same signed upload sent again counts nothing more; a score beyond what
// a run makes is refused.
TEST(GameApiHostile, AReplayedOrAbsurdUploadCountsNothing) {
    HostileServices s;
    std::ofstream(s.dir.file(services::ActivityList::kFileName))
        << R"({"list":[{"id":9,"sortid":5,"type":0}]})";
    s.restart();
    const std::string credential = s.credentialOf("p1");
    auto replayTwice = [&](const std::string& path, const Fields& fields,
                           const std::vector<std::string>& covered) {
        httplib::Params p = s.sign(fields, covered);
        p.emplace("credential", credential);
        const int first = s.post(path, p).value("code", -1);
        const int second = s.post(path, p).value("code", -1);
        return std::pair{first, second};
    };
    EXPECT_EQ(
        replayTwice("/friend/submit", {{"userId", "p1"}, {"grade", "3"}, {"games", "4"}, {"score", "7"}},
                    {"userId", "grade", "games"}),
        std::pair(0, 3502));
    EXPECT_EQ(s.store->friendProgress("p1").games, 4) << "the runs count once";
    const Fields collect{{"userid", "p1"}, {"t", "c"},      {"version", "1"}, {"num", "30"},
                         {"info", "run"},  {"coins", "0"},  {"keys", "0"},    {"skids", "0"},
                         {"sbster", "0"},  {"hstart", "0"}, {"vid", "1"},     {"userType", "0"}};
    EXPECT_EQ(replayTwice("/collect/submit", collect,
                          {"userid", "t", "version", "num", "coins", "keys", "skids", "sbster", "hstart",
                           "vid", "userType"}),
              std::pair(0, 3502));
    EXPECT_EQ(s.store->rankOf("collect:9", "p1")->score, 30) << "an additive upload adds once";
    // A checksum's letters in the other case are the same signature.
    httplib::Params upper = s.sign({{"userId", "p1"}, {"grade", "3"}, {"games", "1"}, {"score", "7"}},
                                   {"userId", "grade", "games"});
    upper.emplace("credential", credential);
    EXPECT_EQ(s.post("/friend/submit", upper)["code"], 0);
    for (auto& [k, v] : upper)
        if (k == "checksum")
            for (char& c : v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_EQ(s.post("/friend/submit", upper)["code"], 3502);

    EXPECT_EQ(s.call("/game/submitscore", scoreFields("p1", "2000000000"), kScoreCovered, "p1"), 2);
    EXPECT_EQ(s.call("/game/submitscore", scoreFields("p1", std::to_string(GameApi::kMaxRunScore + 1)),
                     kScoreCovered, "p1"),
              2);
    EXPECT_FALSE(s.store->rankOf(GameApi::kTopRunBoard, "p1")) << "no absurd score is ranked";
    EXPECT_EQ(s.call("/game/submitscore", scoreFields("p1", "2500000"), kScoreCovered, "p1"), 0);
    EXPECT_EQ(s.store->rankOf(GameApi::kTopRunBoard, "p1")->score, 2500000);
    EXPECT_EQ(
        s.call("/friend/submit", {{"userId", "p1"}, {"grade", "3"}, {"games", "1"}, {"score", "2000000000"}},
               {"userId", "grade", "games"}, "p1"),
        2);
}

// With the clock moved back a day, a day already used stays used: no gift, call-back, login award or
// free draw twice.
TEST(GameApiHostile, TheClockMovedBackGrantsNoDayAgain) {
    HostileServices s;
    s.store->touchPlayer("p2", "", "", 1);
    s.store->addFriends("p1", "p2", 1);
    const Fields pair{{"userId", "p1"}, {"targetId", "p2"}};
    s.now = kNewYear + kSecondsADay;
    EXPECT_EQ(s.call("/game/sendGift", pair, {"userId", "targetId"}, "p1"), 0);
    EXPECT_EQ(s.call("/game/callFriendBack", pair, {"userId", "targetId"}, "p1"), 0);
    EXPECT_EQ(s.call("/user/updateUserLoginAward", {{"userId", "p1"}}, {"userId"}, "p1"), 0);
    const Fields draw{{"userid", "p1"}, {"t", "c"}, {"version", "1"}, {"type", "1"}, {"maxNum", "1"}};
    const std::vector<std::string> drawCovered{"userid", "t", "version", "type", "maxNum"};
    EXPECT_EQ(s.call("/game/updateDrawActFreeStatus", draw, drawCovered, "p1"), 0);
    for (const std::int64_t back : {kNewYear, kNewYear - 30 * kSecondsADay}) {
        SCOPED_TRACE(back);
        s.now = back;
        EXPECT_EQ(s.call("/game/sendGift", pair, {"userId", "targetId"}, "p1"), 3211);
        EXPECT_EQ(s.call("/game/callFriendBack", pair, {"userId", "targetId"}, "p1"), 3210);
        EXPECT_EQ(s.call("/user/updateUserLoginAward", {{"userId", "p1"}}, {"userId"}, "p1"), 5101);
        EXPECT_EQ(s.call("/game/updateDrawActFreeStatus", draw, drawCovered, "p1"), 5201);
        s.restart();
    }
    EXPECT_EQ(s.store->mailOf("p2").size(), 1u);
    EXPECT_EQ(s.store->welfareOf("p1").loginDays, 1);
    s.now = kNewYear + 2 * kSecondsADay;
    EXPECT_EQ(s.call("/game/sendGift", pair, {"userId", "targetId"}, "p1"), 0) << "the next day is new";
    EXPECT_EQ(s.call("/user/updateUserLoginAward", {{"userId", "p1"}}, {"userId"}, "p1"), 0);
}

// Every claim: granted once, then the services stop and start again on the same data, and the same
// claim is refused; what was counted (the payment total, the stock) is still counted.
TEST(GameApiHostile, AClaimIsRefusedAfterARestart) {
    HostileServices s;
    const struct {
        const char* what;
        const char* path;
        Fields fields;
        std::vector<std::string> covered;
        int again;
    } claims[] = {
        {"login award", "/user/updateUserLoginAward", {{"userId", "p1"}}, {"userId"}, 5101},
        {"free draw",
         "/game/updateDrawActFreeStatus",
         {{"userid", "p1"}, {"t", "c"}, {"version", "1"}, {"type", "1"}, {"maxNum", "1"}},
         {"userid", "t", "version", "type", "maxNum"},
         5201},
        {"recharge award",
         "/user/updateUserPay",
         {{"userId", "p1"}, {"goodsId", "1002"}},
         {"userId", "goodsId"},
         5104},
        {"mall order",
         "/collect/updateUserOrder",
         {{"userid", "p1"}, {"t", "c"}, {"version", "1"}, {"sortId", "14"}, {"tel", "13800138000"}},
         {"tel", "userid", "t", "version", "sortId"},
         5303},
    };
    ASSERT_EQ(
        s.call("/store/pay", {{"userid", "p1"}, {"order", "L1"}, {"productId", "coins"}, {"price", "30"}},
               {"userid", "order", "productId", "price"}, "p1"),
        0);
    ASSERT_EQ(s.call("/user/addUserPayNum", {{"userId", "p1"}, {"num", "30"}}, {"userId", "num"}, "p1"), 0);
    for (const auto& c : claims) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(s.call(c.path, c.fields, c.covered, "p1"), 0);
        s.restart();
        EXPECT_EQ(s.call(c.path, c.fields, c.covered, "p1"), c.again);
    }
    const auto welfare = s.store->welfareOf("p1");
    EXPECT_EQ(welfare.payTotal, 30) << "the payment total outlives the restarts";
    EXPECT_EQ(welfare.claimed, std::vector<std::string>{"1002"});
    EXPECT_EQ(s.store->mallRemaining(14), 4) << "the stock stays as the order left it";
    // The gifts of the day and the credential outlive a restart too.
    s.store->addFriends("p1", "p2", 1);
    EXPECT_EQ(s.call("/game/sendGift", {{"userId", "p1"}, {"targetId", "p2"}}, {"userId", "targetId"}, "p1"),
              0);
    s.restart();
    EXPECT_EQ(s.call("/game/sendGift", {{"userId", "p1"}, {"targetId", "p2"}}, {"userId", "targetId"}, "p1"),
              3211);
}

// The payment total counts only what the store confirmed: a report beyond the confirmed orders is
// refused, each order counts once (also across a restart), and a price the store cannot read pays
// nothing.
TEST(GameApiHostile, ThePaymentTotalCountsOnlyConfirmedOrders) {
    HostileServices s;
    const std::vector<std::string> payCovered{"userid", "order", "productId", "price"};
    int orders = 0;
    auto pay = [&](const std::string& price) {
        const std::string order = "L" + std::to_string(++orders);
        return s.call("/store/pay",
                      {{"userid", "p1"}, {"order", order}, {"productId", "coins"}, {"price", price}},
                      payCovered, "p1");
    };
    auto report = [&](const std::string& num) {
        return s.call("/user/addUserPayNum", {{"userId", "p1"}, {"num", num}}, {"userId", "num"}, "p1");
    };
    EXPECT_EQ(report("1000"), 5106) << "no receipt, no total";
    for (const char* bad : {"", "-6", "6.", ".5", "6.001", "1e3", "0", "10000.01", "6,0", "0x10"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(pay(bad), 5107);
    }
    EXPECT_EQ(s.store->confirmedPayments("p1"), 0);
    ASSERT_EQ(pay("6"), 0);
    ASSERT_EQ(pay("0.5"), 0);
    ASSERT_EQ(pay("3.5"), 0);
    EXPECT_EQ(s.store->confirmedPayments("p1"), 1000);
    EXPECT_EQ(report("11"), 5106) << "more than was paid";
    EXPECT_EQ(report("6"), 0);
    s.restart();
    EXPECT_EQ(report("5"), 5106) << "an order counted before a restart counts no more after it";
    EXPECT_EQ(report("4"), 0);
    EXPECT_EQ(report("1"), 5106);
    EXPECT_EQ(s.store->welfareOf("p1").payTotal, 10);
    EXPECT_EQ(
        s.call("/user/updateUserPay", {{"userId", "p1"}, {"goodsId", "1001"}}, {"userId", "goodsId"}, "p1"),
        0);
    EXPECT_EQ(
        s.call("/user/updateUserPay", {{"userId", "p1"}, {"goodsId", "1002"}}, {"userId", "goodsId"}, "p1"),
        5103);
}

// What a request spent or kept outlives a restart too: a signed upload sent again after it is still
// refused, the credential still names its player, a cloud backup written before it reads back, and a
// phone restore's code used before it restores nothing more.
TEST(GameApiHostile, WhatWasSpentOrKeptOutlivesARestart) {
    HostileServices s;
    const std::string credential = s.credentialOf("p1");
    httplib::Params upload = s.sign({{"userId", "p1"}, {"grade", "3"}, {"games", "2"}, {"score", "9"}},
                                    {"userId", "grade", "games"});
    upload.emplace("credential", credential);
    ASSERT_EQ(s.post("/friend/submit", upload)["code"], 0);
    ASSERT_EQ(
        s.call("/backup/saveData", {{"userId", "p1"}, {"data", R"({"coins":42})"}}, {"userId", "data"}, "p1"),
        0);
    s.restart();
    EXPECT_EQ(s.post("/friend/submit", upload)["code"], 3502) << "replayed after a restart";
    EXPECT_EQ(s.store->friendProgress("p1").games, 2);
    EXPECT_EQ(s.store->backupOf("p1"), R"({"coins":42})") << "nothing acknowledged is lost";
    EXPECT_EQ(s.call("/backup/readUserBind", {{"userId", "p1"}}, {"userId"}, "p1"), 0)
        << "the credential holds";
    // p1 binds a number; p2 restores p1's data through it with the code sent for it, once.
    ASSERT_EQ(s.call("/backup/sendCodeMsg", {{"userId", "p1"}, {"phone", "13800000001"}}, {"userId", "phone"},
                     "p1"),
              0);
    ASSERT_EQ(s.call("/backup/bindPhone",
                     {{"userId", "p1"}, {"phone", "13800000001"}, {"code", s.codes["13800000001"]}},
                     {"userId", "phone", "code"}, "p1"),
              0);
    ASSERT_EQ(s.call("/backup/sendCodeMsg", {{"userId", "p2"}, {"phone", "13800000001"}}, {"userId", "phone"},
                     "p2"),
              0);
    const Fields restore{{"userId", "p2"}, {"phone", "13800000001"}, {"code", s.codes["13800000001"]}};
    const std::vector<std::string> restoreCovered{"userId", "phone", "code"};
    EXPECT_EQ(s.call("/backup/restoreUserData", {{"userId", "p2"}, {"phone", "13800000001"}, {"code", ""}},
                     restoreCovered, "p2"),
              3406)
        << "no code, no restore";
    EXPECT_EQ(s.call("/backup/restoreUserData", restore, restoreCovered, "p2"), 0);
    s.restart();
    EXPECT_EQ(s.call("/backup/restoreUserData", restore, restoreCovered, "p2"), 3406) << "the code was spent";
    EXPECT_EQ(s.store->playerOfPhone("13800000001"), "p2");
}

// The last of a physical good goes to one of two players; the other hears it is sold out.
TEST(GameApiHostile, TheLastGoodIsOrderedOnce) {
    HostileServices s;
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(s.store->orderMallGood("early" + std::to_string(i), 14, "13800138000", 1),
                  services::Store::MallOrder::Ordered);
    const Fields order{
        {"userid", "late"}, {"t", "c"}, {"version", "1"}, {"sortId", "14"}, {"tel", "13800138000"}};
    EXPECT_EQ(s.call("/collect/updateUserOrder", order, {"tel", "userid", "t", "version", "sortId"}, "late"),
              5304);
    EXPECT_EQ(s.store->mallRemaining(14), 0);
    EXPECT_EQ(s.store->mallOrdersOf("late", 14), 0) << "a refused order leaves no order behind";
}

// A race moves the racer's place on the season's ladder once, only for his own game: a settlement
// asked again answers the same and moves nothing more, another credential moves nothing, and the
// place outlives a restart of the services.
TEST(GameApiHostile, ARaceMovesTheRacersLadderOnceAndKeepsIt) {
    HostileServices s;
    const std::string credential = s.credentialOf("p1");
    auto search = [&] {
        return s.post("/photon/randUser", {{"userid", "p1"}, {"nick", "P"}, {"id", "S1"}, {"number", "3"}});
    };
    EXPECT_EQ(search().value("code", -1), 300) << "a lone searcher waits for his robots";
    s.now += services::RaceMatch::kRobotSeconds;
    const nlohmann::json match = search();
    ASSERT_TRUE(match["data"].is_object()) << match.dump();
    const std::string room = match["data"]["roomId"].get<std::string>();
    auto settle = [&](const std::string& with) {
        return s.post("/photon/settleHeart", {{"userid", "p1"}, {"roomId", room}, {"credential", with}});
    };
    auto ladderRank = [&] {
        return s
            .post("/photon/getPvpInfo",
                  {{"userid", "p1"},
                   {"type", "1"},
                   {"credential", credential}})["data"]["matchConfig"]["userInfo"]["rank"]
            .get<std::int64_t>();
    };
    const std::int64_t start = services::ladder::kStartRank;
    EXPECT_EQ(ladderRank(), start);

    const nlohmann::json forged = settle(std::string(64, 'a'));
    ASSERT_EQ(forged.value("code", -1), 0) << "the placings are shown to anyone of the race";
    EXPECT_EQ(forged["data"]["settle"][0]["rank"], start) << "another credential moves nothing";
    EXPECT_EQ(ladderRank(), start);

    // First of three without finishing: a star and the place's 30 points.
    const std::int64_t after = start + 10000 + 30;
    for (int i = 0; i < 2; ++i) {
        const nlohmann::json settled = settle(credential);
        ASSERT_EQ(settled.value("code", -1), 0) << settled.dump();
        const auto& own = settled["data"]["settle"][0];
        EXPECT_EQ(own["uid"], "p1");
        EXPECT_EQ(own["preRank"], start) << "settled " << i + 1 << " times";
        EXPECT_EQ(own["rank"], after) << "settled " << i + 1 << " times";
    }
    EXPECT_EQ(ladderRank(), after);
    s.restart();
    EXPECT_EQ(ladderRank(), after) << "kept across a restart";
}

// A stranger with a credential of its own, and the shipped salt, against another player's number, id,
// scores and the store: each request is refused with its code and changes nothing.
TEST(GameApiHostile, AStrangersRequestIsRefusedAndChangesNothing) {
    HostileServices s;
    const std::string phone = "13800000009";
    s.credentialOf("victim");
    s.store->keepBackup("victim", R"({"coins":5})", 1);
    s.store->bindPhone(phone, "victim", 1);
    s.store->submitScore(GameApi::kSocialBoard, "victim", 500, 1);
    // A player the services knew before any credential, on the rankings for all to see.
    s.store->touchPlayer("4242424242", "", "", 1);
    s.store->submitScore(GameApi::kTopRunBoard, "4242424242", 900, 1);
    const std::string squatter = testkit::PlayerCredentials::made();

    auto askCode = [&](const std::string& who) {
        return s.call("/backup/sendCodeMsg", {{"userId", who}, {"phone", phone}}, {"userId", "phone"}, who);
    };
    auto restore = [&](const std::string& who, const std::string& code) {
        return s.call("/backup/restoreUserData", {{"userId", who}, {"phone", phone}, {"code", code}},
                      {"userId", "phone", "code"}, who);
    };
    auto wrongCode = [&](int i) {
        const std::string guess = std::to_string(100000 + i);
        return guess == s.codes[phone] ? std::to_string(100000 + i + 500000) : guess;
    };
    auto pay = [&](const std::string& order) {
        return s.call("/store/pay",
                      {{"userid", "stranger"}, {"order", order}, {"productId", "coins"}, {"price", "6"}},
                      {"userid", "order", "productId", "price"}, "stranger");
    };
    auto topRun = [&](const std::string& score, const std::string& info) {
        return s.call("/game/submitscore", scoreFields("stranger", score, info), kScoreCovered, "stranger");
    };
    // What the strangers could have changed.
    auto state = [&] {
        const auto social = s.store->rankOf(GameApi::kSocialBoard, "victim");
        const auto top = s.store->rankOf(GameApi::kTopRunBoard, "stranger");
        return s.store->backupOf("victim").value_or("-") + " " + s.store->playerOfPhone(phone).value_or("-") +
               " " + std::to_string(social ? social->score : -1) + " " +
               std::to_string(top ? top->score : -1) + " " +
               std::to_string(s.store->credentialHolds("4242424242", squatter)) + " " +
               std::to_string(s.store->confirmedPayments("stranger")) + " " +
               s.store->backupOf("stranger").value_or("-");
    };
    const struct {
        const char* what;
        std::function<void()> before;  // the steps that are allowed, before the refused one
        std::function<int()> attempt;
        int code;
    } cases[] = {
        {"five wrong restore codes lock the asker out, the right code too",
         [&] { ASSERT_EQ(askCode("stranger"), 0); },
         [&] {
             for (int i = 0; i < 5; ++i) EXPECT_EQ(restore("stranger", wrongCode(i)), 3406) << i;
             return restore("stranger", s.codes[phone]);
         },
         3407},
        {"five wrong tries spent the code, also after a restart: another asker's right one finds none",
         [&] { s.restart(); }, [&] { return restore("stranger2", s.codes[phone]); }, 3406},
        {"the asker stays locked out after a restart", nullptr,
         [&] { return restore("stranger", s.codes[phone]); }, 3407},
        {"a wrong code at the binding counts as one at the restore",
         [&] {
             s.now += 3601;
             ASSERT_EQ(askCode("stranger"), 0);
         },
         [&] {
             for (int i = 0; i < 5; ++i)
                 EXPECT_EQ(s.call("/backup/bindPhone",
                                  {{"userId", "stranger"}, {"phone", phone}, {"code", wrongCode(i)}},
                                  {"userId", "phone", "code"}, "stranger"),
                           3406);
             return restore("stranger", s.codes[phone]);
         },
         3407},
        {"a number is sent five codes an hour",
         [&] {
             for (int i = 0; i < 4; ++i) ASSERT_EQ(askCode("stranger2"), 0) << i;
         },
         [&] { return askCode("stranger3"); }, 6104},
        {"a code older than ten minutes holds no more",
         [&] {
             s.now += 3601;
             ASSERT_EQ(askCode("stranger3"), 0);
             s.now += 601;
         },
         [&] { return restore("stranger3", s.codes[phone]); }, 3406},
        {"a ranked id from before any credential is not claimed", nullptr,
         [&] { return s.registerCredential("4242424242", squatter); }, 3505},
        {"a social score in another player's name", nullptr,
         [&] {
             return s.call("/game/submit", {{"snsid", "victim"}, {"score", "99999"}, {"games", "1"}},
                           {"snsid", "score", "games"}, "stranger");
         },
         3501},
        {"a login in another player's name, with a score", nullptr,
         [&] {
             return s.call("/user/login", {{"fbid", "victim"}, {"score", "99999"}},
                           {"version", "gcid", "fbid", "devicetoken", "score", "meters", "games", "rank",
                            "timezone", "locale"},
                           "stranger");
         },
         3501},
        {"a top run scoring more than its run can", nullptr,
         [&] { return topRun("399999999", testkit::runInfo("2000", "120")); }, 2},
        {"a top run reporting no run", nullptr, [&] { return topRun("1000", ""); }, 2},
        {"a top run farther than its length covers", nullptr,
         [&] { return topRun("5000000", testkit::runInfo("100000", "10")); }, 2},
        {"a ledger order paid twice", [&] { ASSERT_EQ(pay("L7"), 0); }, [&] { return pay("L7"); }, 5109},
        {"an order of no ledger", nullptr, [&] { return pay("SIM.1"); }, 5107},
        {"a payment at services started without their store simulator",
         [&] {
             s.storeSimulator = false;
             s.restart();
         },
         [&] { return pay("L8"); }, 5108},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.before) c.before();
        const std::string before = state();
        EXPECT_EQ(c.attempt(), c.code);
        EXPECT_EQ(state(), before) << "nothing changed";
    }
    EXPECT_EQ(state(), R"({"coins":5} victim 500 -1 0 600 -)");
    // The players' own requests still hold: a plausible top run is ranked, the number's owner is sent a
    // code an hour on, and a fresh id that a request named first is its own game's to register.
    EXPECT_EQ(topRun("2000000", testkit::runInfo("2000", "120")), 0);
    s.now += 3601;
    EXPECT_EQ(askCode("victim"), 0);
    EXPECT_EQ(s.post("/game/systime", {{"userid", "5555555555"}}).value("code", -1), 0);
    EXPECT_FALSE(s.store->player("5555555555")) << "naming an id makes no player";
    EXPECT_EQ(s.registerCredential("5555555555", testkit::PlayerCredentials::made()), 0);
    EXPECT_TRUE(s.store->player("5555555555")) << "its credential's registration made it";
}
