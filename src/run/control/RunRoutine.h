#pragma once
// The resumable routines of the run: C++20 coroutines stepped like an enumerator. The frame driver's
// tasks and the run controller's state slot step them by hand and read the yielded values themselves.
// Kept in the run layer until the engine's own routine type takes over the same role.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <memory>
#include <utility>
#include <variant>

// Where a frame-stepped task continues; yielded by a routine to pick the phase of its next advance.
enum class WaitForPhase : int32_t { FpsLogicUpdate = -1, EndOfFpsUpdate = -2, RenderUpdate = -3 };

class IRunEnumerator;
using RunEnumeratorPtr = std::unique_ptr<IRunEnumerator>;

// What a step yields: nothing, a float wait (seconds of run time), an int wait (logic steps), a phase
// marker, or a nested routine (owned by whoever takes it out of Current()).
using RunYield = std::variant<std::monostate, float, int, WaitForPhase, RunEnumeratorPtr>;

// Anything steppable like an enumerator: MoveNext() advances one step and answers whether it yielded
// (false once finished); Current() is the value of the last step.
class IRunEnumerator {
  public:
    virtual ~IRunEnumerator() = default;
    virtual bool MoveNext() = 0;
    virtual RunYield& Current() = 0;
};

class RunRoutine final : public IRunEnumerator {
  public:
    struct promise_type {
        RunYield current;
        std::exception_ptr error;

        RunRoutine get_return_object() {
            return RunRoutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Nothing runs until the first step.
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(std::nullptr_t) {
            current = std::monostate{};
            return {};
        }
        std::suspend_always yield_value(float seconds) {
            current = seconds;
            return {};
        }
        std::suspend_always yield_value(double seconds) {
            current = static_cast<float>(seconds);
            return {};
        }
        std::suspend_always yield_value(int steps) {
            current = steps;
            return {};
        }
        std::suspend_always yield_value(WaitForPhase phase) {
            current = phase;
            return {};
        }
        std::suspend_always yield_value(RunEnumeratorPtr nested) {
            current = std::move(nested);
            return {};
        }
        std::suspend_always yield_value(RunRoutine&& nested) {
            current = std::make_unique<RunRoutine>(std::move(nested));
            return {};
        }
        void return_void() { current = std::monostate{}; }
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    RunRoutine() = default;
    explicit RunRoutine(Handle h) : handle_(h) {}
    RunRoutine(RunRoutine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    RunRoutine& operator=(RunRoutine&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    RunRoutine(const RunRoutine&) = delete;
    RunRoutine& operator=(const RunRoutine&) = delete;
    ~RunRoutine() override { destroy(); }

    // One step. A body that throws is finished; the exception reaches the caller of this step only.
    bool MoveNext() override {
        if (!handle_ || handle_.done()) return false;
        handle_.resume();
        if (auto error = std::exchange(handle_.promise().error, nullptr)) std::rethrow_exception(error);
        return !handle_.done();
    }
    RunYield& Current() override { return handle_ ? handle_.promise().current : empty_; }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

  private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
    RunYield empty_{};
};
