#pragma once
// Stand-in for the avatar material index until its subsystem lands: the calls the housekeeper makes are
// recorded.
#include "debug/StandInTrace.h"

class CharacterModelTexturesManager {
  public:
    static void Init() { StandInTrace::Record("CharacterModelTexturesManager.Init"); }
};
