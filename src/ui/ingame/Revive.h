#pragma once
// The revive: SendRevive starts the revive routine ReviveNow, which plays the revive sound, waits for
// the particles, clears the track ahead, raises OnRevive, revives the run through the run controller
// (which ends its die sequence), may start a jetpack from the run bonuses, raises OnSwitchToRunning,
// throws the runner up and lets the revive effect play out before it counts the revive. Its waits run
// on the engine's scaled frame time, not on the run clock.
//
// Ownership: one process-wide object holding the events (their listeners keep scoped connections).
// The routine runs on a small host component on the run controller's node, not on the controller
// itself: the controller's revive stops the controller's own routines, and this one must go on.
#include "engine/core/Event.h"

class Revive {
  public:
    // Time the revive particles play before the runner comes back.
    static constexpr float WaitForParticlesDelay = 0.144f;
    // Track cleared of obstacles ahead of a runner at the minimum speed; more when faster.
    static constexpr float RemoveObstaclesDistance = 250.0f;
    static constexpr float ReviveJumpHeight = 15.0f;
    // Length of the revive effect once the runner is back.
    static constexpr float ReviveAnimationSeconds = 1.0f;

    static Revive& Instance();
    // Starts ReviveNow; a revive already under way is not started twice. Without a run controller
    // there is nothing to revive and nothing happens beyond OnReviveAsked. False when the
    // revive is refused (one is under way, or the controller is switched off), so a caller that
    // charges for it charges nothing.
    static bool SendRevive();
    // The revive is declined: the run goes on to game over (skip at once, cancel after the wait).
    static void SendSkipRevive();
    static void SendCancelRevive();
    // True from SendRevive to the end of the revive effect.
    static bool IsReviving();

    eng::Event<> OnRevive, OnSwitchToRunning;
    // Raised as each of the three is asked for, before the run controller (when there is one) acts.
    eng::Event<> OnReviveAsked, OnSkipReviveAsked, OnCancelReviveAsked;
};
