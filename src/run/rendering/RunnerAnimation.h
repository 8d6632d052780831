#pragma once
// Plays the run clips at the runner's pace: the running state places the event
// "SetAnimationSpeedEvent" 0.1 s into "run", "run2", "run3" and "run4_long", and each time it fires
// the clip state that raised it gets the speed 1 + (n - 1) × AnimationSpeedUpFactor, n being the
// runner's speed over the run's minimum speed. Only the first such event after the application starts
// sets a speed (addedListeners); the state keeps it until something else sets it.
//
// Also SprayDetectionAwaker, which lets the spray-paint sounds of the menu idle sound only while the
// front screen is in front.
//
// Ownership: components; RunnerAnimation sits on the node that plays the run clips. Main thread.
#include <string>

#include "engine/anim/ClipPlayer.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"

class RunnerAnimPlayer;

class RunnerAnimation : public eng::Script {
  public:
    static constexpr const char* RunClips[] = {"run", "run2", "run3", "run4_long"};

    float AnimationSpeedUpFactor = 0.5f;
    // Whether a speed event arrived since the application started; never reset.
    static inline bool addedListeners = false;

    RunnerAnimation() = default;
    RunnerAnimation(const RunnerAnimation& o)
        : eng::Script(o), AnimationSpeedUpFactor(o.AnimationSpeedUpFactor) {}

    void SetAnimationSpeedEvent(const eng::ClipEvent& animEvent);
    void SetRunState(const eng::ClipEvent&) {}

    ENG_MESSAGES(RunnerAnimation,
                 M("SetAnimationSpeedEvent", &RunnerAnimation::SetAnimationSpeedEventMessage),
                 M("SetRunState", &RunnerAnimation::SetRunStateMessage))

  private:
    void SetAnimationSpeedEventMessage(float);
    void SetRunStateMessage(float) {}
};

class SprayDetectionAwaker : public eng::Script {
  public:
    SprayDetectionAwaker() = default;
    SprayDetectionAwaker(const SprayDetectionAwaker& o) : eng::Script(o) {}

    void start() override;
    void CheckScreen(const std::string& screenName);

    eng::Ref<RunnerAnimPlayer> runnerAnimPlayer;

  private:
    eng::ScopedConnection _screens;
};
