#pragma once
// The chasing guard, reduced to the calls the run controller makes until the runner subsystem lands.
#include "debug/StandInTrace.h"
#include "engine/core/Event.h"

class FollowingGuard {
  public:
    FollowingGuard() { instance_ = this; }
    ~FollowingGuard() {
        if (instance_ == this) instance_ = nullptr;
    }
    FollowingGuard(const FollowingGuard&) = delete;
    FollowingGuard& operator=(const FollowingGuard&) = delete;
    static FollowingGuard* Instance() { return instance_; }

    void Initialize() { StandInTrace::Record("FollowingGuard.Initialize"); }
    void ShowEnemies(bool show) { shown = show; }
    void PlayIntro() { StandInTrace::Record("FollowingGuard.PlayIntro"); }
    void MuteProximityLoop() {}
    void ResetCatchUp() { StandInTrace::Record("FollowingGuard.ResetCatchUp"); }

    eng::Event<> OnCatchPlayer;
    bool enabled = true;
    bool shown = false;

  private:
    static inline FollowingGuard* instance_ = nullptr;
};
