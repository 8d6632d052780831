#pragma once
// "PurchaseSuccessPopup": the thanks after a delivered money purchase made outside a run, with a button
// that dials customer service. The purchase manager asks for it through ShowIfNeeded; the online switch
// "isBuyConfirm" decides whether it shows at all.
#include <string_view>

#include "ui/framework/UIScreen.h"

namespace ui {
class Label;
}

class PurchaseSuccessPopup : public UIPopUpScreen {
    ENG_MESSAGES(PurchaseSuccessPopup, M("GoToPurchaseSuccess", &PurchaseSuccessPopup::GoToPurchaseSuccess),
                 M("CallTelephoneNumber", &PurchaseSuccessPopup::CallTelephoneNumber))
  public:
    static constexpr std::string_view NAME = "PurchaseSuccessPopup";
    ui::Label* mainTitle = nullptr;
    ui::Label* mainContentLable = nullptr;
    ui::Label* buttomLable = nullptr;
    // The purchase was the pre-sale package: the next showing takes the other title, then clears it.
    static inline bool IsPreSalePackage = false;

    // Over the quick coin shop and the few popups a purchase is made from, the thanks come at once in
    // front (the popup below comes back after); anywhere else they wait at the end of the queue.
    // Nothing while the switch is off (and the pre-sale mark is cleared).
    static void ShowIfNeeded();
    void Show() override;
    void GoToPurchaseSuccess();
    // Logged even where the phone cannot dial.
    void CallTelephoneNumber();
    static void registerType();
};
