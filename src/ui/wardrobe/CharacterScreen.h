#pragma once
// "CharacterScreen": a horizontal list with one small model per listed character, a 2D overlay over
// each (bubbles) and a placeholder per item in a grid that the centring list centres. The centred item
// is the shown character: the screen shows it on the model controller, switches the outfit row and
// the action button to it and fills the details (name, limited or outfit line, abilities), the
// action-button sticker, the countdowns, the discount group and the ribbon. A tap on the centred item
// of an owned character plays the select sound; the action button selects it for play.
//
// Its class-wide request flags: other features set a flag before they open the screen by name; the
// screen's refresh (each Show) reads and clears it, so setting one twice has the effect of setting it
// once. The flags live as long as the process and are not saved. Main thread only.
//
// Ownership: the screen owns its action button and the items it builds (models under
// characterScrollAnchor, overlays under overlayParent, placeholders under characterGrid); the
// layout's widgets and templates are the screen's children.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "events/festival/TGEventsManagerController.h"
#include "framework/text/DateTime.h"
#include "meta/catalogue/Characters.h"
#include "meta/profile/PlayerInfo.h"
#include "ui/framework/UIScreen.h"
#include "ui/wardrobe/ActivateItemButton.h"

class CenterOnChild;
class CharacterOverlayHelper;
class OverlayIndex;
namespace UI::Generic {
class TimerHelper;
}
class UICharacterThemeShifter;
class UIModelStage;
namespace eng {
class AudioClip;
class Camera;
class Template;
}  // namespace eng
namespace ui {
class Grid;
class Listener;
class Panel;
}  // namespace ui

class CharacterScreen : public UIScreen {
    ENG_MESSAGES(CharacterScreen, M("OnActionClick", &CharacterScreen::OnActionClick),
                 M("OnPreviousClick", &CharacterScreen::OnPreviousClick),
                 M("OnNextClick", &CharacterScreen::OnNextClick))
  public:
    using CharacterType = Characters::CharacterType;
    using Entry = std::pair<CharacterType, Characters::Model>;

    static constexpr float DEFAULT_SCALE_FACTOR = 7.0f;
    static constexpr float FOCUSED_SCALE_FACTOR = 10.0f;
    // Render layers of the list's models and of their overlays.
    static constexpr int ModelLayer = 29;
    static constexpr int OverlayLayer = 26;
    // The names of the two cameras the gift showcase switches off while it shows.
    static constexpr const char* ClippingCameraName = "3clipping 3D camera";
    static constexpr const char* OverlayClipCameraName = "4overlayClip 2D Camera";

    CharacterScreen();
    CharacterScreen(const CharacterScreen& o);
    ~CharacterScreen() override;

    // The list.
    eng::Node* characterScrollAnchor = nullptr;
    ui::Grid* characterGrid = nullptr;
    eng::Node* overlayParent = nullptr;
    ui::Panel* scrollPanel = nullptr;
    eng::Node* char2dElements = nullptr;
    eng::Node* dummyObject = nullptr;
    ui::Listener* clickCatcher = nullptr;
    UICharacterThemeShifter* _characterThemeShifter = nullptr;
    // Played when a tap on the centred item of an owned character selects it.
    std::shared_ptr<const eng::AudioClip> selectSound;
    // The action button. Without one from the layout, set-up makes it from its template under its
    // anchor; without either the screen makes a bare one, which decides and presses but dresses nothing.
    ActivateItemButton* _activateItemButton = nullptr;
    std::shared_ptr<const eng::Template> _characterSelectButtonPrefab;
    eng::Node* SelectButtonAnchor = nullptr;
    // The details.
    ui::Label* nameLabel = nullptr;
    ui::Label* themeLimitedLabel = nullptr;
    eng::Node* CombineAbility = nullptr;
    ui::Label* abilityLabel1 = nullptr;
    ui::Label* abilityLabel2 = nullptr;
    eng::Node* personalAbility = nullptr;
    ui::Label* personalAbilityLabel1 = nullptr;
    ui::Label* personalAbilityLabel2 = nullptr;
    eng::Node* eventRibbon = nullptr;
    ui::Label* ribbonLabel0 = nullptr;
    ui::Label* ribbonLabel1 = nullptr;
    ui::Label* ribbonLabel2 = nullptr;
    eng::Node* characterDayEventElements = nullptr;
    ui::Label* characterDayEventTimer = nullptr;
    ui::Label* characterDayEventTimeDesc = nullptr;
    eng::Node* discountObj = nullptr;
    eng::Node* _characterDayParticleSystem = nullptr;
    UI::Generic::TimerHelper* timerObj = nullptr;
    // The countdown's template and parent: InitTimers makes timerObj from them when the layout gives
    // the template rather than the countdown itself.
    eng::Node* timerObjPrefab = nullptr;
    eng::Node* CenterAnchor_0 = nullptr;
    // The screen's coin box, when it has one: switched off and on again at each Show so that it lays
    // itself out and reads the balances afresh.
    eng::Node* goCoinbox = nullptr;
    // Draws the list's models into the layout, each standing in its card; without one they stand under
    // characterScrollAnchor for the scene's 3D camera.
    UIModelStage* modelStage = nullptr;
    // Stage units per model unit at the item scale of 1.
    float stageModelScale = 0.85f;
    // The shown character, large: it stands in this guide of the layout, at this scale, on the stage.
    ui::Widget* largeModelGuide = nullptr;
    float largeModelScale = 14.5f;

    void Init() override;
    void Show() override;
    void Hide() override;
    void update() override;

    // Messages and handlers.
    void OnActionClick();
    // Centre the neighbour of the centred item (the arrows beside the list).
    void OnPreviousClick();
    void OnNextClick();
    // A tap on the list at a screen position.
    void ScrollClicked(eng::Vec2 position);
    // After the action button selected the shown character for play.
    void CurrentCharacterSelected();
    void ChangeCharacter(CharacterType c, int themeIndex);
    void ChangeCharacterTheme(int themeIndex);
    void ShowModel(CharacterType c, int themeIndex);
    void OnCharacterPurchased(CharacterType c, int themeIndex);
    void OnChangedScreen(const std::string& screen);
    // A character event (or limited offer) started or ended: the list centres on its character, or
    // on the player's own again.
    void LimitedCharacterEventStarted();
    void CollectCharacterEventStarted();
    void LimitedCharacterEventFinished();
    void RefreshUIOnAppResume();

    // The list.
    void RefreshAllCharacters();
    void RefreshCharacter(CharacterType c, int themeIndex);
    void InitCharacters();
    void ScaleScrollModels();
    void CenterOnPopupCharacter(CharacterType c);
    void CenterOnUniqueCharacter();
    void CenterOnLastSelectedCharacter();
    void CenterOnLimitedCharacter();
    // Centres on the character of the holiday push notice.
    void CenterOnHolidayCharacter();
    // Uniform scale of item i when the list anchor stands at x (cells of cellWidth): 10 at the centre,
    // 7 from 1.5 cells away, smooth between.
    static float ItemScale(float anchorX, int i, float cellWidth);
    // "{0:000}{1}" of the placement and the character's name (007slick).
    static std::string ItemName(int placement, CharacterType c);

    // Details.
    // Makes the countdown from its template under its parent (when the layout has no countdown of its
    // own) and gives it the discount colours.
    void InitTimers();
    void _OnChangedCurrentlyShownModel();
    void updateCharacterSticker(CharacterType c, int themeIndex);
    void ActivateEventRibbon(bool active);
    void ActivateEventRibbon();
    // Shows the ribbon with these (already localised) lines as they stand.
    void ActivateEventRibbon(const std::string& l1, const std::string& l2, const std::string& l3);
    // Fills the ribbon for the running events. Every line, localised or from the online settings, may
    // carry "{0}" for the event character's name; a line with another placeholder logs
    // "CharacterScreen Exception Message: ..." and leaves it and the lines after it as they were.
    void SetRibbonText(const std::string& l1, const std::string& l2, const std::string& l3);
    static bool IsCharacterInDiscount(CharacterType c);
    static Tovrik::TimeSpan CharacterInDiscountLeft(CharacterType c);
    // The discount day countdown: "3天05:04:09" with whole days, "05:04:09" without; zero or less reads
    // "00:00:00".
    static std::string FormatDiscountLeft(Tovrik::TimeSpan left);
    static CharacterType GetEventExpiredLimitedCharacterType();

    // The city-edition gift showcase.
    static void ShowBoardOrCharacter(PlayerInfo::LastShowGiftType_SC_Enum kind);
    static void ShowRndHoverboard(bool fromGameOver);
    static void ShowRndCharacter(bool fromGameOver);
    static void ShowLasVegas(PlayerInfo::LastShowGiftType_SC_Enum kind, bool force);
    // Switches the two named cameras of the screen among the cameras collected on the first call (the
    // enabled ones of that moment): a camera made, or first enabled, after that call is never switched.
    static void SetCamera(bool on);
    static inline std::vector<eng::Ref<eng::Camera>> allCam_;
    static inline bool allCamCollected_ = false;

    // Reads the shown character again and dresses the action button.
    void RefreshButton();
    ActivateItemButton* actionButton() const {
        return _activateItemButton ? _activateItemButton : button_.get();
    }
    CenterOnChild* centerer() const { return _centerer; }
    const std::vector<Entry>& characterList() const { return _characterList; }
    const std::vector<eng::Node*>& itemModels() const { return characters; }
    const std::vector<OverlayIndex*>& placeholders() const { return characterIndices; }
    const std::vector<CharacterOverlayHelper*>& overlays() const { return characterHelpers; }
    CharacterType cachedModelType() const { return _cachedModelType; }
    int cachedThemeIndex() const { return _cachedThemeIndex; }
    // The character the model controller shows (the screen's own record when the scene has no
    // controller).
    static CharacterType ShownCharacter();
    static int ShownTheme();
    static void registerType();

    // The visibility rule of the character list, shared by the list, the screen and the action button.
    static bool CanShowInCharacterList(CharacterType t);
    // Sets the locate request: the next refresh centres on the character.
    static void LocateCharacter(CharacterType t);

    // Set by the second-confirm popup when it sends the player here: centre on the unique character.
    static inline bool forceOnGameOverCharacter = false;
    // Set by purchase and reward paths that unlock characters: the next refresh rebuilds the list.
    static inline bool foreRefreshCharacters = false;
    // Set by the action button for an in-app purchase from the character-name event popup.
    static inline bool isFormWeeklyActivity = false;
    // Set by event popups and guides: centre on the event character.
    static inline bool forceRefreshOnCharacterScreen = false;
    // Set by the limited-character offer: centre on the limited character when the list is unchanged.
    static inline bool forceCenterOnEventCharacter = false;
    // The first refresh prefers the unique character of the version.
    static inline bool firstTimeToCenterOnCharacter = true;
    // Set by the scratch-card award: the next refresh rebuilds the list.
    static inline bool needToCenterOnGuaJiang = false;
    // Rebuild while a returning-character offer runs.
    static inline bool needToRefreshReturnCharacter = true;
    // Centre on the dragon popup's character.
    static inline bool needToCenterOnDragon = false;
    // Centre on the monkey king.
    static inline bool needToCenterOnMonkeyKing = false;
    // Set by the super-mystery-box rotation and character grants: the next refresh rebuilds the list.
    static inline bool needToRefreshSuperMysteryBoxRecyclableCharacter = false;
    // Set by LocateCharacter: centre on that character.
    static inline bool m_isLocateCharacter = false;
    static inline CharacterType m_locateCharacterType = CharacterType::slick;
    // The screen the first footer button returns to (the prop race popup sets it).
    static inline std::string lastUIname;
    // Written by other features but read by no screen; kept so that their writes still compile.
    static inline bool needToCenterOnUniqueCharacter = false;
    static inline bool needToCenterOnLastSelectedCharacter = false;
    static inline bool forceCenterOnHolidayCharacter = false;
    // The character the list centres on by default.
    static inline CharacterType lastSelectedCharacter = CharacterType::slick;
    static inline bool lastSelectedCharacterSet = false;

    // Back to the start-up values (tests).
    static void ResetRequestFlags();

  private:
    void MakeActionButton();
    // The list model of c in the outfit: the preview factory's, or an empty stand-in when it has none.
    eng::Node& PreviewModel(CharacterType c, int themeIndex);
    void OnModelArrived(CharacterType c, eng::Node& model);
    // A copy of the overlay template for the item at placement k, named for it and bound to its model;
    // null without a template.
    CharacterOverlayHelper* MakeOverlay(int k, CharacterType c, eng::Node& model, bool refreshBubbles,
                                        int themeIndex);
    void DestroyItems();
    void CenterOnCharacterAt(CharacterType target);
    void StepCentre(int by);
    void FitListToScreen();
    // Puts an item's model where it is drawn: on the model stage, else under characterScrollAnchor.
    void ParentItemModel(eng::Node& model);
    // On the stage: the model stands in its card, at its scale, and only while its card is in the strip.
    void PlaceOnStage(eng::Node& model, const OverlayIndex& card, float scale) const;
    // The large model of the shown character in its outfit, made anew when either changes.
    void ShowLargeModel(CharacterType c, int themeIndex);
    void PlaceLargeModel();
    void DestroyLargeModel();
    void UpdateDiscountCountdown(CharacterType c);
    void SetRibbonLines(const std::string& l1, const std::string& l2, const std::string& l3);
    CharacterOverlayHelper* HelperAt(int p) const;

    std::unique_ptr<ActivateItemButton> button_;
    bool _hasInited = false;
    CenterOnChild* _centerer = nullptr;
    float _cellWidth = 160.0f;
    bool _hasShownModel = false;
    CharacterType _cachedModelType{};
    int _cachedThemeIndex = 0;
    TGEventType _currentActiveEventType = TGEventType::None;
    bool _queueRefreshCharacter = false;
    std::vector<Entry> _characterList;
    std::vector<eng::Node*> characters;
    std::vector<CharacterOverlayHelper*> characterHelpers;
    std::vector<OverlayIndex*> characterIndices;
    int _placement = 0;
    // On the stage, which may go first: held weakly.
    eng::Ref<eng::Node> largeModel_;
    CharacterType largeModelType_{};
    int largeModelTheme_ = -1;
    bool foreUpdate = false;
    ActivateItemButton::StickerType stickerType_ = ActivateItemButton::StickerType::None;
    bool _inappOverlayActive = false, _popupActive = false, _charactersEnabled = true;
    bool _hasSetiPhoneXOffsetsIfNecessary = false;
    eng::ScopedConnection eventChanged_, resumed_, shownChanged_, selected_, clicked_, purchased_, pressed_;
    eng::ScopedConnection eventStarted_, eventFinished_, offerStarted_, offerFinished_, collectStarted_;
    eng::ScopedConnection screenChanged_;
};
