#pragma once
// "MedalCharacterPopup": an award of the top-run award list the player cannot redeem yet, shown with
// the character's model, name, limited-offer description and the medals it needs. Closing it brings
// the award list back ("TopRunAwardPopup").
//
// `data_` and `onBuyClick_` are class-wide: the award list sets them before it queues the popup; the
// callback is used once. Main thread only.
#include <functional>
#include <optional>
#include <string>

#include "events/holiday/RedeemSystemManager.h"
#include "meta/catalogue/Characters.h"
#include "meta/catalogue/Rovurirediz.h"
#include "ui/framework/UIScreen.h"

namespace eng {
class Node;
}
namespace ui {
class Label;
}
class UIModelStage;

class MedalCharacterPopup : public UIPopUpScreen {
    ENG_MESSAGES(MedalCharacterPopup, M("OnBuyClick", &MedalCharacterPopup::OnBuyClick))
  public:
    static constexpr const char* AwardListPopup = "TopRunAwardPopup";

    eng::Node* _characterAnchor = nullptr;
    ui::Label* NameLabel = nullptr;
    ui::Label* DescLabel = nullptr;
    ui::Label* BtnLabel = nullptr;
    eng::Node* NotBoughtObj = nullptr;
    eng::Node* BoughtObj = nullptr;
    // The popup's own stage, which draws the award character into the popup's picture.
    UIModelStage* modelStage = nullptr;

    static inline RedeemCharacter data_;
    static inline std::function<void()> onBuyClick_;

    // The award character's limited-offer description, else its board's; empty for neither.
    static std::string GetDesc(const RedeemCharacter& data);
    // Runs and clears a pending buy action, then closes the popup.
    void OnBuyClick();
    // Grants the award character (its price in tokens), saves and closes the popup.
    static void GiveAward();

    void Init() override;
    void Show() override;
    void Hide() override;
    void LooseFocus() override;
    void GainFocus() override;
    void remapReferences(const eng::CloneMap& map) override;
    static void registerType();

  private:
    void ShowModel();
    void ClearModel();
};
