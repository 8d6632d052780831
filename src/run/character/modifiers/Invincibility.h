#pragma once
// The common body of the two invincibility modifiers: while one runs every crash is absorbed through
// Hit and the modifier stays active after a hit. Its pause does nothing, so it keeps running through
// jetpack flight. The variants differ in their timer record and their effect object, and the stronger
// one doubles the runner's speed while it runs.
#include <functional>

#include "run/character/modifiers/CharacterModifier.h"
#include "run/environment/audio/AudioClipInfo.h"

class Invincibility : public CharacterModifier {
  public:
    using OnStartDelegate = std::function<void()>;
    using OnStopDelegate = std::function<void()>;

    void Prepare() override;
    eng::Routine Begin() override;
    void Pause() override {}
    void Resume() override {}
    void Reset() override {}
    void ExpireSoon() override {}

    // Absorbs a crash: crash burst, obstacles ahead hidden, the runner revived, a roll ended.
    void Hit();
    void NotifyOnStart() {
        if (OnStart) OnStart();
    }
    void NotifyOnStop() {
        if (OnStop) OnStop();
    }

    AudioClipInfo powerDownSound;
    OnStartDelegate OnStart;
    OnStopDelegate OnStop;
    float RemoveObstaclesDistance = 250.0f;

  protected:
    Invincibility(PowerupType record, const char* effect, bool doublesSpeed = false)
        : record_(record), effect_(effect), doublesSpeed_(doublesSpeed) {}

  private:
    // The runner's current speed := twice the level speed, at each running step of the stronger variant
    // (after the movement state's step of the tick, in every state).
    static void DoubleRunnerSpeed();

    PowerupType record_;
    const char* effect_;
    bool doublesSpeed_;
};
