#pragma once
// The scene-wide service that builds the 3D boards shown outside the run: a board alone (a new root
// holding one board model with the custom theme models it wears), or the board under a preview
// character (a character model already standing in a menu, popup or result screen), with the
// character's idle on the board and, when asked, the board ability's showcase: the teleport board
// dissolves the character into a warp and back, the glider opens its wings, the speed boards start a
// speed effect, the other abilities play a signature clip.
//
// Teleport showcase states: idle (teleportFxActive clear) -> shrinking (TeleboardStart) -> hidden (the
// shrink reached its end) -> ending (TeleboardEnd / TeleboardEndTimer) -> idle (ResetTeleportFX).
// Every way back to idle restores the cached materials and the base scale, also when a showcase is cut
// short (a board swap, the application resuming, the factory switched off or destroyed), and the base
// scale is never the unset marker: a showcase that starts before any scale was captured captures the
// character's own.
//
// Ownership: a component of the menu scene (one per scene, found by Instance and forgotten when it is
// destroyed). It owns the setups' cached templates and clips, the warp instance and the custom
// teleport effect's object; board-alone preview roots belong to the caller. The preview character and
// its renderers are weak links. Its showcase events are raised on the main thread; listeners hold
// scoped connections.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Clip.h"
#include "engine/anim/StateMachine.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "engine/render/Material.h"
#include "meta/catalogue/Rovurirediz.h"
#include "run/character/Hoverboard.h"

namespace eng {
class ClipPlayer;
class ClipState;
class MeshRenderer;
class Node;
class Template;
}  // namespace eng
class CharacterModel;
class GliderAnimation;
class ATeleboardMenuEffect;
class HoverboardCustomizationData;

class HoverboardModelPreviewFactory : public eng::Script {
  public:
    using BoardAbility = Hoverboard::BoardAbility;
    using CustomSet = Hoverboard::RovurirediZelection::CustomSet;
    using CustomSets = std::vector<CustomSet>;

    static constexpr const char* BoardFolder = "Prefabs/Rovurirediz/";
    static constexpr const char* IdleFolder = "Animation/Idle_Hoverboard/";
    static constexpr const char* CommonFolder = "Animation/HoverboardCommon/";
    static constexpr const char* TeleportState = "Base Layer.HoverboardMenuTeleport";
    static constexpr const char* GliderState = "Base Layer.HoverboardMenuGlider";
    static constexpr const char* EmptyState = "empty";
    static constexpr const char* BoardUnderCharacterName = "hoverboard";
    // Turn of a board put under a menu character, about its up axis, in degrees.
    static constexpr float MenuBoardYaw = 90;

    // One board model (scene data); templates and clips are loaded on first use and kept.
    struct HoverboardModelSetup {
        std::string name;
        eng::Vec3 eulerAngles = eng::Vec3::zero();
        float menuYPosition = 0;
        std::string clipHangtimeAssetbundle;
        std::shared_ptr<const eng::Clip> clipHangtime;
        std::string clipRunAssetbundle;
        std::shared_ptr<const eng::Clip> clipRun;
        std::string assetbundleName;
        std::shared_ptr<const eng::Template> hoverboardPrefab;
        // Resource path of a template used instead for board-alone previews; empty for none.
        std::string hoverboardPrefabScrollMenu;
        ENG_RECORD(HoverboardModelSetup, ENG_FIELD(HoverboardModelSetup, name),
                   ENG_FIELD(HoverboardModelSetup, eulerAngles),
                   ENG_FIELD(HoverboardModelSetup, menuYPosition),
                   ENG_FIELD(HoverboardModelSetup, clipHangtimeAssetbundle),
                   ENG_FIELD(HoverboardModelSetup, clipRunAssetbundle),
                   ENG_FIELD(HoverboardModelSetup, assetbundleName),
                   ENG_FIELD(HoverboardModelSetup, hoverboardPrefabScrollMenu))
    };

    // A board's custom sets as the menu scene names them (templates by resource path), for scenes
    // without the run's board selections.
    struct MenuCustomSet {
        BoardAbility ability = BoardAbility::None;
        std::string baseModelPrefab, modelPrefab, VanityMenuFxPrefab, ExtraMenuFXPrefab;
        bool useDefaultmodel = true;
        ENG_RECORD(MenuCustomSet, ENG_FIELD(MenuCustomSet, ability),
                   ENG_FIELD(MenuCustomSet, baseModelPrefab), ENG_FIELD(MenuCustomSet, modelPrefab),
                   ENG_FIELD(MenuCustomSet, VanityMenuFxPrefab), ENG_FIELD(MenuCustomSet, ExtraMenuFXPrefab),
                   ENG_FIELD(MenuCustomSet, useDefaultmodel))
    };
    struct MenuBoardSets {
        Rovurirediz::BoardType boardType = Rovurirediz::BoardType::normal;
        std::vector<MenuCustomSet> sets;
        ENG_RECORD(MenuBoardSets, ENG_FIELD(MenuBoardSets, boardType), ENG_FIELD(MenuBoardSets, sets))
    };

    HoverboardModelPreviewFactory();
    HoverboardModelPreviewFactory(const HoverboardModelPreviewFactory& o);
    ~HoverboardModelPreviewFactory() override;

    // The factory of the scene (searched on first use, then cached); none when the scene has none.
    static HoverboardModelPreviewFactory* Instance();

    // ---- previews (board alone) ----
    // A new root "Hoverboard: " + name holding the board and the theme models worn (the local player's,
    // or another player's by bits 0 and 1 of otherPlayerCustomSetEquippedNum); none, logged, for a name
    // without a setup or a missing template.
    eng::Node* GetHoverboardModelPreview(const std::string& name, Rovurirediz::BoardType boardType,
                                         bool isOtherPlayer = false, int otherPlayerCustomSetEquippedNum = 0);
    eng::Node* GetHoverboardModelPreviewForScrachActivity(const std::string& name,
                                                          Rovurirediz::BoardType boardType, int themeIndex);
    // eulerAngles turned 180 degrees about the vertical axis; Euler (194, 110.5, 180) without a setup.
    eng::Quat GetHoverboardDefaultRotation(const std::string& name) const;

    // ---- the board under a preview character ----
    void ChangeHoverboard(Rovurirediz::BoardType boardType, eng::Node& hoverboardGO,
                          eng::ClipPlayer& characterAnimation, bool willUpdateAnimation,
                          bool willAllowSignatureAnimation, BoardAbility boardAbility);
    void ChangeHoverboard_RealPVP(Rovurirediz::BoardType boardType, eng::Node& hoverboardGO,
                                  eng::ClipPlayer& characterAnimation, bool willUpdateAnimation,
                                  bool willAllowSignatureAnimation,
                                  const HoverboardCustomizationData& hoverboardCustomizationData);
    void AddCustomModel(const eng::Template* model, eng::Node& root);
    void AddCustomModelsAndFX(const CustomSets& customSets, std::size_t i, eng::Node& hoverboardRoot);
    static CharacterModel* FindCharacterModel(const eng::Node& characterAnimation);
    void ResetAnimator();

    // ---- showcases ----
    void PlaySignatureMove(BoardAbility ability, eng::ClipPlayer& characterAnimation, bool useLowrider,
                           const CustomSets* customSet);
    void TeleboardStart(float duration);
    void TeleboardEnd(float duration);
    void StartTeleboardEndTimer(float duration);
    void ResetTeleportFX();
    void CachMaterials();
    void SetEnabledWithinCurrentCustomHoverboardModels(bool isEnabled);
    void OpenGlider();
    void CloseGlider();

    // The board's custom sets: the run's selections when it has them, else this scene's table; none
    // when neither knows the board.
    const CustomSets* GetActiveCustomSets(Rovurirediz::BoardType boardType);
    const HoverboardModelSetup* Setup(const std::string& name) const;
    bool TeleportFxActive() const { return teleportFxActive; }
    eng::Vec3 InitialScale() const { return intialScale; }
    const std::string& CurrentIdleClip() const { return currentIdleClip; }
    CharacterModel* PreviewCharacter() const;
    eng::StateMachine* Animator() const { return animator.get(); }

    // ---- scene data ----
    std::vector<HoverboardModelSetup> rovurirediz;
    std::vector<MenuBoardSets> menuCustomSets;
    std::shared_ptr<const eng::Clip> jumperSignature, speederSignature, doublejumperSignature,
        lowriderSignature, teleporterSignature, gliderSignature, vanitySignature;
    std::shared_ptr<const eng::Clip> lowriderRunIdle, Hoverboard_M_Run_smal;
    std::string teleboardWarpPrefab;
    std::shared_ptr<const eng::Material> teleboardFXMaterial;

    // Raised by the glider and speed showcases (after the state they report is entered).
    eng::Event<> OnOpenGlider, OnCloseGlider, OnSpeederStart, OnSpeederEnd;

    void awake() override;
    void onDisable() override;
    void onDestroy() override;
    static void registerType();

  private:
    enum class ThemeSource { Local, OtherRecord };
    void ChangeHoverboardWith(Rovurirediz::BoardType boardType, eng::Node& hoverboardGO,
                              eng::ClipPlayer& characterAnimation, bool willUpdateAnimation,
                              bool willAllowSignatureAnimation, const BoardAbility* boardAbility,
                              const HoverboardCustomizationData* other);
    const std::shared_ptr<const eng::Template>& BoardTemplate(HoverboardModelSetup& setup);
    // The scroll-menu board of a preview character under a new preview root on the 3D interface layer,
    // or none (logging `missing` followed by the name and "'." for an unknown name).
    struct MenuBoard {
        HoverboardModelSetup* setup = nullptr;
        eng::Node* root = nullptr;
        eng::Node* board = nullptr;
    };
    MenuBoard CloneMenuBoard(const std::string& name, const std::string& missing);
    std::shared_ptr<const eng::Clip> IdleClip(std::shared_ptr<const eng::Clip>& cached,
                                              const std::string& name);
    eng::Routine TeleportFXStartScale(float duration);
    eng::Routine TeleboardEndTimer(float duration);
    eng::Routine SpeederEvents(float waitTime);
    eng::Node* EnsureWarp();
    eng::ClipState* TeleboardAnimation();
    void RestoreLook(CharacterModel& model);

    std::map<std::string, std::size_t> name2character;
    std::map<Rovurirediz::BoardType, CustomSets> _resolvedMenuSets;
    std::string currentIdleClip;
    int id_Teleboard = 0, id_Glider = 0;
    eng::Ref<eng::StateMachine> animator;
    eng::Vec3 intialScale{-1, -1, -1};
    eng::Ref<CharacterModel> characterModel;
    eng::Ref<eng::MeshRenderer> cachedHoverboard;
    eng::Ref<GliderAnimation> gliderAnimation;
    bool teleportFxActive = false;
    eng::Ref<ATeleboardMenuEffect> _teleboardMenuEffect;
    eng::Ref<eng::Node> root, teleboardWarp;
    // The warp's "teleboardWarp" state, owned by the warp's clip player: read through
    // TeleboardAnimation(), which lets it go with the warp.
    eng::ClipState* teleboardAnimation = nullptr;
    std::shared_ptr<const eng::Template> _warpTemplate;
    std::shared_ptr<const eng::Material> cachedModelMaterial, cachedCustomizationMaterial,
        cachedHoverboardMaterial, cachedSupersneakersMaterial, cachedDoubleJumperMaterial;
    std::vector<std::shared_ptr<const eng::Material>> cachedHeadMaterials;
    std::vector<eng::Ref<eng::MeshRenderer>> cachedCustomHoverboardModels;
    std::vector<std::shared_ptr<const eng::Material>> cachedCustomHoverboardModelMaterials;
    bool cachedCustomizationState = false;
    bool _hasCachedHeadMaterials = false;
    // Set while the factory itself returns its animator to "empty" (no end step then), while a
    // teleport's end runs, and while the glider's wings are open.
    bool _stoppingAnimator = false, _teleportEnding = false, _gliderOpen = false;
    eng::RoutineId _shrinkRoutine = 0;
    eng::ScopedConnection _navigate, _popupShown, _resumed;
};
