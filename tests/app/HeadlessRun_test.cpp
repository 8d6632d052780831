// Runs the game executable headless: a whole run played by the stand-in player ends in a crash and
// prints its statistics, and the same frames give the same statistics whether or not a picture is
// drawn.
#include "velmor_source_dir.h"
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "testkit/TempDir.h"

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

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
    const std::string out = run("--headless", rc);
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
    const std::string headless = runLine(run("--headless --frames 700", rc));
    EXPECT_EQ(rc, 0);
    testkit::TempDir shots;
    const std::string drawn =
        runLine(run("--screenshot " + shots.file("s.png") + " --frames 700 --size 160x90", rc));
    EXPECT_EQ(rc, 0);
    ASSERT_FALSE(headless.empty());
    EXPECT_NE(headless.find("swipes"), std::string::npos);
    EXPECT_EQ(headless, drawn);
}

}  // namespace
