#include "data/store/StoreWriter.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "data/store/FileUtil.h"
#include "testkit/LogCapture.h"
#include "testkit/TempDir.h"

using Tovrik::Common::FileUtil;
using Tovrik::Common::StoreWriter;

namespace {

const std::string kStoreWriterSecret = "writerS3cret";

// A write hook for the writer's thread: records each copy's steps, can hold the writer at a copy's
// first step until released, and can fail chosen steps. Installed while no write runs.
class StoreWriterHook {
  public:
    StoreWriterHook() {
        previous_ = FileUtil::SetWriteHook([this](FileUtil::WriteStep step, const std::string& target) {
            std::unique_lock lock(mutex_);
            steps_.push_back({step, target});
            if (step == FileUtil::WriteStep::Open && holding_) {
                held_ = true;
                changed_.notify_all();
                changed_.wait(lock, [this] { return !holding_; });
            }
            if (failing_ && step == failStep_) throw Tovrik::Common::IoError("injected");
        });
    }
    ~StoreWriterHook() { FileUtil::SetWriteHook(std::move(previous_)); }

    void hold() {
        const std::lock_guard lock(mutex_);
        holding_ = true;
        held_ = false;
    }
    // Waits until the writer sits in a held write.
    void waitHeld() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return held_; });
    }
    void release() {
        {
            const std::lock_guard lock(mutex_);
            holding_ = false;
        }
        changed_.notify_all();
    }
    void failAt(FileUtil::WriteStep step, bool on) {
        const std::lock_guard lock(mutex_);
        failing_ = on;
        failStep_ = step;
    }
    int renames() {
        const std::lock_guard lock(mutex_);
        int n = 0;
        for (const auto& s : steps_) n += s.first == FileUtil::WriteStep::Rename;
        return n;
    }
    std::vector<std::pair<FileUtil::WriteStep, std::string>> steps() {
        const std::lock_guard lock(mutex_);
        return steps_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::pair<FileUtil::WriteStep, std::string>> steps_;
    bool holding_ = false, held_ = false, failing_ = false;
    FileUtil::WriteStep failStep_ = FileUtil::WriteStep::Open;
    FileUtil::WriteHook previous_;
};

void submitProfile(StoreWriter& writer, const std::string& path, const std::string& payload) {
    writer.Submit(path, payload, kStoreWriterSecret, 1, 5);
}

TEST(StoreWriter, WritesEachCopyInOrderAndTheLatestSnapshotWins) {
    testkit::TempDir dir;
    const std::string path = dir.file("playerdata");
    StoreWriterHook hook;
    StoreWriter writer;
    hook.hold();
    submitProfile(writer, path, "first");
    hook.waitHeld();  // the frame goes on while the writer is in the disk
    submitProfile(writer, path, "second");
    submitProfile(writer, path, "third");  // replaces "second" while it waits
    hook.release();
    ASSERT_TRUE(writer.Flush());

    EXPECT_EQ(FileUtil::Load(path, kStoreWriterSecret), "third");
    EXPECT_EQ(writer.writesMade(), 2) << "the waiting snapshot was replaced, not written";
    // Each write: each copy opened, written and flushed in turn, then the copies renamed in the same
    // order, each of a write's two copies a target of its own.
    using Step = FileUtil::WriteStep;
    const auto steps = hook.steps();
    ASSERT_EQ(steps.size(), 2u * 10u);
    const Step kWrite[] = {Step::Open, Step::Header, Step::Payload, Step::Flush};
    for (std::size_t w = 0; w < 2; ++w) {
        const auto* at = &steps[w * 10];
        for (std::size_t copy = 0; copy < 2; ++copy) {
            for (std::size_t k = 0; k < 4; ++k) {
                EXPECT_EQ(static_cast<int>(at[copy * 4 + k].first), static_cast<int>(kWrite[k]))
                    << w << copy << k;
                EXPECT_EQ(at[copy * 4 + k].second, at[copy * 4].second) << w << copy << k;
            }
            EXPECT_EQ(static_cast<int>(at[8 + copy].first), static_cast<int>(Step::Rename)) << w << copy;
            EXPECT_EQ(at[8 + copy].second, at[copy * 4].second) << w << copy;
        }
        EXPECT_NE(at[0].second, at[4].second) << w;
    }
    // Both copies of both writes are on disk and verify: four of the five slots.
    int intact = 0;
    for (const auto& f : FileUtil::GetFilesForPath(path))
        intact += FileUtil::TryLoadFile(f.fullPath, kStoreWriterSecret).has_value();
    EXPECT_EQ(intact, 4);
}

TEST(StoreWriter, UnchangedSnapshotIsNotRewrittenWhileItsCopyIsOnDisk) {
    testkit::TempDir dir;
    const std::string path = dir.file("playerdata");
    StoreWriterHook hook;
    StoreWriter writer;
    submitProfile(writer, path, "same");
    ASSERT_TRUE(writer.Flush());
    const int afterFirst = hook.renames();

    submitProfile(writer, path, "same");
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(hook.renames(), afterFirst) << "the disk already held it";
    EXPECT_EQ(writer.writesSkipped(), 1);

    submitProfile(writer, path, "changed");
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(hook.renames(), afterFirst + 2);
    EXPECT_EQ(FileUtil::Load(path, kStoreWriterSecret), "changed");

    // Another secret is another file content; and copies removed behind the writer's back are written
    // again even when the snapshot did not change.
    writer.Submit(path, "changed", "otherSecret", 1, 5);
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(hook.renames(), afterFirst + 4);
    for (const auto& f : FileUtil::GetFilesForPath(path)) std::filesystem::remove(f.fullPath);
    writer.Submit(path, "changed", "otherSecret", 1, 5);
    ASSERT_TRUE(writer.Flush());
    EXPECT_EQ(hook.renames(), afterFirst + 6);
    EXPECT_EQ(FileUtil::Load(path, "otherSecret"), "changed");
}

TEST(StoreWriter, FailedWriteKeepsThePreviousCopyAndIsTriedAgain) {
    using Step = FileUtil::WriteStep;
    for (Step failAt : {Step::Open, Step::Payload, Step::Flush, Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(failAt));
        testkit::TempDir dir;
        const std::string path = dir.file("playerdata");
        StoreWriterHook hook;
        StoreWriter writer;
        submitProfile(writer, path, "kept");
        ASSERT_TRUE(writer.Flush());

        testkit::LogCapture log;
        hook.failAt(failAt, true);
        submitProfile(writer, path, "lost for now");
        EXPECT_FALSE(writer.Flush()) << "no copy could be written";
        EXPECT_TRUE(log.contains("injected"));
        EXPECT_EQ(FileUtil::Load(path, kStoreWriterSecret), "kept");

        hook.failAt(failAt, false);
        EXPECT_TRUE(writer.Flush()) << "the kept snapshot is tried again";
        EXPECT_EQ(FileUtil::Load(path, kStoreWriterSecret), "lost for now");
    }
}

TEST(StoreWriter, DiscardWaitsForTheWriteUnderWayAndDropsWhatWouldBeTriedAgain) {
    testkit::TempDir dir;
    const std::string path = dir.file("playerdata"), other = dir.file("socialdata");
    StoreWriterHook hook;
    testkit::LogCapture log;
    {
        StoreWriter writer;
        hook.hold();
        submitProfile(writer, path, "under way");
        hook.waitHeld();
        std::thread releaser([&hook] {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            hook.release();
        });
        writer.Discard(path);
        releaser.join();
        EXPECT_EQ(FileUtil::Load(path, kStoreWriterSecret), "under way") << "on disk once Discard returns";

        hook.failAt(FileUtil::WriteStep::Open, true);
        submitProfile(writer, path, "failed");
        submitProfile(writer, other, "failed too");
        EXPECT_FALSE(writer.Flush());
        writer.Discard(path);
        hook.failAt(FileUtil::WriteStep::Open, false);
        EXPECT_TRUE(writer.Flush()) << "the other path is still tried again";
    }  // nor does the destructor write the dropped snapshot
    EXPECT_EQ(FileUtil::Load(path, kStoreWriterSecret), "under way");
    EXPECT_EQ(FileUtil::Load(other, kStoreWriterSecret), "failed too");
}

// Every file of the folder by name with its bytes (write times left out).
std::map<std::string, std::string> storeWriterFolderFiles(const std::string& folder) {
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        out[e.path().filename().string()] = FileUtil::ReadAllBytes(e.path().string());
    return out;
}

// Copies a folder's files with their write times: the times tell the newest copy.
void storeWriterCopyFolder(const std::string& from, const std::string& to) {
    std::filesystem::create_directories(to);
    for (const auto& e : std::filesystem::directory_iterator(from)) {
        const auto target = std::filesystem::path(to) / e.path().filename();
        std::filesystem::copy_file(e.path(), target);
        std::filesystem::last_write_time(target, std::filesystem::last_write_time(e.path()));
    }
}

// The writer keeps its names, listing, header and folder handle from one write to the next; whatever it
// kept, each write leaves the folder as a fresh save on its own leaves its twin: the same slots, the
// same bytes. Payloads grow and shrink (kept buffers of other sizes) and the secret changes midway.
TEST(StoreWriter, EveryWriteLeavesTheFilesAFreshSaveLeaves) {
    testkit::TempDir kept, fresh;
    StoreWriter writer;
    const std::string keptPath = kept.file("playerdata"), freshPath = fresh.file("playerdata");
    for (int i = 0; i < 14; ++i) {
        const std::string payload = std::to_string(i) + std::string((i * 7919) % 5000, 'a' + i % 26);
        const std::string secret = i < 9 ? kStoreWriterSecret : "another secret, a longer one";
        writer.Submit(keptPath, payload, secret, 1, 5);
        ASSERT_TRUE(writer.Flush());
        FileUtil::Save(freshPath, payload, secret, 0, -1, 1, 5);
        ASSERT_EQ(storeWriterFolderFiles(kept.path()), storeWriterFolderFiles(fresh.path())) << "write " << i;
        ASSERT_EQ(FileUtil::GetMostRecentSlot(keptPath, false),
                  FileUtil::GetMostRecentSlot(freshPath, false));
        EXPECT_EQ(FileUtil::Load(keptPath, secret), payload);
    }
    EXPECT_EQ(writer.writesMade(), 14);
}

// The folder goes away between two writes: made again empty, made again holding older copies put back,
// or not made again until a later flush. The write lands where a fresh save would put it, among the
// copies the folder holds now, never among those it held before.
TEST(StoreWriter, WriteAfterTheFolderWasRemovedStillLands) {
    enum class Then { MadeEmpty, MadeWithCopiesPutBack, MadeOnlyLater };
    for (Then then : {Then::MadeEmpty, Then::MadeWithCopiesPutBack, Then::MadeOnlyLater}) {
        SCOPED_TRACE(static_cast<int>(then));
        testkit::TempDir dir, aside;
        const std::string folder = dir.file("profile"), path = folder + "/playerdata";
        std::filesystem::create_directories(folder);
        StoreWriter writer;
        for (const char* payload : {"one", "two", "three", "four"}) {
            submitProfile(writer, path, payload);
            ASSERT_TRUE(writer.Flush());
        }
        // "two" is in slot .3, "three" in .4 and .0 (the newest put back below), "four" in .1 and .2.
        const std::string copies = aside.file("copy");
        storeWriterCopyFolder(folder, copies);
        for (const char* slot : {"1", "2"}) std::filesystem::remove(copies + "/playerdata." + slot);
        std::filesystem::remove_all(folder);

        if (then == Then::MadeEmpty) std::filesystem::create_directories(folder);
        if (then == Then::MadeWithCopiesPutBack) storeWriterCopyFolder(copies, folder);
        testkit::LogCapture log;
        submitProfile(writer, path, "five");
        if (then == Then::MadeOnlyLater) {
            EXPECT_FALSE(writer.Flush()) << "there is no folder to write into";
            std::filesystem::create_directories(folder);
        }
        ASSERT_TRUE(writer.Flush());
        EXPECT_EQ(FileUtil::Load(path, kStoreWriterSecret), "five");

        // A fresh save of the same folder, as it was before "five", picks the same slots.
        testkit::TempDir twin;
        const std::string twinFolder = twin.file("profile");
        if (then == Then::MadeWithCopiesPutBack)
            storeWriterCopyFolder(copies, twinFolder);
        else
            std::filesystem::create_directories(twinFolder);
        FileUtil::Save(twinFolder + "/playerdata", std::string("five"), kStoreWriterSecret, 0, -1, 1, 5);
        EXPECT_EQ(storeWriterFolderFiles(folder), storeWriterFolderFiles(twinFolder));
    }
}

TEST(StoreWriter, PathsAreWrittenApartAndTheDestructorWritesWhatIsQueued) {
    testkit::TempDir dir;
    const std::string a = dir.file("playerdata"), b = dir.file("socialdata");
    {
        StoreWriterHook hook;
        StoreWriter writer;
        hook.hold();
        submitProfile(writer, a, "a1");
        hook.waitHeld();
        writer.Submit(b, "b1", kStoreWriterSecret, 0, 0);
        submitProfile(writer, a, "a2");
        hook.release();
    }  // no Flush: the destructor waits for both paths
    EXPECT_EQ(FileUtil::Load(a, kStoreWriterSecret), "a2");
    EXPECT_EQ(FileUtil::Load(b, kStoreWriterSecret), "b1");
}

// A child process saves through the writer and reports each snapshot once Flush returned; it is killed
// at random points. The file then loads, undamaged, and never older than the last reported snapshot.
TEST(StoreWriter, KilledWhileWritingNeverLosesAFlushedSnapshot) {
    testkit::TempDir dir;
    const std::string path = dir.file("playerdata");
    std::mt19937 rng(2024);
    int flushed = -1;
    const std::string big(20000, 'w');
    for (int round = 0; round < 20; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            StoreWriter writer;
            for (int i = flushed + 1;; ++i) {
                submitProfile(writer, path, std::to_string(i) + ":" + big);
                // every other snapshot is replaced or written behind the loop's back before a flush
                if (i % 2 == 0) continue;
                if (!writer.Flush()) _exit(3);
                if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
            }
        }
        close(fds[1]);
        int first = -1;
        ASSERT_EQ(read(fds[0], &first, sizeof first), static_cast<ssize_t>(sizeof first));
        flushed = std::max(flushed, first);
        usleep(std::uniform_int_distribution<int>(0, 4000)(rng));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        int n = 0;
        while (read(fds[0], &n, sizeof n) == sizeof n) flushed = std::max(flushed, n);
        close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped on its own: " << status;
        std::string payload;
        {
            testkit::LogCapture log;
            payload = FileUtil::Load(path, kStoreWriterSecret);
        }
        const auto colon = payload.find(':');
        ASSERT_NE(colon, std::string::npos);
        EXPECT_GE(std::stoi(payload.substr(0, colon)), flushed) << "round " << round;
        EXPECT_EQ(payload.substr(colon + 1), big);
        flushed = std::stoi(payload.substr(0, colon));
    }
}

}  // namespace
