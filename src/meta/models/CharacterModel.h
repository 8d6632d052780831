#pragma once
// Stand-in for the runner's avatar until the model subsystem lands.
#include <functional>
#include <string>

#include "debug/StandInTrace.h"

namespace eng {
class Node;
class Template;
}  // namespace eng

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

    // ---- boards ----
    // The model's first attach point, where boards go: the runner's child "AttachPoint0", made on first
    // use until the model subsystem lands.
    static eng::Node& FirstAttachPoint(eng::Node& runner);
    // An instance of the board template under the first attach point, at local position zero and
    // identity rotation.
    static eng::Node& AddHoverboardModel(eng::Node& runner, const eng::Template& board);
    // An extra board model (replacement body, ability part, effect) under `under`, at local position
    // zero, identity rotation and scale one; remembered so that DeleteBoardModels removes it.
    static eng::Node& AddCustomHoverboardModel(const eng::Template& model, bool forMenu, eng::Node& under);
    // Removes every custom board model under the runner.
    static void DeleteBoardModels(eng::Node& runner);

    // ---- character ----
    // Shows the runner as another character (recorded, and remembered below, until the model lands).
    static void ChangeCharacterModel(const std::string& modelName, int outfit, bool useSpecialAsset,
                                     bool deleteSpecialAsset, bool third, bool useAssetInGameInterface);
    static inline std::string currentModelName;
    static inline int currentOutfit = 0;
};
