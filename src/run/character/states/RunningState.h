#pragma once
// The running state: moves the runner forward at the level speed each logic step and turns swipes
// into lane changes, jumps and rolls. A stand-in for the full running state of the runner subsystem.
#include "engine/math/Vec3.h"
#include "run/character/states/CharacterState.h"
#include "run/control/SceneInstance.h"

class RunningState : public CharacterState {
  public:
    ~RunningState() override {
        if (instance_ == this) instance_ = nullptr;
    }
    static RunningState* Instance() { return FindSceneInstance(instance_); }
    void awake() override {
        if (instance_ == nullptr) instance_ = this;
    }
    void onDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

    eng::Routine Begin() override;
    void HandleSwipe(SwipeDir swipeDir) override;
    void HandleDoubleTap() override { ++doubleTaps; }
    const char* Name() const override { return "RunningState"; }

    float cameraFOV = 60.0f;
    eng::Vec3 cameraOffset{0.0f, 24.0f, -32.0f};
    int doubleTaps = 0;

  private:
    static inline RunningState* instance_ = nullptr;
};
