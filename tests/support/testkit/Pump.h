#pragma once
// Drives the main-thread queue the way the frame loop's first phase does, for tests that wait on
// worker threads (HTTP completions). Bounded in real time; never a measure of speed.
#include <chrono>
#include <functional>

namespace testkit {

// Drains the queue (and runs perFrame after each drain) until done() holds; false when the wait ends
// first. Sleeps a millisecond between empty frames so a worker can finish.
bool pumpUntil(const std::function<bool()>& done, std::chrono::milliseconds wait = std::chrono::seconds(10),
               const std::function<void()>& perFrame = {});

// Drains the queue n times in a row (n frames' worth of first phases), without waiting.
void pumpFrames(int n, const std::function<void()>& perFrame = {});

}  // namespace testkit
