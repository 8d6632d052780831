#pragma once
// Base of the movement states. Only Begin carries behaviour: it makes a new routine, which the run
// controller's slot advances once per logic step.
#include "run/character/SwipeDir.h"
#include "run/control/RunRoutine.h"

class CharacterState {
  public:
    virtual ~CharacterState() = default;
    virtual RunRoutine Begin() = 0;
    virtual void HandleSwipe(SwipeDir swipeDir) { (void)swipeDir; }
    virtual void HandleDoubleTap() {}
    virtual const char* Name() const = 0;
};
