/*
 * Runs queued main-thread work from a test, either until a condition holds or for a fixed number
 * of rounds.
 */
#include "testkit/Pump.h"

#include <thread>

#include "engine/core/MainThreadQueue.h"

namespace testkit {

bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds wait,
               const std::function<void()>& perFrame) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    // The condition is tested before the deadline, so one that already holds succeeds even with a
    // zero wait. A long task can overrun the deadline, which is checked only between rounds.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        if (eng::MainThreadQueue::drain() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (perFrame) perFrame();
    }
    return true;
}

void pumpFrames(int n, const std::function<void()>& perFrame) {
    for (int i = 0; i < n; ++i) {
        eng::MainThreadQueue::drain();
        if (perFrame) perFrame();
    }
}

}  // namespace testkit
