#pragma once
// The calendar clock: milliseconds since 1970-01-01 UTC. Tests pin it with setNowUtcMs.
// Unrelated to the frame clock (engine/core/Time.h), which drives the game's simulation.
#include <cstdint>

namespace eng {

class WallClock {
  public:
    // The pinned time while one is set, else the system clock.
    static int64_t nowUtcMs();
    static void setNowUtcMs(int64_t utcMs);
    // Moves a pinned time forward (or back, when negative); pins the current time first when none is set.
    static void advanceMs(int64_t deltaMs);
    static void clearOverride();
    static bool isOverridden();
};

}  // namespace eng
