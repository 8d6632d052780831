/*
 * Checks which account ids may name a folder beside the save folder, and what a switch between
 * accounts does to the files on disk. The switch tests seed the save folder, call
 * PlayerInfo::Editor_ChangeFile with the incoming id first and the outgoing id second, and then
 * read the directories back. The last test covers a one-record store in a sibling folder named
 * config, whose id can be read once before it is emptied. PlayerInfo::configID is static and
 * outlives a test, so that test clears it at its start and at its end.
 */
#include "meta/profile/AccountFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "ProfileFixture.h"
#include "data/store/BinaryWriter.h"
#include "data/store/FileUtil.h"
#include "testkit/LogCapture.h"

namespace fs = std::filesystem;

namespace {
// Creates the missing parent folders, so a test can seed an account that has no folder yet. The
// stream is a temporary that closes at the end of its statement, so the text is in the file before
// the next check runs.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}
// A missing file reads as an empty string, so comparing with a non-empty text also proves that the
// file exists.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), {}};
}
}  // namespace

TEST(AccountFolders, AcceptsOnlyIdsThatNameOneFolder) {
    for (const char* ok : {"a5c1e9f3b7d2604e8c1f5a9", "user_01", "A-b"})
        EXPECT_TRUE(AccountFolders::IsSafeAccountId(ok)) << ok;
    // "config" has only permitted characters but would collide with the id store's folder, which
    // lies beside the account folders. The long run of digits fails on its length, since digits
    // are accepted above.
    for (const char* bad :
         {"", ".", "..", "../x", "a/b", "a\\b", "/abs", "config", "sp ace", "x.y", "\xe7\x8e\x8b",
          "0123456789012345678901234567890123456789012345678901234567890123456789"})
        EXPECT_FALSE(AccountFolders::IsSafeAccountId(bad)) << bad;
}

TEST_F(ProfileTest, AccountSwitchMovesTheSaveFolderOutAndBringsTheOtherIn) {
    const auto parent = SaveFolder().parent_path();
    PlayerInfo::Instance().amountOfCoins(10);
    PlayerInfo::Instance().Save();
    Write(SaveFolder() / "other.txt", "A's other file");
    Write(parent / "A" / "stale.txt", "old copy");
    // the second copy of the profile under the persistent data folder
    Write(DataFolder() / "playerdata", "second copy");

    // B comes in and A goes out. The outgoing save folder replaces the existing folder A instead
    // of merging with it, which is why stale.txt must be gone.
    ASSERT_TRUE(PlayerInfo::Editor_ChangeFile("B", "A"));
    EXPECT_TRUE(PlayerInfo::Instance().dontSaveData);
    EXPECT_TRUE(fs::is_empty(SaveFolder())) << "B never played here";
    EXPECT_EQ(Read(parent / "A" / "other.txt"), "A's other file");
    EXPECT_TRUE(fs::exists(parent / "A" / "playerdata.0"));
    EXPECT_FALSE(fs::exists(parent / "A" / "stale.txt")) << "only the latest copy of an account is kept";
    EXPECT_FALSE(fs::exists(DataFolder() / "playerdata")) << "B starts as a new player";

    Write(SaveFolder() / "b.txt", "B's file");
    // The way back moves folder A in rather than copying it, so it no longer exists beside the
    // save folder, while B's files take their turn there.
    ASSERT_TRUE(PlayerInfo::Editor_ChangeFile("A", "B"));
    EXPECT_EQ(Read(SaveFolder() / "other.txt"), "A's other file");
    EXPECT_TRUE(fs::exists(SaveFolder() / "playerdata.0"));
    EXPECT_FALSE(fs::exists(parent / "A"));
    EXPECT_EQ(Read(parent / "B" / "b.txt"), "B's file");
    for (const auto& e : fs::directory_iterator(parent))
        EXPECT_FALSE(e.path().filename().string().starts_with(".swap")) << e.path();

    // Folder B still holds b.txt from the switch before. With equal ids the save folder keeps what
    // it has, and that older folder B disappears.
    ASSERT_TRUE(PlayerInfo::Editor_ChangeFile("B", "B"));
    EXPECT_EQ(Read(SaveFolder() / "other.txt"), "A's other file") << "the same account keeps its files";
    EXPECT_FALSE(fs::exists(parent / "B"));
}

TEST_F(ProfileTest, AccountSwitchRefusesUnsafeIdsAndLeavesFilesOnFailure) {
    const auto parent = SaveFolder().parent_path();
    Write(SaveFolder() / "mine.txt", "current");
    Write(parent / "victim" / "keep.txt", "keep");
    testkit::LogCapture log;
    // Each id is tried on both sides, because either one becomes part of a path.
    for (const char* bad : {"..", "../victim", "a/../../victim", "config", ""}) {
        EXPECT_FALSE(PlayerInfo::Editor_ChangeFile(bad, "A")) << bad;
        EXPECT_FALSE(PlayerInfo::Editor_ChangeFile("A", bad)) << bad;
    }
    EXPECT_TRUE(log.contains("Editor_ChangeFile"));
    EXPECT_EQ(Read(SaveFolder() / "mine.txt"), "current");
    EXPECT_EQ(Read(parent / "victim" / "keep.txt"), "keep");
    EXPECT_FALSE(PlayerInfo::Instance().dontSaveData) << "a refused switch leaves the profile saving";

    // an incoming folder that cannot be copied (a pipe in it): nothing moves
    fs::create_directories(parent / "B");
    // A named pipe is neither a regular file nor a directory, so copying the folder fails. The
    // failure must come before the current files leave the save folder, hence no folder A
    // afterwards.
    ASSERT_EQ(mkfifo((parent / "B" / "pipe").c_str(), 0600), 0);
    EXPECT_FALSE(PlayerInfo::Editor_ChangeFile("B", "A"));
    EXPECT_EQ(Read(SaveFolder() / "mine.txt"), "current");
    EXPECT_FALSE(fs::exists(parent / "A"));
    EXPECT_TRUE(fs::exists(parent / "B" / "pipe"));
}

TEST_F(ProfileTest, ConfigCurrentIdIsReadOnceThenClearedInTheStore) {
    using Tovrik::Common::BinaryWriter;
    using Tovrik::Common::FileUtil;
    PlayerInfo::configID.clear();
    const auto store = SaveFolder().parent_path() / "config";
    {
        // A store that does not exist logs an error, while an unreadable record, further down,
        // answers empty in silence.
        testkit::LogCapture log;
        EXPECT_EQ(PlayerInfo::ConfigCurrentId(), "") << "no store yet";
        EXPECT_TRUE(log.has(eng::LogLevel::Error, "configID:"));
    }
    fs::create_directories(store);
    BinaryWriter writer;
    FileUtil::WriteStringStringDictionary(writer,
                                          std::map<std::string, std::string>{{"ConfigCurrentId", "c42"}});
    FileUtil::WriteAllBytes((store / "currentid").string(), writer.buffer());

    EXPECT_EQ(PlayerInfo::ConfigCurrentId(), "c42");
    EXPECT_EQ(PlayerInfo::configID, "c42") << "kept in the profile's cache";
    // Without this the next call could answer "c42" from the cache and would say nothing about the
    // record on disk.
    PlayerInfo::configID.clear();
    EXPECT_EQ(PlayerInfo::ConfigCurrentId(), "") << "the record was cleared after the first read";

    Write(store / "currentid", "\xff\xff\xff\x7f");  // a count far beyond the data
    PlayerInfo::configID.clear();
    {
        testkit::LogCapture log;
        EXPECT_EQ(PlayerInfo::ConfigCurrentId(), "");
        EXPECT_TRUE(log.lines().empty()) << "an unreadable record answers empty, without a line";
    }
    PlayerInfo::configID.clear();
}
