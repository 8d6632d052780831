#pragma once
// A small pool of worker threads for blocking work (the in-house HTTP client's exchanges).
//
// Ownership: the pool's queue and threads share one state. Destroying the pool stops taking work and
// drops queued jobs; with no job running it joins its workers, so none outlives it. It never waits for
// a blocked job: while one runs, the workers end on their own, the last with its job. stop() is the
// quit's end of the pool: it waits for the running jobs too, so call it once their blocking calls have
// been woken (the process-wide pool's workers must end before the process's static clean-up, which
// tears down the TLS library their exchanges use).
#include <cstddef>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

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
    // Stops taking work, drops the queued jobs, waits for the running ones to end and joins every
    // worker. Later queue() calls are refused. Safe to call more than once; not from a worker.
    void stop();

    // The process-wide pool (four workers), made on first use.
    static WorkerPool& shared();

    struct State;

  private:
    std::shared_ptr<State> state_;
    std::vector<std::thread> threads_;
};

}  // namespace net
