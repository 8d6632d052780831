#pragma once
// A frame-stepped task of the frame driver: a resumable routine that advances in one of the three
// phases of a pass. Its routines are engine routines stepped by hand: the task reads what they yield
// (a float of run-clock seconds, an int of logic steps, a phase marker, a nested routine) itself.
#include <cstdint>

#include "engine/core/Routine.h"

class BaseCoroutine {
  public:
    enum class CoroutineState : int32_t { Play = 0, Pause = 1, Cancel = 2, Finish = 3 };
    enum class ExecuteStep : int32_t { FpsLogicUpdate = 0, EndOfFpsUpdate = 1, RenderUpdate = 2 };
    // Yielded (through Marker) to pick the phase of the task's next advance.
    enum class WaitFor : int32_t { FpsLogicUpdate = -1, EndOfFpsUpdate = -2, RenderUpdate = -3 };
    enum class tOwnType : int32_t { kNormal = 0, kSystem = 1 };

    // The value a routine yields for a phase wait: `co_yield BaseCoroutine::Marker(WaitFor::RenderUpdate);`
    static eng::Marker Marker(WaitFor phase) { return eng::Marker{static_cast<int>(phase)}; }

    BaseCoroutine() = default;
    BaseCoroutine(const BaseCoroutine&) = delete;
    BaseCoroutine& operator=(const BaseCoroutine&) = delete;
    virtual ~BaseCoroutine() = default;

    // The task's step. Paused, cancelled or finished: answers whether it is paused and does nothing.
    // Playing: advances (Forward); a step that throws is logged and the task stays in its state (a
    // routine that threw is over, so its next advance finishes the task). Answers whether the task has
    // not finished.
    virtual bool MoveNext();
    virtual eng::Yield& Current() = 0;
    virtual void Reset() {}

    bool FpsLogicUpdate();
    bool EndOfFpsUpdate();
    bool RenderUpdate();

    const void* Owner() const { return m_owner; }
    void SetOwner(const void* owner) {
        m_owner = owner;
        m_hasOwner = owner != nullptr;
    }
    bool HasOwner() const { return m_hasOwner; }
    tOwnType OwnType() const { return m_ownType; }
    void SetOwnType(tOwnType t) { m_ownType = t; }
    CoroutineState State() const { return m_state; }
    bool Done() const { return m_state == CoroutineState::Cancel || m_state == CoroutineState::Finish; }
    bool Pause() const { return m_state == CoroutineState::Pause; }
    void SetPause(bool pause) {
        if (Done()) return;
        m_state = pause ? CoroutineState::Pause : CoroutineState::Play;
    }
    // Ends the task; the director drops it at its next logic phase.
    void Cancel() {
        if (m_state != CoroutineState::Finish) m_state = CoroutineState::Cancel;
    }

  protected:
    virtual void Forward() = 0;

    CoroutineState m_state = CoroutineState::Play;
    ExecuteStep m_nowStep = ExecuteStep::FpsLogicUpdate;
    ExecuteStep m_nextStep = ExecuteStep::FpsLogicUpdate;
    bool m_hasOwner = false;
    const void* m_owner = nullptr;
    tOwnType m_ownType = tOwnType::kNormal;
};
