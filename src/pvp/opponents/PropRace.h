#pragma once
// The prop race as the run sees it: the prop manager, the track-event applier and, until it lands, the
// prop-race HUD (a stand-in whose calls are recorded). The racer's speed model is HCharSpeed.
#include <cstdint>
#include <string>

#include "debug/StandInTrace.h"
#include "pvp/net/race/RacePackages.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HCharSpeed.h"
#include "pvp/opponents/HPowerupManager.h"
#include "pvp/opponents/HPowerupTypes.h"
#include "pvp/opponents/HSpawnerManager.h"

// The prop-race HUD on the race in-game screen.
class HInGameScene {
  public:
    static void EnableUI() { StandInTrace::Record("HInGameScene.EnableUI"); }
    static void DisableUI() { StandInTrace::Record("HInGameScene.DisableUI"); }
};
