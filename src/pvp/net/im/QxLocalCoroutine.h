#pragma once
// The frame-stepped task of the instant-messaging framework: a stack of routines (the wrapped one at
// the bottom, the one it waits for above it), advanced once per physics step by the scheduler or by
// the task that waits for it. One step does exactly one thing: count down a wait, advance the top
// routine once, or pop an ended routine.
//
// What a routine may yield: another routine (pushed; to wait for a task or a request, yield
// QxAwait(task)), a float of seconds to wait (negative counts as 0), or anything else to continue at
// the next step. A routine that throws is logged as an error and ends; its parent goes on after it as
// after a normal end.
//
// Owns its routines. Main thread only.
#include <vector>

#include "engine/core/Routine.h"
#include "run/control/BaseCoroutine.h"

namespace Server {

class QxLocalCoroutine : public BaseCoroutine {
  public:
    explicit QxLocalCoroutine(eng::Routine item, const void* owner = nullptr);

    // Starts over on another routine as a task made for it would (the scheduler's kept tasks serve
    // again this way, with their stack's room): playing, no owner, an ordinary task.
    void Restart(eng::Routine item, const void* owner = nullptr);

    // The routine on top of the stack's last value; nothing when the stack is empty.
    eng::Yield& Current() override;
    int StackDepth() const { return static_cast<int>(stack.size()); }

    // Seconds left of the current wait; 0 when not waiting.
    float delayTime = 0.0f;

  protected:
    void Forward() override;

  private:
    std::vector<eng::Routine> stack;
    eng::Yield m_empty;
};

}  // namespace Server
