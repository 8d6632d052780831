/*
 * Shows the gift package picked by the online settings and passes a typed code on to the purchase
 * manager. The package is chosen again at each Show, and a code leaves the popup only after
 * Valified accepts it.
 */
#include "events/holiday/Signed4399GiftPopup.h"

#include <algorithm>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "engine/ui/TextField.h"
#include "events/holiday/RedemptionCodeBtn.h"
#include "shop/iap/InAppManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

void Signed4399GiftPopup::Show() {
    UIPopUpScreen::Show();
    RefreshPackage();
}

void Signed4399GiftPopup::RefreshPackage() {
    const int id = OnlineSettings::instance().Package4399ID();
    bool matched = false;
    // Ids and nodes are paired by index, so surplus entries in the longer list are ignored.
    const std::size_t n = std::min(packageIds.size(), packageItems.size());
    for (std::size_t i = 0; i < n; ++i) {
        const bool on = packageIds[i] == id;
        matched = matched || on;
        if (packageItems[i]) packageItems[i]->activate(on);
    }
    // An id without a match falls back to the last pair: with ids 1, 2, 3 and a setting of 7, the
    // loop hides all three and this line shows the third.
    if (!matched && n > 0 && packageItems[n - 1]) packageItems[n - 1]->activate(true);
}

// Only ASCII letters and digits pass; a space, a hyphen or any byte of a Chinese character refuses
// the whole code.
bool Signed4399GiftPopup::Valified(std::string_view code) {
    if (code.empty()) return false;
    for (const char c : code) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!ok) return false;
    }
    return true;
}

void Signed4399GiftPopup::OnClick() {
    // Without a text field the code is empty, which Valified refuses, so the error message
    // appears.
    const std::string code = product ? product->value() : std::string();
    if (!Valified(code)) {
        UIScreenController::QueueErrorMessageRestoreDataSlidein(
            Strings::Get(std::string_view("GIFT_CODE_BAD_CHARACTERS")),
            Strings::Get(std::string_view("INVITER_ID_TRY_AGAIN")));
        return;
    }
    InAppManager::Instance().RedeemGiftCode(code);
    // The delivery that follows is announced like a purchase, not with the redeem-code tip.
    RedemptionCodeBtn::Instance().useRedemptionCode = false;
}

void Signed4399GiftPopup::OnClose() {
    UIScreenController::ClosePopup(&node());
}

void Signed4399GiftPopup::remapReferences(const eng::CloneMap& map) {
    UIPopUpScreen::remapReferences(map);
    // Taken by reference so the clone's own list is rewritten in place.
    for (auto*& n : packageItems) n = map.map(n);
    product = map.map(product);
}

void Signed4399GiftPopup::registerType() {
    using P = Signed4399GiftPopup;
    eng::TypeRegistry::add<P>("Signed4399GiftPopup", {UISCREEN_FIELDS(P), ENG_FIELD(P, packageIds),
                                                      ENG_FIELD(P, packageItems), ENG_FIELD(P, product)});
}
