// The shipped game headless against the local services (the same Services the velmor-services program
// runs, in a folder of the test's own): it registers the data folder's player and logs in to the
// messaging server, downloads the daily word without a complaint, uploads its run's score into the
// ranking, and that ranking outlives a restart of the services. Off, the game sends nothing; told to
// play production hosts inside the test suite, it is refused every lookup and says so.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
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
        // Every game hears of a race's start at once over loopback: a short lead is enough.
        o.raceStartDelay = 2.0f;
        running = std::make_unique<services::Services>(o);
        running->im().setRecording(true);
    }
    void stop() { running.reset(); }

    // The game's output (both streams); rc is its exit code.
    std::string play(const std::string& data, const std::string& args, int& rc) const {
        const std::string out = data + "/out.txt";
        const std::string cmd = "VELMOR_SERVICES=" + folder() + " " + VELMOR_APP_PATH + " --data " + data +
                                " --content " VELMOR_SOURCE_DIR "/content " + args + " > " + out + " 2>&1";
        const int status = std::system(cmd.c_str());
        rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return slurp(out);
    }
};

std::vector<std::string> lines(const std::string& out, const std::string& prefix) {
    std::vector<std::string> found;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) found.push_back(line);
    return found;
}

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
    for (const char* level : {"[error]", "[exception]"})
        for (const std::string& line : lines(out, level)) ADD_FAILURE() << line;
    for (const std::string& line : lines(out, "[warning]"))
        if (line.find("cannot be reached") != std::string::npos || line.find("failed") != std::string::npos)
            ADD_FAILURE() << line;

    // The data folder's own player: registered by its first request and logged in to the messaging server.
    const std::string id = trimmed(slurp(data.file("platform-user")));
    ASSERT_EQ(id.size(), 10u);
    EXPECT_TRUE(local.running->store().player(id)) << "registered";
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

TEST(LocalServices, ARunsUploadedScoreStaysInTheRankingAcrossARestartOfTheServices) {
    Local local;
    local.start();
    testkit::TempDir data;
    int rc = -1;
    const std::string first = local.play(data.path(), "--headless --seed 3 --runs 2 --online local", rc);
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

// The room a --race game was matched into and its room kind, from its output ("" when none).
std::string matchedRoom(const std::string& out, int* kind = nullptr) {
    std::smatch m;
    if (!std::regex_search(out, m,
                           std::regex("velmor race: matched in room ([a-z0-9]+) with [0-9]+ players "
                                      "\\(room kind ([0-9])\\)")))
        return {};
    if (kind) *kind = std::stoi(m[2]);
    return m[1];
}

// --race: the shipped game searches a ranked race on the matching screen by itself; alone it meets two
// robots on the services' race room (its racer joins the room and gets its racer view); without
// --online local it says what is missing and plays nothing. What a race does with its props is the
// prop race's own tests'.
TEST(LocalServices, ARaceAgainstTwoRobotsStartsByItselfOnTheServicesRaceRoom) {
    Local local;
    local.start();
    testkit::TempDir data;
    int rc = -1;
    const std::string out =
        local.play(data.path(), "--headless --seed 8 --frames 720 --online local --race", rc);
    ASSERT_EQ(rc, 0) << out;
    int kind = 0;
    EXPECT_FALSE(matchedRoom(out, &kind).empty()) << out;
    EXPECT_EQ(kind, 1) << "robots make the first room kind";
    EXPECT_NE(out.find("InitPhotonModule _viewId:"), std::string::npos) << "the racer joined the room\n"
                                                                        << out;
    for (const std::string& line : lines(out, "[error]"))
        if (line.find("HPowerup") != std::string::npos || line.find("HPFX") != std::string::npos ||
            line.find("HSpawner") != std::string::npos || line.find("HBump") != std::string::npos)
            ADD_FAILURE() << line;

    const std::string refused = local.play(data.path(), "--headless --frames 10 --race", rc);
    EXPECT_NE(rc, 0);
    EXPECT_NE(refused.find("--race plays on the local services' race room: add --online local"),
              std::string::npos)
        << refused;
}

// Two games pressing the fight button together are matched into one room of two and both join it.
TEST(LocalServices, TwoGamesSearchingTogetherRaceEachOther) {
    Local local;
    local.start();
    testkit::TempDir first, second;
    int rc[2] = {-1, -1};
    std::string out[2];
    std::thread other([&] {
        out[1] = local.play(second.path(), "--headless --seed 8 --frames 720 --online local --race", rc[1]);
    });
    out[0] = local.play(first.path(), "--headless --seed 8 --frames 720 --online local --race", rc[0]);
    other.join();
    int kind[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(rc[i], 0) << out[i];
        EXPECT_NE(out[i].find("InitPhotonModule _viewId:"), std::string::npos) << out[i];
    }
    const std::string room = matchedRoom(out[0], &kind[0]);
    EXPECT_FALSE(room.empty()) << out[0];
    EXPECT_EQ(matchedRoom(out[1], &kind[1]), room) << out[1];
    EXPECT_EQ(kind[0], 2);
    EXPECT_EQ(kind[1], 2);
}

// A friend room across two games: the first makes a room through the hub's friend button and the
// create-or-join popup and prints its number, the second types that number and joins; the master
// starts, both play the same shared route on the services' race room, and both end on the placings
// of the room's ranking, where each names both racers. Fresh services number their rooms from S1, so
// both games start at once, the second with "S1": typed before the room exists it is refused and
// tries again, as a player would. The race is the shortest --race-length allows, it starts 2 s after
// both are in its room (the services' shortened lead), and the frames are paced to the machine's clock; the frame cap
// only bounds a game that never gets there.
TEST(LocalServices, TwoGamesRaceEachOtherInAFriendRoomOneMadeAndTheOtherJoinedByNumber) {
    Local local;
    local.start();
    testkit::TempDir first, second;
    const std::string common =
        "--headless --seed 8 --frames 2400 --online local --race-length 100 ";
    int rc[2] = {-1, -1};
    std::string out[2];
    std::thread master([&] { out[0] = local.play(first.path(), common + "--room create", rc[0]); });
    out[1] = local.play(second.path(), common + "--room S1", rc[1]);
    master.join();
    std::string room;
    std::smatch made;
    if (std::regex_search(out[0], made, std::regex("velmor room: created room ([A-Za-z0-9]+) as ")))
        room = made[1];
    EXPECT_EQ(room, "S1") << "the fresh services' first room";
    ASSERT_FALSE(room.empty()) << out[0];
    ASSERT_EQ(rc[0], 0) << out[0];
    ASSERT_EQ(rc[1], 0) << out[1];
    EXPECT_NE(out[1].find("velmor room: joined room " + room + " as "), std::string::npos) << out[1];

    const std::regex raced(
        "velmor room: race of ([0-9]+) players in room ([A-Za-z0-9]+), master ([0-9]+), "
        "shared index ([0-9]+)");
    std::smatch race[2];
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(std::regex_search(out[i], race[i], raced)) << out[i];
        EXPECT_EQ(race[i][1], "2");
        EXPECT_EQ(race[i][2], room);
        EXPECT_NE(out[i].find("InitPhotonModule _viewId:"), std::string::npos) << "joined the race room\n"
                                                                               << out[i];
    }
    EXPECT_EQ(race[0][3], race[1][3]) << "one master for both";
    EXPECT_EQ(race[0][4], race[1][4]) << "one shared route";

    const std::string ids[2] = {trimmed(slurp(first.file("platform-user"))),
                                trimmed(slurp(second.file("platform-user")))};
    EXPECT_EQ(race[0][3], ids[0]) << "the maker masters the room";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const std::size_t at = out[i].find("velmor room: results: ");
        ASSERT_NE(at, std::string::npos) << out[i];
        const std::string results = out[i].substr(at, out[i].find('\n', at) - at);
        for (const std::string& id : ids) EXPECT_NE(results.find(id), std::string::npos) << results;
        EXPECT_NE(results.find("1. "), std::string::npos) << results;
    }
}
