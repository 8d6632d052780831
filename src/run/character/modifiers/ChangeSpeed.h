#pragma once
// The change-speed power-up: the run's "changeSpeed" speed settings while it runs. No pickup grants it
// and the guarded add refuses it. Pausing it drops the speed change, resuming puts it back.
#include "engine/core/Ref.h"
#include "run/character/modifiers/CharacterModifier.h"
#include "run/environment/audio/AudioClipInfo.h"

class ChangeSpeed : public CharacterModifier {
  public:
    static ChangeSpeed* Instance();
    void awake() override;
    void onDestroy() override;

    eng::Routine Begin() override;
    void Pause() override { StopChangeSpeed(); }
    void Resume() override;
    void Reset() override { StopChangeSpeed(); }
    void ExpireSoon() override { ShortenToExpireSoon(_powerup); }
    const char* TypeName() const override { return "ChangeSpeed"; }

    void StartChangeSpeed();
    void StopChangeSpeed();

    AudioClipInfo powerDownSound;

    // Set while a change-speed power-up runs; the run's speed boosts read it.
    static inline bool changeSpeedEnabled = false;

  private:
    static inline eng::Ref<ChangeSpeed> instance;
};
