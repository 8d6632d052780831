/*
 * Offers an update when the online settings name a newer version than the installed one.
 * ShowIfNeeded is the gate: it compares versions, queues the popup and raises three static flags
 * that keep it from being queued again. The popup then fills its labels in awake() and its change
 * list in Show(). Both buttons log the press, close the popup and lower the on-screen flag.
 */
#include "online/account/binding/UpdateApp.h"

#include <exception>
#include <string>

#include "data/device/DeviceUtility.h"
#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "framework/analytics/Flurry.h"
#include "framework/scene/Utility.h"
#include "online/platform/Corvala.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreen.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/FrontScreen.h"

using Tovrik::Plugins::DeviceUtility::DeviceUtility;

void UpdateApp::ShowIfNeeded() {
    std::string latest;
    // The cheap tests come first, and without a latest version in the settings there is nothing to
    // compare.
    if (isUpdateNowOnScreen || _hasShownUpdateApp ||
        !OnlineSettings::instance().TryGetValue(ONLINESETTINGS_LATESTVERSION_KEY, latest))
        return;
    const std::string app = DeviceUtility::GetBundleVersion();
    try {
        // Zero or more means the installed version is at least as new: 1.3.0 against 1.3.0 stops
        // here, 1.2.0 against 1.3.0 goes on.
        if (Utility::CompareVersions(app, latest) >= 0) return;
    } catch (const std::exception& e) {
        eng::Log::error("Failed to parse versions for comparison: " + app + " and " + latest + "  : " +
                        e.what());
        // A version text that cannot be parsed counts as no update. No flag has been raised, so a
        // later call tries again.
        return;
    }
    // A challenge tip on screen only postpones the offer, because the flags are still untouched at
    // this point.
    if (_hasShownThisSession || FrontScreen::isChallengeTipShowing) return;
    UIScreenController::QueuePopup("UpdateAppPopup");
    // Raised when the popup is queued, not when it appears, so a second call made in between does
    // not queue it twice.
    isUpdateNowOnScreen = _hasShownThisSession = _hasShownUpdateApp = true;
}

void UpdateApp::awake() {
    CharacterPopup::awake();
    // The three labels are filled together or not at all, and the OK text depends on them too.
    if (updateLabel && theLabel && appLabel) {
        updateLabel->text = Strings::Get("UPDATE_APP_POPUP_UPDATE");
        theLabel->text = Strings::Get("UPDATE_APP_POPUP_THE");
        appLabel->text = Strings::Get("UPDATE_APP_POPUP_APP");
        if (okLabel) okLabel->text = Strings::Get("UPDATE_APP_POPUP_OK");
    }
}

void UpdateApp::Show() {
    CharacterPopup::Show();
    SetCharacter(Characters::CharacterType::monkeyking, eng::Vec2{0, 0}, true);
    std::string changes;
    if (!OnlineSettings::instance().TryGetValue(ONLINESETTINGS_LATESTVERSION_CHANGELIST_KEY, changes)) {
        eng::Log::error("Showing NewVersion popup, but no changeList found in OnlineSettings");
        // The popup still opens without a change list and shows a general text instead.
        changes = Strings::Get("UPDATE_APP_POPUP_NEW_CONTENT");
    }
    if (changeListLabel) changeListLabel->text = changes + "\n";
}

void UpdateApp::OkClicked() {
    Corvala::goToUpdateGame();
    Flurry::LogOkPressedOnPopup(UIScreens::GetFlurryPopUpWithOkAndCloseName(node().name()));
    UIScreenController::ClosePopup();
    // Clears only the on-screen flag. The two "has shown" flags stay up, so ShowIfNeeded does not
    // queue the popup again after an answer.
    isUpdateNowOnScreen = false;
}

void UpdateApp::CloseClicked() {
    // The name for the log comes from this popup's node, so it is read before the popup closes.
    Flurry::LogClosePressedOnPopup(UIScreens::GetFlurryPopUpWithOkAndCloseName(node().name()));
    UIScreenController::ClosePopup();
    isUpdateNowOnScreen = false;
}

void UpdateApp::registerType() {
    eng::TypeRegistry::add<UpdateApp>("UpdateApp",
                                      {CHARACTER_POPUP_FIELDS(UpdateApp), ENG_FIELD(UpdateApp, updateLabel),
                                       ENG_FIELD(UpdateApp, theLabel), ENG_FIELD(UpdateApp, appLabel),
                                       ENG_FIELD(UpdateApp, okLabel), ENG_FIELD(UpdateApp, changeListLabel)});
}
