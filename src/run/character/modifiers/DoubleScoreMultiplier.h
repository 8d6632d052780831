#pragma once
// The doubling score multiplier: while it runs the profile doubles the score multiplier. Reached
// through the modifier collection; it has no Instance of its own.
#include "run/character/modifiers/CharacterModifier.h"
#include "run/environment/audio/AudioClipInfo.h"

class DoubleScoreMultiplier : public CharacterModifier {
  public:
    eng::Routine Begin() override;
    void Reset() override;
    const char* TypeName() const override { return "DoubleScoreMultiplier"; }

    AudioClipInfo powerDownSound;
};
