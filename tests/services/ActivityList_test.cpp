// The local services announce the data folder's activity list as the game checks and reads it, follow
// an operator's edit at once, refuse an unreadable file with a code the game keeps its cache on, and
// answer the digests of a signed request.
#include "services/ActivityList.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "events/activities/ActivityDataManager.h"
#include "events/activities/SpecificActivity.h"
#include "online/social/SocialManager.h"
#include "services/GameApi.h"
#include "services/HttpServer.h"
#include "services/Store.h"
#include "testkit/TempDir.h"

namespace {
struct Services {
    testkit::TempDir dir;
    testkit::ScopedDataPath data;
    services::Store store{dir.file("state.sqlite")};
    services::HttpServer server;
    services::GameApi api{server, store, [this] {
                              services::GameApi::Config c;
                              c.dataDir = dir.path();
                              c.now = [] { return std::int64_t{1767225600}; };
                              return c;
                          }()};
    httplib::Client client{"127.0.0.1", server.port()};
    std::string list() {
        const auto r = client.Post("/game/getnewactivity",
                                   httplib::Params{{"userid", "7"}, {"t", "c"}, {"version", "1.0"}});
        return r ? r->body : std::string();
    }
};
}  // namespace

TEST(ActivityList, TheDefaultListPassesTheGamesCheckAndRunsToday) {
    Services s;
    const std::string reply = s.list();
    ASSERT_TRUE(ActivityDataManager::ValidateChecksum(reply)) << reply;
    SpecificActivity::ResetForTests();
    ActivityDataManager::instance().HandleListReply(reply);
    ASSERT_EQ(SpecificActivity::listActivitySystem.size(), 2u);
    EXPECT_EQ(SpecificActivity::listActivitySystem[0].sortId, 5);
    EXPECT_EQ(SpecificActivity::listActivitySystem[1].sortId, 1);
    EXPECT_FALSE(SpecificActivity::Instance().IsActivityFinished);
    EXPECT_EQ(SpecificActivity::Instance().listActivityItems.size(), 3u);

    // An operator's edit shows in the next reply; a broken file answers a refusal.
    {
        std::ofstream out(s.dir.file(services::ActivityList::kFileName), std::ios::trunc);
        out << R"({"list":[{"id":9,"sortid":5,"type":6,"title":"Wall"}]})";
    }
    ActivityDataManager::instance().HandleListReply(s.list());
    EXPECT_EQ(SpecificActivity::listActivitySystem[0].activityTitle, "Wall");
    {
        std::ofstream out(s.dir.file(services::ActivityList::kFileName), std::ios::trunc);
        out << "{oops";
    }
    const auto body = nlohmann::json::parse(s.list().substr(s.list().find('\n') + 1));
    EXPECT_EQ(body["code"], 1);
    SpecificActivity::ResetForTests();
}

TEST(ActivityList, DigestsAnswerASignedRequestOnly) {
    Services s;
    const std::string id = "device1";
    const std::string sum = SocialManager::GetChecksum(id + "7" + "c" + "readNewsMd5" + "1.0");
    const auto good = s.client.Post("/game/readActMd5", httplib::Params{{"userid", "7"},
                                                                        {"t", "c"},
                                                                        {"md5_type", "readNewsMd5"},
                                                                        {"version", "1.0"},
                                                                        {"identifier", id},
                                                                        {"checksum", sum}});
    ASSERT_TRUE(good);
    const auto j = nlohmann::json::parse(good->body);
    EXPECT_EQ(j["code"], 0);
    EXPECT_EQ(j["data"]["readNewsMd5"].get<std::string>().size(), 32u);
    const auto forged = s.client.Post(
        "/game/readActMd5",
        httplib::Params{{"userid", "7"}, {"md5_type", "readNewsMd5"}, {"identifier", id}, {"checksum", sum}});
    ASSERT_TRUE(forged);
    EXPECT_EQ(nlohmann::json::parse(forged->body)["code"], 1);
}

// A data folder made before the list spoke both languages holds the earlier default list: untouched, it
// becomes the current default; a list an operator edited stays as it is.
TEST(ActivityList, AnUntouchedEarlierDefaultBecomesTheBilingualOneAndAnEditedListStays) {
    for (const bool edited : {false, true}) {
        SCOPED_TRACE(edited);
        testkit::TempDir dir;
        nlohmann::ordered_json old = services::ActivityList::ChineseOnlyDefault();
        if (edited) old["list"][0]["title"] = "长城收集赛 2";
        std::ofstream(dir.file(services::ActivityList::kFileName)) << old.dump(2) << "\n";
        services::ActivityList list(dir.path());
        std::ifstream in(dir.file(services::ActivityList::kFileName));
        const auto now = nlohmann::ordered_json::parse(in);
        EXPECT_EQ(now, edited ? old : services::ActivityList::DefaultList());
    }
}
