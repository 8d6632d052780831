/*
 * Logs the tap, with the top screen's name when there is one, and swaps the current popup for two
 * queued ones.
 */
#include "meta/progression/UpgradeCoinboxButton.h"

#include "engine/core/TypeRegistry.h"
#include "framework/analytics/Flurry.h"
#include "ui/framework/UIScreenController.h"

void UpgradeCoinboxButton::OnClick() {
    const std::string top = UIScreenController::GetTopScreenName();
    if (top.empty())
        Flurry::LogEvent("More coins button clicked");
    else
        Flurry::LogEventWithAParameter("More coins button clicked", "Screen Name", top);
    // Both popups are queued before the close, so they are already waiting, shop first, when the
    // current one goes.
    UIScreenController::QueuePopup("CoinsUI_quick");
    UIScreenController::QueuePopup("UpgradesUI_quick");
    UIScreenController::ClosePopup();
}

void UpgradeCoinboxButton::registerType() {
    eng::TypeRegistry::add<UpgradeCoinboxButton>("UpgradeCoinboxButton");
}
