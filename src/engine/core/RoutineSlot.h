#pragma once
// A place for one manually stepped routine at a time (a run's state routine, a work queue's job).
//
//   eng::RoutineSlot slot;
//   slot.set(intro());      // replaces whatever ran before
//   slot.step();            // once per tick; yields are values, no wait happens by itself
//
// Ownership: the slot holds its routine by value, so setting one moves a coroutine handle and makes
// no heap block. The routine being stepped may set or clear its own slot: it runs on to the end of
// that step and its frame is destroyed when the step returns (a second replacement within the same
// step destroys the first replacement at once, never the routine that is running).
#include <utility>

#include "engine/core/Routine.h"

namespace eng {

class RoutineSlot {
  public:
    RoutineSlot() = default;
    RoutineSlot(const RoutineSlot&) = delete;
    RoutineSlot& operator=(const RoutineSlot&) = delete;

    // Holds r from now on. The routine held before is destroyed here, or after its step when it is
    // the one stepping.
    void set(Routine r) {
        held_ = std::move(r);
        if (stepping_) replaced_ = true;
    }
    void clear() { set(Routine{}); }

    // Runs the held routine to its next yield; answers what Routine::step answers. A call from inside
    // the step (the routine stepping its own slot) or on an empty slot does nothing and answers false.
    // An exception from the body leaves the finished routine in the slot and reaches the caller.
    bool step() {
        if (stepping_ || !held_) return false;
        running_ = std::move(held_);
        stepping_ = true;
        replaced_ = false;
        const Finish finish{*this};
        return running_.step();
    }

    // True while the slot holds a routine, finished or not (during a step: the one stepping, unless it
    // was replaced or cleared).
    bool holds() const { return stepping_ && !replaced_ ? running_.valid() : held_.valid(); }
    bool stepping() const { return stepping_; }

  private:
    struct Finish {
        RoutineSlot& slot;
        ~Finish() {
            slot.stepping_ = false;
            if (slot.replaced_)
                slot.running_ = Routine{};  // its step has returned: the frame may go now
            else
                slot.held_ = std::move(slot.running_);
        }
    };

    Routine held_;
    Routine running_;  // the routine inside step(), moved out of held_ so a replacement cannot end it
    bool stepping_ = false;
    bool replaced_ = false;
};

}  // namespace eng
