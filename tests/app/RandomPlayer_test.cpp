// The random player drives the executable headless from a seed. Its choices (and so the whole session
// it plays) come from the seed alone: a failure the soak finds plays again from its seed.
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <iterator>
#include <string>
#include <vector>
#include "velmor_source_dir.h"

#include <gtest/gtest.h>

#include "testkit/AppShots.h"
#include "testkit/TempDir.h"

namespace {

// What the game prints on its standard output in a session of `frames` frames on a fresh data folder.
// The warnings of its standard error are left out: a request to an unreachable server fails in
// whichever frame its worker thread gets to it.
std::string session(std::uint32_t seed, int frames) {
    testkit::TempDir dir;
    const std::string cmd = std::string(VELMOR_APP_PATH) + " --headless --player random --seed " +
                            std::to_string(seed) + " --frames " + std::to_string(frames) + " --data " +
                            dir.file("data") + " --content " VELMOR_SOURCE_DIR "/content > " +
                            dir.file("out.txt") + " 2> " + dir.file("err.txt");
    std::filesystem::create_directories(dir.file("data"));
    EXPECT_EQ(std::system(cmd.c_str()), 0) << testkit::slurp(dir.file("err.txt"));
    return testkit::slurp(dir.file("out.txt"));
}

// The random player's choice lines.
std::vector<std::string> choices(const std::string& out) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while ((at = out.find("velmor random: ", at)) != std::string::npos) {
        const std::size_t end = out.find('\n', at);
        lines.push_back(out.substr(at, end - at));
        at = end;
    }
    return lines;
}

TEST(RandomPlayer, ItsChoicesAndTheSessionAreAFunctionOfTheSeedAlone) {
    // three processes at once: each spends most of its time starting up
    auto play = [](std::uint32_t seed) { return std::async(std::launch::async, session, seed, 600); };
    auto a = play(9), b = play(9), c = play(10);
    const std::string first = a.get(), again = b.get(), other = c.get();
    const std::vector<std::string> made = choices(first);
    ASSERT_GT(made.size(), 10u) << first;
    for (const char* part : {"start a run", "heartbeat frame 600", "swipe "})
        EXPECT_NE(first.find(part), std::string::npos) << part << "\n" << first;
    EXPECT_NE(first.find("velmor saved: coins "), std::string::npos) << "its saves are recorded";
    EXPECT_EQ(again, first) << "the same seed, the same session";
    EXPECT_NE(choices(other), made) << "another seed, other choices";
}

// The soak's kill: the game kills itself at the planned frame, or right after the store's planned paid
// answer, whatever the speed of the build, and says so first.
TEST(RandomPlayer, TheSoaksKillLandsAtItsFrameOrAfterThePlannedPayment) {
    struct Case {
        const char* plan;
        const char* justBefore;  // the line said right before the kill's ("": any)
        const char* saidBefore;  // said earlier in the session
        const char* notSaid;     // past the kill's moment
    };
    const Case cases[] = {
        {"frame=450,us=0", "", "heartbeat frame 300", "heartbeat frame 600"},
        {"frame=3580,us=0,pay=1", "store pays ", "store asked for ", "heartbeat frame 3600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plan);
        testkit::TempDir dir;
        std::filesystem::create_directories(dir.file("data"));
        // Seed 1 buys from the store early in its session.
        const std::string cmd = std::string("VELMOR_SOAK_KILL=") + c.plan + " " + VELMOR_APP_PATH +
                                " --headless --player random --seed 1 --frames 3600 --data " +
                                dir.file("data") + " --content " VELMOR_SOURCE_DIR "/content > " +
                                dir.file("out.txt") + " 2> " + dir.file("err.txt");
        const int status = std::system(cmd.c_str());
        const std::string out = testkit::slurp(dir.file("out.txt"));
        // Killed by SIGKILL (a shell that ran the game as its child reports 128 + the signal).
        const bool killed = (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
                            (WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGKILL);
        EXPECT_TRUE(killed) << status << "\n" << out;
        const std::vector<std::string> said = choices(out);
        // The kill falls from a thread of its own, wherever the game then is: on a busy machine the game
        // may say a line or two more before the signal lands.
        const auto kill = std::find_if(said.begin(), said.end(), [](const std::string& line) {
            return line.find("the soak's kill in 0 us") != std::string::npos;
        });
        ASSERT_NE(kill, said.end()) << out;
        ASSERT_NE(kill, said.begin()) << out;
        EXPECT_NE(std::prev(kill)->find(c.justBefore), std::string::npos) << out;
        EXPECT_NE(out.find(c.saidBefore), std::string::npos) << out;
        EXPECT_EQ(out.find(c.notSaid), std::string::npos) << out;
        EXPECT_EQ(out.find("velmor headless:"), std::string::npos) << "the session did not end by itself";
    }
}

}  // namespace
