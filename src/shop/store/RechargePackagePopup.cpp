/*
 * Shows the super gift popup in one of two states, chosen at each Show from SuperGiftButton's
 * discount answer.
 */
#include "shop/store/RechargePackagePopup.h"

#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "shop/store/SuperGiftButton.h"
#include "ui/framework/UIScreenController.h"

void RechargePackagePopup::Show() {
    UIPopUpScreen::Show();
    // Read before the card's countdown starts: a gift past its date ends there, not here.
    const bool sale = SuperGiftButton::Discount();
    // Both nodes are set on each showing, so a state left from an earlier one cannot linger.
    if (onSale) onSale->activate(sale);
    if (notOnSale) notOnSale->activate(!sale);
}

// Reads the node's own active flag rather than asking for the discount again; false when no onSale
// node is linked.
bool RechargePackagePopup::onSaleShown() const {
    return onSale != nullptr && onSale->isActiveSelf();
}

void RechargePackagePopup::OnClickCloseButton() {
    UIScreenController::ClosePopup();
}

void RechargePackagePopup::registerType() {
    using P = RechargePackagePopup;
    eng::TypeRegistry::add<P>("RechargePackagePopup",
                              {UISCREEN_FIELDS(P), ENG_FIELD(P, onSale), ENG_FIELD(P, notOnSale)});
}
