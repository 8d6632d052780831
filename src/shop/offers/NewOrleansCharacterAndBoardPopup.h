#pragma once
// "NewOrleansCharacterAndBoardPopup": a themed set of three items side by side under one countdown,
// the characters newOrleansCharacter01 and zombiejory for money and the board halloweenBoard02 through
// the shop's board purchase (its catalogue price and currency). Each slot shows its model, its name
// and a buy button, or an owned mark. The show check puts it on screen once per device while the
// switch "MultiCharAndBoardButton" is on, the New Orleans character is active and not all is owned.
//
// A character is bought as its own single-item product through the purchase ledger: the delivery of
// that order grants it, once, and the popup hears only that order's product. A slot whose item has no
// product the store knows shows no buy button. After a purchase the slots are drawn again.
//
// Ownership: the layout owns the widgets; the popup's model stage owns the models.
#include <string>

#include "engine/core/Event.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
}  // namespace ui
namespace UI::Generic {
class TimerHelper;
}  // namespace UI::Generic
class UIModelStage;

class NewOrleansCharacterAndBoardPopup : public UIPopUpScreen {
    ENG_MESSAGES(NewOrleansCharacterAndBoardPopup,
                 M("OnClickBuyButton1", &NewOrleansCharacterAndBoardPopup::OnClickBuyButton1),
                 M("OnClickBuyButton2", &NewOrleansCharacterAndBoardPopup::OnClickBuyButton2),
                 M("OnClickBuyButton3", &NewOrleansCharacterAndBoardPopup::OnClickBuyButton3),
                 M("ClickClose", &NewOrleansCharacterAndBoardPopup::ClickClose))
  public:
    static constexpr const char* NAME = "NewOrleansCharacterAndBoardPopup";
    static constexpr const char* HAS_SHOW_PREFS_KEY = "HasShowNewOrleansCharacterAndBoardPopup";
    static constexpr Characters::CharacterType kCharacter1 = Characters::CharacterType::newOrleansCharacter01;
    static constexpr Characters::CharacterType kCharacter2 = Characters::CharacterType::zombiejory;
    static constexpr Rovurirediz::BoardType kBoard = Rovurirediz::BoardType::halloweenBoard02;

    UI::Generic::TimerHelper* m_timerHelper = nullptr;
    eng::Node* m_bg1 = nullptr;
    eng::Node* m_bg2 = nullptr;
    eng::Node* m_bg3 = nullptr;
    eng::Node* m_buyButton1 = nullptr;
    eng::Node* m_buyButton2 = nullptr;
    eng::Node* m_buyButton3 = nullptr;
    eng::Node* m_gotButton1 = nullptr;
    eng::Node* m_gotButton2 = nullptr;
    eng::Node* m_gotButton3 = nullptr;
    ui::Label* m_name1 = nullptr;
    ui::Label* m_name2 = nullptr;
    ui::Label* m_name3 = nullptr;
    UIModelStage* modelStage = nullptr;

    static bool CheckShowPopup();
    void Init() override;
    void Show() override;
    void Hide() override;
    void OnClickBuyButton1() { PurchaseCharacter(kCharacter1); }
    void OnClickBuyButton2() { PurchaseCharacter(kCharacter2); }
    void OnClickBuyButton3();
    void ClickClose();
    void PurchaseCharacter(Characters::CharacterType characterType);
    // Draws the three slots' buttons and marks from what the player owns now.
    void RefreshSlots();
    // Slot 1 or 2 (the characters) or 3 (the board).
    void RefreshSlot(int slot);
    // The product of the character purchase waiting for its answer (empty: none).
    const std::string& pendingProduct() const { return product_; }
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void PurchaseCharacterSucceed(const std::string& productId);
    void PurchaseRovurirediZucceed();
    std::string product_;
    // Counts the showings; a purchase answers the showing that started it only.
    int showing_ = 0;
};
