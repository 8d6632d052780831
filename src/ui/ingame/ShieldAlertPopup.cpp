/*
 * Closes a popup on click and runs a stored callback once it hides.
 */
#include "ui/ingame/ShieldAlertPopup.h"

#include <utility>

#include "engine/core/TypeRegistry.h"
#include "ui/framework/UIScreenController.h"

void ShieldAlertPopup::ClickClose() {
    UIScreenController::ClosePopup(&node());
}

void ShieldAlertPopup::Hide() {
    UIPopUpScreen::Hide();
    // Emptied before the call, so a repeated hide cannot run it twice.
    if (callBack) std::exchange(callBack, nullptr)();
}

void ShieldAlertPopup::registerType() {
    eng::TypeRegistry::add<ShieldAlertPopup>("ShieldAlertPopup", {UISCREEN_FIELDS(ShieldAlertPopup)});
}
