#pragma once
// "CustomizationCoinBackPopup": tells the player how many coins came back for a board or character
// customisation. The code that opens it sets CustomizationDataManager::customizationType first (1 a
// board, 2 a character); one showing consumes the kind.
#include <string_view>

#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
}  // namespace ui

class CustomizationCoinBackPopup : public UIPopUpScreen {
    ENG_MESSAGES(CustomizationCoinBackPopup, M("OnClose", &CustomizationCoinBackPopup::OnClose))
  public:
    static constexpr std::string_view CUSTOMIZATION_COIN_BACK_POPUP = "CustomizationCoinBackPopup";
    static constexpr int kBoardCoins = 15000;
    static constexpr int kCharacterCoins = 30000;
    ui::Label* contentLbl = nullptr;
    ui::Label* closeLbl = nullptr;

    void Init() override;
    void Show() override;
    void OnClose();
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();
};
