#pragma once
// How the tournament lists redraw when the tournament changes: at once while the list is hidden; while
// it shows, at once and then at most once more, at the end of a wait of kSeconds of real time, for the
// changes that came within the wait.
//
// A member of the list's component, whose routine (named kRoutine) does the waiting and so ends with
// it; Reset() ends a wait, so that the next change draws at once.
#include <functional>

#include "engine/core/Routine.h"

namespace eng {
class Script;
}

class RefreshThrottle {
  public:
    static constexpr float kSeconds = 5.0f;
    static constexpr const char* kRoutine = "StartRefresh";

    void Changed(eng::Script& owner, const std::function<void()>& redraw);
    // Ends the wait; a change that came within it is still drawn by the next wait.
    void Reset(eng::Script& owner);
    // Ends the wait and forgets the changes that came within it (the list hides).
    void Stop(eng::Script& owner);
    // A wait is running.
    bool running() const { return running_; }

  private:
    eng::Routine Wait(std::function<void()> redraw);
    bool running_ = false;
    bool again_ = false;
};
