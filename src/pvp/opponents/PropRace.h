#pragma once
// Stand-ins for the prop race until it lands: the per-run preparation and tear-down and the prop-race
// HUD; calls are recorded. The racer's speed model is HCharSpeed.
#include <cstdint>
#include <string>

#include "debug/StandInTrace.h"
#include "pvp/net/race/RacePackages.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HCharSpeed.h"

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
