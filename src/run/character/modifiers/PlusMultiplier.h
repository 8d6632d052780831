#pragma once
// The plus-ten score multiplier: while it runs the profile's score multiplier is 10 higher.
#include "engine/core/Ref.h"
#include "run/character/modifiers/CharacterModifier.h"
#include "run/environment/audio/AudioClipInfo.h"

class PlusMultiplier : public CharacterModifier {
  public:
    static PlusMultiplier* Instance();
    void awake() override;
    void onDestroy() override;

    eng::Routine Begin() override;
    void Reset() override;
    void ExpireSoon() override;
    const char* TypeName() const override { return "PlusMultiplier"; }

    void StartPlusMultiplier();
    void StopPlusMultiplier();
    void ChangeTheMultiplier();
    void ResetLabelColour();

    AudioClipInfo powerDownSound;
    // On exactly while the routine runs (also cleared by Reset); the score multiplier reads it.
    static inline bool plusMultiplierEnabled = false;

  private:
    static inline eng::Ref<PlusMultiplier> instance;
};
