#pragma once
// "CharacterScreen": one character at a time with its name, arrows to the previous and next character
// of the list, and the wardrobe action button under it.
//
// Its class-wide request flags: other features set a flag before they open the screen by name; the
// screen's refresh (each Show) reads and clears it, so setting one twice has the effect of setting it
// once. The flags live as long as the process and are not saved. Main thread only.
//
// Ownership: the screen owns its action button; the layout's widgets are the screen's children.
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "meta/catalogue/Characters.h"
#include "ui/framework/UIScreen.h"

class ActivateItemButton;

class CharacterScreen : public UIScreen {
    ENG_MESSAGES(CharacterScreen, M("OnActionClick", &CharacterScreen::OnActionClick),
                 M("OnPreviousClick", &CharacterScreen::OnPreviousClick),
                 M("OnNextClick", &CharacterScreen::OnNextClick))
  public:
    CharacterScreen();
    CharacterScreen(const CharacterScreen& o);
    ~CharacterScreen() override;

    ui::Label* _nameLabel = nullptr;
    ui::Sprite* _actionButton = nullptr;
    ui::Label* _actionCaption = nullptr;
    ui::Label* _actionPrice = nullptr;
    ui::Sprite* _actionCurrency = nullptr;
    ui::Label* _actionProgress = nullptr;
    ui::Sprite* _sticker = nullptr;

    void Init() override;
    void Show() override;
    void Hide() override;
    void OnActionClick();
    void OnPreviousClick();
    void OnNextClick();
    // Reads the shown character again and dresses the action button.
    void RefreshButton();
    ActivateItemButton* actionButton() const { return button_.get(); }
    static void registerType();

    // The visibility rule of the character list, shared by the list, the screen and the action button.
    static bool CanShowInCharacterList(Characters::CharacterType t);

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
    static inline Characters::CharacterType m_locateCharacterType = Characters::CharacterType::slick;
    // The screen the first footer button returns to (the prop race popup sets it).
    static inline std::string lastUIname;
    // Written by other features but read by no screen; kept so that their writes still compile.
    static inline bool needToCenterOnUniqueCharacter = false;
    static inline bool needToCenterOnLastSelectedCharacter = false;
    static inline bool forceCenterOnHolidayCharacter = false;

    // Back to the start-up values (tests).
    static void ResetRequestFlags();

  private:
    // Reads and clears the request flags: a rebuild of the list, and the character to centre on.
    void ApplyRequestFlags();
    void Step(int by);

    std::unique_ptr<ActivateItemButton> button_;
    eng::ScopedConnection eventChanged_, resumed_;
};
