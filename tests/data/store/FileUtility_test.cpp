#include "data/store/FileUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

namespace {

using NORVAK::Components::Utilities::FileUtility;
namespace fs = std::filesystem;

void touch(const fs::path& p) {
    fs::create_directories(p.parent_path());
    std::ofstream(p) << "x";
}

std::vector<std::string> relative(const testkit::TempDir& dir, FileUtility::FileSequence seq) {
    std::vector<std::string> out;
    for (const std::string& f : seq) out.push_back(fs::relative(f, dir.path()).generic_string());
    return out;
}

TEST(FileUtility, ListsMatchingFilesBreadthFirst) {
    testkit::TempDir dir;
    for (const char* f : {"b.txt", "a.txt", "c.log", "sub/deep/d.txt", "sub/e.txt", "sub2/f.txt", "zz/g.log"})
        touch(fs::path(dir.path()) / f);

    // a folder's files in the order the folder lists them, all of them before those of its subfolders
    const auto found = relative(dir, FileUtility::GetFiles(dir.path(), "*.txt"));
    std::vector<std::string> top;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        if (entry.path().extension() == ".txt") top.push_back(entry.path().filename().string());
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(found.begin(), found.begin() + 2), top);
    const std::vector<std::string> middle(found.begin() + 2, found.begin() + 4);
    EXPECT_TRUE(middle == (std::vector<std::string>{"sub/e.txt", "sub2/f.txt"}) ||
                middle == (std::vector<std::string>{"sub2/f.txt", "sub/e.txt"}));
    EXPECT_EQ(found.back(), "sub/deep/d.txt");
    EXPECT_EQ(relative(dir, FileUtility::GetFiles(dir.path() + "/zz", "*")),
              std::vector<std::string>{"zz/g.log"});

    // every walk of a sequence starts afresh
    auto seq = FileUtility::GetFiles(dir.path(), "?.log");
    EXPECT_EQ(relative(dir, seq), (std::vector<std::string>{"c.log", "zz/g.log"}));
    EXPECT_EQ(relative(dir, seq), (std::vector<std::string>{"c.log", "zz/g.log"}));
}

TEST(FileUtility, WalkIsLazy) {
    testkit::TempDir dir;
    touch(fs::path(dir.path()) / "a.txt");
    touch(fs::path(dir.path()) / "later/b.txt");
    auto it = FileUtility::GetFiles(dir.path(), "*.txt").begin();
    ASSERT_NE(it, std::default_sentinel);
    // a folder made after the walk began is still found when the walk gets there
    touch(fs::path(dir.path()) / "later/c.txt");
    std::vector<std::string> names;
    for (; it != std::default_sentinel; ++it) names.push_back(fs::path(*it).filename().string());
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], "a.txt");
    std::sort(names.begin() + 1, names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
}

TEST(FileUtility, MissingFolderYieldsNothingAndLogsBothListings) {
    testkit::TempDir dir;
    testkit::LogCapture log;
    EXPECT_TRUE(relative(dir, FileUtility::GetFiles(dir.file("missing"), "*")).empty());
    EXPECT_EQ(log.count(eng::LogLevel::Error), 2);
}

// A linked folder is listed like any other, unless it leads back to a folder on the way down to it.
TEST(FileUtility, LinkedFoldersAreEnteredUnlessTheyLoopBack) {
    testkit::TempDir dir, other;
    touch(fs::path(dir.path()) / "sub/a.txt");
    touch(fs::path(other.path()) / "b.txt");
    std::error_code ec;
    fs::create_directory_symlink(dir.path(), fs::path(dir.path()) / "sub/loop", ec);
    if (ec) GTEST_SKIP() << "no symlinks here";
    fs::create_directory_symlink(fs::path(dir.path()) / "sub", fs::path(dir.path()) / "sub/self");
    fs::create_directory_symlink(other.path(), fs::path(dir.path()) / "sub/outside");
    fs::create_directory_symlink(fs::path(dir.path()) / "sub", fs::path(other.path()) / "back");
    std::vector<std::string> found;  // as listed, links not resolved
    for (const std::string& f : FileUtility::GetFiles(dir.path(), "*"))
        found.push_back(fs::path(f).lexically_relative(dir.path()).generic_string());
    // sub/outside/back leads to sub, which is on the way down to it
    EXPECT_EQ(found, (std::vector<std::string>{"sub/a.txt", "sub/outside/b.txt"}));
}

TEST(FileUtility, WildcardMatching) {
    struct Case {
        const char *name, *pattern;
        bool match;
    };
    const Case cases[] = {
        {"a.txt", "*", true},
        {"a.txt", "*.txt", true},
        {"a.txt", "*.TXT", false},
        {"a.txt", "?.txt", true},
        {"ab.txt", "?.txt", false},
        {".txt", "*.txt", true},
        {"a.txt.bak", "*.txt", false},
        {"abcabd", "a*b?", true},
        {"", "*", true},
        {"", "?", false},
        {"aaaaaaaaaaaaaaaaaaaab", "a*a*a*a*a*a*c", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileUtility::Matches(c.name, c.pattern), c.match) << c.name << " " << c.pattern;
}

}  // namespace
