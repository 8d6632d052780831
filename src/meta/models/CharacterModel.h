#pragma once
// The runner's avatar. The instance side hands out the avatar's named nodes through its rig (a
// CharacterRig on the model's node or below it) and the jetpack's cloud anchors; the static side is a
// stand-in for the model subsystem's calls until it lands.
//
// Ownership: a component on the avatar's root; it keeps weak handles only.
#include <functional>
#include <string>
#include <vector>

#include "debug/StandInTrace.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "meta/models/CharacterRig.h"

namespace eng {
class ClipPlayer;
class MeshRenderer;
class Template;
}  // namespace eng

class CharacterModel : public eng::Script {
  public:
    CharacterModel() = default;
    CharacterModel(const CharacterModel& o);

    // The rig on the model's node or below it (looked up again once the remembered one is gone).
    ::CharacterRig* CharacterRig() const;
    // The rig's nodes; none without a rig.
    eng::Node* HeadJoint() const;
    eng::Node* LeftFoot() const;
    eng::Node* RightFoot() const;
    eng::Node* AttachPoint1() const;
    eng::Node* SpineTransform() const;
    // The bone the coin magnet's holding pose plays on.
    eng::Node* ShoulderTransform() const;
    eng::Node* leftToe() const;
    eng::Node* rightToe() const;
    // Where the two jetpack clouds sit: the anchors of the attached jetpack model (none without one).
    eng::Node* JetpackCloudPositionL() const { return _jetpackCloudPositionL.get(); }
    eng::Node* JetpackCloudPositionR() const { return _jetpackCloudPositionR.get(); }
    void SetJetpackCloudPositions(eng::Node* left, eng::Node* right) {
        _jetpackCloudPositionL = left;
        _jetpackCloudPositionR = right;
    }

    enum class ModelScreen { Character = 0, Boards = 4 };
    static void StartEyeAnimations(ModelScreen) { StandInTrace::Record("CharacterModel.StartEyeAnimations"); }

    enum class CharacterIdleTypeInRealPVP { Start = 0, End = 1, ResultEntry = 2 };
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

    // ---- the avatar's parts, found by node name below the model (none when the avatar lacks one) ----
    eng::ClipPlayer* CharacterAnimation() const;
    eng::MeshRenderer* MeshBlobShadow() const { return Renderer(blobShadowName); }
    eng::Node* SprayCanModel() const { return Part(sprayCanName); }
    // The thrusters' nodes (each carries a renderer); empty when the avatar has none.
    std::vector<eng::Node*> JetpackThrusters() const;
    eng::MeshRenderer* MeshJetpack() const { return Renderer(meshJetpackName); }
    eng::MeshRenderer* MeshPogostick() const { return Renderer(meshPogostickName); }
    eng::MeshRenderer* MeshSuperSneaker() const { return Renderer(meshSuperSneakerName); }
    eng::MeshRenderer* DoubleJumpers() const { return Renderer(doubleJumpersName); }
    eng::MeshRenderer* Model() const { return Renderer(bodyName); }
    eng::MeshRenderer* OutfitModel() const { return Renderer(outfitName); }
    eng::MeshRenderer* HeadModel() const { return Renderer(headName); }
    // The board carried at the board attach point, and the custom board parts on it (in their order):
    // the ones a menu preview placed (SetNewHoverboard, AddCustomHoverboardModel), else the template's.
    eng::Node* CurrentHoverboard() const;
    std::vector<eng::Node*> CurrentCustomBoardModels() const;
    // The first renderer of each custom board model a menu preview placed, by the same index.
    std::vector<eng::MeshRenderer*> CurrentCustomBoardModelsRenderes() const;
    eng::Node* Hip() const;

    // ---- the menu previews' boards ----
    // Destroys the current board and custom board models, places an instance of newBoard under root at
    // zero offset, identity rotation and unit scale, named boardName, on the 3D-interface layer, and
    // remembers it as the current board.
    eng::Node& SetNewHoverboard(eng::Node& root, const eng::Template& newBoard, const std::string& boardName);
    // An instance of the template under parent at the same placement, recorded among the custom board
    // models (and put on the 3D-interface layer when isMenu); answers its first renderer, none for no
    // template.
    eng::MeshRenderer* AddCustomHoverboardModel(const eng::Template* modelPrefab, bool isMenu,
                                                eng::Node& parent);
    // The same placement for a menu effect, recorded among the custom board models.
    void AddCustomHoverboardVanityMenuFX(const eng::Template* modelPrefab, eng::Node& parent);
    // Clip names the current outfit must not use.
    std::vector<std::string> ExcludedAnimationsNames;
    // Rebuilds the avatar for the profile's current character and outfit.
    void RecreateCharacter() { StandInTrace::Record("CharacterModel.RecreateCharacter"); }
    static void StopEyeAnimations() { StandInTrace::Record("CharacterModel.StopEyeAnimations"); }

    // Node names of the parts (template fields).
    std::string blobShadowName = "BlobShadow";
    std::string sprayCanName = "SprayCan";
    std::string jetpackThrustersName = "JetpackThrusters";
    std::string meshJetpackName = "MeshJetpack";
    std::string meshPogostickName = "MeshPogostick";
    std::string meshSuperSneakerName = "MeshSuperSneaker";
    std::string doubleJumpersName = "DoubleJumpers";
    std::string bodyName = "Body";
    std::string outfitName = "Outfit";
    std::string headName = "Head";
    std::string hoverboardName = "Hoverboard";
    std::string customBoardPartsName = "CustomBoardParts";

    static void registerParts();
    // ---- boards (stand-ins until the model subsystem lands) ----
    // The model's first attach point, where boards go: the runner's child "AttachPoint0", made on first
    // use.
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

  private:
    eng::Node* Part(const std::string& name) const;
    eng::MeshRenderer* Renderer(const std::string& name) const;

    mutable eng::Ref<::CharacterRig> _rig;
    eng::Ref<eng::Node> _currentBoard;
    std::vector<eng::Ref<eng::Node>> _customBoardModels;
    eng::Ref<eng::Node> _jetpackCloudPositionL, _jetpackCloudPositionR;
};
