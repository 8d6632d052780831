#pragma once
// The base of the tip popups that show one of the game's characters as a 3D model beside their text.
// The model lives under the shared tutorial-popup anchor of the UI model controller from the first
// SetCharacter until the popup's object is disabled; HideCharacter and ShowCharacter act on the whole
// anchor, so a popup opened on top of a tip hides every tip character until a popup closes.
#include <optional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"
#include "meta/catalogue/Characters.h"
#include "ui/framework/UIScreen.h"

class CharacterPopup : public UIPopUpScreen {
  public:
    static inline const eng::Vec2 DefaultOffset{35, 23};
    static constexpr float ModelDepth = 50;
    static constexpr float ModelScale = 19;

    void Init() override;
    void onDisable() override;
    // Shows the character beside the tip; the offset counts only when the model is created.
    void SetCharacter(Characters::CharacterType character, std::optional<eng::Vec2> offsetFromAnchor = {},
                      bool useSpecialAsset = true);
    void HideCharacter();
    void ShowCharacter();
    void HideModel();

    eng::Node* characterModel() const { return characterModel_.get(); }
    // The model name the popup shows (empty before the first SetCharacter).
    const std::string& shownModelName() const { return shownModelName_; }
    bool characterHidden() const { return _characterHidden; }

  private:
    eng::Routine AnimateCharacterModelCoroutine();
    eng::Ref<eng::Node> characterModel_;
    std::string shownModelName_;
    bool _characterHidden = false;
};
