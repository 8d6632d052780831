// The shipped game's races on the local services (the same Services the velmor-services program runs,
// in a folder of the test's own), each game a process of its own: alone it meets two robots, two games
// searching together are matched into one room, and two games race in a friend room one made and the
// other joined by its number.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <signal.h>

#include "engine/codec/Png.h"
#include "services/Services.h"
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
    }

    // The game's output (both streams); rc is its exit code.
    std::string play(const std::string& data, const std::string& args, int& rc) const {
        return testkit::playGame(VELMOR_APP_PATH, folder(), VELMOR_SOURCE_DIR "/content", data, args, rc);
    }
};

std::string trimmed(std::string s) {
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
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
        local.play(data.path(), "--headless --seed 8 --frames 1200 --online local --race", rc);
    ASSERT_EQ(rc, 0) << out;
    int kind = 0;
    EXPECT_FALSE(matchedRoom(out, &kind).empty()) << out;
    EXPECT_EQ(kind, 1) << "robots make the first room kind";
    EXPECT_NE(out.find("velmor race: racer view "), std::string::npos) << "the racer joined the room\n"
                                                                       << out;
    for (const std::string& line : testkit::linesStartingWith(out, "[error]"))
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
        out[1] = local.play(second.path(), "--headless --seed 8 --frames 1200 --online local --race", rc[1]);
    });
    out[0] = local.play(first.path(), "--headless --seed 8 --frames 1200 --online local --race", rc[0]);
    other.join();
    int kind[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(rc[i], 0) << out[i];
        EXPECT_NE(out[i].find("velmor race: racer view "), std::string::npos) << out[i];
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
// both are in its room (the services' shortened lead), and the frames are paced to the machine's clock; the
// frame cap only bounds a game that never gets there.
TEST(LocalServices, TwoGamesRaceEachOtherInAFriendRoomOneMadeAndTheOtherJoinedByNumber) {
    Local local;
    local.start();
    testkit::TempDir first, second;
    const std::string common = "--headless --seed 8 --frames 2400 --online local --race-length 100 ";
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
        EXPECT_NE(out[i].find("velmor race: racer view "), std::string::npos) << "joined the race room\n"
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

// The same friend-room race with each game in a window of its own (OpenGL, under a virtual X server
// of its own when there is no display), in English: the last frame of each shows the placings, both
// agree on them, each names the other racer as the other sees himself named (a racer without a
// nickname by the default name of his id), and no text is in Chinese.
TEST(LocalServices, TwoWindowsRaceInAFriendRoomAndShowTheSamePlacingsInEnglish) {
    const char* display = std::getenv("DISPLAY");
    const bool onDisplay = display != nullptr && *display != '\0';
    if (!onDisplay && !testkit::onPath("xvfb-run")) GTEST_SKIP() << "no display and no xvfb-run";
    Local local;
    local.start();
    testkit::TempDir first, second;
    // The GL driver's own blocks at exit are no leak of the game's: a sanitizer build would end on them.
    const std::string window =
        onDisplay ? "" : "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' ";
    auto play = [&](const testkit::TempDir& data, const std::string& room, int& rc) {
        return testkit::playGame(
            "LANG=en_US.UTF-8 VELMOR_SHOT_PROBES=1 VELMOR_AUDIO=0 " + window + VELMOR_APP_PATH,
            local.folder(), VELMOR_SOURCE_DIR "/content", data.path(),
            "--seed 8 --frames 2400 --online local --race-length 100 --presenter gl "
            "--size 1280x720 --screenshot " +
                data.file("placings.png") + " --room " + room,
            rc);
    };
    int rc[2] = {-1, -1};
    std::string out[2];
    std::thread master([&] { out[0] = play(first, "create", rc[0]); });
    out[1] = play(second, "S1", rc[1]);
    master.join();
    for (int i = 0; i < 2; ++i)
        if (out[i].find("no window for the screenshot") != std::string::npos)
            GTEST_SKIP() << "no OpenGL window: " << out[i];
    ASSERT_EQ(rc[0], 0) << out[0];
    ASSERT_EQ(rc[1], 0) << out[1];
    std::string results[2];
    for (int i = 0; i < 2; ++i) {
        const std::size_t at = out[i].find("velmor room: results: ");
        ASSERT_NE(at, std::string::npos) << out[i];
        results[i] = out[i].substr(at, out[i].find('\n', at) - at);
    }
    EXPECT_EQ(results[0], results[1]) << "one race, one result";

    const std::string ids[2] = {trimmed(slurp(first.file("platform-user"))),
                                trimmed(slurp(second.file("platform-user")))};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const std::vector<std::string> texts = testkit::linesStartingWith(out[i], "shot text ");
        ASSERT_FALSE(texts.empty()) << "the placings are drawn\n" << out[i];
        bool title = false;
        int names[2] = {0, 0};
        for (const std::string& line : texts) {
            EXPECT_FALSE(testkit::hasCjk(line)) << line;
            title = title || line == "shot text Placings";
            for (int j = 0; j < 2; ++j)
                if (line == "shot text Player " + ids[j].substr(0, 6)) ++names[j];
        }
        EXPECT_TRUE(title) << "the placings screen is the last frame";
        EXPECT_GT(names[0], 0) << "the maker is named by his id's default name";
        EXPECT_GT(names[1], 0) << "the joiner is named by his id's default name";
        const auto picture =
            codec::decodePng(slurp(i == 0 ? first.file("placings.png") : second.file("placings.png")));
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->width, 1280);
        // Each racer's figure stands over his name (the first two places' spots): not the bare backdrop.
        const testkit::Rgb backdrop = testkit::rgbAt(*picture, 100, 300);
        for (const int x : {340, 640}) {
            const int figure = testkit::countIn(*picture, x - 40, 230, x + 40, 410, [&](testkit::Rgb c) {
                return std::abs(c.r - backdrop.r) + std::abs(c.g - backdrop.g) + std::abs(c.b - backdrop.b) >
                       60;
            });
            EXPECT_GT(figure, 1500) << "a racer's model at x " << x;
        }
    }
}

// Asks the game playing with the data folder `data` to stop as a closed window does (SIGTERM to the
// process whose command is the game's with that folder); false when none runs.
bool stopGame(const std::string& data) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/proc", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string pid = it->path().filename().string();
        if (pid.empty() || pid.find_first_not_of("0123456789") != std::string::npos) continue;
        const std::string command = slurp(it->path().string() + "/cmdline");
        std::vector<std::string> args;
        for (std::size_t at = 0; at < command.size();) {
            const std::size_t zero = command.find('\0', at);
            args.push_back(command.substr(at, zero == std::string::npos ? std::string::npos : zero - at));
            at = zero == std::string::npos ? command.size() : zero + 1;
        }
        if (args.empty() || args[0] != VELMOR_APP_PATH) continue;
        for (std::size_t k = 1; k + 1 < args.size(); ++k)
            if (args[k] == "--data" && args[k + 1] == data) return ::kill(std::stoi(pid), SIGTERM) == 0;
    }
    return false;
}

// Two windows in one friend room: the joiner's own route is ten times the maker's (a late finish, in
// the ten seconds the race stays open after the first), fifty times (the close catches him on his way),
// or he leaves mid-race. Both games that reach the placings list the same result.
struct RoomCase {
    const char* name;
    const char* joiner;
    bool joinerFinishes, leaves;
};

void PrintTo(const RoomCase& c, std::ostream* os) {
    *os << c.name;
}

class TwoWindowsInOneRoom : public ::testing::TestWithParam<RoomCase> {};

TEST_P(TwoWindowsInOneRoom, AgreeOnThePlacings) {
    const RoomCase c = GetParam();
    const char* display = std::getenv("DISPLAY");
    const bool onDisplay = display != nullptr && *display != '\0';
    if (!onDisplay && !testkit::onPath("xvfb-run")) GTEST_SKIP() << "no display and no xvfb-run";
    const std::string window =
        onDisplay ? "" : "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1280x720x24' ";
    Local local;
    local.start();
    testkit::TempDir first, second;
    // A game quits by itself once its placings show; the frames are a bound far beyond that on any
    // machine. The leaver is stopped a few seconds after its race began, whenever that is.
    auto play = [&](const testkit::TempDir& data, const std::string& args, int& rc) {
        return testkit::playGame(
            "LANG=en_US.UTF-8 VELMOR_AUDIO=0 " + window + VELMOR_APP_PATH, local.folder(),
            VELMOR_SOURCE_DIR "/content", data.path(),
            "--seed 8 --online local --presenter gl --size 1280x720 --frames 30000 " + args, rc);
    };
    int rc[2] = {-1, -1};
    std::string out[2];
    std::atomic<bool> joinerDone{false};
    std::thread master([&] { out[0] = play(first, "--race-length 100 --room create", rc[0]); });
    std::thread leaver;
    if (c.leaves)
        leaver = std::thread([&] {
            const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(3);
            while (!joinerDone && std::chrono::steady_clock::now() < until &&
                   slurp(second.file("out.txt")).find("velmor room: racing") == std::string::npos)
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
            std::this_thread::sleep_for(std::chrono::seconds(5));
            if (!joinerDone) stopGame(second.path());
        });
    out[1] = play(second, std::string(c.joiner) + " --room S1", rc[1]);
    joinerDone = true;
    master.join();
    if (leaver.joinable()) leaver.join();
    for (int i = 0; i < 2; ++i)
        if (out[i].find("no window") != std::string::npos) GTEST_SKIP() << "no OpenGL window: " << out[i];
    std::string results[2];
    for (int i = 0; i < 2; ++i) {
        const std::size_t at = out[i].find("velmor room: results: ");
        if (at != std::string::npos) results[i] = out[i].substr(at, out[i].find('\n', at) - at);
    }
    ASSERT_FALSE(results[0].empty()) << out[0];
    auto racer = [](const std::string& o) {
        std::smatch m;
        return std::regex_search(o, m, std::regex("velmor room: [a-z]+ room S1 as ([0-9]+)")) ? m[1].str()
                                                                                              : std::string();
    };
    const std::string maker = racer(out[0]), joiner = racer(out[1]);
    ASSERT_FALSE(maker.empty() || joiner.empty()) << out[0] << out[1];
    EXPECT_EQ(results[0].find(maker + " did not finish"), std::string::npos) << "the maker finished\n"
                                                                             << out[0];
    EXPECT_EQ(results[0].find(joiner + " did not finish") == std::string::npos, c.joinerFinishes)
        << out[0] << out[1];
    if (c.leaves) {
        EXPECT_TRUE(results[1].empty()) << "the leaver stopped before his placings\n" << out[1];
        EXPECT_NE(out[1].find("velmor room: racing"), std::string::npos) << out[1];
    } else {
        EXPECT_EQ(results[0], results[1]) << "one race, one result";
    }
}

INSTANTIATE_TEST_SUITE_P(LocalServices, TwoWindowsInOneRoom,
                         ::testing::Values(RoomCase{"LateFinisher", "--race-length 1000", true, false},
                                           RoomCase{"CaughtByTheClose", "--race-length 5000", false, false},
                                           RoomCase{"Leaver", "--race-length 5000", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
