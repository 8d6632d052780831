#pragma once
// The base of the tip popups that show one of the game's characters as a 3D model beside their text:
// an instance of the UI model template whose character model swaps in the character asked for. The
// model lives under the shared tutorial-popup anchor of the UI model controller from the first
// SetCharacter until the popup's object is disabled; HideCharacter and ShowCharacter act on the whole
// anchor, so a popup opened on top of a tip hides every tip character until a popup closes. A camera
// in front of the character draws it into the layout's picture between the frame and the texts.
//
// Define CHARACTER_POPUP_FIELDS(T) in the registration of a derived popup to let its layout set the
// picture.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/Picture.h"
#include "meta/catalogue/Characters.h"
#include "ui/framework/UIScreen.h"
#include "ui/wardrobe/UIModelController.h"

#define CHARACTER_POPUP_FIELDS(T)                                                                   \
    UISCREEN_FIELDS(T),                                                                             \
        ::eng::field<T>("characterView", static_cast<decltype(CharacterPopup::characterView) T::*>( \
                                             &CharacterPopup::characterView))

class CharacterModel;
class UIModelController;

// A screen, not a popup of the popup base: its hide leaves the anchor to the disable handler.
class CharacterPopup : public UIScreen {
  public:
    // Where the layout shows the character (optional): the picture the tip camera draws into.
    ui::Picture* characterView = nullptr;
    static constexpr int VIEW_WIDTH = 320;
    static constexpr int VIEW_HEIGHT = 400;

    // The popup's character model, none until the first SetCharacter (and again once the anchor is
    // cleared); the model controller, taken at Init.
    eng::Ref<CharacterModel> characterModel;
    eng::Ref<UIModelController> uimodelController;

    static inline const eng::Vec2 DefaultOffset{35, 23};
    static constexpr float ModelDepth = 50;
    static constexpr float ModelScale = 19;

    CharacterPopup() = default;
    CharacterPopup(const CharacterPopup&) = default;
    ~CharacterPopup() override { StopHidingUnderOtherPopups(); }

    void Init() override;
    void onDisable() override;
    void onDestroy() override { StopHidingUnderOtherPopups(); }
    void lateUpdate() override;
    // Shows the character beside the tip; the offset counts only when the model is created.
    void SetCharacter(Characters::CharacterType character, std::optional<eng::Vec2> offsetFromAnchor = {},
                      bool useSpecialAsset = true);
    void HideCharacter();
    void ShowCharacter();
    void HideModel();

    // The model name the popup shows (empty before the first SetCharacter).
    const std::string& shownModelName() const { return shownModelName_; }
    bool characterHidden() const { return _characterHidden; }

  protected:
    // From now on another popup shown over this one (any popup but `ownName`) hides the character, and
    // the next popup to close shows it again; replaces the previous watch. Ends at
    // StopHidingUnderOtherPopups or when the popup is destroyed.
    void HideCharacterUnderOtherPopups(const std::string& ownName);
    void StopHidingUnderOtherPopups();
    // The watch's handlers: a popup other than this one shown hides the character; any popup closed
    // shows it again.
    void OnNewPopupShown(const std::string& popupName);
    void OnNewPopupClosed(const std::string& popupName);

  private:
    // The screen controller's popup events heard for HideCharacterUnderOtherPopups. A copy of the popup
    // hears none: the subscriptions call back the original.
    struct PopupWatch {
        eng::Connection shown = 0;
        eng::Connection closed = 0;
        std::string ownName;
        PopupWatch() = default;
        PopupWatch(const PopupWatch&) {}
        PopupWatch& operator=(const PopupWatch&) = delete;
    };
    eng::Routine AnimateCharacterModelCoroutine();
    // The camera that looks at the character from in front of it, a child of the model.
    void PlaceCamera(eng::Node& holder);
    std::shared_ptr<eng::RenderTarget> _viewTarget;
    eng::Ref<eng::Camera> _camera;
    std::string shownModelName_;
    bool _characterHidden = false;
    PopupWatch popupWatch_;
};
