#pragma once
// The pogo stick state. A stand-in until the pogo ride lands: it bounces forward for a fixed time on
// the run clock, then hands back to the running state.
#include "engine/core/Event.h"
#include "meta/progression/PowerupType.h"
#include "run/character/states/CharacterState.h"
#include "run/control/SceneInstance.h"

class PogoStickState : public NORVAK::Velmor::Characters::States::CharacterState {
  public:
    ~PogoStickState() override {
        if (instance_ == this) instance_ = nullptr;
    }
    static PogoStickState* Instance() { return FindSceneInstance(instance_); }
    void awake() override {
        if (instance_ == nullptr) instance_ = this;
    }
    void onDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

    eng::Routine Begin() override;
    const char* Name() const override { return "PogoStickState"; }

    // Raised when a ride begins, at its hang time and when it ends.
    eng::Event<> OnStart, OnHangtime, OnStop;
    // A ride is running.
    bool isActive = false;
    PowerupType powerType = PowerupType::pogostick;
    float rideDuration = 5.0f;

  private:
    static inline PogoStickState* instance_ = nullptr;
};
