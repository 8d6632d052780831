#pragma once
// The executable's stand-in player: once the front screen takes taps it taps its start button, which
// starts an ordinary run with the in-run HUD (the HUD turns distance into score). It waits for the
// game-over screen after the crash (the revive offer, when one shows, runs out by itself). Kept across
// scenes; the executable reads the result at the end.
//
// With `autopilot` on (headless runs and screenshots) it also plays, dodging as RunDodger does.
// It counts as a player who has done the tutorial (the tutorial run never ends in a crash).
#include "app/RunDodger.h"
#include "engine/core/Event.h"
#include "engine/core/Script.h"

namespace velmor_app {

class HeadlessRun : public eng::Script {
  public:
    void update() override;

    bool autopilot = false;
    // --race: the race entry starts the race; the stand-in player only plays it (no start tap).
    bool race = false;
    // Seconds of each run the autopilot dodges for; past them it lets go and the run ends at the next
    // obstacle in the lane. 0: it dodges until the crash.
    float dodgeSeconds = 0.0f;

    // The run's figures, taken when the run ended in a crash (the controller's game-over event), else
    // read live; a crashed run's coins are those its settlement booked into the profile so far. Each run's
    // own: the controller's game time goes on across runs, so the duration is counted from the run's
    // play-again tap, and the swipes start again at zero there.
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
    // The run is over and the game-over screen is up (or the crash found no menus to show it).
    bool finished() const { return finished_; }
    int swipes() const { return dodger_.swipes(); }
    Result result() const;
    // Once finished with the game-over screen up: taps its play-again button, as a player going on
    // would, and waits for that run as for the first. False when the screen is not up, a popup still
    // covers it or the tap did not take. With the autopilot on, the popups over the game-over screen
    // are answered first (the celebration tapped through, the others closed with the back key): a run
    // started under them would leave them, and what they show, on screen through the next run.
    bool playAgain();
    // A popup over the game-over screen is still being answered (playAgain waits for it).
    bool answeringPopups() const;

    // Counts the profile as one that has been through the tutorial: the menu laid the tutorial track
    // for a fresh profile, so the track is laid again. False when the tutorial was done already.
    static bool SkipTutorial();

  private:
    void clearPopups();

    bool started_ = false;
    bool crashed_ = false;
    bool finished_ = false;
    bool tapped_ = false;
    float tapTime_ = 0.0f;
    float crashTime_ = 0.0f;
    float finishTime_ = 0.0f;
    float popupTapTime_ = -1e9f;
    // The controller's elapsed game time when this run was asked for (0 for the first run).
    float durationBase_ = 0.0f;
    Result atCrash_;
    int crashRun_ = -1;  // GameStats' run number of the crashed run
    eng::ScopedConnection gameOver_;
    RunDodger dodger_;
};

}  // namespace velmor_app
