// The shipped game as a player starts it: normal runs log no error, the progress of a run is there
// after a restart on the same data folder (also when the game is stopped with SIGTERM, or when an older
// copy is dated ahead), a second game on the same data folder is refused, and bad set-up (damaged or
// unwritable saves, folders where files belong, missing content) ends with its own exit code and says
// what is wrong before anything is played.
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>
#include "velmor_source_dir.h"

#include <gtest/gtest.h>

#include "app/EssentialContent.h"
#include "app/ExitCodes.h"
#include "testkit/AppShots.h"
#include "testkit/TempDir.h"

namespace {

using testkit::slurp;

std::string command(const std::string& data, const std::string& args,
                    const std::string& content = VELMOR_SOURCE_DIR "/content") {
    return std::string(VELMOR_APP_PATH) + " --data " + data + " --content " + content + " " + args;
}

// The game's output (both streams) with these arguments on that data folder; rc is its exit code.
std::string run(const std::string& data, const std::string& args, int& rc,
                const std::string& content = VELMOR_SOURCE_DIR "/content") {
    const std::string out = data + "/out.txt";
    const int status = std::system((command(data, args, content) + " > " + out + " 2>&1").c_str());
    rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

// The error lines and every warning: what a normal start or run must not log.
std::vector<std::string> complaints(const std::string& out) {
    std::vector<std::string> lines = errorLines(out);
    for (const std::string& w : testkit::linesStartingWith(out, "[warning]")) lines.push_back(w);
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

// A seed per case: each is a start of the game of its own, so ctest takes them side by side.
class SeededRunsFromAFirstStart : public ::testing::TestWithParam<int> {};

TEST_P(SeededRunsFromAFirstStart, LogNoErrorAndNoWarning) {
    const int seed = GetParam();
    testkit::TempDir data;
    int rc = -1;
    const std::string out = run(data.path(), "--headless --seed " + std::to_string(seed), rc);
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("velmor run: crashed"), std::string::npos) << out;
    for (const std::string& line : complaints(out)) ADD_FAILURE() << line;
}

// Three runs in one start, and a second start on the same data: no warning either.
TEST(ShippedGame, ThreeRunsAndARestartLogNoWarning) {
    testkit::TempDir data;
    int rc = -1;
    const std::string first = run(data.path(), "--headless --seed 5 --runs 3", rc);
    EXPECT_EQ(rc, 0) << first;
    for (const std::string& line : complaints(first)) ADD_FAILURE() << line;
    const std::string again = run(data.path(), "--headless --frames 120", rc);
    EXPECT_EQ(rc, 0) << again;
    for (const std::string& line : complaints(again)) ADD_FAILURE() << "restart: " << line;
}

INSTANTIATE_TEST_SUITE_P(ShippedGame, SeededRunsFromAFirstStart, ::testing::Values(1, 3, 5, 8),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

TEST(ShippedGame, ARestartOnTheSameDataShowsTheProgressOfTheRun) {
    testkit::TempDir data;
    int rc = -1;
    const std::string first = run(data.path(), "--headless --seed 3", rc);
    ASSERT_EQ(rc, 0) << first;
    const Profile before = profileLine(first);
    EXPECT_EQ(before.runs, 0) << "a new profile has run no run yet: " << first;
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
    // Stopped while its first run is under way (the run counts from its start): the game says so once.
    while (slurp(out).find("velmor playing: a run is under way") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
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

// The copies of the profile in a data folder, oldest save first (by what each save wrote last).
std::vector<std::filesystem::path> slotFiles(const std::string& data) {
    std::vector<std::filesystem::path> files;
    for (int n = 0; n < 5; ++n)
        if (std::filesystem::exists(data + "/playerdata." + std::to_string(n)))
            files.push_back(data + "/playerdata." + std::to_string(n));
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
        return std::filesystem::last_write_time(a) < std::filesystem::last_write_time(b);
    });
    return files;
}

TEST(ShippedGame, AnOlderCopyDatedAheadDoesNotRollProgressBack) {
    testkit::TempDir data;
    int rc = -1;
    ASSERT_EQ((run(data.path(), "--headless --frames 2", rc), rc), 0);  // a first, empty save
    const std::string first = run(data.path(), "--headless --seed 3", rc);
    ASSERT_EQ(rc, 0) << first;
    const Profile played = profileLine(run(data.path(), "--headless --frames 2", rc));
    ASSERT_GT(played.runs, 0);
    // the oldest copy, from before the run, dated a day ahead (a clock set forward, then back)
    const auto files = slotFiles(data.path());
    ASSERT_GE(files.size(), 3u);
    std::filesystem::last_write_time(files.front(),
                                     std::filesystem::file_time_type::clock::now() + std::chrono::hours(24));
    const std::string after = run(data.path(), "--headless --frames 2", rc);
    ASSERT_EQ(rc, 0) << after;
    EXPECT_EQ(profileLine(after).runs, played.runs) << after;
    EXPECT_EQ(profileLine(after).coins, played.coins) << after;
}

// A copy of the shipped content to break one thing in.
struct ContentCopy {
    testkit::TempDir dir;
    std::string path() const { return dir.file("content"); }
    ContentCopy() {
        std::filesystem::copy(VELMOR_SOURCE_DIR "/content", path(), std::filesystem::copy_options::recursive);
    }
};

void makeFolders(const std::string& data, const std::vector<std::string>& names) {
    for (const std::string& n : names) std::filesystem::create_directories(data + "/" + n);
}

TEST(ShippedGame, BadSetUpEndsWithItsOwnCodeAndSaysWhatIsWrong) {
    using velmor_app::ExitCode;
    struct Case {
        const char* what;
        std::function<void(const std::string& data, const std::string& content)> prepare;
        ExitCode code;
        const char* says;
    };
    const std::vector<Case> cases = {
        {"every slot a folder",
         [](const std::string& d, const std::string&) {
             makeFolders(d, {"playerdata.0", "playerdata.1", "playerdata.2", "playerdata.3", "playerdata.4"});
         },
         ExitCode::CannotSave, "Your progress cannot be saved: every save copy's name"},
        {"every copy damaged",
         [](const std::string& d, const std::string&) {
             for (int n = 0; n < 5; ++n) std::ofstream(d + "/playerdata." + std::to_string(n)) << "damaged";
         },
         ExitCode::ProfileUnreadable, "The damaged copies are kept in "},
        {"the lock a folder",
         [](const std::string& d, const std::string&) { makeFolders(d, {".velmor.lock"}); },
         ExitCode::BadSetUp, "a folder of that name is in its place"},
        {"the keys file a folder",
         [](const std::string&, const std::string& c) {
             std::filesystem::remove(c + "/build/keys.json");
             std::filesystem::create_directory(c + "/build/keys.json");
         },
         ExitCode::BadSetUp, "keys.json is a folder, not a file"},
        {"the fence model missing",
         [](const std::string&, const std::string& c) { std::filesystem::remove(c + "/Models/Fence.glb"); },
         ExitCode::Failed, "Models/Fence.glb (missing)"},
        {"the loading scene missing",
         [](const std::string&, const std::string& c) {
             std::filesystem::remove(c + "/Scenes/LoadScene.scene.json");
         },
         ExitCode::Failed, "Scenes/LoadScene.scene.json (missing)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testkit::TempDir data;
        ContentCopy content;
        c.prepare(data.path(), content.path());
        int rc = -1;
        const std::string out = run(data.path(), "--headless --seed 3", rc, content.path());
        EXPECT_EQ(rc, velmor_app::ToInt(c.code)) << out;
        EXPECT_NE(out.find(c.says), std::string::npos) << out;
        EXPECT_EQ(out.find("velmor playing"), std::string::npos) << "nothing is played: " << out;
        EXPECT_EQ(out.find("terminate called"), std::string::npos) << out;
    }
}

// Each essential file cut in half: the game stops with its name and the content's exit code before a
// run is played or anything is saved.
TEST(ShippedGame, AnEssentialFileThatDoesNotLoadStopsTheGame) {
    ContentCopy content;
    for (const std::string_view file : velmor_app::kEssentialContent) {
        SCOPED_TRACE(std::string(file));
        const std::string path = content.path() + "/" + std::string(file);
        const std::string whole = slurp(path);
        ASSERT_FALSE(whole.empty());
        std::ofstream(path, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);
        testkit::TempDir data;
        int rc = -1;
        const std::string out = run(data.path(), "--headless --seed 3", rc, content.path());
        EXPECT_EQ(rc, velmor_app::ToInt(velmor_app::ExitCode::Failed)) << out;
        EXPECT_NE(out.find(std::string(file) + " (damaged"), std::string::npos) << out;
        EXPECT_EQ(out.find("velmor playing"), std::string::npos) << "nothing is played: " << out;
        EXPECT_FALSE(std::filesystem::exists(data.file("playerdata.0"))) << "nothing is saved";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << whole;
    }
}

TEST(ShippedGame, DamagedCopiesAreKeptAsideAndTheNextStartIsANewPlayer) {
    testkit::TempDir data;
    for (int n = 0; n < 5; ++n)
        std::ofstream(data.file("playerdata." + std::to_string(n))) << "damaged " << n;
    int rc = -1;
    const std::string out = run(data.path(), "--headless --seed 3", rc);
    EXPECT_EQ(rc, velmor_app::ToInt(velmor_app::ExitCode::ProfileUnreadable)) << out;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(out, m, std::regex("kept in ([^ ]+playerdata-damaged-[0-9-]+)\\."))) << out;
    for (int n = 0; n < 5; ++n)
        EXPECT_EQ(slurp(m[1].str() + "/playerdata." + std::to_string(n)), "damaged " + std::to_string(n));
    const std::string next = run(data.path(), "--headless --frames 2", rc);
    EXPECT_EQ(rc, 0) << next;
}

TEST(ShippedGame, AnOversizedPreferenceFileIsKeptAsideNotRead) {
    testkit::TempDir data;
    {
        std::ofstream prefs(data.file("prefs.json"));
        prefs << "{\"string\": {\"pad\": \"" << std::string(5u << 20, 'x') << "\"}}";
    }
    int rc = -1;
    const std::string out = run(data.path(), "--headless --frames 2", rc);
    EXPECT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("a preference file may have; starting empty, it is kept in"), std::string::npos)
        << out;
    EXPECT_GT(std::filesystem::file_size(data.file("prefs.json.oversized")), 5u << 20);
    std::error_code ec;
    const auto written = std::filesystem::file_size(data.file("prefs.json"), ec);
    if (!ec) {
        EXPECT_LT(written, 1u << 20) << "written back small";
    }
}

}  // namespace
