#pragma once
// Base of the movement states, scene components among the run controller's children. Only Begin
// carries behaviour: it makes a new routine, which the run controller's slot advances once per logic
// step (by hand: what it yields is not a wait).
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "run/character/SwipeDir.h"

class CharacterState : public eng::Script {
  public:
    ~CharacterState() override = default;
    virtual eng::Routine Begin() = 0;
    virtual void HandleSwipe(SwipeDir swipeDir) { (void)swipeDir; }
    virtual void HandleDoubleTap() {}
    virtual const char* Name() const = 0;
};
