#pragma once
// The pogo stick state. A stand-in until the pogo ride lands: it bounces forward for a fixed time on
// the run clock, then hands back to the running state.
#include "run/character/states/CharacterState.h"
#include "run/pickups/PowerupType.h"

class PogoStickState : public CharacterState {
  public:
    PogoStickState() { instance_ = this; }
    ~PogoStickState() override {
        if (instance_ == this) instance_ = nullptr;
    }
    static PogoStickState* Instance() { return instance_; }

    RunRoutine Begin() override;
    const char* Name() const override { return "PogoStickState"; }

    PowerupType powerType = PowerupType::pogostick;
    float rideDuration = 5.0f;

  private:
    static inline PogoStickState* instance_ = nullptr;
};
