#pragma once
// Waiting on another thread's progress in the loopback servers and their tests: checks the condition
// every 2 ms until it holds or the limit has passed.
#include <chrono>
#include <functional>
#include <thread>

namespace services {

inline bool waitUntil(const std::function<bool()>& pred, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() >= end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace services
