#include "engine/net/WorkerPool.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace net {

struct WorkerPool::State {
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable idle;  // a running job ended with none left running
    std::deque<std::function<void()>> jobs;
    std::size_t running = 0;
    std::size_t maxQueued = 0;
    bool stopping = false;
};

namespace {

void work(std::shared_ptr<WorkerPool::State> st) {
    std::unique_lock lock(st->mutex);
    for (;;) {
        st->wake.wait(lock, [&] { return st->stopping || !st->jobs.empty(); });
        if (st->stopping) return;
        std::function<void()> job = std::move(st->jobs.front());
        st->jobs.pop_front();
        ++st->running;
        lock.unlock();
        try {
            job();
        } catch (const std::exception& e) {
            eng::Log::error(std::string("WorkerPool: a job failed: ") + e.what());
        } catch (...) {
            eng::Log::error("WorkerPool: a job failed");
        }
        job = nullptr;  // released outside the lock: a job's captures may be large
        lock.lock();
        --st->running;
        if (st->running == 0) st->idle.notify_all();
    }
}

}  // namespace

WorkerPool::WorkerPool(unsigned threads, std::size_t maxQueued) : state_(std::make_shared<State>()) {
    state_->maxQueued = maxQueued;
    const unsigned count = threads ? threads : 1;
    threads_.reserve(count);
    for (unsigned i = 0; i < count; ++i) threads_.emplace_back(work, state_);
}

void WorkerPool::stop() {
    std::deque<std::function<void()>> dropped;
    {
        std::unique_lock lock(state_->mutex);
        state_->stopping = true;
        dropped.swap(state_->jobs);
        state_->wake.notify_all();
        state_->idle.wait(lock, [&] { return state_->running == 0; });
    }
    for (std::thread& t : threads_)
        if (t.joinable()) t.join();
    threads_.clear();
}

WorkerPool::~WorkerPool() {
    std::deque<std::function<void()>> dropped;
    bool jobRunning = false;
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        dropped.swap(state_->jobs);
        jobRunning = state_->running > 0;
    }
    state_->wake.notify_all();
    // With no job running, every worker is waiting or about to: each sees the stop and ends at once, so
    // nothing of the pool runs past its destruction. A job that is running (a blocked exchange with no
    // time limit) is not waited for: its worker holds the shared state and ends when the job does.
    for (std::thread& t : threads_) {
        if (jobRunning)
            t.detach();
        else
            t.join();
    }
}

bool WorkerPool::queue(std::function<void()> job) {
    {
        std::lock_guard lock(state_->mutex);
        if (state_->stopping || state_->jobs.size() >= state_->maxQueued) return false;
        state_->jobs.push_back(std::move(job));
    }
    state_->wake.notify_one();
    return true;
}

std::size_t WorkerPool::pending() const {
    std::lock_guard lock(state_->mutex);
    return state_->jobs.size() + state_->running;
}

WorkerPool& WorkerPool::shared() {
    static WorkerPool pool(4);
    return pool;
}

}  // namespace net
