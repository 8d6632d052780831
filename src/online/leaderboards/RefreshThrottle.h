#pragma once
// How the tournament lists redraw when the tournament changes: at once while the list is hidden; while
// it shows, at once and then at most once more, at the end of a wait of kSeconds of real time, for the
// changes that came within the wait.
//
// A member of the list's component, whose routine (named kRoutine) does the waiting and so ends with
// it (and stops when the component's node is deactivated); Reset() clears the guard, so that the next
// change draws at once and starts a wait of its own beside one still waiting. A change folded into a
// wait that was stopped is drawn at the end of the next wait.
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
    // The next change draws at once; the changes folded so far stay for the end of a wait.
    void Reset() { running_ = false; }
    // A wait is running (the guard is set).
    bool running() const { return running_; }

  private:
    eng::Routine Wait(std::function<void()> redraw);
    bool running_ = false;
    bool again_ = false;
};
