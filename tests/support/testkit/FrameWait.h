#pragma once
// Runs whole engine frames until a condition holds, for tests that wait on a loopback server. Bounded
// in real time, not in frames: on a loaded machine a request of the sanitizer build may take seconds
// to come back, while a frame of an idle screen takes microseconds.
#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/Engine.h"

namespace testkit {

inline bool runFramesUntil(eng::Engine& engine, const std::function<bool()>& done,
                           std::chrono::milliseconds wait = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + wait;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= end) return done();
        engine.runFrame(1.0 / 60);
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

}  // namespace testkit
