#pragma once
// Spreads queued resumable jobs over frames, one step at a time: nested jobs run depth first, and a
// long queue earns extra steps (see Update). A scene singleton: Instance() finds the live copy, or makes
// one (kept across scenes) on first use. Main thread only.
//
// Ownership: the queue owns the top-level jobs handed to it. A nested job stays owned by its parent
// (it lives in the parent's yielded value) and is only referenced on the stack while it runs.
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "framework/core/SingletonMonobehavior.h"

namespace NORVAK::Common {

class WorkLoadQueue : public Components::Singleton::SingletonMonobehavior<WorkLoadQueue> {
  public:
    // Answers the queued job (the handle CancelWork takes), valid until the job ends or is cancelled;
    // null for an empty routine, which is not queued.
    const eng::Routine* EnqueueWork(eng::Routine job);
    // Drops the job: when it is anywhere on the running stack the whole stack goes (its top-level job
    // and every nested job); then, when it still waits in the queue, it is removed from there. Called
    // from inside a running job's step, the stack goes once that step has returned (a routine's frame
    // must not be destroyed while its body runs).
    void CancelWork(const eng::Routine& job);
    bool IsIdle() const { return stack_.empty() && queue_.empty(); }
    void WorkUntilDone();
    // One work step: start the next job when none runs, resume the top job, enter nested jobs at once.
    void Work();
    std::size_t QueuedCount() const { return queue_.size(); }
    // The innermost job now running, or nullptr.
    const eng::Routine* CurrentJob() const { return stack_.empty() ? nullptr : stack_.back(); }

    // The per-frame budget: one step, more while over 25 wait, then one each above 20 and above 10.
    void update() override;

  private:
    std::vector<std::unique_ptr<eng::Routine>> queue_;
    std::unique_ptr<eng::Routine> running_;  // the top-level job on the stack's bottom
    std::vector<eng::Routine*> stack_;
    bool stepping_ = false;       // a job's step is on the call stack
    bool dropRequested_ = false;  // the running stack was cancelled during that step
};

}  // namespace NORVAK::Common
