// The shipped game headless against the local services (the same Services the velmor-services program
// runs, in a folder of the test's own): it registers the data folder's player and logs in to the
// messaging server, downloads the daily word without a complaint, uploads its run's score into the
// ranking, and that ranking outlives a restart of the services. Off, the game sends nothing; told to
// play production hosts inside the test suite, it is refused every lookup and says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "services/GameApi.h"
#include "services/ImServer.h"
#include "services/Services.h"
#include "services/Store.h"
#include "testkit/AppShots.h"
#include "testkit/TempDir.h"
#include "velmor_source_dir.h"

namespace {

using testkit::slurp;

struct Local {
    testkit::TempDir dir;
    std::unique_ptr<services::Services> running;

    std::string folder() const { return dir.file("services"); }
    void start() {
        services::Services::Options o;
        o.dataDir = folder();
        o.contentDir = VELMOR_SOURCE_DIR "/content";
        running = std::make_unique<services::Services>(o);
        running->im().setRecording(true);
    }
    void stop() { running.reset(); }

    // The game's output (both streams); rc is its exit code.
    std::string play(const std::string& data, const std::string& args, int& rc) const {
        return testkit::playGame(VELMOR_APP_PATH, folder(), VELMOR_SOURCE_DIR "/content", data, args, rc);
    }
};

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

int runScore(const std::string& out) {
    std::smatch m;
    return std::regex_search(out, m, std::regex("velmor run: crashed, distance [0-9]+ m, score ([0-9]+)"))
               ? std::stoi(m[1])
               : -1;
}

// Every warning, error and exception line of the game's output.
std::vector<std::string> complaints(const std::string& out) {
    std::vector<std::string> found;
    for (const char* level : {"[warning]", "[error]", "[exception]"})
        for (const std::string& line : testkit::linesStartingWith(out, level)) found.push_back(line);
    return found;
}

}  // namespace

TEST(LocalServices, TheGameRegistersLogsInAndPlaysItsOnlineStartWithoutAComplaint) {
    Local local;
    local.start();
    testkit::TempDir data;
    int rc = -1;
    const std::string out = local.play(data.path(), "--headless --seed 3 --runs 2 --online local", rc);
    ASSERT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("velmor online: local services at " + local.running->webUrl()), std::string::npos)
        << out;
    for (const std::string& line : complaints(out)) ADD_FAILURE() << line;

    // The data folder's own player: made with its credential in one step, by the game's registration
    // of the credential it keeps, and logged in to the messaging server.
    const std::string id = trimmed(slurp(data.file("platform-user")));
    ASSERT_EQ(id.size(), 10u);
    EXPECT_TRUE(local.running->store().player(id)) << "registered";
    const std::string credential = trimmed(slurp(data.file("services-credential")));
    ASSERT_EQ(credential.rfind(id + " ", 0), 0u) << credential;
    EXPECT_TRUE(local.running->store().credentialHolds(id, credential.substr(id.size() + 1)))
        << "the player's id holds the credential its game keeps";
    bool loggedIn = false;
    for (const std::string& t : local.running->im().loginTexts())
        loggedIn = loggedIn || t.rfind(id + "&", 0) == 0;
    EXPECT_TRUE(loggedIn) << "the messaging client logged in with its token";

    // Today's word came down and was kept with the profile (the services' day: either side of a midnight).
    const std::int64_t now = std::time(nullptr);
    bool kept = false;
    for (const auto& entry : std::filesystem::directory_iterator(data.path())) {
        if (entry.path().filename().string().rfind("playerdata.", 0) != 0) continue;
        // The profile keeps a key's name, then its value's length and the value.
        const std::string saved = slurp(entry.path().string());
        const std::size_t at = saved.find("DailyWord");
        for (const std::int64_t when : {now, now - 120})
            kept = kept ||
                   (at != std::string::npos && saved.find(services::GameApi::wordOfDay(when), at) <= at + 12);
    }
    EXPECT_TRUE(kept) << "the daily word " << services::GameApi::wordOfDay(now) << " in the saved profile";

    // A second start on the same folder is the same player.
    const std::string again = local.play(data.path(), "--headless --frames 120 --online local", rc);
    ASSERT_EQ(rc, 0) << again;
    EXPECT_EQ(trimmed(slurp(data.file("platform-user"))), id);
    EXPECT_EQ(local.running->store().playerCount(), 1);
    // Every path the game asked for is one the services know.
    for (const std::string& path : local.running->unroutedPaths()) ADD_FAILURE() << "no route for " << path;
}

// A first start's online boot, as one step of the crawl hears it: every request the game makes at boot
// is answered, none refused (the friend list waits for the login to name its player, whose credential
// it carries; the treasure odds come from the services).
TEST(LocalServices, AFirstStartsOnlineBootIsRefusedNothing) {
    Local local;
    local.start();
    testkit::TempDir data;
    int rc = -1;
    const std::string out = local.play(data.path(), "--online local --crawl-step 'fresh\nFrontUI\n0'", rc);
    ASSERT_EQ(rc, 0) << out;
    const std::regex answer("\\{\"answer\":\"([^\"]*)\",\"path\":\"([^\"]*)\",\"refused\":(true|false)\\}");
    int heard = 0;
    for (auto it = std::sregex_iterator(out.begin(), out.end(), answer); it != std::sregex_iterator(); ++it) {
        ++heard;
        if ((*it)[3] == "true") ADD_FAILURE() << (*it)[2] << ": " << (*it)[1];
    }
    EXPECT_GT(heard, 10) << out;
    EXPECT_NE(out.find("\"path\":\"/friend/friendList\""), std::string::npos)
        << "the friend list was asked for";
    EXPECT_NE(out.find("\"path\":\"/game/getTreasureProb\""), std::string::npos);
}

// The texts the services send show in the player's language: the activity centre's tabs and the
// festival calendar's title, asked in English, draw no Chinese character, and asked in Chinese draw the
// Chinese ones.
TEST(LocalServices, TheServersTextsShowInThePlayersLanguage) {
    Local local;
    local.start();
    const struct {
        const char* screen;
        const char* locale;
        std::vector<std::string> shown;  // texts the services sent, drawn
    } cases[] = {
        {"FrontUIActCenterPopup", "en_US.UTF-8", {"News", "Ranked Race", "Got it"}},
        {"FrontUIActCenterPopup", "zh_CN.UTF-8", {"活动公告", "排位赛", "知道了"}},
        {"HolidayMissionScreen", "en_US.UTF-8", {"New Year Tasks"}},
        {"HolidayMissionScreen", "zh_CN.UTF-8", {"新春节日任务"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " " + c.locale);
        testkit::TempDir data;
        int rc = -1;
        const std::string out =
            testkit::playGame(std::string("LANG=") + c.locale + " VELMOR_SHOT_PROBES=1 " + VELMOR_APP_PATH,
                              local.folder(), VELMOR_SOURCE_DIR "/content", data.path(),
                              std::string("--online local --frames 60 --screenshot ") +
                                  data.file("shot.png") + " --open " + c.screen,
                              rc);
        ASSERT_EQ(rc, 0) << out;
        for (const std::string& line : complaints(out)) ADD_FAILURE() << line;
        const std::vector<std::string> texts = testkit::linesStartingWith(out, "shot text ");
        for (const std::string& shown : c.shown)
            EXPECT_NE(std::find(texts.begin(), texts.end(), "shot text " + shown), texts.end())
                << shown << "\n"
                << out;
        if (std::string(c.locale).rfind("en", 0) == 0) {
            for (const std::string& line : texts) EXPECT_FALSE(testkit::hasCjk(line)) << line;
        }
    }
}

TEST(LocalServices, ARunsUploadedScoreStaysInTheRankingAcrossARestartOfTheServices) {
    Local local;
    local.start();
    testkit::TempDir data;
    int rc = -1;
    const std::string first = local.play(data.path(), "--headless --seed 3 --online local", rc);
    ASSERT_EQ(rc, 0) << first;
    const int score = runScore(first);
    ASSERT_GT(score, 0) << first;
    const std::string id = trimmed(slurp(data.file("platform-user")));
    auto ranked = [&] { return local.running->store().rankOf(services::GameApi::kTopRunBoard, id); };
    ASSERT_TRUE(ranked()) << "the run's score was uploaded";
    EXPECT_GE(ranked()->score, score);
    const std::int64_t best = ranked()->score;

    local.stop();
    local.start();
    ASSERT_TRUE(ranked()) << "kept across the restart";
    EXPECT_EQ(ranked()->score, best);
    const std::string second = local.play(data.path(), "--headless --seed 4 --online local", rc);
    ASSERT_EQ(rc, 0) << second;
    EXPECT_GE(ranked()->score, best) << "a later run never lowers the kept best";
}

TEST(LocalServices, TwoGamesOnTwoDataFoldersAreTwoPlayersOfOneRanking) {
    Local local;
    local.start();
    testkit::TempDir a, b;
    int rcA = -1, rcB = -1;
    std::string outA, outB;
    {
        // At the same time, as two windows would be.
        std::thread other(
            [&] { outB = local.play(b.path(), "--headless --seed 5 --runs 2 --online local", rcB); });
        outA = local.play(a.path(), "--headless --seed 3 --runs 2 --online local", rcA);
        other.join();
    }
    ASSERT_EQ(rcA, 0) << outA;
    ASSERT_EQ(rcB, 0) << outB;
    const std::string idA = trimmed(slurp(a.file("platform-user")));
    const std::string idB = trimmed(slurp(b.file("platform-user")));
    ASSERT_FALSE(idA.empty());
    EXPECT_NE(idA, idB) << "each data folder is a player of its own";
    EXPECT_EQ(local.running->store().playerCount(), 2);
    std::vector<std::string> loggedIn;
    for (const std::string& t : local.running->im().loginTexts())
        loggedIn.push_back(t.substr(0, t.find('&')));
    for (const std::string& id : {idA, idB}) {
        SCOPED_TRACE(id);
        EXPECT_NE(std::find(loggedIn.begin(), loggedIn.end(), id), loggedIn.end())
            << "on the messaging server";
        EXPECT_TRUE(local.running->store().rankOf(services::GameApi::kTopRunBoard, id)) << "in the ranking";
    }
    const auto ranking = local.running->store().ranking(services::GameApi::kTopRunBoard, 10);
    ASSERT_EQ(ranking.size(), 2u);
    EXPECT_GE(ranking[0].score, ranking[1].score);
}

TEST(LocalServices, OffSendsNothingAndProductionHostsAreRefusedInsideTheSuite) {
    Local local;
    local.start();
    testkit::TempDir data;
    int rc = -1;
    // The default is off: nothing reaches the services that run right beside it.
    const std::string off = local.play(data.path(), "--headless --frames 300", rc);
    ASSERT_EQ(rc, 0) << off;
    EXPECT_EQ(off.find("velmor online:"), std::string::npos) << off;
    EXPECT_EQ(local.running->store().playerCount(), 0);
    EXPECT_FALSE(std::ifstream(data.file("platform-user"))) << "no platform login when offline";
    // Production names hosts outside the machine, which the suite refuses (VELMOR_REACH=loopback) and
    // the game reports as errors of its own.
    const std::string production = local.play(data.path(), "--headless --frames 300 --online production", rc);
    ASSERT_EQ(rc, 0) << production;
    EXPECT_NE(production.find("net: refused to look up game.velmor.net"), std::string::npos) << production;
    // Without the services there is nothing to play local against: said before anything is played.
    local.stop();
    const std::string missing = local.play(data.path(), "--headless --frames 10 --online local", rc);
    EXPECT_EQ(rc, 2) << missing;
    EXPECT_NE(missing.find("the local services are not running"), std::string::npos) << missing;
}

// A data folder once played online keeps what that session learnt (its player, the settings that
// switch the messaging service on, the server it last knew); played offline again the messaging client
// still tries, each attempt is refused before any connection is opened, and the game warns of nothing.
TEST(LocalServices, OfflineAfterAnOnlineSessionOpensNoConnectionAndWarnsOfNothing) {
    Local local;
    local.start();
    testkit::TempDir data;
    int rc = -1;
    const std::string online = local.play(data.path(), "--headless --seed 3 --online local", rc);
    ASSERT_EQ(rc, 0) << online;
    ASSERT_TRUE(std::ifstream(data.file("platform-user"))) << "the online session logged in";
    local.stop();
    // Long enough for several reconnect waits of the messaging client.
    const std::string off = local.play(data.path(), "--headless --seed 3 --runs 2", rc);
    ASSERT_EQ(rc, 0) << off;
    for (const std::string& line : complaints(off)) ADD_FAILURE() << line;
}

// A push the operator left for the player reaches the shipped game: the push keeper of its boot scene
// asks the services for it, with the player's credential, once the player is known.
TEST(LocalServices, APushWaitingOnTheServicesReachesTheGame) {
    Local local;
    local.start();
    testkit::TempDir data;
    const std::string id = "4200000017";
    std::ofstream(data.file("platform-user")) << id << "\n";
    std::ofstream(local.folder() + "/" + services::GameApi::kPushesFile)
        << R"({")" << id << R"(": {"pushType": 1, "msgType": 2, "productsId": "dajiangsai"}})";
    int rc = -1;
    // The push keeper says what it kept on the info lines, which the game writes on request.
    const std::string out = testkit::playGame("VELMOR_DEBUG_INFO=1 " VELMOR_APP_PATH, local.folder(),
                                              VELMOR_SOURCE_DIR "/content", data.path(),
                                              "--headless --frames 300 --online local", rc);
    ASSERT_EQ(rc, 0) << out;
    EXPECT_EQ(trimmed(slurp(data.file("platform-user"))), id);
    EXPECT_NE(out.find("User Push ProductId: dajiangsai"), std::string::npos) << out;
    for (const std::string& line : complaints(out)) ADD_FAILURE() << line;
}
