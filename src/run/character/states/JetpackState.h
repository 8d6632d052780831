#pragma once
// The jetpack state, which also flies the head-starts. A stand-in until the flight states land: it
// flies forward for the ride's duration on the run clock, then hands back to the running state.
#include "engine/core/Event.h"
#include "meta/progression/PowerupType.h"
#include "run/character/states/CharacterState.h"
#include "run/control/SceneInstance.h"

class JetpackState : public NORVAK::Velmor::Characters::States::CharacterState {
  public:
    ~JetpackState() override {
        if (instance_ == this) instance_ = nullptr;
    }
    static JetpackState* Instance() { return FindSceneInstance(instance_); }
    void awake() override {
        if (instance_ == nullptr) instance_ = this;
    }
    void onDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

    eng::Routine Begin() override;
    const char* Name() const override { return "JetpackState"; }

    bool CanActivateLongHeadstart() const { return IsHeadStart && TurboHeadstart < 2; }
    void ActivateLongHeadstart() { ++TurboHeadstart; }
    void ResetTurboHeadstart() { TurboHeadstart = 0; }

    // Raised when a flight (head start or picked-up jetpack) begins and ends, with its head-start flag.
    eng::Event<bool> OnStart, OnStop;
    // A flight is running.
    bool isActive = false;
    bool IsHeadStart = false;
    PowerupType powerupType = PowerupType::jetpack;
    int TurboHeadstart = 0;
    float rideDuration = 8.0f;
    int ridesBegun = 0;

  private:
    static inline JetpackState* instance_ = nullptr;
};
