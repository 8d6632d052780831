#pragma once
// Elapsed milliseconds of a running measurement, for per-frame work budgets. The time source is the
// machine's monotonic clock unless a test installs its own (milliseconds, any origin).
#include <functional>

namespace eng {

class Stopwatch {
  public:
    void start();  // continues from the elapsed time so far
    void stop();
    void reset();  // stops and clears
    void restart() {
        reset();
        start();
    }
    bool isRunning() const { return running_; }
    double elapsedMilliseconds() const;

    // Replaces the time source of every stopwatch; an empty function restores the monotonic clock.
    static void setSource(std::function<double()> nowMs);
    static double nowMs();

  private:
    bool running_ = false;
    double startedAt_ = 0;
    double elapsed_ = 0;
};

}  // namespace eng
