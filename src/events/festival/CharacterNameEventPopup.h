#pragma once
// "CharacterNameEventPopup": the letter event. A strip of the previous, the focused and the next
// character of the event's list (the focused one large in the centre), the event's title lines and time
// left, the focused name spelled with the collected letters lit while the player runs with it, and a
// skip button that spends keys to move the event on (a slide of the strip). Opened by the front
// screen's events button while the letter event runs; closes itself when the event ends or another
// event takes over.
//
// The models stand on the popup's model stage in three slots (left, centre, right) and are indexed by
// slot, not by the order they arrived in; every step reads the manager's focused character afresh.
#include <array>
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

namespace ui {
class Label;
class Widget;
}  // namespace ui
class UIModelStage;

class CharacterNameEventPopup : public UIPopUpScreen {
    ENG_MESSAGES(CharacterNameEventPopup, M("OnSkipClicked", &CharacterNameEventPopup::OnSkipClicked),
                 M("ClickClose", &CharacterNameEventPopup::ClickClose),
                 M("OnActionClick", &CharacterNameEventPopup::OnActionClick))
  public:
    static constexpr const char* NAME = "CharacterNameEventPopup";
    static constexpr float DEFAULT_SCALE_FACTOR = 9.3f, FOCUSED_SCALE_FACTOR = 13.0f;
    static constexpr float DEFAULT_Y_POSITION_ON_SCROLL = 0.0f, FOCUSED_Y_POSITION_ON_SCROLL = -9.0f;
    static constexpr float ANIMATION_SPEED_FACTOR = 2.0f, SPACING_BETWEEN_CHARACTERS = 77.0f;
    // A colour as the label's inline colour tag: six hexadecimal digits in square brackets.
    static std::string ColourTag(eng::Color32 colour);

    eng::Node* characterScrollAnchor = nullptr;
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
    // The three slots' places in the layout: left, centre, right.
    std::vector<ui::Widget*> slotGuides;
    UIModelStage* modelStage = nullptr;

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
    // What each slot shows (nothing for an empty slot).
    const std::array<std::optional<Characters::CharacterType>, 3>& SlotCharacters() const { return slots_; }
    bool IsSliding() const { return sliding_; }
    // The model standing in a slot (null for an empty slot or a model that could not be built).
    eng::Node* SlotModel(std::size_t slot) const {
        return slot < models_.size() ? models_[slot].get() : nullptr;
    }

    void remapReferences(const eng::CloneMap& map) override;
    void onDestroy() override;
    static void registerType();

  private:
    CharacterNameEventManager* Manager() const;
    static bool IsFilteredCharacter(char16_t newChar);
    void InitScrollWithCharacterModels();
    void EnableUIElementsForList();
    void RefreshDescriptionBox();
    void SetActiveCharacterBox();
    void SetInactiveCharacterBox();
    void SetTheClock();
    void ScrollToNextCharacter();
    void ClearModels();
    void Unsubscribe();
    eng::Routine AnimateScroll();
    eng::Routine AutoSkip();

    std::int64_t eventId_ = 0;
    std::array<std::optional<Characters::CharacterType>, 3> slots_{};
    std::array<eng::Ref<eng::Node>, 3> models_{};
    bool sliding_ = false;
    eng::ScopedConnection finished_, resumed_, keysChanged_;
    eng::Connection characterUnlocked_{}, characterSelected_{};
};
