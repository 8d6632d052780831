#pragma once
// "MedalBoardPopup": a board award of the top-run award list the player cannot redeem yet, with its
// name, limited-offer description and the medals it needs. Closing it brings the award list back.
// Once it has shown, a board unlocked anywhere asks the board screen to rebuild its list when it next
// opens; the popup keeps that one listener for its life (the framework caches it), so repeated shows
// never add listeners.
#include <functional>

#include "ui/framework/ScopedConnections.h"
#include "ui/framework/UIScreen.h"
#include "ui/wardrobe/MedalCharacterPopup.h"

class UIModelStage;

class MedalBoardPopup : public UIPopUpScreen {
    ENG_MESSAGES(MedalBoardPopup, M("OnBuyClick", &MedalBoardPopup::OnBuyClick))
  public:
    static constexpr bool ALLOW_SIGNATURE_ANIMATIONS = false;

    eng::Node* _modelAnchor = nullptr;
    ui::Label* NameLabel = nullptr;
    ui::Label* DescLabel = nullptr;
    ui::Label* BtnLabel = nullptr;
    eng::Node* NotBoughtObj = nullptr;
    eng::Node* BoughtObj = nullptr;
    // Where the award board is drawn, standing at _modelAnchor; the popup works without one.
    UIModelStage* modelStage = nullptr;

    static inline RedeemCharacter data_;
    static inline std::function<void()> onBuyClick_;

    void OnBuyClick();
    void OnBoardUnlocked(Rovurirediz::BoardType board);
    // Board-unlocked listeners this popup holds now (tests: none before its first show, one after).
    int subscriptionCount() const { return _boardUnlocked.size(); }

    void Init() override;
    void Show() override;
    void Hide() override;
    void LooseFocus() override;
    void GainFocus() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

    // The award board's model on the stage (null when none is shown).
    eng::Node* boardModel() const { return _boardModel; }

  private:
    void ShowBoardModel();
    void ClearModels();

    ScopedConnections _boardUnlocked;
    eng::Node* _boardModel = nullptr;
};
