/*
 * Decides where the thanks for a purchase appear, fills in the texts and offers a call to customer
 * service. ShowIfNeeded only asks the screen controller for the popup, and Show sets the labels
 * once it comes up. Between the two, the static IsPreSalePackage carries the choice of title.
 */
#include "shop/iap/PurchaseSuccessPopup.h"

#include <algorithm>
#include <array>
#include <string>

#include "data/settings/OnlineSettings.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "framework/analytics/EventLog.h"
#include "online/platform/Corvala.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {
// The popups a money purchase is made from: the thanks come over them at once.
constexpr std::array<std::string_view, 8> kShownOver{
    "CoinsUI_quick", "CoinsUI_quick_Pause", "ChargeActivityPopup", "HoverboardPopup",
    "ZeveCoinPopup", "NoticePopup",         "LotteryNewPage",      "WelfarePopup"};
}  // namespace

void PurchaseSuccessPopup::ShowIfNeeded() {
    // Switched off: nothing shows, and the pre-sale mark waits for the popup's next showing.
    if (!OnlineSettings::instance().ShowBuySuccessTip()) return;
    // The popup name must match an entry of kShownOver exactly: over "NoticePopup" the thanks are
    // pushed, over a popup not in the list they are queued.
    const std::string current = UIScreenController::GetCurrentPopupName();
    if (std::find(kShownOver.begin(), kShownOver.end(), current) != kShownOver.end())
        UIScreenController::PushPopup(std::string(NAME));
    else
        UIScreenController::QueuePopup(std::string(NAME));
}

void PurchaseSuccessPopup::Show() {
    UIPopUpScreen::Show();
    // The title and the content are set as a pair: if either label is missing, neither text
    // changes. The service line below depends only on its own label.
    if (mainTitle && mainContentLable) {
        mainTitle->text =
            Strings::Get(IsPreSalePackage ? "PURCHASE_SUCCESSS_POPUP1" : "PURCHASE_SUCCESSS_POPUP");
        mainContentLable->text = Strings::Get("PURCHASE_SUCCESSS_SECOND_POPUP");
    }
    if (buttomLable) buttomLable->text = Strings::Get("SERVICE_TELPHONE", {Corvala::service_phone});
    // Cleared even when the labels are missing, so the mark affects one showing only. It must come
    // after the title is chosen.
    IsPreSalePackage = false;
}

void PurchaseSuccessPopup::GoToPurchaseSuccess() {
    UIScreenController::ClosePopup();
}

void PurchaseSuccessPopup::CallTelephoneNumber() {
    EventLog::LogStr(EventLogType::Advice, "Advice", "Call");
    Corvala::CallTelephoneNumber(Corvala::service_phone);
}

void PurchaseSuccessPopup::registerType() {
    eng::TypeRegistry::add<PurchaseSuccessPopup>(
        "PurchaseSuccessPopup",
        {UISCREEN_FIELDS(PurchaseSuccessPopup), ENG_FIELD(PurchaseSuccessPopup, mainTitle),
         ENG_FIELD(PurchaseSuccessPopup, mainContentLable), ENG_FIELD(PurchaseSuccessPopup, buttomLable)});
}
