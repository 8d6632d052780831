#pragma once
// Stand-in for the runner's avatar until the model subsystem lands.
#include <string>

#include "debug/StandInTrace.h"

class CharacterModel {
  public:
    enum class ModelScreen { Character = 0 };
    static void StartEyeAnimations(ModelScreen) { StandInTrace::Record("CharacterModel.StartEyeAnimations"); }
    // A power-up mesh of the runner's model shown or hidden ("SuperSneakers", "DoubleJumpers", ...).
    static void ShowMesh(const std::string& mesh, bool on) {
        StandInTrace::Record("CharacterModel.ShowMesh:" + mesh + (on ? ":on" : ":off"));
    }
};
