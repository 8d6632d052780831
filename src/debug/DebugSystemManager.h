#pragma once
// The debug system's switches the run reads. Off in every build until a debug menu turns them on.
class DebugSystemManager {
  public:
    // A crash revives the runner at once.
    static inline bool NeverDie = false;
    // The server clock answers the device's own time.
    static inline bool UseLocalTime = false;
};
