// The shipped game as a player starts it: normal runs log no error, the progress of a run is there
// after a restart on the same data folder (also when the game is stopped with SIGTERM), and a second
// game on the same data folder is refused.
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "velmor_source_dir.h"

#include <gtest/gtest.h>

#include "testkit/AppShots.h"
#include "testkit/TempDir.h"

namespace {

using testkit::slurp;

std::string command(const std::string& data, const std::string& args) {
    return std::string(VELMOR_APP_PATH) + " --data " + data + " --content " VELMOR_SOURCE_DIR "/content " +
           args;
}

// The game's output (both streams) with these arguments on that data folder; rc is its exit code.
std::string run(const std::string& data, const std::string& args, int& rc) {
    const std::string out = data + "/out.txt";
    rc = std::system((command(data, args) + " > " + out + " 2>&1").c_str());
    return slurp(out);
}

// Every error-level line of the log (the default sink writes "[error] ..." and "[exception] ...").
std::vector<std::string> errorLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("[error]", 0) == 0 || line.rfind("[exception]", 0) == 0) lines.push_back(line);
    return lines;
}

struct Profile {
    int coins = -1, best = -1, runs = -1;
};

Profile profileLine(const std::string& out) {
    std::smatch m;
    Profile p;
    if (std::regex_search(out, m,
                          std::regex("velmor profile: coins ([0-9]+), best score ([0-9]+), runs ([0-9]+)")))
        p = {std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3])};
    return p;
}

TEST(ShippedGame, SeededRunsFromAFirstStartLogNoError) {
    for (int seed : {1, 3, 5, 8}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        testkit::TempDir data;
        int rc = -1;
        const std::string out = run(data.path(), "--headless --seed " + std::to_string(seed), rc);
        EXPECT_EQ(rc, 0) << out;
        EXPECT_NE(out.find("velmor run: crashed"), std::string::npos) << out;
        for (const std::string& line : errorLines(out)) ADD_FAILURE() << line;
    }
}

TEST(ShippedGame, ARestartOnTheSameDataShowsTheProgressOfTheRun) {
    testkit::TempDir data;
    int rc = -1;
    const std::string first = run(data.path(), "--headless --seed 3", rc);
    ASSERT_EQ(rc, 0) << first;
    const Profile before = profileLine(first);
    ASSERT_GE(before.runs, 0) << first;
    EXPECT_TRUE(std::filesystem::exists(data.file("playerdata.0"))) << "saved on quit";

    const std::string second = run(data.path(), "--headless --frames 2", rc);
    ASSERT_EQ(rc, 0) << second;
    const Profile after = profileLine(second);
    EXPECT_EQ(after.runs, before.runs + 1) << second;
    EXPECT_GE(after.coins, before.coins);
    EXPECT_GE(after.best, before.best);
    EXPECT_TRUE(errorLines(second).empty()) << second;
}

TEST(ShippedGame, SigtermSavesAndQuits) {
    testkit::TempDir data;
    const std::string out = data.file("out.txt");
    const std::string cmd = command(data.path(), "--headless --frames 10000000") + " > " + out +
                            " 2>&1 & echo $! > " + data.file("pid");
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (slurp(out).find("velmor profile:") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    const std::string pid = slurp(data.file("pid"));
    ASSERT_FALSE(pid.empty());
    const Profile before = profileLine(slurp(out));
    // The stand-in player starts a run some seventy frames after the menu shows (a second or more on a
    // loaded machine with sanitizers), and a run lasts well over ten seconds: by now it is under way
    // and the profile has changed.
    std::this_thread::sleep_for(std::chrono::seconds(5));
    ASSERT_EQ(std::system(("kill -TERM " + pid).c_str()), 0) << "still running when stopped";
    // The lock goes with the process: once a second game gets it, the first has ended.
    int rc = -1;
    std::string next;
    while (std::chrono::steady_clock::now() < deadline) {
        next = run(data.path(), "--headless --frames 2", rc);
        if (rc == 0) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_EQ(rc, 0) << next;
    EXPECT_TRUE(std::filesystem::exists(data.file("playerdata.0"))) << slurp(out);
    EXPECT_EQ(profileLine(next).runs, before.runs + 1) << next;
}

TEST(ShippedGame, ASecondGameOnTheSameDataIsRefused) {
    testkit::TempDir data;
    const std::string out = data.file("first.txt");
    ASSERT_EQ(std::system((command(data.path(), "--headless --frames 10000000") + " > " + out +
                           " 2>&1 & echo $! > " + data.file("pid"))
                              .c_str()),
              0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (slurp(out).find("velmor profile:") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    testkit::TempDir other;
    const std::string second = other.file("second.txt");
    const int rc =
        std::system((command(data.path(), "--headless --frames 2") + " > " + second + " 2>&1").c_str());
    std::system(("kill -TERM " + slurp(data.file("pid"))).c_str());
    EXPECT_NE(rc, 0);
    EXPECT_NE(slurp(second).find("another velmor is already running on the data folder"), std::string::npos)
        << slurp(second);
}

}  // namespace
