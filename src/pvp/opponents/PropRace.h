#pragma once
// The prop race as the run sees it: the prop manager, the track-event applier and the prop-race HUD.
// The racer's speed model is HCharSpeed.
#include <cstdint>
#include <string>

#include "pvp/net/race/RacePackages.h"
#include "pvp/opponents/DummyMgr.h"
#include "pvp/opponents/HCharSpeed.h"
#include "pvp/opponents/HInGameScene.h"
#include "pvp/opponents/HPowerupManager.h"
#include "pvp/opponents/HPowerupTypes.h"
#include "pvp/opponents/HSpawnerManager.h"
