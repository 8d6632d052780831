#pragma once
// Stand-ins for the prop race until the race opponents land: the per-run preparation and tear-down,
// the racer's speed model and the prop-race HUD; calls are recorded.
#include <cstdint>
#include <string>

#include "debug/StandInTrace.h"
#include "pvp/net/race/RacePackages.h"
#include "pvp/opponents/DummyMgr.h"

// Race prop kinds (bit values).
enum class HPowerupPropType : int32_t {
    Empty = 0,
    Missile = 1,
    Fly = 2,
    Shield = 4,
    Peel = 8,
    Octopus = 16,
    Devil = 32,
    Bubble = 64,
    Lightning = 128,
    Energy = 256,
};

class HCharSpeedBase {
  public:
    void Init(const std::string& name) {
        if (StandInTrace::enabled()) StandInTrace::Record("HCharSpeedBase.Init:" + name);
    }
    void End() {
        state = HCharSpeedState::Idle;
        accLevel = 0;
        StandInTrace::Record("HCharSpeedBase.End");
    }
    // What the racer's view streams of it.
    HCharSpeedState state = HCharSpeedState::Idle;
    int accLevel = 0;
    // Real-time races only (the caller checks): switches the racer's speed state.
    void ChangeState(HCharSpeedState state, float bumpSpeedLossPercentage, int accLevel) {
        this->state = state;
        this->accLevel = accLevel;
        if (!StandInTrace::enabled()) return;
        StandInTrace::Record("HCharSpeedBase.ChangeState:" + std::to_string(static_cast<int>(state)) + ":" +
                             std::to_string(static_cast<int>(bumpSpeedLossPercentage)) + ":" +
                             std::to_string(accLevel));
    }
    struct Property {
        float stumbleSpeedLossPercentage = 30.0f;
    } property;
};
class HSpawnerManager {
  public:
    static void Init() { StandInTrace::Record("HSpawnerManager.Init"); }
    static void Clear() { StandInTrace::Record("HSpawnerManager.Clear"); }
};
class HPowerupManager {
  public:
    static void Prepare() { StandInTrace::Record("HPowerupManager.Prepare"); }
    static void Clear() { StandInTrace::Record("HPowerupManager.Clear"); }
    // A timed power-up use, its m_triggerFps the logic frame at which it takes effect.
    static void OnUsePowerupProp(const Package_UseSkill& p) {
        if (!StandInTrace::enabled()) return;
        StandInTrace::Record("HPowerupManager.OnUsePowerupProp:" + std::to_string(p.m_skillId) + "@" +
                             std::to_string(p.m_triggerFps));
    }
};
// The prop-race HUD on the race in-game screen.
class HInGameScene {
  public:
    static void EnableUI() { StandInTrace::Record("HInGameScene.EnableUI"); }
    static void DisableUI() { StandInTrace::Record("HInGameScene.DisableUI"); }
};
