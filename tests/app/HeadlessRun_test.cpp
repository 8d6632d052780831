// Runs the game executable headless: a whole run played by the stand-in player ends in a crash and
// prints its statistics, and the same frames give the same statistics whether or not a picture is
// drawn.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>
#include "velmor_source_dir.h"

#include <gtest/gtest.h>

#include "testkit/AppShots.h"
#include "testkit/TempDir.h"

namespace {

using testkit::slurp;

// The executable's output with these arguments, run on a fresh data folder; rc is its exit code.
std::string run(const std::string& args, int& rc) {
    testkit::TempDir dir;
    const std::string cmd = "env VELMOR_DATA=" + dir.path() + " " + VELMOR_APP_PATH + " --content " +
                            VELMOR_SOURCE_DIR "/content " + args + " > " + dir.file("out.txt") + " 2>&1";
    rc = std::system(cmd.c_str());
    return slurp(dir.file("out.txt"));
}

std::string runLine(const std::string& out) {
    std::smatch m;
    return std::regex_search(out, m, std::regex("velmor run: [^\n]*")) ? m.str() : std::string{};
}

TEST(HeadlessRun, PlaysAWholeRunUntilTheCrashAndPrintsItsStatistics) {
    int rc = -1;
    // Seeded: an unseeded run may meet a train it cannot dodge within the first 100 m.
    const std::string out = run("--headless --seed 4", rc);
    EXPECT_EQ(rc, 0) << out;
    std::smatch m;
    const std::string line = runLine(out);
    ASSERT_TRUE(std::regex_search(line, m,
                                  std::regex("crashed, distance ([0-9]+) m, score ([0-9]+), coins [0-9]+, "
                                             "pickups [0-9]+, duration ([0-9.]+) s, swipes ([0-9]+)")))
        << out;
    EXPECT_GT(std::stoi(m[1]), 100) << "it dodged for a while";
    EXPECT_GT(std::stoi(m[2]), 0);
    EXPECT_GT(std::stod(m[3]), 5.0);
    EXPECT_GT(std::stoi(m[4]), 0) << "it swiped";
}

TEST(HeadlessRun, DrawingDoesNotChangeTheRun) {
    int rc = -1;
    const std::string headless = runLine(run("--headless --seed 5 --frames 700", rc));
    EXPECT_EQ(rc, 0);
    testkit::TempDir shots;
    const std::string drawn =
        runLine(run("--screenshot " + shots.file("s.png") + " --seed 5 --frames 700 --size 160x90", rc));
    EXPECT_EQ(rc, 0);
    ASSERT_FALSE(headless.empty());
    EXPECT_NE(headless.find("swipes"), std::string::npos);
    EXPECT_EQ(headless, drawn);
}

TEST(HeadlessRun, TheSameSeedPlaysTheSameRun) {
    int rc = -1;
    const std::string first = runLine(run("--headless --seed 7 --frames 900", rc));
    EXPECT_EQ(rc, 0);
    const std::string second = runLine(run("--headless --seed 7 --frames 900", rc));
    EXPECT_EQ(rc, 0);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, second);
}

// A run after play again starts from what the first run and its restart left (pools, loaded
// templates, what restarts keep), and still plays the same in every process: a second run equals a
// fresh process's second run, and differs from its first.
TEST(HeadlessRun, ARunAfterPlayAgainPlaysTheSameInEveryProcess) {
    auto runLines = [](const std::string& out) {
        std::vector<std::string> lines;
        const std::regex line("velmor run: [^\n]*");
        for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator(); ++it)
            lines.push_back(it->str());
        return lines;
    };
    int rc = -1;
    const std::vector<std::string> first = runLines(run("--headless --seed 6 --runs 2", rc));
    EXPECT_EQ(rc, 0);
    const std::vector<std::string> again = runLines(run("--headless --seed 6 --runs 2", rc));
    EXPECT_EQ(rc, 0);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(first[0].rfind("velmor run: crashed", 0), 0u) << first[0];
    EXPECT_NE(first[0], first[1]) << "the second run is not a replay of the first";
    EXPECT_EQ(first, again);
}

TEST(HeadlessRun, AnotherSeedLaysAnotherTrack) {
    // The seed reaches the track's own generator, not only the engine's: seeds 1 and 2 once played
    // the same track and the same run.
    int rc = -1;
    const std::string one = runLine(run("--headless --seed 1 --frames 1800", rc));
    EXPECT_EQ(rc, 0);
    const std::string two = runLine(run("--headless --seed 2 --frames 1800", rc));
    EXPECT_EQ(rc, 0);
    ASSERT_FALSE(one.empty());
    EXPECT_NE(one, two);
}

TEST(HeadlessRun, BadSetUpIsAnErrorUpFront) {
    const struct {
        const char* args;
        const char* message;
    } cases[] = {
        {"--headless --seed x", "--seed needs a number"},
        {"--headless --data", "--data needs a folder"},
        {"--headless --scene NoSuchScene", "start-up scene \"NoSuchScene\" could not be loaded"},
        {"--headless --data /dev/null", "/dev/null is not a writable folder"},
    };
    for (const auto& c : cases) {
        int rc = 0;
        const std::string out = run(c.args, rc);
        EXPECT_NE(rc, 0) << c.args;
        EXPECT_NE(out.find(c.message), std::string::npos) << c.args << "\n" << out;
    }
}

TEST(HeadlessRun, AnEmptyKeysFileStopsTheGameUpFront) {
    testkit::TempDir content;
    std::filesystem::create_directories(content.path() + "/build");
    std::ofstream(content.path() + "/build/keys.json") << "";
    testkit::TempDir data;
    const std::string cmd = "env VELMOR_DATA=" + data.path() + " " + VELMOR_APP_PATH +
                            " --headless --content " + content.path() + " > " + data.file("out.txt") +
                            " 2>&1";
    const int rc = std::system(cmd.c_str());
    const std::string out = slurp(data.file("out.txt"));
    EXPECT_NE(rc, 0) << out;
    EXPECT_NE(out.find("keys file is not a JSON object"), std::string::npos) << out;
    EXPECT_EQ(out.find("velmor start-up"), std::string::npos) << "nothing started";
}

TEST(HeadlessRun, AGameplaySceneThatDoesNotLoadEndsTheGameWithAnError) {
    // the shipped content (the game stops at once without its essential files), with a boot scene that
    // goes straight to a gameplay scene that is there but is no scene
    testkit::TempDir content;
    std::filesystem::copy(VELMOR_SOURCE_DIR "/content", content.path(),
                          std::filesystem::copy_options::recursive);
    std::ofstream(content.path() + "/Scenes/Boot.scene.json", std::ios::trunc)
        << R"({ "roots": [ { "name": "Boot", "components": [ { "type": "BootLoader", "fields": )"
        << R"({ "scene": "Merge" } } ] } ] })";
    std::ofstream(content.path() + "/Scenes/Merge.scene.json", std::ios::trunc) << "not a scene";
    testkit::TempDir data;
    const std::string cmd = "env VELMOR_DATA=" + data.path() + " " + VELMOR_APP_PATH +
                            " --headless --content " + content.path() + " > " + data.file("out.txt") +
                            " 2>&1";
    const int rc = std::system(cmd.c_str());
    const std::string out = slurp(data.file("out.txt"));
    EXPECT_NE(rc, 0) << out;
    EXPECT_NE(out.find("gameplay scene \"Merge\" could not be loaded"), std::string::npos) << out;
    EXPECT_EQ(out.find("36000 frames"), std::string::npos) << "it stops at once";
}

}  // namespace
