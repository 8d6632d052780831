#pragma once
// "CharacterNameEventPopup": the letter event. A strip of the previous, the focused and the next
// character of the event's list (the focused one large in the centre, alive and in its colours, its
// neighbours smaller, frozen and greyed), the event's title lines and time left, the focused name
// spelled with the collected letters lit while the player runs with it, and a skip button that spends
// keys to move the event on (a slide of the strip). Opened by the front screen's events button while
// the letter event runs; closes itself when the event ends or another event takes over.
//
// The strip stands on the popup's model stage: `characterScrollAnchor` (under the stage's
// "CharacterStrip", which turns the strip's units into the layout's) carries the models and slides.
// The models arrive through the model factory's completion handler and are listed in the order they
// arrived; a model that arrives once its showing is over is destroyed at once. While shown the stage's
// camera draws in perspective (the 3D clip camera of this popup), orthographic again once hidden.
//
// Ownership: the popup owns the models of its strip (destroyed on hiding, with the stage at the
// latest); the pairs hold weak references to them. The letter event manager is the controller's: the
// popup keeps its event id and looks the manager up again at every step.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "events/festival/CharacterNameEventManager.h"
#include "ui/framework/UIScreen.h"
#include "ui/wardrobe/ActivateItemButton.h"

namespace eng {
class Camera;
}  // namespace eng
namespace ui {
class Label;
class Widget;
}  // namespace ui
class CharacterScreenController;
class UIModelStage;

class CharacterNameEventPopup : public UIPopUpScreen {
    ENG_MESSAGES(CharacterNameEventPopup, M("OnSkipClicked", &CharacterNameEventPopup::OnSkipClicked),
                 M("ClickClose", &CharacterNameEventPopup::ClickClose),
                 M("OnActionClick", &CharacterNameEventPopup::OnActionClick))
  public:
    static constexpr const char* NAME = "CharacterNameEventPopup";
    static constexpr float DEFAULT_SCALE_FACTOR = 9.3f, FOCUSED_SCALE_FACTOR = 13.0f;
    static constexpr float DEFAULT_Y_POSITION_ON_SCROLL = 0.0f, FOCUSED_Y_POSITION_ON_SCROLL = -9.0f;
    static constexpr float DEFAULT_FREEZE_VALUE = 1.0f, FOCUSED_FREEZE_VALUE = 0.0f;
    static constexpr float ANIMATION_SPEED_FACTOR = 2.0f, SPACING_BETWEEN_CHARACTERS = 77.0f;
    // The 3D clip camera's perspective: a designed screen width of 640 seen from 450 away.
    static constexpr float DESIGNED_SCREEN_WIDTH = 640.0f, DISTANCE_TO_UI = 450.0f;
    // How far from the strip's centre (strip units) a model is still drawn: the three slots.
    static constexpr float VISIBLE_HALF_WIDTH = 1.5f * SPACING_BETWEEN_CHARACTERS;
    enum class HorizontalScrollDirections { left = -1, right = 1 };
    // A colour as the label's inline colour tag: six hexadecimal digits in square brackets.
    static std::string ColourTag(eng::Color32 colour);

    // One model of the strip: its character and its controller (none when the model failed to build).
    struct CharacterModelPair {
        Characters::CharacterType characterType;
        eng::Ref<CharacterScreenController> controller;
    };
    // Asks for a character's event-screen model by member name and outfit; the answer may come later.
    using ModelRequest = std::function<void(const std::string& name, int outfit,
                                            std::function<void(CharacterScreenController*)> onModel)>;

    eng::Node* characterScrollAnchor = nullptr;
    // The skip button's hit area (optional): off while the strip slides.
    ui::Widget* skipButtonCollider = nullptr;
    eng::Node* skipButtonWidget = nullptr;
    eng::Node* completeSignWidget = nullptr;
    eng::Node* startArrowWidget = nullptr;
    eng::Node* endArrowWidget = nullptr;
    eng::Node* eventDescriptionBox = nullptr;
    eng::Node* eventDescriptionBoxActive = nullptr;
    ui::Label* eventDescriptionBoxNameActive = nullptr;
    ui::Label* eventDescriptionBoxNameActiveShadow = nullptr;
    ui::Label* firstTitle = nullptr;
    ui::Label* secondTitle = nullptr;
    ui::Label* skipButtonKeyAmount = nullptr;
    ui::Label* timerLabel = nullptr;
    ui::Label* startArrowLabel = nullptr;
    ui::Label* endArrowLabel = nullptr;
    ui::Label* nextArrowLabel = nullptr;
    ui::Label* eventDescriptionBoxTitle = nullptr;
    ui::Label* eventDescriptionBoxTips = nullptr;
    ui::Label* boxActiveescriptionLine = nullptr;
    ui::Label* focusedNameLabel = nullptr;
    // The wardrobe action button under the strip: it buys, selects or tries the focused character.
    ActivateItemButton* _activateItemButton = nullptr;
    UIModelStage* modelStage = nullptr;
    // Strip units per model unit at scale 1: the size of this build's characters in the strip.
    float characterModelUnit = 0.3f;
    // Where the models come from; empty: the scene's model factory.
    ModelRequest requestModel;

    // Once, when the popup is first loaded: the action button is set up for this popup.
    void Init() override;
    void Show() override;
    void Hide() override;
    void update() override;
    void OnSkipClicked();
    // A press of the action button; the strip and the box follow what it did.
    void OnActionClick();
    void ClickClose();
    void HidePopupIfNeeded();
    // A character was unlocked, or the shown one selected for play: the box and the button follow.
    void ReloadSelectButton(Characters::CharacterType charType, int themeIndex);
    void OnSelectCharacter();

    // The spelled name and its shadow for a display name with `lit` letters collected (spaces lit as
    // they pass, so the lit letters follow the collected ones).
    static std::pair<std::string, std::string> SpellName(const std::u16string& letters, int lit);
    // The strip's models, left to right, in the order they arrived.
    const std::vector<CharacterModelPair>& CharacterControllers() const { return _characterControllers; }
    int CurrentlyFocusedIndex() const { return _currentlyFocusedIndex; }
    bool IsFirstFocused() const { return _isFirstFocused; }
    bool IsLastFocused() const { return _isLastFocused; }
    bool IsSliding() const { return sliding_ > 0; }
    // The camera that draws the strip: the stage's own.
    eng::Camera* Camera3DClip() const;

    void remapReferences(const eng::CloneMap& map) override;
    void onDestroy() override;
    static void registerType();

  private:
    CharacterNameEventManager* Manager() const;
    static bool IsFilteredCharacter(char16_t newChar);
    void InitializeSelectButton();
    void SetActiveCharacterNameEventManager();
    void InitScrollWithCharacterModels();
    void InsertCharacterIntoModelsList(Characters::CharacterType characterType, int focusedIndex);
    void OnModelArrived(Characters::CharacterType characterType, int focusedIndex,
                        CharacterScreenController* c);
    void EnableUIElementsForList();
    void RefreshDescriptionBox();
    void SetActiveCharacterBox();
    void SetInactiveCharacterBox();
    void SetTheClock();
    void ScrollToNextCharacter();
    void ScrollListTo(int currentCharacterIndex);
    std::optional<Characters::CharacterType> FocusedPairCharacter() const;
    void SetCameraForStrip(bool perspective);
    void ShowModelsInFrame();
    void PlaceModel(CharacterScreenController& c, float scale, float y, float freeze) const;
    void ClearModels();
    void Unsubscribe();
    eng::Routine AnimateScrollBar(HorizontalScrollDirections direction, float amount, float speedFactor);
    eng::Routine AnimateCharacter(eng::Ref<CharacterScreenController> characterController,
                                  float scaleStartValue, float scaleEndValue, float positionStartValue,
                                  float positionEndValue, float freezeStart, float freezeEnd,
                                  float speedFactor);
    eng::Routine AutoSkip();

    // The event of the letter event manager taken when shown (0: none).
    std::int64_t _characterNameEventManager = 0;
    std::vector<CharacterModelPair> _characterControllers;
    int _scrollPopulationStartFromSlot = 0;
    int _currentlyFocusedIndex = 0;
    bool _isFirstFocused = false, _isLastFocused = false;
    // Each showing's number: a model answering for an earlier one (or after hiding) is not the strip's.
    std::uint32_t showing_ = 0;
    bool shown_ = false;
    int sliding_ = 0;
    eng::ScopedConnection finished_, resumed_, keysChanged_;
    eng::Connection characterUnlocked_{}, characterSelected_{};
};
