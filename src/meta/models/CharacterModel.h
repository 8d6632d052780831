#pragma once
// The component at the root of every 3D character: the runner in a run, the race dummies, and every
// character of the wardrobe screens, popups and result screens. One instance owns one avatar: it
// builds the bone rig when it wakes, puts a character's body, head and outfit on that rig on request,
// carries the board and the power-up props on their bones, shows a blob shadow under the hip, and is
// the one entry through which callers start, pause and stop the idle and eye animations.
//
// The rig comes from `_rigPrefab` placed under `_rigController`; a model template that already carries
// a dressed rig of its own (the run's runner template) leaves `_rigPrefab` empty, and then the rig is
// the first CharacterRig in the model's tree and keeps the renderers it was authored with. Props and
// the shadow likewise come from their templates, or, with an empty template path, from the model's
// child of the matching name.
//
// Ownership: a component on the avatar's root. The model owns the rig, shadow, prop and board objects
// and the current character part's object (all its descendants); it destroys both focus objects when
// it is destroyed, because the eye animation may have moved `_focusPoint` out of its tree. Meshes,
// materials and clips belong to the bundles and templates. Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "meta/models/CharacterRig.h"
#include "meta/models/TopRunIdleAnimation.h"
#include "ui/wardrobe/UIModelController.h"

namespace eng {
class Clip;
class ClipPlayer;
class MeshRenderer;
class Template;
}  // namespace eng
class AvatarAnimations;
class AvatarEyeAnimation;
class CharacterAssetsBundle;

class CharacterModel : public eng::Script {
  public:
    using ModelScreen = UIModelController::ModelScreen;
    enum class CharacterIdleTypeInRealPVP { Start = 0, End = 1, ResultEntry = 2 };

    CharacterModel() = default;
    CharacterModel(const CharacterModel& o);
    void remapReferences(const eng::CloneMap& map) override;

    // ---- building and swapping the character ----
    // Builds the avatar of a character for the run; logs an error and applies nothing for an id the
    // character table does not have.
    void InitializeCharacter(int characterID, int customizedVersion, bool isHero);
    // Rebuilds the avatar for the profile's current character and outfit.
    void RecreateCharacter();
    // Replaces the shown character: stops the idles and eyes, lets the run controller re-apply the
    // effect skills, destroys the previous character part, then SetCharacterModel. `a` has no effect.
    void ChangeCharacterModel(const std::string& name, int customizedVersion, bool useSpecialAsset,
                              bool deleteSpecialAsset, bool a, bool useAssetInGameUI);
    // Requests the character part by model name and applies it without removing the current one
    // first. A missing part leaves the avatar's meshes as they were and logs a warning.
    void SetCharacterModel(const std::string& name, int customizedVersion, bool useSpecialAsset,
                           bool deleteSpecialAsset, bool useAssetInGameUI);

    // ---- boards ----
    // The object of attach point 1; none when the rig has none.
    eng::Node* GetHoverboardGameObject() const;
    // The template as the carried board under attach point 1, at zero position and identity rotation
    // (its scale as instantiated); none without attach point 1.
    eng::Node* AddHoverboardModel(const eng::Template& prefab);
    // Destroys the carried board and every custom part, then places an instance of newBoard under
    // root, named boardName, on the 3D-interface layer, as the carried board.
    eng::Node& SetNewHoverboard(eng::Node& root, const eng::Template& newBoard, const std::string& boardName);
    // An instance under parent, recorded among the custom parts (on the 3D-interface layer when
    // isMenu); answers its first renderer, none for no template.
    eng::MeshRenderer* AddCustomHoverboardModel(const eng::Template* modelPrefab, bool isMenu,
                                                eng::Node& parent);
    // The same placement for a menu effect, recorded among the custom parts (its renderer is not).
    void AddCustomHoverboardVanityMenuFX(const eng::Template* modelPrefab, eng::Node& parent);
    // Destroys every custom part and empties both custom lists.
    void DeleteBoardModels();
    // Empties the list behind CurrentHoverboardModelsRenderes (the custom parts stay).
    void RemoveCurrentHoverboard() { currentCustomBoardModelsRenderes.clear(); }
    void ShowCurrentHoverboard();
    void HideCurrentHoverboard();

    // ---- props and shadow ----
    // Hides the carried board, the jetpack, super sneakers, coin magnet and spray can (each only when
    // it exists) and stops the emission of every particle system under the spray can.
    void HideAllPowerups();
    void HideBlobShadow();
    bool IsVisibleShadow() const;
    void IsVisibleShadow(bool on);
    // Each prop is created on first use and kept.
    eng::Node* SprayCanModel();
    eng::MeshRenderer* MeshCoinMagnet();
    eng::MeshRenderer* MeshJetpack();
    eng::MeshRenderer* MeshPogostick();
    // Shows or hides one of the avatar's power-up meshes by its name ("MeshSuperSneaker",
    // "DoubleJumpers", ...); nothing for a name the avatar lacks.
    void ShowMesh(const std::string& mesh, bool on);

    // ---- animation control: nothing once the body renderer is gone ----
    void StartIdleAnimations(ModelScreen modelScreen);
    void StartIdlePopupAnimations();
    void StartCustomAnimation(ModelScreen modelScreen, bool useUnscaledTime,
                              const std::vector<std::shared_ptr<const eng::Clip>>& clips);
    void StopIdleAnimations();
    void PauseIdleAnimations();
    void ResumeIdleAnimations();
    // A model without race idles calls onCompleteWithNoIdleAnimation at once.
    void StartIdleAnimations_RealPVP(CharacterIdleTypeInRealPVP type,
                                     const std::function<void()>& onCompleteWithNoIdleAnimation);
    void StopIdleAnimations_RealPVP();
    void StartPvpRankAnimations(int rankIndex);
    void StopPvpRankAnimations();
    void StartEyeAnimations(ModelScreen modelScreen);
    void StopEyeAnimations();

    // ---- read-only parts: the rig's, read through it (a rig set up after the model counts), with the
    // model's child of the default name standing in for a part the rig does not name ----
    ::CharacterRig* CharacterRig() const;
    eng::ClipPlayer* CharacterAnimation() const;
    eng::MeshRenderer* Model() const;
    eng::MeshRenderer* OutfitModel() const;
    eng::MeshRenderer* HeadModel() const;
    eng::MeshRenderer* MeshSuperSneaker() const;
    eng::MeshRenderer* DoubleJumpers() const;
    eng::MeshRenderer* RocketSkates() const;
    eng::Node* SpineTransform() const;
    // The bone the coin magnet's holding pose plays on.
    eng::Node* ShoulderTransform() const;
    eng::Node* Hip() const;
    eng::Node* LeftFoot() const;
    eng::Node* RightFoot() const;
    eng::Node* HeadJoint() const;
    eng::Node* RightHand() const;
    eng::Node* LeftToe() const;
    eng::Node* RightToe() const;
    eng::Node* leftToe() const { return LeftToe(); }
    eng::Node* rightToe() const { return RightToe(); }
    eng::Node* AttachPoint1() const;
    eng::Node* AttachPoint2() const;
    eng::Node* AttachPoint3() const;
    // Valid once the jetpack exists.
    eng::Node* JetpackCloudPositionL() const { return _jetpackCloudPositionL.get(); }
    eng::Node* JetpackCloudPositionR() const { return _jetpackCloudPositionR.get(); }
    void SetJetpackCloudPositions(eng::Node* left, eng::Node* right) {
        _jetpackCloudPositionL = left;
        _jetpackCloudPositionR = right;
    }
    std::vector<eng::Node*> JetpackThrusters() const;
    eng::MeshRenderer* MeshBlobShadow() const {
        return _meshBlobShadow ? _meshBlobShadow.get() : OwnRenderer(blobShadowName);
    }
    // The carried board: the one placed last, else the template's board object.
    eng::Node* CurrentHoverboard() const;
    std::vector<eng::Node*> CurrentCustomBoardModels() const;
    // The first renderer of each custom part placed through AddCustomHoverboardModel.
    std::vector<eng::MeshRenderer*> CurrentCustomBoardModelsRenderes() const;
    std::vector<eng::Ref<eng::MeshRenderer>>& CurrentHoverboardModelsRenderes() {
        return currentCustomBoardModelsRenderes;
    }
    eng::MeshRenderer* CurrentHoverboadBasemodel() const { return currentHoverboadBasemodel.get(); }
    void CurrentHoverboadBasemodel(eng::MeshRenderer* r) { currentHoverboadBasemodel = r; }
    ::TopRunIdleAnimation* TopRunIdleAnimation() const { return _topRunIdleAnimation.get(); }
    // The character part now shown and the players bound to it; none before the first arrival.
    CharacterAssetsBundle* CurrentModelBundle() const { return _currentModelBundle.get(); }
    AvatarAnimations* IdleAnimations() const { return _anim.get(); }
    AvatarEyeAnimation* EyeAnimation() const { return _animEye.get(); }

    // ---- template values ----
    std::string _rigPrefab;
    eng::Ref<eng::Node> focusPoint;
    std::string _shadowPrefab;
    eng::Node* currentHoverboard = nullptr;
    eng::Node* _rigController = nullptr;
    eng::Ref<eng::Node> _focusPoint;
    std::string _sprayCanPrefab, _coinMagnetPrefab, _jetpackPrefab, _pogostickPrefab;
    eng::Ref<::TopRunIdleAnimation> _topRunIdleAnimation;
    // Names of the model's own parts, used when the matching template path is empty.
    std::string blobShadowName = "BlobShadow";
    std::string sprayCanName = "SprayCan";
    std::string jetpackThrustersName = "JetpackThrusters";
    std::string meshJetpackName = "MeshJetpack";
    std::string meshPogostickName = "MeshPogostick";
    std::string meshCoinMagnetName = "MeshCoinMagnet";
    std::string hoverboardName = "Hoverboard";
    std::string bodyName = "Body";
    std::string outfitName = "Outfit";
    std::string headName = "Head";
    std::string meshSuperSneakerName = "MeshSuperSneaker";
    std::string doubleJumpersName = "DoubleJumpers";
    std::string customBoardPartsName = "CustomBoardParts";
    // Clip names the current outfit must not use.
    std::vector<std::string> ExcludedAnimationsNames;

    // The character and outfit last put on a model through ChangeCharacterModel (debug panels).
    static inline std::string currentModelName;
    static inline int currentOutfit = 0;

    // The local runner's model; none outside a loaded run.
    static CharacterModel* Runner();

    void awake() override;
    void onDestroy() override;
    static void registerParts();

  private:
    void BuildRig();
    eng::Node* RigNode(::CharacterRig::Point p) const;
    eng::MeshRenderer* RigMesh(::CharacterRig::Mesh m, const std::string& fallback) const;
    eng::Node* OwnPart(const std::string& name) const;
    eng::MeshRenderer* OwnRenderer(const std::string& name) const;
    eng::Node* Instantiate(const std::string& path, eng::Node* parent);
    bool HasBody() const { return Model() != nullptr; }

    mutable eng::Ref<::CharacterRig> _characterRig;
    eng::Ref<eng::MeshRenderer> _meshBlobShadow, _meshCoinMagnet, _meshJetpack, _meshPogostick;
    eng::Ref<eng::Node> _sprayCanModel;
    bool _jetpackMade = false, _coinMagnetMade = false, _pogostickMade = false, _sprayCanMade = false;
    eng::Ref<eng::Node> _jetpackCloudPositionL, _jetpackCloudPositionR;
    std::vector<eng::Ref<eng::Node>> _jetpackThrusters;
    eng::Ref<CharacterAssetsBundle> _currentModelBundle;
    eng::Ref<eng::Node> _currentHoverboard;
    std::vector<eng::Ref<eng::Node>> _currentCustomBoardModels;
    std::vector<eng::Ref<eng::MeshRenderer>> _currentCustomBoardModelsRenderes;
    std::vector<eng::Ref<eng::MeshRenderer>> currentCustomBoardModelsRenderes;
    eng::Ref<eng::MeshRenderer> currentHoverboadBasemodel;
    eng::Ref<AvatarEyeAnimation> _animEye;
    eng::Ref<AvatarAnimations> _anim;
    bool _awoken = false;
};
