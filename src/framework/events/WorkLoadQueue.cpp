/*
 * Advances jobs through a stack whose bottom is the running top-level job and whose top is the
 * innermost nested one. Work moves the front of the queue into running_ when the stack is empty,
 * so a waiting job is in the queue and a started one is not. The two flags let CancelWork defer to
 * Work while a step is executing.
 */
#include "framework/events/WorkLoadQueue.h"

#include <algorithm>

namespace NORVAK::Common {

const eng::Routine* WorkLoadQueue::EnqueueWork(eng::Routine job) {
    if (!job.valid()) return nullptr;
    // Each job has its own heap block, so its address, which serves as the handle, survives growth
    // and erasure of the vector.
    queue_.push_back(std::make_unique<eng::Routine>(std::move(job)));
    return queue_.back().get();
}

void WorkLoadQueue::CancelWork(const eng::Routine& job) {
    if (std::find(stack_.begin(), stack_.end(), &job) != stack_.end()) {
        if (stepping_) {
            dropRequested_ = true;
        } else {
            stack_.clear();
            running_.reset();
        }
    }
    auto it = std::find_if(queue_.begin(), queue_.end(), [&](const auto& p) { return p.get() == &job; });
    if (it != queue_.end()) queue_.erase(it);
}

void WorkLoadQueue::Work() {
    if (stack_.empty() && queue_.empty()) return;
    if (stack_.empty()) {
        running_ = std::move(queue_.front());
        queue_.erase(queue_.begin());
        stack_.push_back(running_.get());
    }
    for (;;) {
        eng::Routine* top = stack_.back();
        // A failure of the job passes out of the step. The failed job is finished (a routine that threw
        // cannot be resumed); a job that yielded it resumes at a later step, as after a finished one.
        bool yielded = false;
        stepping_ = true;
        try {
            yielded = top->step();
        } catch (...) {
            stepping_ = false;
            if (dropRequested_) {
                dropRequested_ = false;
                stack_.clear();
            } else {
                stack_.pop_back();
            }
            if (stack_.empty()) running_.reset();
            throw;
        }
        stepping_ = false;
        if (dropRequested_) {
            dropRequested_ = false;
            stack_.clear();
            running_.reset();
            return;
        }
        if (!yielded) {
            stack_.pop_back();
            if (stack_.empty()) running_.reset();
            return;
        }
        eng::Yield& y = top->current();
        // The pointer leads into the parent's yielded value, which stays put because the parent is
        // not resumed until the nested job is popped.
        if (auto* nested = std::get_if<eng::Routine>(&y); nested && nested->valid()) {
            stack_.push_back(nested);
            continue;
        }
        return;
    }
}

void WorkLoadQueue::WorkUntilDone() {
    while (!IsIdle()) Work();
}

// With 30 one-step jobs waiting and none running, the first step leaves 29, the loop brings that
// to 25, and the last two leave 23.
void WorkLoadQueue::update() {
    Work();
    while (queue_.size() > 25) Work();
    if (queue_.size() > 20) Work();
    if (queue_.size() > 10) Work();
}

}  // namespace NORVAK::Common
