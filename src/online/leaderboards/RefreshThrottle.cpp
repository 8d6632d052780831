/*
 * Draws the first change at once and folds later ones into a single redraw after the wait.
 */
#include "online/leaderboards/RefreshThrottle.h"

#include "engine/core/Node.h"
#include "engine/core/Script.h"

void RefreshThrottle::Changed(eng::Script& owner, const std::function<void()>& redraw) {
    if (!owner.node().isActiveInTree()) return redraw();
    if (running_) {
        again_ = true;
        return;
    }
    owner.startRoutine(Wait(redraw), kRoutine);
}

eng::Routine RefreshThrottle::Wait(std::function<void()> redraw) {
    // Set before drawing, so that a change raised by the redraw itself is folded too.
    running_ = true;
    redraw();
    co_yield eng::RealSeconds{kSeconds};
    if (again_) {
        again_ = false;
        redraw();
    }
    running_ = false;
}
