#include "data/store/FileUtil.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/codec/Digest.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

using Tovrik::Common::FileUtil;
namespace fs = std::filesystem;

namespace {

const std::string kSecret = "s3cretS3cret";

std::string readFile(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void writeFile(const std::string& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}
std::string le32(uint32_t v) {
    return std::string{char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
}

// The profile's settings: one redundant copy, five slots.
void saveProfile(const std::string& path, const std::string& data) {
    FileUtil::Save(path, data, kSecret, 0, -1, 1, 5);
}

int intactCopies(const std::string& path) {
    int n = 0;
    for (const auto& f : FileUtil::GetFilesForPath(path))
        n += FileUtil::TryLoadFile(f.fullPath, kSecret).has_value();
    return n;
}

TEST(FileUtil, PlainFileHasTheExactLayout) {
    testkit::TempDir dir;
    const std::string path = dir.file("onlinesettings");
    FileUtil::Save(path, std::string("hello"), kSecret);
    ASSERT_EQ(fs::directory_iterator(dir.path())->path().filename(), "onlinesettings");
    auto d = codec::sha1(kSecret + "hello");
    EXPECT_EQ(readFile(path), le32(20) + std::string(d.begin(), d.end()) + le32(5) + "hello");
    EXPECT_EQ(FileUtil::Load(path, kSecret), "hello");

    FileUtil::Save(path, std::string());
    EXPECT_EQ(readFile(path).size(), 28u);
    auto empty = codec::sha1("");
    EXPECT_EQ(readFile(path).substr(4, 20), std::string(empty.begin(), empty.end()));
    // no secret and an empty secret check alike
    EXPECT_EQ(FileUtil::Load(path, std::string()), "");
}

TEST(FileUtil, WrongSecretIsCorrupt) {
    testkit::TempDir dir;
    const std::string path = dir.file("socialdata");
    FileUtil::Save(path, std::string("payload"), std::string("one"));
    try {
        FileUtil::Load(path, std::string("two"));
        FAIL();
    } catch (const Tovrik::Common::FileNotFoundError&) {
        FAIL() << "wrong kind";
    } catch (const Tovrik::Common::IoError& e) {
        EXPECT_STREQ(e.what(), "File is corrupt along with all redundant files");
    }
}

TEST(FileUtil, SaveChecksArgumentsBeforeTouchingFiles) {
    testkit::TempDir dir;
    const std::string path = dir.file("f");
    const std::string buf = "0123456789abcdefghij";
    struct Case {
        std::optional<std::string_view> path, data;
        int32_t offset, length;
        const char* param;
    };
    const Case cases[] = {
        {path, std::nullopt, 0, -1, "data"}, {std::nullopt, buf, 0, -1, "path"},
        {path, buf, -1, -1, "offset"},       {path, buf, 16, 5, "length"},
        {path, buf, 0, -2, "length"},        {path, buf, 21, -1, "length"},
    };
    for (const auto& c : cases) {
        try {
            FileUtil::Save(c.path, c.data, std::nullopt, c.offset, c.length);
            ADD_FAILURE() << c.param;
        } catch (const Tovrik::Common::ArgumentError& e) {
            EXPECT_EQ(e.paramName(), c.param);
        }
    }
    EXPECT_FALSE(fs::exists(path));
    FileUtil::Save(path, buf, std::nullopt, 10, -1);
    EXPECT_EQ(FileUtil::Load(path), "abcdefghij");
    FileUtil::Save(path, buf, std::nullopt, 2, 3);
    EXPECT_EQ(FileUtil::Load(path), "234");
}

TEST(FileUtil, ProfileSavesRotateSlotPairsAndLoadTheNewest) {
    testkit::TempDir dir;
    const std::string path = dir.file("playerdata");
    const int expectedNewest[] = {1, 3, 0, 2, 4, 1};
    for (int i = 0; i < 6; ++i) {
        saveProfile(path, "save" + std::to_string(i));
        EXPECT_EQ(FileUtil::GetMostRecentSlot(path, false), expectedNewest[i]) << i;
        EXPECT_EQ(FileUtil::Load(path, kSecret, dir.file("other/playerdata"), true),
                  "save" + std::to_string(i));
    }
    EXPECT_EQ(FileUtil::GetFilesForPath(path).size(), 5u);
    for (const auto& f : FileUtil::GetFilesForPath(path)) EXPECT_EQ(f.name.find(".tmp"), std::string::npos);
}

TEST(FileUtil, DamagedCopiesFallBackToOlderIntactOnes) {
    testkit::TempDir dir;
    const std::string path = dir.file("playerdata");
    saveProfile(path, "first");   // .0 .1
    saveProfile(path, "second");  // .2 .3
    auto flip = [](const std::string& p) {
        std::string b = readFile(p);
        b.back() ^= 0x20;
        writeFile(p, b);
    };
    // Editing a copy renews its time: restore the order so the damaged copy is still the newest.
    auto t3 = FileUtil::GetLastWriteTimeUtc(path + ".3");
    flip(path + ".3");
    FileUtil::SetLastWriteTimeUtc(path + ".3", t3);
    EXPECT_EQ(FileUtil::Load(path, kSecret), "second");
    auto t2 = FileUtil::GetLastWriteTimeUtc(path + ".2");
    flip(path + ".2");
    FileUtil::SetLastWriteTimeUtc(path + ".2", t2);
    EXPECT_EQ(FileUtil::Load(path, kSecret), "first");
}

TEST(FileUtil, TruncatedLengthFieldIsLoggedAndSkipped) {
    testkit::TempDir dir;
    const std::string path = dir.file("playerdata");
    saveProfile(path, "first");
    saveProfile(path, "second");
    auto t = FileUtil::GetLastWriteTimeUtc(path + ".3");
    for (const std::string& cut : {std::string("\x14\x00", 2), std::string()}) {
        writeFile(path + ".3", cut);
        FileUtil::SetLastWriteTimeUtc(path + ".3", t);
        testkit::LogCapture log;
        EXPECT_EQ(FileUtil::Load(path, kSecret), "second");
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text.rfind("[FileUtil] FileUtil.TryLoadFile: ", 0), 0u);
    }
}

TEST(FileUtil, HostileLengthsNeverCrashOrAllocate) {
    testkit::TempDir dir;
    const std::string path = dir.file("f");
    const std::string cases[] = {
        le32(0x7fffffff) + "abc", le32(20) + std::string(20, 'x') + le32(0x7fffffff),
        le32(0xffffffff),         le32(20) + std::string(20, 'x') + le32(0xfffffff0) + "zz",
        std::string(3, '\0'),     le32(20) + std::string(10, 'x'),
    };
    for (const auto& bytes : cases) {
        writeFile(path, bytes);
        testkit::LogCapture log;
        EXPECT_FALSE(FileUtil::TryLoadFile(path, kSecret).has_value());
        EXPECT_THROW(FileUtil::Load(path, kSecret), Tovrik::Common::IoError);
    }
}

TEST(FileUtil, FutureTimestampsAreMovedBackBeforeASave) {
    testkit::TempDir dir;
    const std::string path = dir.file("playerdata");
    saveProfile(path, "old");  // .0 .1
    const auto now = FileUtil::FileTime::clock::now();
    FileUtil::SetLastWriteTimeUtc(path + ".1", now + std::chrono::hours(1));
    FileUtil::SetLastWriteTimeUtc(path + ".0", now + std::chrono::minutes(59));
    EXPECT_EQ(FileUtil::GetMostRecentSlot(path, true), 1);
    auto t1 = FileUtil::GetLastWriteTimeUtc(path + ".1");
    auto t0 = FileUtil::GetLastWriteTimeUtc(path + ".0");
    EXPECT_LT(t1, FileUtil::FileTime::clock::now() - std::chrono::seconds(50));
    EXPECT_GT(t1, FileUtil::FileTime::clock::now() - std::chrono::seconds(70));
    EXPECT_EQ(t1 - t0, std::chrono::minutes(1));

    FileUtil::SetLastWriteTimeUtc(path + ".1", FileUtil::FileTime::clock::now() + std::chrono::hours(1));
    saveProfile(path, "new");
    EXPECT_TRUE(fs::exists(path + ".2") && fs::exists(path + ".3"));
    EXPECT_EQ(FileUtil::Load(path, kSecret), "new");
}

TEST(FileUtil, OnlyBaseNameAndNumberedSlotsAreCandidates) {
    testkit::TempDir dir;
    const std::string path = dir.file("playerdata");
    for (const char* name :
         {"playerdata.x", "playerdata.-1", "playerdata.0.tmp", "playerdata.tmp", "playerdataX.3",
          "playerdata.a.2", "playerdata.04", "other.1", "PLAYERDATA", "playerdata.2"})
        writeFile(dir.file(name), "x");
    std::set<std::string> all, slots;
    for (const auto& f : FileUtil::GetFilesForPath(path)) all.insert(f.name);
    for (const auto& f : FileUtil::GetFilesForPath(path, true)) slots.insert(f.name);
    const std::set<std::string> numbered{"playerdataX.3", "playerdata.a.2", "playerdata.04", "playerdata.2"};
    std::set<std::string> withPlain = numbered;
    withPlain.insert("PLAYERDATA");
    EXPECT_EQ(all, withPlain);
    // slots alone are "<base>.<number>"
    EXPECT_EQ(slots, (std::set<std::string>{"playerdata.a.2", "playerdata.04", "playerdata.2"}));

    const std::pair<std::string, int> slotCases[] = {
        {"a/b.3", 3}, {"b", -1}, {"b.x", -1}, {"b.-4", -4}, {"b.", -1}, {"b.99999999999", -1}, {"b.1.2", 2}};
    for (const auto& [name, slot] : slotCases) EXPECT_EQ(FileUtil::GetSlotForPath(name), slot) << name;
}

TEST(FileUtil, PlainFilesOfBothFoldersAreTriedNewerFirst) {
    testkit::TempDir dir;
    fs::create_directories(dir.file("alt"));
    const std::string path = dir.file("playerdata"), alt = dir.file("alt/playerdata");
    FileUtil::Save(path, std::string("in-main"), kSecret);
    FileUtil::Save(alt, std::string("in-alt"), kSecret);
    EXPECT_EQ(FileUtil::Load(path, kSecret, alt, true), "in-alt");
    FileUtil::SetLastWriteTimeUtc(path, FileUtil::GetLastWriteTimeUtc(alt) + std::chrono::seconds(1));
    EXPECT_EQ(FileUtil::Load(path, kSecret, alt, true), "in-main");
    // any verified slot copy beats both plain files
    FileUtil::Save(alt, std::string("slot"), kSecret, 0, -1, 0, 5);
    FileUtil::SetLastWriteTimeUtc(alt + ".0", FileUtil::GetLastWriteTimeUtc(path) - std::chrono::hours(5));
    EXPECT_EQ(FileUtil::Load(path, kSecret, alt, true), "slot");
}

TEST(FileUtil, MissingFolderFailsBothWays) {
    testkit::TempDir dir;
    const std::string path = dir.file("absent/playerdata");
    EXPECT_THROW(FileUtil::Load(path, kSecret), Tovrik::Common::FileNotFoundError);
    testkit::LogCapture log;
    try {
        saveProfile(path, "x");
        FAIL();
    } catch (const Tovrik::Common::IoError& e) {
        EXPECT_STREQ(e.what(), "All attempts to write failed");
    }
    EXPECT_EQ(log.count(eng::LogLevel::Error), 2);
    EXPECT_TRUE(log.contains("[FileUtil] Error saving file: " + path + ".0: "));
}

// A failure at any step of any copy leaves at least as many intact copies as before, and the load
// returns the last complete save or the one being written.
TEST(FileUtil, FailureAtAnyWriteStepKeepsEarlierSaves) {
    using Step = FileUtil::WriteStep;
    for (Step failAt : {Step::Open, Step::Header, Step::Payload, Step::Flush, Step::Rename}) {
        for (int failTarget = 0; failTarget < 2; ++failTarget) {
            testkit::TempDir dir;
            const std::string path = dir.file("playerdata");
            for (int i = 0; i < 3; ++i) saveProfile(path, "save" + std::to_string(i));
            const int before = intactCopies(path);
            // Targets by the order they are first seen in: a save writes all its copies before it
            // renames them, so the steps of the two copies interleave.
            std::vector<std::string> targets;
            auto previous = FileUtil::SetWriteHook([&](Step s, const std::string& target) {
                auto at = std::find(targets.begin(), targets.end(), target);
                if (at == targets.end()) at = targets.insert(targets.end(), target);
                if (s == failAt && at - targets.begin() == failTarget)
                    throw Tovrik::Common::IoError("injected");
            });
            testkit::LogCapture log;
            saveProfile(path, "next");
            FileUtil::SetWriteHook(previous);
            EXPECT_GE(intactCopies(path), before);
            EXPECT_EQ(FileUtil::Load(path, kSecret), "next");
            EXPECT_TRUE(log.contains("injected"));
            for (const auto& e : fs::directory_iterator(dir.path()))
                EXPECT_NE(e.path().extension(), ".tmp") << "temporary file left behind";
        }
    }
}

// Kills a child process at random points of a stream of saves, then loads: the payload is never
// older than the last save the child reported complete, and never damaged. `withRoom`: the saves go
// through one save room, whose first saves are made before the child starts, so that the child's saves
// write over the room's own older copies in place.
void killMidSaves(bool withRoom) {
    testkit::TempDir dir;
    const std::string path = dir.file("playerdata");
    std::mt19937 rng(12345);
    int completed = -1;
    std::string big(20000, 'p');
    for (int round = 0; round < 40; ++round) {
        std::optional<FileUtil::SaveRoom> room;
        const auto save = [&](int i) {
            const std::string data = std::to_string(i) + ":" + big;
            if (room)
                FileUtil::Save(*room, path, data, kSecret, 1, 5);
            else
                saveProfile(path, data);
        };
        if (withRoom) {
            room.emplace();
            for (int i = 0; i < 3; ++i) save(++completed);
        }
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            for (int i = completed + 1;; ++i) {
                try {
                    save(i);
                } catch (...) {
                    _exit(3);
                }
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
            }
        }
        close(fds[1]);
        // wait for the child's first complete save, so every round makes progress on a busy machine
        int first = -1;
        ASSERT_EQ(read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        completed = std::max(completed, first);
        usleep(std::uniform_int_distribution<int>(0, 4000)(rng));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        int n = 0;
        while (read(fds[0], &n, sizeof n) == sizeof n) completed = std::max(completed, n);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped on its own: " << status;
        std::string payload;
        {
            testkit::LogCapture log;  // a copy cut by the kill may be logged; that is expected
            payload = FileUtil::Load(path, kSecret);
        }
        auto colon = payload.find(':');
        ASSERT_NE(colon, std::string::npos);
        EXPECT_GE(std::stoi(payload.substr(0, colon)), completed) << "round " << round;
        EXPECT_EQ(payload.substr(colon + 1), big);
        completed = std::stoi(payload.substr(0, colon));
    }
    EXPECT_GT(completed, 0);
}

TEST(FileUtil, KilledMidSaveNeverLosesACompletedSave) {
    killMidSaves(false);
}

TEST(FileUtil, KilledMidInPlaceSaveNeverLosesACompletedSave) {
    killMidSaves(true);
}

// ---- saves through a kept room, which write over the room's own older copies ----

struct SlotFile {
    ino_t inode = 0;
    nlink_t links = 0;
};
SlotFile slotFile(const std::string& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return {};
    return {st.st_ino, st.st_nlink};
}

// A room that has saved `saves` times into the profile's five slots, and the slots its next save
// writes (after the newest copy, which a room's saves stamp last).
struct RoomSaves {
    explicit RoomSaves(int saves) : path(dir.file("playerdata")) {
        for (int i = 0; i < saves; ++i) save("save" + std::to_string(i));
    }
    void save(const std::string& data) { FileUtil::Save(room, path, data, kSecret, 1, 5); }
    std::string slot(int k) const { return path + "." + std::to_string(k); }
    int newest() const { return FileUtil::GetMostRecentSlot(path, false); }
    std::string nextTarget(int n) const { return slot((newest() + 1 + n) % 5); }
    bool temporaryFileLeft() const {
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().extension() == ".tmp") return true;
        return false;
    }

    testkit::TempDir dir;
    std::string path;
    FileUtil::SaveRoom room;
};

// Once the room's own copies fill the slots, a save writes both its copies over older ones in place
// (the same files, no temporary file, no rename), with the bytes and rotation of a save without a room.
TEST(FileUtil, ARoomWritesOverItsOwnOlderCopiesInPlace) {
    RoomSaves saves(3);
    testkit::TempDir plainDir;
    const std::string plain = plainDir.file("playerdata");
    for (int i = 0; i < 3; ++i) saveProfile(plain, "save" + std::to_string(i));
    using Step = FileUtil::WriteStep;
    for (int i = 3; i < 9; ++i) {
        const std::string targets[] = {saves.nextTarget(0), saves.nextTarget(1)};
        const SlotFile before[] = {slotFile(targets[0]), slotFile(targets[1])};
        std::vector<std::pair<std::string, Step>> steps;
        auto previous =
            FileUtil::SetWriteHook([&](Step s, const std::string& t) { steps.emplace_back(t, s); });
        saves.save("save" + std::to_string(i));
        FileUtil::SetWriteHook(previous);
        saveProfile(plain, "save" + std::to_string(i));
        for (int t = 0; t < 2; ++t) {
            EXPECT_EQ(slotFile(targets[t]).inode, before[t].inode)
                << "save " << i << ": not written in place";
            std::vector<Step> seen;
            for (const auto& [target, s] : steps)
                if (target == targets[t]) seen.push_back(s);
            EXPECT_EQ(seen, (std::vector<Step>{Step::Open, Step::Header, Step::Payload, Step::Flush,
                                               Step::Rename}));
        }
        EXPECT_EQ(FileUtil::Load(saves.path, kSecret, std::nullopt, false), "save" + std::to_string(i));
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(readFile(saves.slot(k)), readFile(plain + "." + std::to_string(k))) << "slot " << k;
        EXPECT_FALSE(saves.temporaryFileLeft());
    }
}

namespace {
// A write someone makes later than the room's own: the same size written within the file system's
// clock tick would leave the write time where the room put it, so the time is moved on as a later
// write moves it.
void laterWrite(const std::string& path) {
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::seconds(2));
}
}  // namespace

// A copy the room did not leave as it was is replaced by a rename, never written into: a link to a
// file elsewhere, a file with a second name, one someone wrote again; and when the newest copy is not
// as the room left it, no copy is written in place (it may not be whole).
TEST(FileUtil, ARoomNeverWritesOverCopiesItDidNotLeaveAsTheyAre) {
    enum class Change { LinkToItsFile, SecondName, WrittenAgain, NewestWrittenAgain };
    for (Change change :
         {Change::LinkToItsFile, Change::SecondName, Change::WrittenAgain, Change::NewestWrittenAgain}) {
        SCOPED_TRACE(static_cast<int>(change));
        RoomSaves saves(4);
        const std::string target = saves.nextTarget(0);
        const std::string elsewhere = saves.dir.file("elsewhere");
        const std::string kept = readFile(target);
        switch (change) {
            case Change::LinkToItsFile:  // the room's very file, unchanged, behind a link
                fs::rename(target, elsewhere);
                fs::create_symlink(elsewhere, target);
                break;
            case Change::SecondName:
                fs::create_hard_link(target, elsewhere);
                break;
            case Change::WrittenAgain:
                writeFile(target, kept);
                laterWrite(target);
                break;
            case Change::NewestWrittenAgain:
                writeFile(saves.slot(saves.newest()), readFile(saves.slot(saves.newest())));
                laterWrite(saves.slot(saves.newest()));
                break;
        }
        const std::string second = saves.nextTarget(1);
        const SlotFile before[] = {slotFile(target), slotFile(second)};
        // Held open, the old files keep their inodes taken: a replacement cannot be given the old number.
        std::ifstream holdTarget(target, std::ios::binary), holdSecond(second, std::ios::binary);
        saves.save("next");
        EXPECT_NE(slotFile(target).inode, before[0].inode) << "written into, not replaced";
        EXPECT_EQ(slotFile(target).links, 1u);
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
        if (change == Change::NewestWrittenAgain) {
            EXPECT_NE(slotFile(second).inode, before[1].inode);
        }
        if (fs::exists(elsewhere)) {
            EXPECT_EQ(readFile(elsewhere), kept);
        }
        EXPECT_EQ(FileUtil::Load(saves.path, kSecret, std::nullopt, false), "next");
        EXPECT_FALSE(saves.temporaryFileLeft());
    }
}

// A failure at any step of either copy of an in-place save (or of both) leaves the last save's two
// copies whole: the load gives the new save when a copy of it got through, else the last one. A copy
// cut part-way is removed, not left to be taken for a copy; the room's next save goes through.
TEST(FileUtil, FailureAtAnyStepOfAnInPlaceSaveKeepsTheLastSave) {
    using Step = FileUtil::WriteStep;
    for (Step failAt : {Step::Open, Step::Header, Step::Payload, Step::Flush, Step::Rename}) {
        for (int failing : {0b01, 0b10, 0b11}) {  // bit n: the save's target n fails
            SCOPED_TRACE(testing::Message()
                         << "step " << static_cast<int>(failAt) << ", targets " << failing);
            RoomSaves saves(4);
            const std::string lastSave[] = {saves.slot((saves.newest() + 4) % 5), saves.slot(saves.newest())};
            const std::string targets[] = {saves.nextTarget(0), saves.nextTarget(1)};
            const SlotFile before[] = {slotFile(targets[0]), slotFile(targets[1])};
            const std::optional<std::string> old[] = {FileUtil::TryLoadFile(targets[0], kSecret),
                                                      FileUtil::TryLoadFile(targets[1], kSecret)};
            ASSERT_TRUE(old[0] && old[1]);
            auto previous = FileUtil::SetWriteHook([&](Step s, const std::string& t) {
                for (int n = 0; n < 2; ++n)
                    if (s == failAt && t == targets[n] && (failing >> n & 1))
                        throw Tovrik::Common::IoError("injected");
            });
            testkit::LogCapture log;
            if (failing == 0b11)
                EXPECT_THROW(saves.save("next"), Tovrik::Common::IoError);
            else
                saves.save("next");
            FileUtil::SetWriteHook(previous);
            EXPECT_TRUE(log.contains("injected"));
            for (const std::string& copy : lastSave) EXPECT_EQ(FileUtil::TryLoadFile(copy, kSecret), "save3");
            for (int n = 0; n < 2; ++n) {
                const bool failed = failing >> n & 1;
                const auto copy = FileUtil::TryLoadFile(targets[n], kSecret);
                // a copy failed before its first byte is still the old one; one failed later is gone
                if (!failed) {
                    EXPECT_EQ(slotFile(targets[n]).inode, before[n].inode) << "not written in place";
                    EXPECT_EQ(copy, "next");
                } else if (failAt == Step::Open || failAt == Step::Header) {
                    EXPECT_EQ(copy, old[n]);
                } else {
                    EXPECT_FALSE(fs::exists(targets[n]));
                }
            }
            EXPECT_EQ(FileUtil::Load(saves.path, kSecret, std::nullopt, false),
                      failing == 0b11 ? "save3" : "next");
            EXPECT_FALSE(saves.temporaryFileLeft());
            saves.save("after");
            EXPECT_EQ(FileUtil::Load(saves.path, kSecret, std::nullopt, false), "after");
        }
    }
}

}  // namespace

namespace {

enum class Fruit { apple = 0, jetpack = 3, pear = 7 };

}  // namespace

template <>
struct Tovrik::Common::EnumNames<Fruit> {
    static constexpr std::array<std::pair<Fruit, std::string_view>, 3> entries{
        {{Fruit::apple, "apple"}, {Fruit::jetpack, "jetpack"}, {Fruit::pear, "pear"}}};
};

namespace {

std::string hex(const std::string& b) {
    static const char* d = "0123456789abcdef";
    std::string s;
    for (unsigned char c : b) s += {d[c >> 4], d[c & 15], ' '};
    if (!s.empty()) s.pop_back();
    return s;
}

// A copy as builds before the save counter wrote it: the bare layout, nothing after the payload.
void writeBareCopy(const std::string& p, const std::string& payload) {
    auto d = codec::sha1(kSecret + payload);
    writeFile(p, le32(20) + std::string(d.begin(), d.end()) + le32(static_cast<uint32_t>(payload.size())) +
                     payload);
}

TEST(FileUtil, TheNewestSaveIsToldByItsCounterNotItsFileTime) {
    testkit::TempDir dir;
    const std::string path = dir.file("playerdata");
    saveProfile(path, "coins 73");    // .0 .1
    saveProfile(path, "coins 1386");  // .2 .3
    // a clock set forward, then back: the older save is dated a day ahead
    const auto ahead = FileUtil::FileTime::clock::now() + std::chrono::hours(24);
    for (const char* slot : {".0", ".1"}) FileUtil::SetLastWriteTimeUtc(path + slot, ahead);
    EXPECT_EQ(FileUtil::Load(path, kSecret, dir.file("other/playerdata"), true), "coins 1386");
    EXPECT_EQ(FileUtil::Load(path, kSecret), "coins 1386");
    // the next save follows the newest save (.4, .0), leaving the save before it (.2 .3) as it is
    saveProfile(path, "coins 1400");
    EXPECT_EQ(FileUtil::Load(path, kSecret), "coins 1400");
    EXPECT_EQ(FileUtil::TryLoadFile(path + ".4", kSecret), "coins 1400");
    EXPECT_EQ(FileUtil::TryLoadFile(path + ".0", kSecret), "coins 1400");
    EXPECT_EQ(FileUtil::TryLoadFile(path + ".3", kSecret), "coins 1386");
    EXPECT_EQ(FileUtil::TryLoadFile(path + ".1", kSecret), "coins 73");
}

TEST(FileUtil, CopiesOfOlderBuildsStillLoadAndRankBelowCounted) {
    testkit::TempDir dir;
    const std::string path = dir.file("playerdata");
    writeBareCopy(path + ".0", "bare old");
    writeBareCopy(path + ".1", "bare new");
    const auto now = FileUtil::FileTime::clock::now();
    FileUtil::SetLastWriteTimeUtc(path + ".0", now - std::chrono::hours(2));
    FileUtil::SetLastWriteTimeUtc(path + ".1", now - std::chrono::hours(1));
    // among copies without a counter the file time decides, as before
    EXPECT_EQ(FileUtil::Load(path, kSecret, dir.file("other/playerdata"), true), "bare new");
    // the first save of this build continues after them and wins over the older ones
    saveProfile(path, "counted");
    EXPECT_EQ(FileUtil::TryLoadFile(path + ".2", kSecret), "counted");
    FileUtil::SetLastWriteTimeUtc(path + ".1", now - std::chrono::minutes(30));
    EXPECT_EQ(FileUtil::Load(path, kSecret), "counted");
    // a counted copy read the bare way stops after its payload
    const std::string bytes = readFile(path + ".2");
    EXPECT_EQ(bytes.substr(28, 7), "counted");
    EXPECT_EQ(bytes.size(), 28u + 7u + 32u);
    EXPECT_EQ(bytes.substr(35, 4), "VSC1");
}

// Copies without a counter written after the newest counted save (an older build run again, or a tool
// writing the bare layout) are newer: loads read them, and the next save follows them instead of writing
// over them. One dated exactly as the counted copy is not newer.
TEST(FileUtil, BareCopiesDatedAfterTheNewestCountedSaveWin) {
    testkit::TempDir dir;
    const std::string path = dir.file("playerdata");
    for (int i = 0; i < 2; ++i) saveProfile(path, "counted " + std::to_string(i));  // .0 .1, then .2 .3
    const auto counted = FileUtil::GetLastWriteTimeUtc(path + ".3");
    writeBareCopy(path + ".4", "bare same time");
    FileUtil::SetLastWriteTimeUtc(path + ".4", counted);
    EXPECT_EQ(FileUtil::Load(path, kSecret), "counted 1");
    EXPECT_EQ(FileUtil::GetMostRecentSlot(path, false, kSecret), 3);
    for (const char* slot : {".0", ".1"}) {
        writeBareCopy(path + slot, std::string("bare ") + slot);
        FileUtil::SetLastWriteTimeUtc(path + slot, counted + std::chrono::seconds(slot[1] == '0' ? 5 : 9));
    }
    EXPECT_EQ(FileUtil::Load(path, kSecret), "bare .1");
    EXPECT_EQ(FileUtil::Load(path, kSecret, dir.file("other/playerdata"), true), "bare .1");
    EXPECT_EQ(FileUtil::GetMostRecentSlot(path, false, kSecret), 1);
    saveProfile(path, "next");  // after .1: .2 and .3, the bare copies kept
    EXPECT_EQ(FileUtil::TryLoadFile(path + ".2", kSecret), "next");
    EXPECT_EQ(FileUtil::TryLoadFile(path + ".3", kSecret), "next");
    EXPECT_EQ(FileUtil::TryLoadFile(path + ".1", kSecret), "bare .1");
    EXPECT_EQ(FileUtil::Load(path, kSecret), "next");
}

// The save folder's copies are tried before the alternate folder's: a bare copy there, dated after the
// newest counted save here, does not outrank it.
TEST(FileUtil, TheAlternateFoldersCopiesComeAfterTheSaveFolders) {
    testkit::TempDir dir;
    const std::string path = dir.file("playerdata");
    for (int i = 0; i < 2; ++i) saveProfile(path, "real");
    fs::create_directories(dir.file("alt"));
    const std::string stale = dir.file("alt/playerdata.0");
    writeBareCopy(stale, "stale");
    FileUtil::SetLastWriteTimeUtc(stale, FileUtil::GetLastWriteTimeUtc(path + ".3") + std::chrono::seconds(1));
    EXPECT_EQ(FileUtil::Load(path, kSecret, dir.file("alt/playerdata"), true), "real");
}

// A copy numbered at the top of the slot numbers wraps the rotation to slot 0: the next save is written
// where loads look, and loads back.
TEST(FileUtil, ACopyNumberedAtTheTopOfTheRangeWrapsTheRotation) {
    testkit::TempDir dir;
    const std::string path = dir.file("playerdata");
    saveProfile(path, "old");
    const std::string top = path + ".2147483647";
    fs::copy_file(path + ".1", top);
    FileUtil::SetLastWriteTimeUtc(top, FileUtil::GetLastWriteTimeUtc(path + ".1") + std::chrono::seconds(1));
    saveProfile(path, "new");
    EXPECT_EQ(FileUtil::TryLoadFile(path + ".0", kSecret), "new");
    EXPECT_EQ(FileUtil::Load(path, kSecret), "new");
    EXPECT_FALSE(fs::exists(path + ".-2147483648"));
}

// A load reads copies until the first that verifies, and nothing after it: a damaged plain file left
// beside the slot copies is not read, and so not logged.
TEST(FileUtil, LoadStopsAtTheFirstCopyThatVerifies) {
    testkit::TempDir dir;
    const std::string path = dir.file("playerdata");
    saveProfile(path, "good");
    writeFile(path, le32(20));     // cut inside its check value
    writeFile(path + ".4", "xy");  // cut inside its check-length field
    for (const std::string& older : {path, path + ".4"})
        FileUtil::SetLastWriteTimeUtc(older,
                                      FileUtil::GetLastWriteTimeUtc(path + ".0") - std::chrono::hours(1));
    testkit::LogCapture log;
    EXPECT_EQ(FileUtil::Load(path, kSecret, dir.file("other/playerdata"), true), "good");
    EXPECT_EQ(FileUtil::Load(path, kSecret), "good");
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
}

// A copy is read with its payload placed where the answer keeps it: each shape a copy can have on disk
// gives its payload and counter, or nothing, and a copy of megabytes comes back whole.
TEST(FileUtil, EachShapeOfACopyGivesItsPayloadAndCounterOrNothing) {
    testkit::TempDir dir;
    const std::string path = dir.file("playerdata");
    std::string big(3 << 20, '\0');
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i * 7 % 26);
    saveProfile(path, "first");  // .0 .1, counter 1
    saveProfile(path, big);      // .2 .3, counter 2
    const std::string counted = readFile(path + ".0");
    auto flipped = [](std::string b, std::size_t at) {
        b[at] ^= 0x01;
        return b;
    };
    const struct {
        const char* what;
        std::string bytes;
        std::optional<std::string> payload;
        int64_t counter;
    } cases[] = {
        {"counted", counted, "first", 1},
        {"bare (an older build's)", counted.substr(0, 28 + 5), "first", 0},
        {"bytes after the payload that are no counter", counted.substr(0, 28 + 5) + "xyz", "first", 0},
        {"payload damaged", flipped(counted, 30), std::nullopt, 0},
        {"counter damaged", flipped(counted, 28 + 5 + 6), std::nullopt, 0},
        {"cut in its payload", counted.substr(0, 30), std::nullopt, 0},
        {"a check value of another length", le32(19) + counted.substr(4), std::nullopt, 0},
        {"nothing but its header", counted.substr(0, 28), std::nullopt, 0},
    };
    for (const auto& c : cases) {
        writeFile(path + ".4", c.bytes);
        int64_t counter = -1;
        testkit::LogCapture log;
        EXPECT_EQ(FileUtil::TryLoadCopy(path + ".4", kSecret, counter), c.payload) << c.what;
        EXPECT_EQ(counter, c.counter) << c.what;
    }
    fs::remove(path + ".4");
    int64_t counter = 0;
    const auto whole = FileUtil::TryLoadCopy(path + ".2", kSecret, counter);
    ASSERT_TRUE(whole.has_value());
    EXPECT_TRUE(*whole == big) << "a copy of megabytes";
    EXPECT_EQ(counter, 2);
    EXPECT_TRUE(FileUtil::Load(path, kSecret) == big);
}

TEST(FileUtil, AnEditedCounterMakesTheCopyUntrusted) {
    testkit::TempDir dir;
    const std::string path = dir.file("playerdata");
    saveProfile(path, "first");   // .0 .1
    saveProfile(path, "second");  // .2 .3
    for (const char* slot : {".2", ".3"}) {
        std::string b = readFile(path + slot);
        b[28 + 6 + 4] = 0x7f;  // the counter's low byte: a forged "newest"
        writeFile(path + slot, b);
    }
    testkit::LogCapture log;
    EXPECT_EQ(FileUtil::Load(path, kSecret), "first");
}

// Any numbered name is a copy ("playerdata.9" beyond the slots, "playerdata.03"): one that verifies is
// ranked by its counter like the others, and the next save follows the newest copy.
TEST(FileUtil, EveryNumberedNameIsACopy) {
    testkit::TempDir dir;
    const std::string path = dir.file("playerdata");
    saveProfile(path, "ours");  // counter 1
    testkit::TempDir other;
    for (int i = 0; i < 4; ++i) saveProfile(other.file("playerdata"), "stray");  // .2 carries counter 4
    for (const char* name : {"playerdata.9", "playerdata.03"})
        fs::copy_file(other.file("playerdata.2"), dir.file(name));
    EXPECT_EQ(FileUtil::Load(path, kSecret, dir.file("alt/playerdata"), true), "stray");
    saveProfile(path, "ours again");  // counter 5
    EXPECT_EQ(FileUtil::Load(path, kSecret, dir.file("alt/playerdata"), true), "ours again");
    EXPECT_TRUE(fs::exists(dir.file("playerdata.9")));
}

// A slot whose name is taken by a folder is a target like any other: that target fails and is logged,
// the other copy of the save is written. Every slot taken is told before a save.
TEST(FileUtil, ASlotTakenByAFolderFailsOnlyThatTarget) {
    testkit::TempDir dir;
    const std::string path = dir.file("playerdata");
    fs::create_directory(path + ".0");
    EXPECT_EQ(FileUtil::WhyNoSlotCanBeWritten(path, 5), "");
    {
        testkit::LogCapture log;
        saveProfile(path, "one");  // .0 (a folder) and .1
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].text.rfind("[FileUtil] Error saving file: " + path + ".0: ", 0), 0u)
            << log.lines()[0].text;
    }
    EXPECT_TRUE(fs::is_directory(path + ".0"));
    EXPECT_EQ(FileUtil::TryLoadFile(path + ".1", kSecret), "one");
    saveProfile(path, "two");  // .2 .3
    EXPECT_EQ(FileUtil::Load(path, kSecret), "two");

    for (const char* slot : {".1", ".2", ".3", ".4"}) {
        fs::remove(path + slot);
        fs::create_directory(path + slot);
    }
    const std::string why = FileUtil::WhyNoSlotCanBeWritten(path, 5);
    EXPECT_NE(why.find("playerdata.0 to playerdata.4"), std::string::npos) << why;
    testkit::LogCapture log;
    EXPECT_THROW(saveProfile(path, "three"), Tovrik::Common::IoError);
}

// The target list holds redundancy + 1 names: -1 leaves no slot target (the plain file without slots),
// below that the list cannot be made.
TEST(FileUtil, NegativeRedundancyGivesNoTargetOrAnArgumentError) {
    testkit::TempDir dir;
    const std::string path = dir.file("cache");
    {
        testkit::LogCapture log;
        try {
            FileUtil::Save(path, std::string("x"), kSecret, 0, -1, -1, 5);
            ADD_FAILURE() << "no target, yet the save succeeded";
        } catch (const Tovrik::Common::IoError& e) {
            EXPECT_STREQ(e.what(), "All attempts to write failed");
        }
        EXPECT_THROW(FileUtil::Save(path, std::string("x"), kSecret, 0, -1, -2, 5),
                     Tovrik::Common::ArgumentError);
        EXPECT_THROW(FileUtil::Save(path, std::string("x"), kSecret, 0, -1, 0, 5, dir.file("alt"), -3),
                     Tovrik::Common::ArgumentError);
        FileUtil::SaveRoom room;
        EXPECT_THROW(FileUtil::Save(room, path, "x", kSecret, -2, 5), Tovrik::Common::ArgumentError);
    }
    EXPECT_TRUE(FileUtil::GetFilesForPath(path).empty());
    FileUtil::Save(path, std::string("plain"), kSecret, 0, -1, -1, 0);
    EXPECT_EQ(FileUtil::TryLoadFile(path, kSecret), "plain");
}

TEST(FileUtil, DictionariesHaveTheExactBytes) {
    using V = std::vector<std::pair<std::string, std::string>>;
    const std::pair<V, std::string> cases[] = {
        {{}, "00 00 00 00"},
        {{{"a", ""}}, "01 00 00 00 01 61 00"},
        {{{"k", "v"}, {"", "x"}}, "02 00 00 00 01 6b 01 76 00 01 78"},
    };
    for (const auto& [dict, bytes] : cases) {
        Tovrik::Common::BinaryWriter w;
        FileUtil::WriteStringStringDictionary(w, dict);
        EXPECT_EQ(hex(w.buffer()), bytes);
        Tovrik::Common::BinaryReader r(w.buffer());
        auto back = FileUtil::ReadStringStringDictionary(r);
        EXPECT_EQ(V(back.begin(), back.end()), dict);
        EXPECT_EQ(r.remaining(), 0u);
    }
    Tovrik::Common::BinaryWriter w;
    w.WriteString(std::string(200, 'z'));
    EXPECT_EQ(hex(w.buffer().substr(0, 2)), "c8 01");
    Tovrik::Common::BinaryWriter big;
    big.WriteString(std::string(0x4000, 'z'));
    EXPECT_EQ(hex(big.buffer().substr(0, 3)), "80 80 01");
    Tovrik::Common::BinaryReader r(big.buffer());
    EXPECT_EQ(r.ReadString().size(), 0x4000u);
}

TEST(FileUtil, TextTablesKeepTheirStoredOrder) {
    using V = std::vector<std::pair<std::string, std::string>>;
    struct Case {
        V stored;
        V read;
    };
    const Case cases[] = {
        {{{"10", "a"}, {"2", "b"}, {"1", "c"}}, {{"10", "a"}, {"2", "b"}, {"1", "c"}}},
        {{{"zeta", "1"}, {"Beta", "2"}, {"alpha", "3"}}, {{"zeta", "1"}, {"Beta", "2"}, {"alpha", "3"}}},
        // a repeated key takes the later value but stays where it first stood
        {{{"b", "1"}, {"a", "2"}, {"b", "3"}}, {{"b", "3"}, {"a", "2"}}},
    };
    for (const auto& c : cases) {
        Tovrik::Common::BinaryWriter w;
        FileUtil::WriteStringStringDictionary(w, c.stored);
        Tovrik::Common::BinaryReader r(w.buffer());
        const auto table = FileUtil::ReadStringStringDictionary(r);
        EXPECT_EQ(V(table.begin(), table.end()), c.read);
        // written back, the table gives the same bytes as the file it came from when no key repeats
        Tovrik::Common::BinaryWriter again;
        FileUtil::WriteStringStringDictionary(again, table);
        if (c.stored.size() == c.read.size()) {
            EXPECT_EQ(again.buffer(), w.buffer());
        }
        ASSERT_NE(table.find(c.read.front().first), table.end());
        EXPECT_EQ(table.find(c.read.front().first)->second, c.read.front().second);
    }
}

TEST(FileUtil, EnumKeysGoByNameAndUnknownTextKeysAreSkippedButUnknownIntegerKeysFail) {
    Tovrik::Common::BinaryWriter w;
    FileUtil::WriteEnumIntDictionary(w, std::vector<std::pair<Fruit, int32_t>>{{Fruit::jetpack, -2}});
    EXPECT_EQ(hex(w.buffer()), "01 00 00 00 07 6a 65 74 70 61 63 6b fe ff ff ff");

    // a key in other letter case and a number read; a key unknown to this build fails the whole read
    const auto ints = [](std::initializer_list<std::pair<const char*, int32_t>> entries) {
        Tovrik::Common::BinaryWriter other;
        other.WriteInt32(static_cast<int32_t>(entries.size()));
        for (auto [k, v] : entries) {
            other.WriteString(k);
            other.WriteInt32(v);
        }
        Tovrik::Common::BinaryReader r(other.buffer());
        return FileUtil::ReadEnumIntDictionary<Fruit>(r);
    };
    EXPECT_EQ(ints({{"PEAR", 2}, {"apple", 3}, {"3", 4}}),
              (std::map<Fruit, int32_t>{{Fruit::pear, 2}, {Fruit::apple, 3}, {Fruit::jetpack, 4}}));
    EXPECT_THROW(ints({{"banana", 1}, {"PEAR", 2}}), Tovrik::Common::ArgumentError);

    Tovrik::Common::BinaryWriter texts;
    texts.WriteInt32(3);
    for (auto [k, v] : {std::pair{"banana", "b"}, {"PEAR", "p"}, {"apple", "a"}}) {
        texts.WriteString(k);
        texts.WriteString(v);
    }
    Tovrik::Common::BinaryReader rt(texts.buffer());
    EXPECT_EQ(FileUtil::ReadEnumStringDictionary<Fruit>(rt),
              (std::map<Fruit, std::string>{{Fruit::apple, "a"}}));

    Tovrik::Common::BinaryWriter bad;
    EXPECT_THROW(FileUtil::WriteEnumStringDictionary(bad, std::map<Fruit, std::string>{{Fruit(5), "x"}}),
                 Tovrik::Common::IoError);
}

TEST(FileUtil, DamagedRecordsRaiseInsteadOfReadingOn) {
    const std::string cases[] = {
        std::string("\x01\x00\x00", 3),                               // count cut short
        std::string("\x01\x00\x00\x00\x05\x61", 6),                   // key shorter than its prefix
        std::string("\xff\xff\xff\x7f", 4),                           // count far beyond the data
        std::string("\xff\xff\xff\xff", 4),                           // negative count
        std::string("\x01\x00\x00\x00\xff\xff\xff\xff\xff\x01", 10),  // length prefix too long
    };
    for (const auto& bytes : cases) {
        Tovrik::Common::BinaryReader r(bytes);
        EXPECT_ANY_THROW(FileUtil::ReadStringStringDictionary(r));
    }
}

TEST(FileUtil, WholeFileHelpers) {
    testkit::TempDir dir;
    const std::string p = dir.file("blob");
    FileUtil::WriteAllBytes(p, "");
    EXPECT_EQ(FileUtil::ReadAllBytes(p), "");
    FileUtil::WriteAllBytes(p, std::string("a\0b", 3));
    EXPECT_EQ(FileUtil::ReadAllBytes(p), std::string("a\0b", 3));
    EXPECT_THROW(FileUtil::ReadAllBytes(dir.file("none")), Tovrik::Common::FileNotFoundError);

    std::istringstream in("abc");
    std::string buf(4, '\0');
    EXPECT_THROW(FileUtil::ReadFully(in, buf), Tovrik::Common::EndOfStreamError);
    std::istringstream in2("abcd");
    FileUtil::ReadFully(in2, buf);
    EXPECT_EQ(buf, "abcd");
}

}  // namespace
