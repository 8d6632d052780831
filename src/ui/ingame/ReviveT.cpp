/*
 * Fills the pack popup's texts, logs its showing and its clicks, and passes the purchase to
 * SaveMeManager, which does the reviving once the order is delivered. Closing the popup then
 * decides whether the ordinary offer follows.
 */
#include "ui/ingame/ReviveT.h"

#include "engine/core/TypeRegistry.h"
#include "framework/analytics/EventLog.h"
#include "run/control/Game.h"
#include "shop/iap/InAppManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/SaveMeManager.h"

void ReviveT::awake() {
    if (_title) _title->text = Strings::Get("REVIVE_FIVE_TIMES_TITLE");
    if (_subTitle) {
        std::string text = Strings::Get("REVIVE_FIVE_TIMES_SUBTITLE");
        // The marker is three characters long, so with DefaultTimes at 3 "{0}" becomes "3"; a text
        // without the marker is shown unchanged.
        if (const auto at = text.find("{0}"); at != std::string::npos)
            text.replace(at, 3, std::to_string(SaveMeManager::DefaultTimes));
        _subTitle->text = text;
    }
    if (_clickBuy) _clickBuy->text = Strings::Get("POPUP_MANAGER_CLICK_1");
}

void ReviveT::Show() {
    UIPopUpScreen::Show();
    EventLog::LogStr(EventLogType::exposure, EventLog::GetPackagePlace(),
                     InAppManager::GetSubProductId(_productId), "1");
}

void ReviveT::OnClickBuyButton() {
    EventLog::LogStr(EventLogType::cilckBuy, EventLog::GetPackagePlace(),
                     InAppManager::GetSubProductId(_productId), "1");
    EventLog::LogStr(EventLogType::ClickButton, "SaveMe", "BuyRevivesXTimes");
    // The pack's purchase belongs to the revive bookkeeping; a failed purchase leaves the popup open.
    SaveMeManager::ClickBuyFiveRevives(_productId);
}

void ReviveT::ClosePopup() {
    UIScreenController::ClosePopup();
    Game* game = Game::Instance();
    // Both conditions are needed: with another screen on top, no Game instance or a runner who is
    // not dead, closing queues nothing.
    if (UIScreenController::GetTopScreenName() == "IngameUI" && game && game->isDead)
        UIScreenController::QueuePopup("SaveMePopup");
}

void ReviveT::registerType() {
    eng::TypeRegistry::add<ReviveT>(
        "ReviveT", {UISCREEN_FIELDS(ReviveT), ENG_FIELD(ReviveT, _title), ENG_FIELD(ReviveT, _subTitle),
                    ENG_FIELD(ReviveT, _clickBuy), ENG_FIELD(ReviveT, _productId)});
}
