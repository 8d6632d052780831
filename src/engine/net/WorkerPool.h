#pragma once
// A small pool of worker threads for blocking work (the in-house HTTP client's exchanges).
//
// Ownership: the pool's queue and threads share one state, so destroying the pool never waits for a
// blocked job: it stops taking work, drops queued jobs and lets running ones end on their own.
#include <cstddef>
#include <functional>
#include <memory>

namespace net {

class WorkerPool {
  public:
    explicit WorkerPool(unsigned threads, std::size_t maxQueued = 4096);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // False, and the job is not run, when the queue is full or the pool is stopping.
    bool queue(std::function<void()> job);
    // Jobs queued or running.
    std::size_t pending() const;

    // The process-wide pool (four workers), made on first use.
    static WorkerPool& shared();

    struct State;

  private:
    std::shared_ptr<State> state_;
};

}  // namespace net
