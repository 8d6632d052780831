#include "framework/analytics/TapReasonEvent.h"

#include <charconv>

#include "data/settings/OnlineSettings.h"
#include "meta/profile/PlayerInfo.h"
#include "online/platform/Corvala.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/offers/GiftManager.h"
#include "ui/framework/UIScreenController.h"

bool TapReasonEvent::reportsOn() {
    return OnlineSettings::instance().TapReason();
}

bool TapReasonEvent::actionReportsOn() {
    return reportsOn() && OnlineSettings::instance().TapReasonPopup() && ActionId != 0;
}

void TapReasonEvent::ReportCustomEvent(const std::string& eventName, TapReasonCustomEventResult result) {
    if (reportsOn()) Corvala::ReportTapReasonCustomEvent(eventName, static_cast<int>(result));
}

void TapReasonEvent::ReportActionResult(const std::string& result, TapReasonCampaignMetricTypeEnum type) {
    if (actionReportsOn()) Corvala::ReportTapReasonActionResult(ActionId, result, static_cast<int>(type));
}

void TapReasonEvent::ReportActionImpression() {
    if (actionReportsOn()) Corvala::ReportTapReasonActionImpression(ActionId);
}

void TapReasonEvent::ReportActionDismiss() {
    if (actionReportsOn()) Corvala::ReportTapReasonActionDismiss(ActionId);
}

void TapReasonEvent::ReportActionClick() {
    if (actionReportsOn()) Corvala::ReportTapReasonActionClick(ActionId);
}

void TapReasonEvent::ReceivePopup(const std::string& content) {
    if (!OnlineSettings::instance().TapReasonPopup() || content.empty() || !UIScreenController::isInstanced() ||
        UIScreenController::isShowingPopup() || !PlayerInfo::Instance().Get<ProfileKey::TutorialCompleted>())
        return;
    const auto hash = content.find('#');
    if (hash == std::string::npos) return;
    const std::string idText = content.substr(0, hash);
    std::string product = content.substr(hash + 1);
    if (auto more = product.find('#'); more != std::string::npos) product.resize(more);

    int64_t id = 0;
    auto [end, ec] = std::from_chars(idText.data(), idText.data() + idText.size(), id);
    ActionId = (ec == std::errc() && end == idText.data() + idText.size()) ? id : 0;

    const CustomizationDataStruct* package =
        CustomizationDataManager::GetDataByProductId("com.tovrik.velmorglidders." + product);
    if (!package) return;

    const std::string screen = UIScreenController::GetTopScreenName();
    const auto notShown = [&] {
        ReportActionResult("ON_PAGE_" + screen, TapReasonCampaignMetricTypeEnum::CANCELED);
    };
    bool listed = false;
    for (const auto& [number, name] : GiftManager::parseToScreen) {
        if (name == screen) {
            listed = true;
            break;
        }
    }
    if (!listed) return notShown();
    const auto& callbacks =
        screen == "FrontUI" ? GiftManager::frontCallbackDict_ : GiftManager::gameoverCallbackDict_;
    auto it = callbacks.find(package->packageType);
    if (it == callbacks.end() || !it->second) return notShown();

    UIScreenController::OnPopupClosed().unsubscribe(popupClosed_);
    popupClosed_ = UIScreenController::OnPopupClosed().subscribe(&TapReasonEvent::OnPopupClose);
    it->second();
    if (UIScreenController::isShowingPopup()) ReportActionImpression();
}

void TapReasonEvent::OnPopupClose(const std::string&) {
    UIScreenController::OnPopupClosed().unsubscribe(popupClosed_);
    popupClosed_ = 0;
    ActionId = 0;
}

void TapReasonEvent::ResetForTests() {
    UIScreenController::OnPopupClosed().unsubscribe(popupClosed_);
    popupClosed_ = 0;
    ActionId = 0;
}
