#pragma once
// "RechargePackage": the super gift as a popup of its own, the pack's card (coins, keys and boards, the
// countdown to its end date and the buy button of SuperGiftButton) over the screen that queued it. The
// gift is bought only while it is on sale; otherwise the card says so and offers nothing to buy.
//
// Ownership: the screen controller owns the popup's object; the fields are links into it.
#include "ui/framework/UIScreen.h"

class RechargePackagePopup : public UIPopUpScreen {
    ENG_MESSAGES(RechargePackagePopup, M("OnClickCloseButton", &RechargePackagePopup::OnClickCloseButton))
  public:
    static constexpr const char* Name = "RechargePackage";
    // The buy button and countdown, shown while the gift is on sale.
    eng::Node* onSale = nullptr;
    // The words shown in their place otherwise.
    eng::Node* notOnSale = nullptr;

    void Show() override;
    void OnClickCloseButton();
    bool onSaleShown() const;
    static void registerType();
};
