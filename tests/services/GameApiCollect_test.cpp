// The local services' collect ranking for the list's first entry: signed uploads only, totals that add
// up (or keep the best run for a score ranking), the ranking and the reward of the ten best once the
// entry ended, the gold boxes capped at four and opened one at a time, and the friends' asks and gifts
// of one day.
#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "online/social/SocialManager.h"
#include "services/ActivityList.h"
#include "services/GameApi.h"
#include "services/HttpServer.h"
#include "services/Store.h"
#include "testkit/PlayerCredentials.h"
#include "testkit/TempDir.h"

namespace {

using Json = nlohmann::json;

// Runs the collect and friend routes over local HTTP against services that keep their data in a
// temporary folder. list() writes the entry the services are to offer, post() signs a form and
// sends it, and submit() and rank() are the two forms used most. Every test gets a fixture of its
// own, so totals, friendships and the identifier count start afresh. Members are built in the
// order they stand: the folder must exist before the store and the configuration name it, and the
// server before the client asks for its port.
struct Collect : ::testing::Test {
    testkit::TempDir dir;
    testkit::ScopedDataPath data;
    services::Store store{dir.file("state.sqlite")};
    services::HttpServer server;
    services::GameApi api{server, store, [this] {
                              services::GameApi::Config c;
                              c.dataDir = dir.path();
                              // The clock stands still, so all calls of a test fall on one day;
                              // the refusal of a second ask depends on that.
                              c.now = [] { return std::int64_t{1767225600}; };
                              return c;
                          }()};
    httplib::Client client{"127.0.0.1", server.port()};

    // Replaces the whole list with one entry, always id 9, so a test can change its type or end it
    // while what players uploaded stays stored under the same id. The stream closes on return,
    // which puts the text on disk before the next request.
    void list(int type, bool ended = false) {
        std::ofstream out(dir.file(services::ActivityList::kFileName), std::ios::trunc);
        out << R"({"list":[{"id":9,"sortid":5,"type":)" << type << (ended ? R"(,"isend":1)" : "") << "}]}";
    }
    // A signed call with the given figures; the checksum covers the names in order.
    testkit::PlayerCredentials credentials{store};
    int calls = 0;
    Json post(const std::string& path, httplib::Params form, const std::vector<std::string>& covered) {
        // Each call its own identifier, as the game's are.
        const std::string identifier = "id" + std::to_string(++calls);
        // The signed text is the identifier followed by the bare values, without names or
        // separators: a first call of rank("a") signs "id1ac1". The order of covered therefore
        // matters as much as its content.
        std::string text = identifier;
        for (const std::string& name : covered) {
            const auto it = form.find(name);
            text += it == form.end() ? "" : it->second;
        }
        form.emplace("identifier", identifier);
        form.emplace("checksum", SocialManager::GetChecksum(text));
        // Added after the checksum is made, so the credential is no part of the signed text.
        credentials.addTo(form);
        const auto r = client.Post(path, form);
        // No reply gives a null value and a body that is not JSON a discarded one; parsing itself
        // does not throw.
        return r ? Json::parse(r->body, nullptr, false) : Json();
    }
    Json submit(const std::string& user, int num, const std::string& info = "run") {
        // The info field is sent but left out of the covered names, so the checksum does not
        // depend on it.
        return post("/collect/submit",
                    {{"userid", user},
                     {"t", "c"},
                     {"version", "1"},
                     {"num", std::to_string(num)},
                     {"info", info},
                     {"coins", "0"},
                     {"keys", "0"},
                     {"skids", "0"},
                     {"sbster", "0"},
                     {"hstart", "0"},
                     {"vid", "0"},
                     {"userType", "0"}},
                    {"userid", "t", "version", "num", "coins", "keys", "skids", "sbster", "hstart", "vid",
                     "userType"});
    }
    // The award and the gold box count take the same three signed fields, so path selects among
    // them.
    Json rank(const std::string& user, const char* path = "/collect/rank") {
        return post(path, {{"userid", user}, {"t", "c"}, {"version", "1"}}, {"userid", "t", "version"});
    }
};

}  // namespace

TEST_F(Collect, TotalsRankAndTheEndReward) {
    list(0);
    EXPECT_EQ(submit("a", 30)["code"], 0);
    EXPECT_EQ(submit("a", 20)["code"], 0);
    EXPECT_EQ(submit("b", 70)["code"], 0);
    EXPECT_EQ(submit("b", 0)["code"], 6005);
    // Goes straight through the client because post() would add the identifier, checksum and
    // credential.
    Json unsigned_ =
        Json::parse(client.Post("/collect/submit", httplib::Params{{"userid", "b"}, {"num", "999"}})->body);
    EXPECT_EQ(unsigned_["code"], 1);
    const Json r = rank("a");
    // 30 and 20 add up to 50, which puts a behind b's 70.
    EXPECT_EQ(r["data"]["list"]["curnum"], 50);
    EXPECT_EQ(r["data"]["list"]["currank"], 2);
    ASSERT_EQ(r["data"]["list"]["ranklist"].size(), 2u);
    EXPECT_EQ(r["data"]["list"]["ranklist"][0]["userid"], "b");
    // Asked while the entry still runs, this answers 2 and uses nothing up: the same request after
    // the end is granted.
    EXPECT_EQ(rank("a", "/collect/award")["data"]["isaward"], 2);
    list(0, true);
    const Json award = rank("a", "/collect/award");
    EXPECT_EQ(award["data"]["isaward"], 1);
    EXPECT_EQ(award["data"]["awardnum"], 20);
    EXPECT_EQ(submit("a", 5)["code"], 6003);  // the ranking has ended
    // A score ranking keeps each player's best run.
    list(6);
    // Without isend the entry takes uploads again. Adding would give 800 and keeping the latest
    // 300, so 500 shows that the best run counts.
    submit("c", 500);
    submit("c", 300);
    EXPECT_EQ(rank("c")["data"]["list"]["curnum"], 500);
}

TEST_F(Collect, GoldBoxesAreCappedAndOpenedOneAtATime) {
    list(4);
    auto held = [&] { return rank("a", "/collect/readUserCollectNum")["data"]["collectNum"]; };
    EXPECT_EQ(held(), 0);
    // An upload of -1 opens a box, and with none held it is refused.
    EXPECT_EQ(submit("a", -1)["code"], 6004);
    submit("a", 3);
    submit("a", 3);
    // Two uploads of 3 would make 6; the count stops at 4.
    EXPECT_EQ(held(), 4);
    EXPECT_EQ(submit("a", -1)["data"]["collectNum"], 3);
    // Read back by a separate request, so the opening is known to be stored and not just reported
    // in the reply.
    EXPECT_EQ(held(), 3);
}

TEST_F(Collect, FriendsAskSendAndTakeGiftsOfTheDay) {
    list(0);
    // Players and friendship are put straight into the store, since the test is about asks and
    // gifts and not about making friends.
    store.touchPlayer("a", "c", "1", 1);
    store.touchPlayer("b", "c", "1", 1);
    store.addFriends("a", "b", 1);
    auto call = [&](const char* path, httplib::Params form, std::vector<std::string> covered) {
        return post(path, std::move(form), covered)["code"];
    };
    EXPECT_EQ(call("/friend/sendRequest", {{"userid", "a"}, {"targetId", "b"}, {"t", "c"}, {"version", "1"}},
                   {"userid", "targetId", "t", "version"}),
              0);
    // post() gives this call a new identifier and checksum, so 3202 answers the repeated ask, not
    // a repeated signature.
    EXPECT_EQ(call("/friend/sendRequest", {{"userid", "a"}, {"targetId", "b"}, {"t", "c"}, {"version", "1"}},
                   {"userid", "targetId", "t", "version"}),
              3202);
    Json lists = post("/friend/requestList", {{"userid", "b"}, {"t", "c"}, {"version", "1"}},
                      {"userid", "t", "version"});
    ASSERT_EQ(lists["data"]["reqList"].size(), 1u);
    EXPECT_EQ(lists["data"]["reqList"][0]["uid"], "a");
    // b answers a's ask, and the gift then waits in a's awardList.
    EXPECT_EQ(call("/friend/backRequest",
                   {{"userid", "b"}, {"targetId", "a"}, {"type", "1"}, {"t", "c"}, {"version", "1"}},
                   {"userid", "targetId", "type", "t", "version"}),
              0);
    lists = post("/friend/requestList", {{"userid", "a"}, {"t", "c"}, {"version", "1"}},
                 {"userid", "t", "version"});
    ASSERT_EQ(lists["data"]["awardList"].size(), 1u);
    // The senders are separated by commas. x has sent nothing, yet the request succeeds and just
    // b's gift counts, leaving a at 1.
    EXPECT_EQ(call("/friend/requestAwardSubmit",
                   {{"userid", "a"}, {"submitList", "b,x"}, {"t", "c"}, {"version", "1"}},
                   {"userid", "submitList", "t", "version"}),
              0);
    // The gift counts into the ranking once; a second take finds nothing waiting.
    EXPECT_EQ(rank("a")["data"]["list"]["curnum"], 1);
    // The code is not checked here; the unchanged total below is what matters.
    call("/friend/requestAwardSubmit", {{"userid", "a"}, {"submitList", "b"}, {"t", "c"}, {"version", "1"}},
         {"userid", "submitList", "t", "version"});
    EXPECT_EQ(rank("a")["data"]["list"]["curnum"], 1);
    lists = post("/friend/requestList", {{"userid", "a"}, {"t", "c"}, {"version", "1"}},
                 {"userid", "t", "version"});
    EXPECT_TRUE(lists["data"]["awardList"].empty());
}
