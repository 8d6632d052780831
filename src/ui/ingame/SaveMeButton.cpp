/*
 * Turns a press on the keys button into a paid revive or, when keys are short, into a purchase.
 * TrySaveMe reads the price once, checks the balance, and takes the keys only after Revive has
 * accepted the request. ActivationPurchase marks the purchase as coming from the offer and leaves
 * the order with SaveMeManager, whose handlers finish the revive when the answer arrives.
 */
#include "ui/ingame/SaveMeButton.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "framework/analytics/CDebugLog.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/TapReasonEvent.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/progression/MissionsManager.h"
#include "run/control/Game.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/InAppProducts.h"
#include "shop/iap/ThirdPaymentManager.h"
#include "shop/store/PurchaseHandler.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/front/NewerGuideLogHelper.h"
#include "ui/ingame/IngameScreen.h"
#include "ui/ingame/Revive.h"
#include "ui/ingame/SaveMeManager.h"
#include "ui/ingame/SaveMePopup.h"

void SaveMeButton::awake() {
    _instance = this;
    ingameScreen = dynamic_cast<IngameScreen*>(
        UIScreenController::GetScreenFromCache(UIScreenController::GetTopScreenName()));
}

void SaveMeButton::onDestroy() {
    // A newer button may have taken the slot in its own awake, so the pointer is cleared only
    // while it still names this one.
    if (_instance == this) _instance = nullptr;
}

void SaveMeButton::onEnable() {
    if (saveMePrice) saveMePrice->text = std::to_string(SaveMeManager::GetNumberOfKeysToSaveMe());
}

void SaveMeButton::TrySaveMe() {
    const int cost = SaveMeManager::GetNumberOfKeysToSaveMe();
    amountOfKeysToSaveMe = cost;
    PlayerInfo& profile = PlayerInfo::Instance();
    if (profile.amountOfKeys() < cost) {
        // Short of keys, nothing is deducted here. With the setting off the purchase starts at
        // once; with it on, a payment entry whose revive is 1 leads to the not-enough-keys popup,
        // and otherwise the click is logged and the purchase starts.
        if (!OnlineSettings::instance().SaveMe()) {
            ActivationPurchase();
        } else if (ThirdPaymentManager::thirdPayment() && ThirdPaymentManager::thirdPayment()->revive == 1) {
            UIScreenController::ClosePopup();
            CDebugLog::instance().CDLog("save me button onlinesetting save me 1.0");
            UIScreenController::QueuePopup("NotEnoughKeysPopup");
        } else {
            CDebugLog::instance().CDLog("save me button onlinesetting save me 2.0");
            EventLog::LogStr(EventLogType::ClickButton, "SaveMe", "SaveMe");
            ActivationPurchase();
        }
        return;
    }
    // The keys pay for a revive that starts: a refused one (a second press while the first runs)
    // costs nothing.
    if (Revive* revive = Revive::Instance(); !revive || !revive->SendRevive()) return;
    if (!IngameScreen::Current()) eng::Log::error("IngameScreen == NULL");
    IngameScreen::SetPauseButtonVisibility(true);
    // The price was read before the count below goes up. With ReviveTimes at 2 the cost is 4, so
    // 10 keys become 6 and the next offer asks for 8.
    profile.amountOfKeys(std::max(0, profile.amountOfKeys() - cost));
    SaveMeManager::IncrementNumberOfUsedKeys();
    UIScreenController::ClosePopup();
    SaveMeManager::ClearPurchaseFlags();
    EventLog::MoneyFlow(
        EventLog::reduce, profile.amountOfKeys(), cost, EventLog::CurrencyReason().codeOf(EventLog::REVIVE),
        EventLog::CurrencyType().codeOf(EventLog::KEY), profile.Missions().missionCompletedSum(), "");
    MissionsManager::Instance().PlayerDidThis(MissionTarget::SpendKeys, cost);
    if (NewerGuideLogHelper::FirstRunGame)
        EventLog::LogStr(EventLogType::NewerGuide, "NewerGuide", "ReliveByKey");
    TapReasonEvent::ReportCustomEvent("KEY_CLICK", TapReasonCustomEventResult::POSITIVE);
}

void SaveMeButton::ActivationPurchase() {
    // Set before the order is watched, because both answer handlers in SaveMeManager return early
    // while the flag is off.
    SaveMeManager::SetPurchaseFlags();
    UIScreenController::ClosePopup();
    if (!Game::shouldShowFirstRevive) {
        SaveMeManager::AwaitPurchase(
            PurchaseHandler::Instance().PurchaseKeysToSaveMe(SaveMeManager::GetNumberOfKeysToSaveMe()));
        return;
    }
    const OnlineSettings& settings = OnlineSettings::instance();
    std::string product(InAppProducts::inFirstRevive);
    float price = 0.0f;
    // The first setting wins if both are on. The second changes the product as well as the price.
    if (settings.IsFirstRevive1()) {
        price = 1.0f;
    } else if (settings.IsFirstRevive2()) {
        product = std::string(InAppProducts::inRevive);
        price = 2.0f;
    }
    SaveMeManager::AwaitPurchase(
        InAppManager::Instance().BuyInApp(product, Strings::Get("FIRSTREVIVE_1_RMB"), price, false));
}

void SaveMeButton::registerType() {
    eng::TypeRegistry::add<SaveMeButton>(
        "SaveMeButton", {ENG_FIELD(SaveMeButton, saveMePrice), ENG_FIELD(SaveMeButton, saveMePopup)});
}
