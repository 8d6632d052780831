#pragma once
// Stand-in for the runner's avatar until the model subsystem lands.
#include "debug/StandInTrace.h"

class CharacterModel {
  public:
    enum class ModelScreen { Character = 0 };
    static void StartEyeAnimations(ModelScreen) { StandInTrace::Record("CharacterModel.StartEyeAnimations"); }
};
