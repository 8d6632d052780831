#pragma once
// The chasing guard, reduced to the calls the run controller makes until the runner subsystem lands.
// A scene component (the node owns it); its engine enable is the guard's "enabled".
#include "debug/StandInTrace.h"
#include "engine/core/Event.h"
#include "engine/core/Script.h"
#include "run/control/SceneInstance.h"

class FollowingGuard : public eng::Script {
  public:
    FollowingGuard() = default;
    ~FollowingGuard() override {
        if (instance_ == this) instance_ = nullptr;
    }
    FollowingGuard(const FollowingGuard&) = delete;
    FollowingGuard& operator=(const FollowingGuard&) = delete;
    static FollowingGuard* Instance() { return FindSceneInstance(instance_); }
    void awake() override {
        if (instance_ == nullptr) instance_ = this;
    }
    void onDestroy() override {
        if (instance_ == this) instance_ = nullptr;
    }

    void Initialize() { StandInTrace::Record("FollowingGuard.Initialize"); }
    void ShowEnemies(bool show) { shown = show; }
    void PlayIntro() { StandInTrace::Record("FollowingGuard.PlayIntro"); }
    void MuteProximityLoop() {}
    void ResetCatchUp() { StandInTrace::Record("FollowingGuard.ResetCatchUp"); }

    eng::Event<> OnCatchPlayer;
    bool shown = false;

  private:
    static inline FollowingGuard* instance_ = nullptr;
};
