#pragma once
// Plays the run as the stand-in player does: it looks down the runner's lane for solid obstacles and
// answers each with the swipe a player would make (up over a low barrier, down under a high one,
// sideways past a train, to a lane that is clear as far as it looks). The swipes go through the same
// desktop input path the window uses, and depend only on the run's own state, so a run with the same
// seed plays the same way with or without a window. It is a simple player: it reacts late and turns
// only one lane at a time, so the rising speed catches it in the end.
//
// A plain member of whoever plays (HeadlessRun, RandomPlayer); it keeps its look-ahead buffer between
// frames, so a frame's look allocates nothing once warm.
#include <vector>

#include "engine/platform/KeyCode.h"
#include "engine/present/DesktopInput.h"

namespace eng {
class Collider;
class World;
}  // namespace eng

namespace velmor_app {

class RunDodger {
  public:
    // One look ahead and at most one swipe; called once a frame while a run is under way (it does
    // nothing without a runner or a run controller).
    void step(eng::World& world);
    // Swipes made since the last reset.
    int swipes() const { return swipes_; }
    void resetSwipes() { swipes_ = 0; }
    // A key pressed and let go through the desktop input path, as a player's would be.
    void press(eng::KeyCode key);

  private:

    int swipes_ = 0;
    float nextInputTime_ = 0.0f;
    eng::DesktopInput input_;
    // What the look ahead meets: a race's look (its speed's worth of track) reaches a few hundred
    // colliders, room taken with the dodger rather than in a fresh scene's first frames.
    std::vector<eng::Collider*> ahead_ = [] {
        std::vector<eng::Collider*> v;
        v.reserve(512);
        return v;
    }();
};

}  // namespace velmor_app
