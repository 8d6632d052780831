#pragma once
// Resumable routines as C++20 coroutines. A routine body yields waits:
//
//   eng::Routine blink(Lamp& lamp) {
//       for (;;) { lamp.toggle(); co_yield eng::ScaledSeconds{0.5f}; }
//   }
//
// Two kinds of owner drive a routine:
//  - the engine's scheduler (Script::startRoutine), which honours the waits;
//  - manual owners (game-side task pumps, a state slot), which call step() and read current()
//    themselves; for them a yielded value is just a value and no wait happens by itself.
//
// Ownership: a Routine owns its coroutine frame (move-only); destroying it destroys the frame and
// the locals of the body. A routine must not destroy itself from inside its own body.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

#include "engine/core/RoutineFrames.h"

namespace eng {

// Resume in the next frame's routine phase (what a bare value means to the scheduler too).
struct Null {};
struct NextFrame {};
// Resume later in the same frame, after rendering (or in the next frame when yielded after it).
struct EndOfFrame {};
// Resume after the next physics step.
struct PhysicsStep {};
// Resume once this much scaled time has passed; holds while the time scale is 0.
struct ScaledSeconds {
    float seconds = 0;
};
// Resume once this much real time has passed, whatever the time scale.
struct RealSeconds {
    float seconds = 0;
};
// A phase marker for manual owners (the run's frame driver reads -1, -2, -3); the scheduler treats
// it as the next frame.
struct Marker {
    int value = 0;
};
// Resume as soon as the predicate is true / false, checked from the next routine phase on.
struct WaitUntil {
    std::function<bool()> pred;
};
struct WaitWhile {
    std::function<bool()> pred;
};

// Work that finishes later (scene loads, transfers). Completion is applied on the main thread at the
// frame's first phase, so a routine waiting on it resumes in that frame's routine phase.
class AsyncOp {
  public:
    virtual ~AsyncOp() = default;
    virtual float progress() const { return isDone() ? 1.0f : 0.0f; }
    virtual bool isDone() const = 0;
};
using AsyncOpPtr = std::shared_ptr<AsyncOp>;

class Routine;
struct RoutinePromise;

class Routine {
  public:
    using promise_type = RoutinePromise;
    using Handle = std::coroutine_handle<RoutinePromise>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Runs the body to its next yield. Answers true when it yielded (current() holds the value), false
    // when it has finished (or is empty). An exception thrown by the body finishes the routine and is
    // rethrown here, once.
    bool step();
    // The value of the last yield; Null before the first step and after the end.
    struct Yield& current();
    const struct Yield& current() const;
    bool done() const;
    bool valid() const { return static_cast<bool>(h_); }
    explicit operator bool() const { return valid(); }

  private:
    Handle h_{};
};

// What a routine yields. A nested Routine is handed over to its owner through current(): the
// scheduler runs it to its end before the parent continues; manual owners push it on their stack.
struct Yield : std::variant<Null, NextFrame, EndOfFrame, PhysicsStep, ScaledSeconds, RealSeconds, float, int,
                            Marker, Routine, AsyncOpPtr, WaitUntil, WaitWhile> {
    using variant::variant;
    Yield() = default;
    template <typename T>
    bool is() const {
        return std::holds_alternative<T>(*this);
    }
};

struct RoutinePromise {
    Yield current;
    std::exception_ptr error;

    // Frames are reused from free lists (engine/core/RoutineFrames.h) rather than taken from the heap.
    static void* operator new(std::size_t size) { return detail::allocateRoutineFrame(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
        detail::freeRoutineFrame(frame, size);
    }

    Routine get_return_object() { return Routine{Routine::Handle::from_promise(*this)}; }
    // Lazy start: the first step() runs the body up to its first yield, so the owner decides when.
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::suspend_always yield_value(Yield y) {
        current = std::move(y);
        return {};
    }
    // Literals such as 0.5 are doubles; manual owners read them as float waits.
    std::suspend_always yield_value(double seconds) {
        current = static_cast<float>(seconds);
        return {};
    }
    // Exact overloads, so an int is not taken for a double by overload resolution.
    std::suspend_always yield_value(float seconds) {
        current = seconds;
        return {};
    }
    std::suspend_always yield_value(int count) {
        current = count;
        return {};
    }
    std::suspend_always yield_value(std::nullptr_t) {
        current = Null{};
        return {};
    }
    template <typename Op>
    requires std::is_base_of_v<AsyncOp, Op> std::suspend_always yield_value(std::shared_ptr<Op> op) {
        current = AsyncOpPtr(std::move(op));
        return {};
    }
};

inline Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = std::exchange(o.h_, {});
    }
    return *this;
}

inline Routine::~Routine() {
    if (h_) h_.destroy();
}

inline bool Routine::done() const {
    return !h_ || h_.done();
}

inline Yield& Routine::current() {
    static thread_local Yield none;
    if (!h_) {
        none = Null{};
        return none;
    }
    return h_.promise().current;
}

inline const Yield& Routine::current() const {
    return const_cast<Routine*>(this)->current();
}

inline bool Routine::step() {
    if (!h_ || h_.done()) return false;
    h_.promise().current = Null{};
    h_.resume();
    if (h_.done()) {
        h_.promise().current = Null{};
        if (auto e = std::exchange(h_.promise().error, nullptr)) std::rethrow_exception(e);
        return false;
    }
    return true;
}

}  // namespace eng
