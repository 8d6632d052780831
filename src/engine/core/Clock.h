#pragma once
// Where the engine's real frame time comes from when Engine::runFrame() is called without a delta.
#include <chrono>

namespace eng {

class Clock {
  public:
    virtual ~Clock() = default;
    // Real seconds since the previous call (since construction for the first).
    virtual double nextDelta() = 0;
};

// Deterministic: every frame lasts the same (1/60 s by default) and frames run as fast as possible.
class VirtualClock final : public Clock {
  public:
    explicit VirtualClock(double step = 1.0 / 60.0) : step_(step) {}
    double nextDelta() override { return step_; }
    void setStep(double s) { step_ = s; }

  private:
    double step_;
};

// The machine's monotonic clock, for the windowed game.
class SteadyClock final : public Clock {
  public:
    double nextDelta() override {
        auto now = std::chrono::steady_clock::now();
        double d = std::chrono::duration<double>(now - last_).count();
        last_ = now;
        return d;
    }

  private:
    std::chrono::steady_clock::time_point last_ = std::chrono::steady_clock::now();
};

}  // namespace eng
