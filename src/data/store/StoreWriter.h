#pragma once
// Writes checksummed store files (FileUtil::Save) on one background thread, so that a frame that asks
// for a save never waits on the disk's flushes. Each write keeps FileUtil::Save's order and safety:
// temporary file, flush, rename, folder flush; a crash at any point leaves the previous copy readable.
//
// Only the latest snapshot of a path matters: a snapshot handed over while an older one of the same path
// still waits replaces it, so a burst of saves costs one write. A snapshot equal to the one last written
// to that path, whose newest copy is still on disk as it was written, is not written again.
//
// Once warm (each path written once), a write makes no heap block on either thread: snapshots, names
// and the folder's listing go into buffers kept per path.
//
// Ownership: owns its one thread (started with the writer, for its whole life) and the kept buffers;
// the destructor writes what is queued and joins. Submit and Flush are called from one thread (the
// main loop); the write hook of FileUtil is called on the writer's thread, so it must not be changed
// while a write may run (Flush first).
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "data/store/FileUtil.h"

namespace Tovrik::Common {

class StoreWriter {
  public:
    StoreWriter();
    ~StoreWriter();
    StoreWriter(const StoreWriter&) = delete;
    StoreWriter& operator=(const StoreWriter&) = delete;

    // Hands one snapshot over (copied into a kept buffer: no allocation once warm) and returns at once.
    // Same arguments as FileUtil::Save's path, data, secret, redundancy and slots.
    void Submit(std::string_view path, std::string_view payload, std::string_view secret, int32_t redundancy,
                int32_t slots);
    // Waits until every snapshot handed over is written or has failed. Returns false when the last
    // attempt at some path wrote no copy (logged); that snapshot is kept and tried again by the next
    // Submit or Flush, so a disk that frees up still gets it.
    bool Flush();
    // Waits for the write under way, then forgets what is kept for `path`: a snapshot still queued and
    // one that failed and waits for its retry are never written, by a later Submit, Flush or the
    // destructor either. For a path whose folder is about to be moved away.
    void Discard(std::string_view path);
    // A write of this path that wrote no copy, handed back once to the thread that submits: true with
    // the error's text in `message` the first time it is asked after the failure, false otherwise
    // (also once a later write succeeded). A flag test while nothing failed.
    bool TakeFailure(std::string_view path, std::string& message);
    bool HasUnreportedFailure() const { return anyFailureUnreported_.load(std::memory_order_acquire); }

    // Snapshots written and snapshots skipped because the disk already held them (for tests and
    // benchmarks; read after Flush).
    long writesMade() const;
    long writesSkipped() const;

  private:
    struct Job {
        std::string path;
        std::string secret;
        std::string payload;
        int32_t redundancy = 0;
        int32_t slots = 0;
        bool queued = false;             // a snapshot waits to be written
        bool failed = false;             // the last attempt wrote nothing; kept to be tried again
        bool failureUnreported = false;  // that failure is not handed back yet (TakeFailure)
        std::string failureMessage;
        // What was last written to this path, to tell an unchanged snapshot apart.
        std::string writtenPayload;
        std::string writtenSecret;
        std::string writtenPath;  // the newest copy written
        bool writtenKnown = false;
        int64_t writtenStampNs = 0;  // the newest copy's write time as stamped, checked before a skip
        // The writer thread's working room for this path's saves (names, listing, folder handle).
        FileUtil::SaveRoom room;
    };

    void Run();
    bool AnyQueued() const;  // with the lock held
    void WriteJob(Job& job, std::unique_lock<std::mutex>& lock);
    bool OnDiskAsWritten(const Job& job) const;

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // work handed over, or stop
    std::condition_variable idle_;  // nothing queued and nothing being written
    // One per path, kept (with their buffers) for the next snapshot; held by pointer so that the writer
    // thread's job stays put while Submit adds another path.
    std::vector<std::unique_ptr<Job>> jobs_;
    bool busy_ = false;
    bool stop_ = false;
    long writesMade_ = 0;
    long writesSkipped_ = 0;
    std::atomic<bool> anyFailureUnreported_{false};
    // The writer thread's own copies of the snapshot being written.
    std::string writing_;
    std::string writingSecret_;
    FileUtil::NewestCopy newest_;  // the writer thread's, refilled by each write
    std::thread thread_;
};

}  // namespace Tovrik::Common
