/*
 * Writes the payout popup's texts when it is initialised, with the coin amount passed into the
 * description, and closes the popup on OK.
 */
#include "online/social/gamecenter/GameCenterPayoutPopup.h"

#include "engine/core/TypeRegistry.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

void GameCenterPayoutPopup::Init() {
    UIPopUpScreen::Init();
    if (titleLabel) titleLabel->text = Strings::Get(std::string_view("POPUP_PAYOUT_GAMECENTER_TITLE"));
    if (descLabel)
        descLabel->text =
            Strings::Get(std::string_view("POPUP_PAYOUT_GAMECENTER_DESC"), {std::to_string(PAYOUT_COINS)});
}

void GameCenterPayoutPopup::OkClicked() {
    // ClosePopup takes no name, so this test keeps a late OK from closing a different popup.
    if (UIScreenController::GetCurrentPopupName() == Name) UIScreenController::ClosePopup();
}

void GameCenterPayoutPopup::registerType() {
    eng::TypeRegistry::add<GameCenterPayoutPopup>(
        "GameCenterPayoutPopup",
        {UISCREEN_FIELDS(GameCenterPayoutPopup), ENG_FIELD(GameCenterPayoutPopup, titleLabel),
         ENG_FIELD(GameCenterPayoutPopup, descLabel)});
}
