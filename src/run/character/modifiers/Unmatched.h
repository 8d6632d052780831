#pragma once
// Invincibility: while it runs every crash is absorbed through Hit, and the modifier stays active after
// a hit. Its pause does nothing, so it keeps running through jetpack flight.
#include <functional>

#include "run/character/modifiers/CharacterModifier.h"
#include "run/environment/audio/AudioClipInfo.h"

class Unmatched : public CharacterModifier {
  public:
    using OnStartDelegate = std::function<void()>;
    using OnStopDelegate = std::function<void()>;

    static Unmatched* Instance();
    void awake() override;
    void onDestroy() override;

    void Prepare() override;
    eng::Routine Begin() override;
    void Pause() override {}
    void Resume() override {}
    void Reset() override {}
    void ExpireSoon() override {}
    const char* TypeName() const override { return "Unmatched"; }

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

  private:
    static inline Unmatched* instance = nullptr;
};
