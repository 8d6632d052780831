#pragma once
// Stand-in for the runner's avatar until the model subsystem lands.
#include <functional>
#include <string>

#include "debug/StandInTrace.h"

class CharacterModel {
  public:
    enum class ModelScreen { Character = 0 };
    static void StartEyeAnimations(ModelScreen) { StandInTrace::Record("CharacterModel.StartEyeAnimations"); }

    enum class CharacterIdleTypeInRealPVP { Start = 0, End = 1 };
    // Whether the current character has race idle animations (content).
    static inline bool hasRealPvpIdle = false;
    // Starts the race idle of a kind; calls the action at once when the character has none.
    static void StartIdleAnimations_RealPVP(CharacterIdleTypeInRealPVP kind,
                                            const std::function<void()>& onCompleteWithNoIdleAnimation) {
        StandInTrace::Record("CharacterModel.StartIdleAnimations_RealPVP:" +
                             std::to_string(static_cast<int>(kind)));
        if (!hasRealPvpIdle && onCompleteWithNoIdleAnimation) onCompleteWithNoIdleAnimation();
    }
    static void StopIdleAnimations_RealPVP() {
        StandInTrace::Record("CharacterModel.StopIdleAnimations_RealPVP");
    }
    // A power-up mesh of the runner's model shown or hidden ("SuperSneakers", "DoubleJumpers", ...).
    static void ShowMesh(const std::string& mesh, bool on) {
        StandInTrace::Record("CharacterModel.ShowMesh:" + mesh + (on ? ":on" : ":off"));
    }
};
