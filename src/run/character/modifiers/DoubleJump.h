#pragma once
// Double jump: while it runs the runner may jump a second time in the air. Only a double jump that came
// from the mystery power-up (isPickUp) shows its message, mesh and sound and counts as a pickup.
#include "engine/core/Ref.h"
#include "run/character/modifiers/CharacterModifier.h"
#include "run/environment/audio/AudioClipInfo.h"

class DoubleJump : public CharacterModifier {
  public:
    static DoubleJump* Instance();
    void awake() override;
    void onDestroy() override;

    eng::Routine Begin() override;
    void Reset() override;
    void ExpireSoon() override;
    bool ShouldPauseInJetpack() const override { return true; }
    const char* TypeName() const override { return "DoubleJump"; }

    void StartDoubleJump();
    void StopDoubleJump();
    // The switch without a timer or routine (the super-VIP skill), ended with StopDoubleJump.
    void OnlyStartDoubleJump();

    AudioClipInfo powerDownSound;
    // The runner base reads it for its second jump.
    static inline bool doubleJumpEnabled = false;
    // Set by every mystery draw; cleared when a mystery double jump expires.
    static inline bool isPickUp = false;

  private:
    static inline eng::Ref<DoubleJump> instance;
};
