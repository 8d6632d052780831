#pragma once
// The executable's stand-in player: once the run controller has reached the menu stage it starts an
// ordinary run, and while the run lasts it turns distance into score once per frame, as the in-run
// screen does in the windowed game. Kept across scenes; the executable reads the result at the end.
//
// With `autopilot` on (headless runs and screenshots) it also plays: it looks down the runner's lane
// for solid obstacles and answers each with the swipe a player would make (up over a low barrier,
// down under a high one, sideways past a train, to a lane that is clear as far as it looks). The
// swipes go through the same desktop input path the window uses, and depend only on the run's own
// state, so a run with the same seed plays the same way with or without a window. It is a simple
// player: it reacts late and turns only one lane at a time, so the rising speed catches it in the end.
// It counts as a player who has done the tutorial (the tutorial run never ends in a crash).
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "engine/present/DesktopInput.h"

namespace eng {
class Collider;
}

namespace velmor_app {

class HeadlessRun : public eng::Script {
  public:
    void update() override;

    bool autopilot = false;

    // The run's figures, taken when the run ended in a crash (the controller's game-over event), else
    // read live.
    struct Result {
        float meters = 0.0f;
        int score = 0;
        int coins = 0;
        int pickups = 0;
        float duration = 0.0f;
    };

    bool started() const { return started_; }
    // The run has ended in a crash.
    bool crashed() const { return crashed_; }
    int swipes() const { return swipes_; }
    Result result() const;

  private:
    void play();
    void press(eng::KeyCode key);

    bool started_ = false;
    bool crashed_ = false;
    int swipes_ = 0;
    Result atCrash_;
    eng::ScopedConnection gameOver_;
    float nextInputTime_ = 0.0f;
    eng::DesktopInput input_;
    std::vector<eng::Collider*> ahead_;  // play()'s look-ahead, kept between frames
};

}  // namespace velmor_app
