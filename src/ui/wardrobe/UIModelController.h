#pragma once
// The scene component that puts the 3D avatar on the user interface. A screen or popup names its model
// screen; the controller builds the UI avatar under that screen's anchor with a fixed local placement,
// dresses it through the avatar model (CharacterModel), starts the idles or eyes that fit the screen and
// remembers it as the active avatar. It also holds the character, outfit and board the wardrobe shows,
// writes the player's choice into the profile (and re-skins the runner), raises the shown-character and
// shown-board events, hands out free-standing avatars, clears, hides and restores its anchors, and runs
// the celebration and result displays (the swing of unlock celebrations and the high-score brag run).
//
// Ownership: one per scene, reached through Instance(). The controller owns the avatars it parents
// under its anchors and destroys them when it clears an anchor; an avatar from CreateModel belongs to
// the caller. The active avatar is only referenced: it dies with its anchor's children. The anchors,
// the template and the celebration background are links into the scene.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Script.h"
#include "engine/math/Vec3.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "run/character/Hoverboard.h"

namespace eng {
class Node;
class Template;
}  // namespace eng
class CharacterModel;
class CelebrationBackgroundHelper;

class UIModelController : public eng::Script {
  public:
    // Every place that shows a 3D avatar; the value picks the anchor, the idles and the gaze placement.
    // The values only pass between operations (stored nowhere); one outside 0..13 names no screen.
    enum class ModelScreen : std::int32_t {
        Character = 0,                            // the character screen's model
        GameOver = 1,                             // the game-over screen's model
        TutorialPopup = 2,                        // the shared popup anchor
        Popup = 3,                                // a model placed by a popup of its own
        Boards = 4,                               // the board screen's model
        CelebrationCharacterUnlock = 5,           // an unlocked character's celebration
        CelebrationBoardUnlock = 6,               // an unlocked board's celebration
        CelebrationHighScore = 7,                 // a new high score's celebration
        DuelResultPopup = 8,                      // the trophy duel's result popup
        CelebrationTopRun = 9,                    // a top-run rank's celebration
        LimitedCharacterPopup = 10,               // the limited-character offer popup
        LimitedBoardPopup = 11,                   // the limited-board offer popup
        CelebrationCharacterAndBoardUnlock = 12,  // a character unlocked together with a board
        PVPResult = 13,                           // a real-time race's result screen
    };
    // Whether the value names one of the screens above.
    static constexpr bool IsModelScreen(ModelScreen s) {
        return static_cast<std::int32_t>(s) >= 0 && static_cast<std::int32_t>(s) <= 13;
    }

    // The UI avatar: from its bundle, else the loose template (an instance carries a CharacterModel).
    static constexpr const char* AvatarBundle = "runnermodel";
    static constexpr const char* AvatarPrefab = "Prefabs/Characters/RunnerModel";
    // The UI model template of the tip popups' characters: the avatar, whose character model swaps in
    // the character a tip asks for.
    static constexpr const char* ModelPrefab = AvatarPrefab;
    // The render layer of the tip popups' characters (the popup anchor's layer when the controller makes
    // the anchor itself).
    static constexpr int TutorialPopupLayer = 5;

    UIModelController() = default;
    UIModelController(const UIModelController& o);
    void remapReferences(const eng::CloneMap& map) override;

    // ---- scene links ----
    eng::Ref<eng::Node> CharacterAnchor;  // character and board screens; its layer goes to popups too
    eng::Ref<eng::Node> GameOverAnchor;
    eng::Ref<eng::Node> CelebrationPopupAnchor;
    eng::Ref<eng::Node> DuelsCharacterAnchor, DuelRuleIconAnchor, HuntPrizeAnchor, PauseScreenAnchor;
    eng::Ref<eng::Node> RT3DGUIAnchor, RT3DClipAnchor;
    eng::Ref<eng::Node> RT3DAnchor;  // parent of the models rendered into portraits
    eng::Ref<eng::Node> BoardPopupAnchor, DivizedBoardAnchor;
    eng::Ref<eng::Node> WeeklyHuntRewardAnchor, DailyChallengeRewardAnchor;
    eng::Ref<CelebrationBackgroundHelper> celebrationBackgroundHelper;
    // A template given by code wins over the bundle and the path (scenes assembled without files).
    std::shared_ptr<const eng::Template> avatarTemplate;

    eng::Node* limitedCharacterPopupAnchor() const { return _limitedCharacterPopupAnchor.get(); }
    void limitedCharacterPopupAnchor(eng::Node* a) { _limitedCharacterPopupAnchor = a; }
    eng::Node* limitedBoardPopupAnchor() const { return _limitedBoardPopupAnchor.get(); }
    void limitedBoardPopupAnchor(eng::Node* a) { _limitedBoardPopupAnchor = a; }
    // The shared parent of the popup and celebration avatars: the scene's (set on the registered
    // controller), else one made on first use, kept across scenes, on TutorialPopupLayer.
    static eng::Node& TutorialPopupAnchor();
    void SetTutorialPopupAnchor(eng::Node* a) { _tutorialPopupAnchor = a; }

    // ---- what the wardrobe shows ----
    Characters::CharacterType currentlyShownModel{};
    // The outfit index of the shown character (0 the default look).
    int currentlyShownTheme = 0;
    int currentlyShownThemeIndex() const { return currentlyShownTheme; }
    Rovurirediz::BoardType currentlyShownHoverboard() const { return _currentlyShownHoverboard; }

    // Raised after the shown or played character or outfit changed (see the operations below).
    eng::Event<> onShownCharacterChanged;
    // Raised with the board after a board was equipped or shown.
    eng::Event<Rovurirediz::BoardType> onShownBoardChanged;
    // The same two events for parameterless handlers; each call subscribes once, Remove ends one.
    eng::Connection AddOnChangedCurrentlyShownCharacterHandler(std::function<void()> handler);
    void RemoveOnChangedCurrentlyShownCharacterHandler(eng::Connection c);
    eng::Connection AddOnChangedCurrentlyShownHoverboardHandler(std::function<void()> handler);
    void RemoveOnChangedCurrentlyShownHoverboardHandler(eng::Connection c);

    bool willRemoveAllTutorialModalsWhenClosePopup = true;
    bool isShownInMysteryBox = false;
    Rovurirediz::BoardType currentMysteryBoxBoardType{};
    bool celebrationShouldAnimateStripes = true;

    // ---- selection: the profile and the runner ----
    // Profile <- the shown character and outfit; re-skins the runner; raises the character event.
    void SelectCurrentModel();
    // Shown values and profile <- the arguments; re-skins the runner; raises the character event.
    void SelectCurrentModel(int _currentCharacter, int _currentThemeIndex);
    // Shown outfit <- themeVersion, then SelectCurrentModel().
    void SelectThemeForCurrentModel(int themeVersion);
    // Profile <- the arguments (shown values untouched); re-skins the runner; the registered controller
    // (when there is one) raises the character event.
    static void SelectCharacterForPlay(Characters::CharacterType characterType, int themeIndex);
    static void SelectModelForPlay(Characters::CharacterType charType, int themeIndex);
    void SelectCurrentModelForPlay();
    // Profile board and the hoverboard manager's board <- the board; raises the board event. The
    // shown board is untouched.
    void SelectCurrentlyShownBoard(Rovurirediz::BoardType currentlyShownBoard);
    // Shows another character (or outfit) without selecting it or building a model; raises the
    // character event.
    void ShowModel(Characters::CharacterType t, int themeIndex);

    // ---- avatars on model screens ----
    // The player's character and outfit become the shown ones and stand on Character; character event.
    void ActivateCharacterModel();
    // The same on `screen`, with the board event.
    void ActivateHoverboardModel(ModelScreen screen);
    void ActivateGameOverModel();
    eng::Node* ActivatePVPResult();
    void ActivateDuelResultModels();
    // Nothing (no event) when the character and outfit are the shown ones and an avatar is active;
    // otherwise shows them (re-skinning the active avatar in place) and raises the character event.
    void ShowMenuModel(Characters::CharacterType charType, int themeVersion, ModelScreen screen);
    // Puts the board under the active avatar (activating the player's character on Boards first when
    // none is active); raises the board event.
    void ShowHoverboardMenuModel(Rovurirediz::BoardType currentlyShownBoard, bool willUpdateAnimation,
                                 bool willAllowSignatureAnimation, Hoverboard::BoardAbility boardAbility);

    // An unparented avatar the caller places and owns; none without a template or for a character the
    // table does not have.
    eng::Node* CreateModel(Characters::CharacterType characterName, int modelVersion, ModelScreen screen,
                           bool useSpecialAsset);
    eng::Node* CreateModel_DiamondVip(Characters::CharacterType characterName, int modelVersion,
                                      ModelScreen screen);
    // Dresses a menu avatar (one with a character rig) as the character in the outfit with the
    // outfit's prop, hides the run's power-up parts and readies its idles and eyes, still: the screen
    // starts what fits it (StartMenuIdles, StartMenuEyes). An avatar without a rig only loses the
    // power-up parts.
    static void DressMenuAvatar(eng::Node& avatar, const std::string& modelName, int outfit,
                                bool useSpecialAsset, bool deleteSpecialAsset);
    // A dressed menu avatar's idles with its eyes, or its eyes alone; nothing for another avatar.
    static void StartMenuIdles(eng::Node& avatar);
    static void StartMenuEyes(eng::Node& avatar);
    // The child of a menu avatar its eyes look at.
    static constexpr const char* MenuEyeFocus = "EyeFocus";
    // Breathed between idles, and alone while the character's idle bundle is not available.
    static constexpr const char* BreathClip = "Animation/Avatar/Breath";

    CharacterModel* GetActiveCharacterModel() const;
    CharacterModel* CachedActiveModel() const { return GetActiveCharacterModel(); }
    void CachedActiveModel(CharacterModel* m);
    ModelScreen currentActivatedScreenModel() const { return _currentActivatedScreenModel; }

    // ---- clearing and hiding ----
    void ClearModels();
    // On the registered controller: every model under the popup anchor when
    // willRemoveAllTutorialModalsWhenClosePopup is set; otherwise (and only while the 3D cameras are on)
    // the active children standing above z -999. Without a controller every model goes.
    static void ClearTutorialPopup();
    void DeactivateBoardPopupModels();
    void DeactivateDivizedBoardPopupModels();
    // Moves every set anchor far away, once; Show3DElements puts them back.
    void Hide3DElements();
    void Show3DElements();

    // ---- celebrations and results ----
    eng::Node* ShowCharacterInCelebration(Characters::CharacterType charType, int themeIndex,
                                          ModelScreen screen);
    void ActivateCelebrationBoardWithStripes(Rovurirediz::BoardType boardType, ModelScreen screen,
                                             bool showSpecialCharacter,
                                             Characters::CharacterType specialCharacterType);
    void DeactivateCelebrationPopupModels();
    void SetDiscoLightBackground();
    void ActivateCelebrationTunnel();
    void DeactivateCelebrationTunnel();
    void ShowCelebrationBackgroundForDuelResult();
    void HideCelebrationBackgroundForDuelResult();

    static constexpr float DURATION = 3.5f;
    static constexpr float RUNNING_SPEED_HIGH = 3.0f;
    static constexpr float RUNNING_SPEED_LOW = 1.0f;
    static constexpr float PARTICLE_ANIMATION_SPEED_FACTOR_LOW = 0.5f;
    static constexpr float PARTICLE_ANIMATION_SPEED_FACTOR_HIGH = 3.5f;
    static constexpr eng::Vec3 CHAR_FROM_POS{382, -125, 750};
    static constexpr eng::Vec3 CHAR_TO_POS{-60, -150, -100};
    static constexpr float kSwingStepSeconds = 2.5f;

    // The registered controller; none when the scene has none.
    static UIModelController* Instance();
    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    static void registerType();

  private:
    std::array<eng::Node*, 13> Anchors() const;
    // The popup anchor: the scene's, else the one made on first use (none made yet: null).
    eng::Node* PopupAnchor() const;
    eng::Node& PopupAnchorOrMake();
    eng::Node* GetScreenAnchor(ModelScreen screen) const;
    eng::Node* InstantiateAvatar(eng::Node* parent);
    eng::Node* _ActivateModel(Characters::CharacterType characterName, int modelVersion, ModelScreen screen);
    void _SwitchModel(Characters::CharacterType characterName, int themeVersion, ModelScreen screen);
    void ClearScreenAnchor(ModelScreen screen);
    void PutBoardUnder(CharacterModel& avatar, Rovurirediz::BoardType board, bool willUpdateAnimation,
                       bool willAllowSignatureAnimation, Hoverboard::BoardAbility ability);
    void UpdateCelebrationRotation(const eng::Ref<eng::Node>& go, eng::Vec3 charRotation,
                                   eng::Vec3 charPosition, eng::Vec3 charPositionOffset,
                                   eng::Vec3 backgroundRotationOffset, bool shouldAnimateStripes,
                                   bool rotateBackground);
    eng::Routine AnimateUnlockBackground(eng::Ref<eng::Node> go);
    eng::Routine AnimateRunningCharacterForBragCelebration(eng::Ref<eng::Node> model);
    void RaiseShownCharacterChanged();
    void RaiseShownBoardChanged(Rovurirediz::BoardType board);

    eng::Ref<eng::Node> _tutorialPopupAnchor;
    eng::Ref<eng::Node> _limitedCharacterPopupAnchor, _limitedBoardPopupAnchor;
    eng::Ref<CharacterModel> _cachedActiveModel;
    ModelScreen _currentActivatedScreenModel = ModelScreen::Character;
    Rovurirediz::BoardType _currentlyShownHoverboard{};
    bool _isCelebrationCharacterScreen = false;
    bool _isCelebrationBackgroundRotating = false;
    eng::Vec3 _discoBgRotation{35, 180, 0};
    eng::Vec3 _tunnerBgRotationNormal{0, 0, 180};
    eng::Vec3 _duelResultRotation{0, 168, 0};
    std::optional<std::vector<eng::Vec3>> _homePositions;
};
