// The purchase manager's side of the phone's store channels: the billing service's purchase callbacks
// (mapped onto ledger orders like the platform's answers), the iOS store bridge's cancel and refusal,
// the product query and the restores.
#include <string>
#include <string_view>
#include <utility>

#include "data/device/DeviceUtility.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/Flurry.h"
#include "framework/text/CDateTime.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "shop/iap/InAppManager.h"
#include "shop/iap/InAppPurchaseHandler.h"
#include "shop/iap/InAppTexts.h"
#include "shop/iap/RRInappBillingCallback.h"
#include "shop/store/SuperGiftButton.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/SaveMeManager.h"

using Kind = PurchaseOrder::Kind;
using State = PurchaseOrder::State;

namespace {

// the preference that records the silent restore as asked on this installation (1)
constexpr const char* kRestoreAsked = "inapp_restore_transactions";

// A transaction text with its two parts and a product of the catalogue; nothing otherwise (logged).
std::optional<InAppTexts::Transaction> readTransaction(const std::string& text, const char* from) {
    auto t = InAppTexts::ReadTransaction(text);
    if (!t) {
        eng::Log::warning(std::string("InAppManager ") + from + ": a transaction text without its two parts");
        return std::nullopt;
    }
    // the catalogue's products, and the single items whose ids are built from a family and a name
    const bool singleItem = InAppData::InappidIsDynamicLimitedItemPurchase(t->productId) ||
                            InAppData::InappidIsBuyCharacterThemePurchase(t->productId) ||
                            InAppData::InAppHoverboardPrefix(t->productId) ||
                            InAppData::InAppHoverboardThemePrefix(t->productId);
    if (!singleItem && !InAppData::inAppData.contains(t->productId)) {
        eng::Log::warning(std::string("InAppManager ") + from + ": an unknown product " + t->productId);
        return std::nullopt;
    }
    return t;
}

void hideOverlay() {
    if (UIScreenController* c = UIScreenController::Instance()) c->HideInAppPurchaseOverlay();
}

void restoreSleep() {
    eng::Screen::setKeepAwake(false);
}

void queueDoubleCoinsSlideIn() {
    if (UIScreenController::isInstanced())
        UIScreenController::QueueSlideIn(SlideInType::Unlock, "Double Coins");
}

// A purchase counted: one more, and the date of the last one.
void countPurchase() {
    PlayerInfoPurchases& pay = PlayerInfo::Instance().Purchases();
    pay.inAppPurchaseCount(pay.inAppPurchaseCount() + 1);
    pay.LastBuySuccessDate(Tovrik::CDateTime::Now());
}

}  // namespace

// ---- billing service ----------------------------------------------------------------------------------

void InAppManager::PurchaseStatePurchased(const std::string& transaction) {
    if (const auto t = readTransaction(transaction, "PurchaseStatePurchased")) {
        if (t->orderId == "debug")
            DebugPurchase(t->productId);
        else
            BillingPurchase(t->orderId, t->productId);
    }
    InAppPurchaseHandler::callbackHasBeenHandled(transaction);
}

void InAppManager::BillingPurchase(const std::string& platformOrderId, const std::string& productId) {
    // the store keeps these for good and reports them again on every restore
    const bool managed =
        InAppData::IsManagedProduct(productId) || productId == InAppData::inAppRestorePurchase;
    const bool heardBefore = LedgerForChange().KnowsStoreOrder(platformOrderId);
    const PurchaseOrder* o = OrderOfStoreAnswer(productId, platformOrderId);
    if (!o && !heardBefore && managed) {
        // An owned permanent product the store reports with no order of ours (the restore of a new
        // installation, an order whose ledger is lost): set back, counted once per store order.
        RestoreOwned(platformOrderId, productId);
    } else if (!o) {
        eng::Log::warning("InAppManager PurchaseStatePurchased: " + productId +
                          (heardBefore ? " of a settled order" : " matches no open order") +
                          ": nothing granted");
        if (heardBefore && managed) SetBackOwned(productId);
    } else if (!o->awaitsAnswer()) {
        eng::Log::info("InAppManager PurchaseStatePurchased: order " + o->id + " was answered already");
        // the restore reports every owned permanent product again: what it gives is set back
        if (managed && o->state == State::Delivered) SetBackOwned(productId);
    } else {
        const std::string orderId = o->id;
        const std::string asked = itemRequested;  // the delivery empties it
        Deliver(orderId);
        if (const auto delivered = Order(orderId); delivered && delivered->state == State::Delivered)
            LogFlurry(productId, asked);
    }
    // Whatever the answer came to, the purchase it ended is over for the screen.
    PlayerInfo::Instance().SaveIfDirty();
    hideOverlay();
    itemRequested.clear();
    restoreSleep();
}

void InAppManager::LogFlurry(const std::string& productId, const std::string& asked) {
    Flurry::LogEventWithAParameter("InApp purchase completed", "Id", productId);
    struct Pack {
        std::string_view id, event;
    };
    static constexpr Pack packs[] = {
        {"com.tovrik.velmorglidders.coinstier1", "InApp Coin Pack 1 purchased"},
        {"com.tovrik.velmorglidders.coinstier2", "InApp Coin Pack 2 purchased"},
        {"com.tovrik.velmorglidders.coinstier3", "InApp Coin Pack 3 purchased"},
        {"com.tovrik.velmorglidders.coinstier4", "InApp Coin Pack 4 purchased"},
        {"com.tovrik.velmorglidders.keystier1", "InApp Coin Pack 5 purchased"},
        {"com.tovrik.velmorglidders.keystier2", "InApp Key Pack 1 purchased"},
        {"com.tovrik.velmorglidders.keystier3", "InApp Key Pack 2 purchased"},
        {"com.tovrik.velmorglidders.keystier4", "InApp Key Pack 3 purchased"},
    };
    const std::string missionSet = std::to_string(PlayerInfo::Instance().currentMissionSet());
    if (InAppData::isDoubleCoins(productId)) {
        const bool gameOver = UIScreenController::isInstanced() &&
                              UIScreenController::GetCurrentPopupName() == "TutorialDoubleCoinsPopup";
        Flurry::LogEventWithAParameter(gameOver ? "Double Coin purchased GameOver" : "Double Coin purchased",
                                       "Mission Set", missionSet);
        return;
    }
    for (const Pack& pack : packs) {
        if (productId != pack.id && productId != std::string(pack.id) + "discount") continue;
        const std::string event(pack.event);
        if (asked.empty())
            Flurry::LogEventWithAParameter(event, "Mission Set", missionSet);
        else
            Flurry::LogEventWithSeveralParameters(event, "Mission Set;Item tiggered iap",
                                                  missionSet + ";" + asked);
        return;
    }
}

void InAppManager::SetBackOwned(const std::string& productId) {
    if (productId == InAppData::inAppRestorePurchase) {
        PlayerInfo::Instance().HasUnlockedRestore(true);
        return;
    }
    if (!InAppData::isDoubleCoins(productId)) return;
    PlayerInfo::Instance().Powerups().hasDoubleCoins(true);
    queueDoubleCoinsSlideIn();
}

void InAppManager::RestoreOwned(const std::string& storeOrderId, const std::string& productId) {
    SetBackOwned(productId);
    PlayerInfo& p = PlayerInfo::Instance();
    // counted and announced once, however often the store restores it; set back every time
    if (!p.Purchases().AddTransactionToHistory("restore:" + storeOrderId, productId)) return;
    countPurchase();
    eng::Log::info("InAppManager: an owned " + productId + " is restored");
    p.SaveIfDirty();
    LogFlurry(productId, itemRequested);
    OnPurchaseRestored.invoke(productId);
}

void InAppManager::DebugPurchase(const std::string& productId) {
    // A store test purchase: granted by the product's kind, outside the ledger and the history, and
    // only where the build's tests ask for it (a phone's store never sends one to players).
    if (!acceptDebugOrders) {
        eng::Log::warning("InAppManager: a test purchase of " + productId + " is refused");
        return;
    }
    PlayerInfo& p = PlayerInfo::Instance();
    const InAppProfile* row = InAppData::inAppData.get(productId);
    if (!row) return;
    // The checks every store transaction gets first. A test purchase has no order: its events carry
    // one that stands for it, without an id, so no handler takes it for its own.
    PurchaseOrder test;
    test.productId = productId;
    test.state = State::Delivered;
    test.origin = "debug";
    if (productId == InAppData::inAppRestorePurchase) {
        p.HasUnlockedRestore(true);
        eventBuyUnlockRestoreSuccessfully.invoke(test);
    }
    if (productId == InAppData::inAppTier1) p.amountOfCoins(p.amountOfCoins() + row->amountOfCoins);
    if (productId == InAppData::inAppTier5) p.amountOfKeys(p.amountOfKeys() + row->amountOfKeys);
    if (productId == InAppData::inAppTier12) {
        p.Offers().canBuyThanksGifts(false);
        p.amountOfCoins(p.amountOfCoins() + InAppData::ThanksGiftCoins);
        p.amountOfKeys(p.amountOfKeys() + InAppData::ThanksGiftKeys);
        p.Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, InAppData::ThanksGiftRovurirediz);
        buyThanksGiftSuccessfullyEventHandler.invoke(test);
    }
    if (productId == InAppData::inAppTier13) {
        p.Offers().canBuySuperGifts(false);
        p.amountOfCoins(p.amountOfCoins() + SuperGiftButton::SuperGiftCoins());
        p.amountOfKeys(p.amountOfKeys() + SuperGiftButton::SuperGiftKeys());
        p.Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, SuperGiftButton::SuperGiftBoards());
        buyCustomizationSuccessfullyEventHandle.invoke(test);
    }
    if (!InAppData::IsManagedProduct(productId)) {
        if (row->type == DataType::Coin)
            p.amountOfCoins(p.amountOfCoins() + row->amountOfCoins);
        else if (row->type == DataType::hoverboard)
            p.Powerups().IncreaseUpgradeAmount(PowerupType::hoverboard, row->amountOfHoverboard);
        else
            p.amountOfKeys(p.amountOfKeys() + row->amountOfKeys);
    } else if (InAppData::isDoubleCoins(productId)) {
        p.Powerups().hasDoubleCoins(true);
        EventLog::MoneyFlow(EventLog::add, p.Purchases().inAppPurchaseRMB(), 20,
                            EventLog::CurrencyReason().codeOf(EventLog::BUYDOUBLECOINS),
                            EventLog::CurrencyType().codeOf("RMB"), p.Missions().missionCompletedSum(), "");
    }
    p.SaveIfDirty();
    if (onPurchaseSuccess) onPurchaseSuccess(productId);
    SaveMeManager::SendReviveIfPurchaseSucceeded();
}

void InAppManager::PurchaseStateCanceled(const std::string& transaction) {
    eng::Log::info("InAppManager PurchaseStateCanceled: " +
                   InAppPurchaseHandler::parseProductIdFromCallbackString(transaction));
    restoreSleep();
    const auto t = readTransaction(transaction, "PurchaseStateCanceled");
    const PurchaseOrder* o = nullptr;
    if (t) {
        PurchaseLedger& l = LedgerForChange();
        o = l.FindByPlatformOrder(t->orderId);
        if (!o) o = l.NewestUnbound(Kind::Purchase, t->productId);
    }
    // The cancelled order fails through the failure path, which ends the purchase; without one the
    // purchase on screen ends all the same.
    if (t && o && o->awaitsAnswer() && o->productId == t->productId)
        Fail(o->id, false);
    else
        NativePurchaseFinished(false);
    InAppPurchaseHandler::callbackHasBeenHandled(transaction);
}

void InAppManager::PurchaseStateRefunded(const std::string& transaction) {
    const auto t = readTransaction(transaction, "PurchaseStateRefunded");
    if (t) {
        eng::Log::info("InAppManager PurchaseStateRefunded: " + t->productId + " orderId " + t->orderId);
        PlayerInfoPurchases& pay = PlayerInfo::Instance().Purchases();
        // the history knows an order of ours by its ledger id (kept whole, or dropped after later
        // orders), an owned product restored without one by its store order
        const PurchaseLedger& ledger = LedgerForChange();
        const PurchaseOrder* o = ledger.FindByPlatformOrder(t->orderId);
        const PurchaseLedger::RetiredDelivery* dropped = o ? nullptr : ledger.RetiredDeliveryOf(t->orderId);
        const std::string* id = o ? &o->id : dropped ? &dropped->id : nullptr;
        const std::string* product = o ? &o->productId : dropped ? &dropped->productId : nullptr;
        const std::string key =
            id ? (*product == t->productId ? *id : std::string()) : "restore:" + t->orderId;
        if (!key.empty() && pay.RemoveTransactionFromHistory(key)) {
            pay.inAppPurchaseCount(pay.inAppPurchaseCount() - 1);
            eng::Log::info("InAppManager Transaction with orderId: " +
                           (id ? *id : std::string("(restored)")) + " is deleted from history!");
            if (InAppData::InappidIsDynamicLimitedItemPurchase(t->productId))
                LimitedCharacterRefunded(t->productId);
        }
        const std::string doubleCoins = InAppData::inAppDoubleCoins();
        const std::string discount(InAppData::inAppDoubleCoinsDiscount);
        if (InAppData::IsManagedProduct(t->productId) &&
            (t->productId == doubleCoins || t->productId == discount) &&
            !pay.HasTransactionHistoryItemId(doubleCoins) && !pay.HasTransactionHistoryItemId(discount)) {
            eng::Log::info("InAppManager No history of double coins. Set double coins to false");
            PlayerInfo::Instance().Powerups().hasDoubleCoins(false);
        }
        PlayerInfo::Instance().SaveIfDirty();
    }
    hideOverlay();
    restoreSleep();
    InAppPurchaseHandler::callbackHasBeenHandled(transaction);
}

void InAppManager::RequestSuccessful(const std::string& productId) {
    eng::Log::info("InAppManager RequestSuccessful for: " + productId);
    hideOverlay();
    restoreSleep();
}

// The billing service's request errors name no product or order: they end the overlay, and the
// pending order waits for its own answer (or its time-out).
void InAppManager::RequestFailed(const std::string& error) {
    eng::Log::info("InAppManager RequestFailed: " + error);
    NativePurchaseFinished(false);
    restoreSleep();
}

void InAppManager::RequestCancelled(const std::string& error) {
    eng::Log::info("InAppManager RequestCancelled: " + error);
    NativePurchaseFinished(false);
    restoreSleep();
}

void InAppManager::ConfirmationFail(const std::string& productId) {
    eng::Log::info("ConfirmationFail: " + productId);
}

void InAppManager::PurchaseCancelled(const std::string& transaction) {
    eng::Log::info("InAppManager PurchaseCancelled");
    StoreRefused(transaction);
}

void InAppManager::PurchaseNotAllowed(const std::string& transaction) {
    eng::Log::info("InAppManager PurchaseNotAllowed");
    StoreRefused(transaction);
}

void InAppManager::StoreRefused(const std::string& transaction) {
    // The cancelled order fails through the failure path, whose end tells onPurchaseFailure the
    // transaction text and ends the purchase on screen; without such an order both happen here. The
    // buyer hears it once either way.
    const std::string product = InAppPurchaseHandler::parseProductIdFromCallbackString(transaction);
    const PurchaseOrder* o = LedgerForChange().NewestPending(Kind::Purchase, product);
    const bool failed = o && Fail(o->id, false, true, transaction);
    if (!failed && onPurchaseFailure) onPurchaseFailure(transaction);
    InAppPurchaseHandler::callbackHasBeenHandled(transaction);
    if (!failed) NativePurchaseFinished(false);
}

// ---- product query ---------------------------------------------------------------------------------

bool InAppManager::WillQueryInAppPurchases() {
    if (_inAppPurchaseState == InAppPurchaseState::Started ||
        _inAppPurchaseState == InAppPurchaseState::Complete)
        return false;
    _inAppPurchaseState = InAppPurchaseState::Started;
    return true;
}

void InAppManager::QueryInAppPurchases() {
    if (_inAppPurchaseState == InAppPurchaseState::Started ||
        _inAppPurchaseState == InAppPurchaseState::Complete)
        return;
    _inAppPurchaseState = InAppPurchaseState::Started;
    if (!InAppPurchaseHandler::isInitializedForProductRequest())
        InAppPurchaseHandler::initProductRequest(GAME_OBJECT_NAME, "ProductRequestSuccess",
                                                 "ProductRequestFailure");
    InAppPurchaseHandler::queryProducts(InAppData::CommaSeparatedProductIds());
}

void InAppManager::ProductRequestSuccess(const std::string& productList) {
    for (const auto& [id, price] : InAppTexts::ReadProductList(productList)) {
        InAppProfile* row = InAppData::inAppData.get(id);
        if (!row) continue;  // the store was asked for catalogue ids only
        row->validInApp = true;
        row->price = price;
    }
    onProductRequestSuccess.invoke();
    _inAppPurchaseState = InAppPurchaseState::Complete;
    productRequestSucceeded = true;
}

void InAppManager::ProductRequestFailure() {
    _inAppPurchaseState = InAppPurchaseState::Failed;
    productRequestSucceeded = false;
}

// ---- restore -------------------------------------------------------------------------------------------

bool InAppManager::RestoreTransactions() {
    if (eng::Prefs::hasKey(kRestoreAsked)) return true;
    shouldShowRestoreSlideIn = false;
    if (!RRInappBillingPluginKit::RestoreTransactions()) {
        shouldShowRestoreSlideIn = true;
        return false;
    }
    eng::Log::info("InAppManager Restore transactions succeded...");
    eng::Prefs::setInt(kRestoreAsked, 1);
    eng::Prefs::save();
    return true;
}

void InAppManager::StartRestoreAndroid(std::function<void()> onFinishDelegate) {
    onRestoreFinishDelegate = std::move(onFinishDelegate);
    if (!RRInappBillingPluginKit::InitInAppBillingSupport()) return;
    eng::Screen::setKeepAwake(true);
    shouldShowRestoreSlideIn = true;
    if (RRInappBillingPluginKit::RestoreTransactions()) return;
    hideOverlay();
    Tovrik::Plugins::DeviceUtility::DeviceUtility::ShowNativePopup(
        Strings::Get(std::string_view("DIALOG_TIP_TITLE")),
        Strings::Get(std::string_view("INAPP_STORE_NO_SERVER")), Strings::Get(std::string_view("OK")), {});
    restoreSleep();
}

void InAppManager::StartRestoreIOS(std::function<void()> onFinishDelegate) {
    onRestoreFinishDelegate = std::move(onFinishDelegate);
    InAppPurchaseHandler::startRestore();
}

void InAppManager::RestoreFinished(const std::string&) {
    eng::Log::info("InAppManager Android Restore Finished");
    restoreSleep();
    if (UIScreenController::isInstanced()) {
        hideOverlay();
        if (!PlayerInfo::Instance().Powerups().hasDoubleCoins() && shouldShowRestoreSlideIn)
            UIScreenController::QueueErrorMessageSlidein(
                Strings::Get("SLIDEIN_RESTORE_NO_PREVIOUS_PURCHASES"));
        if (auto finished = std::exchange(onRestoreFinishDelegate, nullptr)) finished();
    }
    shouldShowRestoreSlideIn = true;
}

void InAppManager::RestoreFailure(const std::string&) {
    eng::Log::info("InAppManager Android Restore Failure");
    restoreSleep();
    if (UIScreenController::isInstanced()) {
        hideOverlay();
        if (shouldShowRestoreSlideIn)
            UIScreenController::QueueErrorMessageSlidein(Strings::Get("SLIDEIN_RESTORE_NETWORK_PROBLEM"));
    }
    onRestoreFinishDelegate = nullptr;
    shouldShowRestoreSlideIn = true;
}

void InAppManager::RestoreSuccess(const std::string& transaction) {
    eng::Log::info("InAppManager IOS RestoreSuccess");
    PlayerInfoPurchases& pay = PlayerInfo::Instance().Purchases();
    pay.inAppPurchaseCount(pay.inAppPurchaseCount() + 1);
    const std::string productId = InAppPurchaseHandler::parseProductIdFromCallbackString(transaction);
    SetBackOwned(productId);
    PlayerInfo::Instance().SaveIfDirty();
    OnPurchaseRestored.invoke(productId);
    InAppPurchaseHandler::callbackHasBeenHandled(transaction);
}

void InAppManager::RestoreCancelled(const std::string& error) {
    eng::Log::info("InAppManager RestoreCancelled: " + error);
    restoreSleep();
    if (UIScreenController::isInstanced()) hideOverlay();
}

void InAppManager::RestoreNotAllowed(const std::string& error) {
    eng::Log::info("InAppManager RestoreNotAllowed: " + error);
    restoreSleep();
    if (UIScreenController::isInstanced()) hideOverlay();
}
