#pragma once
// Invincibility with effects: as Unmatched, and the runner runs at twice the level speed meanwhile.
// The death handling absorbs its crashes through Unmatched::Hit.
#include <functional>

#include "run/character/modifiers/CharacterModifier.h"
#include "run/environment/audio/AudioClipInfo.h"

class UnmatchedEx : public CharacterModifier {
  public:
    using OnStartDelegate = std::function<void()>;
    using OnStopDelegate = std::function<void()>;

    static UnmatchedEx* Instance();
    void awake() override;
    void onDestroy() override;

    void Prepare() override;
    eng::Routine Begin() override;
    void Pause() override {}
    void Resume() override {}
    void Reset() override {}
    void ExpireSoon() override {}
    const char* TypeName() const override { return "UnmatchedEx"; }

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
    static inline UnmatchedEx* instance = nullptr;
};
