#pragma once
// "MedalBoardPopup": a board award of the top-run award list the player cannot redeem yet, with its
// name, limited-offer description and the medals it needs, and the player's character riding the
// award board. Closing it brings the award list back. Once it has shown, a board unlocked anywhere asks
// the board screen to rebuild its list when it next opens; the popup keeps that one listener for its
// life (the framework caches it), so repeated shows never add listeners.
//
// The rider is the model controller's, built on its limited-board model screen: while the popup shows,
// the controller's limited-board anchor is the popup's own, a node of the popup's stage at _modelAnchor
// (another popup may hold that anchor when this one is not up: the popup lends its own each time it
// shows and gives the earlier one back when it hides).
#include <functional>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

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
    // Where the rider is drawn, standing at _modelAnchor; without one the controller has no anchor
    // from this popup and nothing is shown.
    UIModelStage* modelStage = nullptr;
    // The rider's height on the stage (the controller's avatar is 21 units tall) and the turn of its
    // anchor.
    float riderScale = 3;
    eng::Vec3 riderRotation{0, 0, 0};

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

    // The popup's anchor on its stage (made on first use; none without a stage or an anchor widget).
    eng::Node* RiderAnchor();

  private:
    void ShowModels();
    void ClearModels();
    // Lends the rider anchor to the controller as its limited-board anchor, or gives the earlier back.
    void LendRiderAnchor(bool lend);

    ScopedConnections _boardUnlocked;
    eng::Ref<eng::Node> _riderAnchor;
    eng::Ref<eng::Node> _lentAnchor;
    bool _hasLentAnchor = false;
};
