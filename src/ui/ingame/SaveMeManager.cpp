/*
 * Keeps the price and counters of the run's revives and turns purchase answers into revives. Two
 * separate waits watch the offer's own order and the pack's order, so an answer to one does not
 * run the other's handler. A delivered offer purchase pays out the first-revive reward or takes
 * the keys, clears the flags, and then asks Revive to go on; a failed one cancels the revive.
 */
#include "ui/ingame/SaveMeManager.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/progression/MissionsManager.h"
#include "run/control/Game.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/InAppProducts.h"
#include "shop/iap/PurchaseWait.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/IngameScreen.h"
#include "ui/ingame/Revive.h"

namespace {
bool onRunScreen() {
    return UIScreenController::GetTopScreenName() == "IngameUI";
}

void showPauseButton() {
    if (!IngameScreen::Current()) eng::Log::error("IngameScreen == NULL");
    IngameScreen::SetPauseButtonVisibility(true);
}

// The offer's own purchase, and the five-revive pack's.
PurchaseWait offerPurchase, packPurchase;
}  // namespace

int SaveMeManager::GetNumberOfKeysToSaveMe() {
    // The price follows from ReviveTimes alone: 0 gives 1, 3 gives 8, and the clamp stops at 1 <<
    // 30, which still fits an int. The cached member is overwritten on each call, so resetting it
    // does not lower the price; zeroing ReviveTimes does.
    _numberOfUsedKeysInCurrentRun = 1 << std::clamp(ReviveTimes, 0, 30);
    return _numberOfUsedKeysInCurrentRun;
}

void SaveMeManager::Reset5Revive() {
    RevivesTimesUsed = 0;
    ReviveTimes = 0;
    _hasBuyFiveRevives = false;
}

bool SaveMeManager::ShouldShowRevive5() {
    return !_hasBuyFiveRevives && OnlineSettings::instance().Revive5() &&
           PlayerInfo::Instance().DailyRecords().LastDateBuyRevives5Time() &&
           ReviveTimes < DefaultShowPopupTimes;
}

void SaveMeManager::AwaitPurchase(const PurchaseOrder& order) {
    offerPurchase.Watch(order, [](PurchaseWait::Outcome outcome, const PurchaseOrder&) {
        if (outcome == PurchaseWait::Outcome::Delivered)
            SendReviveIfPurchaseSucceeded();
        else
            SkipReviveIfPurchaseFailed();
    });
}

void SaveMeManager::ClickBuyFiveRevives(const std::string& productId) {
    // A failed pack purchase changes nothing; only its own delivery revives.
    packPurchase.Watch(InAppManager::Instance().BuyInApp(productId, "", 0.0f, false),
                       [](PurchaseWait::Outcome outcome, const PurchaseOrder&) {
                           if (outcome == PurchaseWait::Outcome::Delivered) BuyFiveRevivesSuccessfully();
                       });
}

void SaveMeManager::BuyFiveRevivesSuccessfully() {
    EventLog::LogStr(EventLogType::succeedBuy, EventLog::GetPackagePlace(),
                     EventLog::GetProduct(std::string(InAppProducts::inAppTier80)), "1");
    PlayerInfo::Instance().DailyRecords().LastDateBuyRevives5Time(true);
    _hasBuyFiveRevives = true;
    // The delivery spends the pack's first revive at once: from a count of 0 it goes to 1, which
    // leaves 2 of 3 for later falls.
    FiveRevive();
}

void SaveMeManager::FiveRevive() {
    if (Revive* revive = Revive::Instance()) revive->SendRevive();
    ++RevivesTimesUsed;
    UIScreenController::ClosePopup();
    ClearPurchaseFlags();
}

void SaveMeManager::SendReviveIfPurchaseSucceeded() {
    // Handling an answer clears the flag, so a second answer to the same offer does nothing. Away
    // from the run screen the flags stay as they are.
    if (!onRunScreen() || !IS_PURCHASE_MADE_FROM_INGAME) return;
    PlayerInfo& profile = PlayerInfo::Instance();
    bool revive = false;
    if (Game::shouldShowFirstRevive) {
        profile.DailyRecords().IsFirstRevive(false);
        // Cleared so that the next offer falls through to the keys variant or one ranked above it.
        Game::shouldShowFirstRevive = false;
        profile.amountOfKeys(profile.amountOfKeys() + firstReviveRewardKeys);
        profile.amountOfCoins(profile.amountOfCoins() + firstReviveRewardCoins);
        // The offer's mark and its reward go to disk in one write, at once.
        profile.Save();
        // The player paid to go on: the reward comes with the revive, not instead of it.
        revive = true;
    } else if (profile.amountOfKeys() - GetNumberOfKeysToSaveMe() < 0) {
        // Still short after the delivery: the offer is queued again and nothing is deducted. At a
        // price of 8, a balance of 5 gives -3 and lands here, while 8 gives 0 and pays.
        UIScreenController::QueuePopup("SaveMePopup");
    } else {
        // Read before IncrementNumberOfUsedKeys doubles the price, so the deduction, the log and
        // the mission all use the same number.
        const int cost = GetNumberOfKeysToSaveMe();
        profile.amountOfKeys(profile.amountOfKeys() - cost);
        EventLog::ItemMoneyFlow(
            EventLog::propsType().codeOf(EventLog::REVIVEID), EventLog::propsData().codeOf(EventLog::REVIVEID),
            1, cost, EventLog::CurrencyReason().codeOf(EventLog::REVIVE),
            profile.Missions().missionCompletedSum(), EventLog::CurrencyType().codeOf(EventLog::KEY));
        MissionsManager::Instance().PlayerDidThis(MissionTarget::SpendKeys, cost);
        IncrementNumberOfUsedKeys();
        revive = true;
    }
    ClearPurchaseFlags();
    if (revive) {
        // A revive that followed a key purchase: counted beside every revive's own count.
        EventLog& log = EventLog::Instance();
        log.ActivateTimesWithMoney(log.ActivateTimesWithMoney() + 1);
        if (Revive* revive = Revive::Instance()) revive->SendRevive();
    }
    showPauseButton();
}

void SaveMeManager::SkipReviveIfPurchaseFailed() {
    if (!onRunScreen() || !IS_PURCHASE_MADE_FROM_INGAME) return;
    ClearPurchaseFlags();
    if (Revive* revive = Revive::Instance()) revive->SendCancelRevive();
}

void SaveMeManager::ResetForTests() {
    _numberOfUsedKeysInCurrentRun = 1;
    ClearPurchaseFlags();
    hasRevivedThisRound = false;
    Reset5Revive();
    // The waits live as long as the process, so an order left pending by one test could otherwise
    // answer during the next.
    offerPurchase.Cancel();
    packPurchase.Cancel();
}
