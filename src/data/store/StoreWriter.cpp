#include "data/store/StoreWriter.h"

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <memory>
#include <utility>

#include "data/store/FileUtil.h"
#include "engine/core/Log.h"

namespace Tovrik::Common {
namespace {

int64_t nanosecondsSinceEpoch(FileUtil::FileTime t) {
    const auto sys = std::chrono::file_clock::to_sys(t);
    return std::chrono::duration_cast<std::chrono::nanoseconds>(sys.time_since_epoch()).count();
}

// Room for a snapshot of this size and the next few that grow a little past it: an eighth more, at
// least 256 bytes.
std::size_t RoomFor(std::size_t size) {
    return size + std::max<std::size_t>(size / 8, 256);
}

}  // namespace

StoreWriter::StoreWriter() : thread_([this] { Run(); }) {}

StoreWriter::~StoreWriter() {
    Flush();
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void StoreWriter::Submit(std::string_view path, std::string_view payload, std::string_view secret,
                         int32_t redundancy, int32_t slots) {
    {
        const std::lock_guard lock(mutex_);
        auto it = std::find_if(jobs_.begin(), jobs_.end(),
                               [&](const std::unique_ptr<Job>& j) { return j->path == path; });
        if (it == jobs_.end()) {
            jobs_.push_back(std::make_unique<Job>());
            it = std::prev(jobs_.end());
            (*it)->path = path;
        }
        Job& job = **it;
        // A queued older snapshot is replaced in place: only the latest one is ever written. A
        // snapshot grows by a few bytes as play adds to it, so room is taken with some to spare.
        if (job.payload.capacity() < payload.size()) job.payload.reserve(RoomFor(payload.size()));
        job.payload.assign(payload);
        job.secret.assign(secret);
        job.redundancy = redundancy;
        job.slots = slots;
        job.queued = true;
        job.failed = false;
        // Snapshots that failed before get another attempt now that the disk is asked again.
        for (auto& other : jobs_)
            if (other->failed) other->queued = true, other->failed = false;
    }
    wake_.notify_one();
}

bool StoreWriter::Flush() {
    std::unique_lock lock(mutex_);
    bool retried = false;
    for (auto& job : jobs_)
        if (job->failed) job->queued = true, job->failed = false, retried = true;
    if (retried) wake_.notify_one();
    idle_.wait(lock, [this] { return !busy_ && !AnyQueued(); });
    return std::none_of(jobs_.begin(), jobs_.end(), [](const std::unique_ptr<Job>& j) { return j->failed; });
}

void StoreWriter::Discard(std::string_view path) {
    std::unique_lock lock(mutex_);
    auto forget = [&] {
        bool more = false;
        for (auto& job : jobs_) {
            if (job->path == path) job->queued = false, job->failed = false, job->failureUnreported = false;
            more = more || job->failureUnreported;
        }
        anyFailureUnreported_.store(more, std::memory_order_release);
    };
    forget();
    idle_.wait(lock, [this] { return !busy_ && !AnyQueued(); });
    // the write under way when asked may have failed since, and be kept for its retry
    forget();
}

bool StoreWriter::TakeFailure(std::string_view path, std::string& message) {
    if (!anyFailureUnreported_.load(std::memory_order_acquire)) return false;
    const std::lock_guard lock(mutex_);
    bool taken = false, more = false;
    for (auto& job : jobs_) {
        if (!job->failureUnreported) continue;
        if (!taken && job->path == path) {
            message = job->failureMessage;
            job->failureUnreported = false;
            taken = true;
        } else {
            more = true;
        }
    }
    anyFailureUnreported_.store(more, std::memory_order_release);
    return taken;
}

long StoreWriter::writesMade() const {
    const std::lock_guard lock(mutex_);
    return writesMade_;
}

long StoreWriter::writesSkipped() const {
    const std::lock_guard lock(mutex_);
    return writesSkipped_;
}

bool StoreWriter::AnyQueued() const {
    return std::any_of(jobs_.begin(), jobs_.end(), [](const std::unique_ptr<Job>& j) { return j->queued; });
}

void StoreWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || AnyQueued(); });
        auto it =
            std::find_if(jobs_.begin(), jobs_.end(), [](const std::unique_ptr<Job>& j) { return j->queued; });
        if (it == jobs_.end()) {
            if (stop_) return;
            continue;
        }
        WriteJob(**it, lock);
        if (!busy_ && !AnyQueued()) idle_.notify_all();
    }
}

bool StoreWriter::OnDiskAsWritten(const Job& job) const {
    struct stat st {};
    if (::stat(job.writtenPath.c_str(), &st) != 0) return false;
    const int64_t onDisk = int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec;
    return onDisk == job.writtenStampNs;
}

// Called with the lock held; writes without it, so the main loop can hand over the next snapshot
// meanwhile. Job objects never move (they are held by pointer), and the fields below the snapshot's are
// the writer thread's alone.
void StoreWriter::WriteJob(Job& job, std::unique_lock<std::mutex>& lock) {
    // The snapshot's buffer is swapped out, not copied: the next Submit refills the buffer given back.
    std::swap(job.payload, writing_);
    writingSecret_.assign(job.secret);
    const int32_t redundancy = job.redundancy;
    const int32_t slots = job.slots;
    const std::size_t size = writing_.size();
    job.queued = false;
    busy_ = true;
    lock.unlock();

    bool ok = true;
    bool skipped = false;
    std::string failure;
    if (job.writtenKnown && writing_ == job.writtenPayload && writingSecret_ == job.writtenSecret &&
        OnDiskAsWritten(job)) {
        skipped = true;
    } else {
        try {
            FileUtil::Save(job.room, job.path, writing_, writingSecret_, redundancy, slots, &newest_);
            std::swap(job.writtenPayload, writing_);
            job.writtenSecret.assign(writingSecret_);
            job.writtenPath.assign(newest_.fullPath);
            job.writtenStampNs = nanosecondsSinceEpoch(newest_.stamp);
            job.writtenKnown = true;
        } catch (const std::exception& e) {
            ok = false;
            job.writtenKnown = false;
            failure = e.what();
            eng::Log::error("Error saving " + job.path + " in the background: " + failure);
        }
    }

    lock.lock();
    busy_ = false;
    if (skipped) ++writesSkipped_;
    if (ok && !skipped) ++writesMade_;
    if (ok) {
        job.failureUnreported = false;
    } else {
        job.failureMessage = std::move(failure);
        job.failureUnreported = true;
        anyFailureUnreported_.store(true, std::memory_order_release);
    }
    if (!ok && !job.queued) {
        // Kept for the next attempt, unless a newer snapshot came meanwhile.
        std::swap(job.payload, writing_);
        job.failed = true;
    }
    // The buffer given back for the next snapshot is one of three that take turns; it gets the room of
    // the snapshot just written here, so that the next Submit copies without allocating on its thread.
    if (!job.queued && job.payload.capacity() < size) job.payload.reserve(RoomFor(size));
}

}  // namespace Tovrik::Common
