#pragma once
// "NewPlayerGiftPopup": the starter gift, offered once to a new player at the first game over with a
// connection: an outfit of the starting character and a board with one of its colour themes, shown as
// the character riding the board. Its button grants both, once.
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
class Sprite;
}  // namespace ui
class UIModelStage;

class NewPlayerGiftPopup : public UIPopUpScreen {
    ENG_MESSAGES(NewPlayerGiftPopup, M("OnClick", &NewPlayerGiftPopup::OnClick),
                 M("OnClose", &NewPlayerGiftPopup::OnClose))
  public:
    static constexpr std::string_view NAME = "NewPlayerGiftPopup";
    // The gift.
    static constexpr Characters::CharacterType currentCharacter = Characters::CharacterType::slick;
    static constexpr int chaIndex = 1;
    static constexpr Rovurirediz::BoardType currentHoverboard = Rovurirediz::BoardType::starboard;
    static constexpr int boardIndex = 0;

    ui::Sprite* characterBg = nullptr;
    // The layout's own 3D stage, when it has one: the model stands on it, drawn into the layout;
    // without one it goes under the shared popup anchor.
    UIModelStage* modelStage = nullptr;
    ui::Label* characterName = nullptr;
    ui::Label* boardName = nullptr;
    eng::Vec3 offset{-3, -100, 0};
    eng::Vec3 rotation{13.43f, 154.5f, -2};
    eng::Vec3 scale{25, 25, 25};
    eng::Ref<eng::Node> CharacterModel;

    // Queues the popup while the player owns neither the outfit nor the board.
    static void ShowIfNeed();
    // Whether the gift still gives the player both halves.
    static bool GiftWanted();
    void Show() override;
    void Hide() override;
    void OnClick();
    // Closed without the button: nothing is granted, and the offer is not made again.
    void OnClose();
    // Closes the popup and grants the outfit, the board and its colour theme (each once: a second press
    // finds them owned and grants nothing more).
    void PayoutGift();
    void UpdateUI();
    void SetupCharacterModel(eng::Vec3 positionOffset, eng::Vec3 rotationOffset, eng::Vec3 characterScale);
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void DropModel();
};
