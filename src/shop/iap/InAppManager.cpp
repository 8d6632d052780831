#include "shop/iap/InAppManager.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "engine/platform/WallClock.h"
#include "events/holiday/RedEnvelopesManager.h"
#include "events/holiday/RedemptionCodeBtn.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/profile/PlayerInfoTreasures.h"
#include "meta/profile/ProfileServices.h"
#include "online/platform/Corvala.h"
#include "online/platform/CorvalaSDKController.h"
#include "online/platform/StoreQuery.h"
#include "pvp/rooms/HRealPVPRoomManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManagerObject.h"
#include "shop/iap/InAppPurchaseHandler.h"
#include "shop/iap/PurchaseLedgerFile.h"
#include "shop/iap/RRInappBillingCallback.h"
#include "shop/offers/CustomizationDataManager.h"
#include "shop/vip/ParentsModelManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"
#include "ui/ingame/SaveMeManager.h"

using Kind = PurchaseOrder::Kind;
using State = PurchaseOrder::State;

namespace {

PlayerInfo& profile() {
    return PlayerInfo::Instance();
}

PurchaseLedger& ledger() {
    return InAppManager::Instance().LedgerForChange();
}

// Every change of the ledger is saved at once: a pending order must survive the process, and a claim
// must be on disk before its grant.
bool saveLedger() {
    return PurchaseLedgerFile::Save(ledger());
}

std::optional<PurchaseOrder> copyOf(const PurchaseOrder* o) {
    return o ? std::optional<PurchaseOrder>(*o) : std::nullopt;
}

bool timedOut(const PurchaseOrder& o, std::int64_t nowMs) {
    return o.openedAtMs > 0 && nowMs - o.openedAtMs >= InAppManager::kPurchaseTimeoutMs;
}

// The goods of the last delivery reached the disk: the save was made (a failed write keeps the profile
// dirty).
bool goodsSaved(const PlayerInfo& p) {
    return !p.dirty();
}

}  // namespace

std::string InAppManager::GetSubProductId(const std::string& productId) {
    std::size_t start = 0;
    for (int part = 0; part < 3; ++part) {
        const auto dot = productId.find('.', start);
        if (dot == std::string::npos) return productId;
        start = dot + 1;
    }
    return productId.substr(start, productId.find('.', start) - start);
}

void InAppManager::Log(std::string_view msg, const eng::Node* context) {
    InAppPurchaseHandler::Log(msg, context);
}

void InAppManager::LogWarning(std::string_view msg, const eng::Node* context) {
    InAppPurchaseHandler::LogWarning(msg, context);
}

void InAppManager::LogError(std::string_view msg, const eng::Node* context) {
    InAppPurchaseHandler::LogError(msg, context);
}

InAppManager::~InAppManager() {
    // the store's purchase and product-request set-ups end with the manager; the restore's stays
    InAppPurchaseHandler::resetForPurchase();
    InAppPurchaseHandler::resetForProductRequest();
}

void InAppManager::Create() {
    created_ = true;
    // The billing service is heard through the manager's scene object, while it is active.
    if (eng::Engine::hasCurrent()) InAppManagerObject::EnsureIn(eng::World::current());
}

void InAppManager::Init() {
    // A manager first used before an engine ran gets its scene object now (one, however often).
    if (created_ && !initialised_ && eng::Engine::hasCurrent())
        InAppManagerObject::EnsureIn(eng::World::current());
    // Once per start: the housekeeper asks again after the popups are set up, and the claims of the
    // last stop must not be looked at twice.
    if (initialised_) return;
    InAppData::Build();
    InAppManager& m = Instance();
    m.Listen();
    m.LoadLedger();
    initialised_ = true;
    // Claims a previous run saved: the profile's delivered record says whether the goods reached the
    // disk before the stop. Paid now when they did not, marked delivered when they did; once either way.
    // A prize order still pending waits for its feature, which asks its service how the step ended
    // (WaitingPrize).
    for (const std::string& id : ledger().IdsInState(State::Paid)) {
        if (profile().Purchases().IsTransactionInHistory(id)) {
            eng::Log::info("InAppManager: order " + id + " was delivered before the last stop");
            ledger().Advance(id, State::Delivered);
            saveLedger();
            continue;
        }
        eng::Log::info("InAppManager: paying the claim of order " + id + " saved before the last stop");
        m.Deliver(id);
    }
    // An order a previous run started waits for its answer until the time-out, counted from its
    // opening (from now for one saved without the time). The store is asked about each first: an
    // answer lost with the process is asked for again before the order stops waiting.
    ledger().DateUndatedOrders(eng::WallClock::nowUtcMs());
    // The family-mode gate of an earlier run is gone with it, and no payment of its order started.
    std::vector<std::string> gated;
    for (const PurchaseOrder& o : ledger().orders())
        if (o.gated && o.state == State::Pending) gated.push_back(o.id);
    for (const std::string& id : gated) {
        eng::Log::info("InAppManager: order " + id +
                       " waited at the family-mode gate when the last run ended");
        m.Fail(id, false);
    }
    m.AskStoreAboutWaitingOrders();
    m.FailTimedOut();
    m.productRequestSucceeded = RRInappBillingPluginKit::InitInAppBillingSupport();
    m.RestoreManagedAppPurchases();
}

PurchaseLedger& InAppManager::LedgerForChange() {
    if (!ledgerLoaded_ || ledgerFolders_ != ProfileServices::FoldersVersion() ||
        ledgerDataPath_ != eng::Application::persistentDataPathVersion())
        LoadLedger();
    return ledger_;
}

const PurchaseLedger& InAppManager::Ledger() {
    return LedgerForChange();
}

void InAppManager::LoadLedger() {
    ledger_ = PurchaseLedgerFile::Load().ledger;
    // a ledger file lost or older than the profile must not hand out an id a delivered order has
    for (const auto& [orderId, productId] : profile().Purchases().inappHistory())
        if (const auto n = PurchaseLedger::IdNumber(orderId)) ledger_.ReserveIdsThrough(*n);
    ledgerFolders_ = ProfileServices::FoldersVersion();
    ledgerDataPath_ = eng::Application::persistentDataPathVersion();
    ledgerLoaded_ = true;
}

void InAppManager::ResetForTests() {
    InAppManager& m = Manager();
    m.success_.reset();
    m.failure_.reset();
    m.successWithOrder_.reset();
    m.failureWithOrder_.reset();
    m.order_.reset();
    m.IsRedeemPurchase = false;
    // An empty ledger, the disk untouched (it may not be the test's own folder); Init reads the disk
    // again, as a new process would, and so does the first use in another save folder.
    m.ledger_ = {};
    m.ledgerLoaded_ = true;
    m.ledgerFolders_ = ProfileServices::FoldersVersion();
    m.ledgerDataPath_ = eng::Application::persistentDataPathVersion();
    m._inAppPurchaseState = InAppPurchaseState::NotStarted;
    m.productRequestSucceeded = false;
    m.onRestoreFinishDelegate = nullptr;
    m.appLevelAmountOfCoin = m.appLevelAmountOfKey = 0;
    m.m_curPrice = m.prevPrice = 0.0f;
    m.itemRequested.clear();
    m.onPurchaseSuccess = nullptr;
    m.onPurchaseFailure = nullptr;
    m.inAppPurchaseKey.clear();
    m.askedAt_.clear();
    m.itemRequests_.clear();
    _hasRestoredNewItems = false;
    initialised_ = false;
    created_ = false;
    for (auto* e : {&OnPurchaseGranting,
                    &OnPurchaseDelivered,
                    &OnPurchaseFailed,
                    &eventBuyUnlockRestoreSuccessfully,
                    &eventBuyUnlockParentModeSuccessfully,
                    &buyThanksGiftSuccessfullyEventHandler,
                    &buyMonthCardSuccessfullyEventHandler,
                    &buyCustomizationSuccessfullyEventHandle,
                    &buyCustomizationFailEventHandle,
                    &buySuperGoldSuccessfullyEventHandle,
                    &buySuperVIPSuccessfullyEventHandle,
                    &buySingaporeGiftSuccessfullyEventHandle,
                    &buyRechargeReturnEventHandle,
                    &OnPlayerDidPurchaseReturnEventHandle,
                    &buyFirstPaySuccessfullyEventHandle,
                    &buyCMMonthcardSuccessfullyEventHandle,
                    &buyThreePayOnyuanSuccessfullyEventHandle,
                    &buyThirdPayShopsSuccessfullyEventHandle,
                    &buyBoardCooin3000SuccessfullyEventHandle,
                    &buyBundleTiersSuccessfullyEventHandle,
                    &buyConfirmFailEventHandle,
                    &buyFiveRevivesSuccessfullyEventHandle,
                    &buyDoubleUpBoxSuccessfullyEventHandle,
                    &OnPurchaseSuccsssCallback})
        e->clear();
    onProductRequestSuccess.clear();
    OnPurchaseRestored.clear();
    buyFromSecondConfirm = false;
    buyFromThirdPayment = false;
    shouldShowRestoreSlideIn = true;
    acceptDebugOrders = false;
    familyModePurchaseId.clear();
}

void InAppManager::Listen() {
    // Subscribed again on every purchase, each handler once: the receiver's events are cleared when the
    // SDK bridge starts again.
    using R = CorvalaSDKController;
    success_ = R::PurchaseProductSuccessEvent.subscribeScoped(
        [this](const std::string& id) { PurchaseSucceeded(id); });
    failure_ =
        R::PurchaseProductFailEvent.subscribeScoped([this](const std::string& id) { PurchaseFailed(id); });
    successWithOrder_ = R::PurchaseProductSuccessWithOrderEvent.subscribeScoped(
        [this](const std::string& id, const std::string& order) { PurchaseSucceededWithOrder(id, order); });
    failureWithOrder_ = R::PurchaseProductFailWithOrderEvent.subscribeScoped(
        [this](const std::string& id, const std::string& order) { PurchaseFailedWithOrder(id, order); });
    order_ = R::PurchaseProductOrderEvent.subscribeScoped(
        [this](const std::string& order, const std::string& id) { OrderCreated(order, id); });
}

std::optional<PurchaseOrder> InAppManager::pending() const {
    const auto& orders = ledger().orders();
    for (auto it = orders.rbegin(); it != orders.rend(); ++it)
        if (it->state == State::Pending && it->kind != Kind::Prize) return *it;
    return std::nullopt;
}

std::optional<PurchaseOrder> InAppManager::Order(const std::string& orderId) const {
    return copyOf(ledger().Find(orderId));
}

bool InAppManager::PurchaseRunning() {
    FailTimedOut();
    for (const PurchaseOrder& o : ledger().orders())
        if (o.kind == Kind::Purchase && o.state == State::Pending) return true;
    return false;
}

void InAppManager::FailTimedOut() {
    const std::int64_t now = eng::WallClock::nowUtcMs();
    std::vector<std::string> stale;
    for (const PurchaseOrder& o : ledger().orders()) {
        // a prize waits for its own answer (or the next start)
        if (o.state != State::Pending || o.kind == Kind::Prize || !timedOut(o, now)) continue;
        // an order the store was asked about at this start waits a little for that answer
        if (const auto asked = askedAt_.find(o.id);
            asked != askedAt_.end() && now - asked->second < kStoreAnswerWaitMs)
            continue;
        stale.push_back(o.id);
    }
    for (const std::string& id : stale) {
        // The store may still have taken the money: the order stops holding the next purchase back
        // and its screens hear a failure, but the store's late answer for it still pays it once.
        eng::Log::warning("InAppManager: order " + id + " had no answer within the time-out");
        if (!ledger().Advance(id, State::TimedOut)) continue;
        saveLedger();
        askedAt_.erase(id);
        Close(id, false, true);
    }
}

void InAppManager::AskStoreAboutWaitingOrders() {
    const std::int64_t now = eng::WallClock::nowUtcMs();
    std::vector<PurchaseOrder> waiting;
    for (const PurchaseOrder& o : ledger().orders())
        if (o.kind == Kind::Purchase && o.awaitsAnswer() && !o.gated && !o.productId.empty())
            waiting.push_back(o);
    for (const PurchaseOrder& o : waiting) {
        if (!StoreQuery::Ask(o.productId, o.platformOrderId)) continue;
        eng::Log::info("InAppManager: the store is asked about order " + o.id);
        askedAt_[o.id] = now;
    }
}

PurchaseOrder InAppManager::OpenOrder(Kind kind, const std::string& productId, float price,
                                      const std::string& origin, const ItemData* award, bool gated) {
    PurchaseOrder order = ledger().Open(kind, productId, price, origin, eng::WallClock::nowUtcMs());
    if (award && award->currencys) ledger().SetAward(order.id, *award->currencys);
    if (gated) ledger().Gate(order.id);
    order = *ledger().Find(order.id);
    savedOpen_ = saveLedger();
    OnOrderOpened.invoke(order);
    return order;
}

// ---- starting ---------------------------------------------------------------------------------------

PurchaseOrder InAppManager::BuyInApp(const std::string& purchaseId, const std::string& title, float price,
                                     bool thirdPay, const ItemData* awardData, const std::string& origin) {
    m_curPrice = price;
    prevPrice = price;
    const bool operatorChannel = Corvala::Version_Operator();
    if (ParentsModelManager::Instance().IsOn()) {
        // No payment starts in family mode: the gate keeps the product and buys it once passed. Its order
        // is opened now and stays pending without a payment, so that whoever waits for the purchase (a
        // revive, a buy button) goes on waiting through the gate and hears its order's own answer.
        if (PurchaseRunning()) return StartPurchase(purchaseId, false, awardData, origin);
        const PurchaseOrder order = OpenOrder(Kind::Purchase, purchaseId, price, origin, awardData, true);
        if (RefusedUnsaved(order)) return Order(order.id).value_or(order);
        familyModePurchaseId = purchaseId;
        familyModeOrderId_ = order.id;
        if (UIScreenController::isShowingPopup())
            UIScreenController::PushPopup("FamilyModePopup");
        else
            UIScreenController::QueuePopup("FamilyModePopup");
        eng::Log::info("InAppManager: " + purchaseId + (title.empty() ? "" : " (" + title + ")") +
                       " waits for the family-mode gate");
        return order;
    }
    // Off the operators' channels every purchase is asked for as a direct payment.
    return StartPurchase(purchaseId, thirdPay || !operatorChannel, awardData, origin);
}

PurchaseOrder InAppManager::StartPurchase(const std::string& purchaseId, bool thirdPay,
                                          const ItemData* awardData, const std::string& origin) {
    const bool running = PurchaseRunning();
    // The award data is kept with the order, so that its own delivery pays it.
    const PurchaseOrder order = OpenOrder(Kind::Purchase, purchaseId, m_curPrice, origin, awardData);
    eng::Log::info("InAppManager: order " + order.id + " for " + purchaseId +
                   (origin.empty() ? "" : " from " + origin));
    if (RefusedUnsaved(order)) return Order(order.id).value_or(order);
    if (running) {
        // One payment at a time: the platform answers by product, and a second payment page over the
        // first would leave the player unsure which one was paid. A second tap while the store's page is
        // up is the player's own doing, answered as designed: no warning.
        eng::Log::info("InAppManager: order " + order.id + " refused: another purchase is waiting");
        Fail(order.id, false, false);
        return Order(order.id).value_or(order);
    }
    BeginPayment(purchaseId, thirdPay);
    return Order(order.id).value_or(order);
}

bool InAppManager::RefusedUnsaved(const PurchaseOrder& order) {
    if (savedOpen_) return false;
    // An order that is not on disk would be lost with the process while the platform takes the money: no
    // payment starts without it.
    eng::Log::error("InAppManager: order " + order.id + " could not be saved; no payment starts");
    Fail(order.id, true, false);
    return true;
}

void InAppManager::BeginPayment(const std::string& purchaseId, bool thirdPay) {
    // No friend-room invitation interrupts the payment, and the screen stays on.
    HRealPVPRoomManager::instance().lastPurchaseEndTime = INT32_MAX;
    eng::Screen::setKeepAwake(true);
    PurchaseProduct(purchaseId, thirdPay);
}

void InAppManager::PurchaseProduct(const std::string& purchaseId, bool thirdPay) {
    eng::Log::info("button PurchaseProduct 1.1 ");
    Listen();
    // The coupon service is asked for this purchase's envelope before the payment starts.
    if (OnlineSettings::instance().isTurnOnRedEnvelopes() && !RedEnvelopes::RedEnvelopesManager::IsLoading())
        RedEnvelopes::RedEnvelopesManager::Load(Corvala::_userid(), Corvala::ChannelId(), "dt", nullptr);
    // A purchase is no redeemed code: a redeem page left open without an answer does not colour it.
    RedemptionCodeBtn::Instance().useRedemptionCode = false;
    const bool started = Corvala::PurchaseProduct(purchaseId, "", thirdPay);
    eng::Log::info("button PurchaseProduct 1.2");
    // No answer can come for a payment that did not start (off the phone without a store, a platform
    // failure; the Google channel before its prices came has failed it already): its order ends now,
    // so that it holds no later purchase back. Off the phone the banner says what the store's own
    // "payment unavailable" answer says there.
    if (!started)
        if (const PurchaseOrder* o = ledger().NewestPending(Kind::Purchase, purchaseId)) Fail(o->id, true);
}

std::optional<PurchaseOrder> InAppManager::FamilyModeGatePassed() {
    if (familyModePurchaseId.empty()) return std::nullopt;
    const std::string id = std::exchange(familyModePurchaseId, std::string());
    const std::string parked = std::exchange(familyModeOrderId_, std::string());
    FailTimedOut();
    const PurchaseOrder* order = ledger().Find(parked);
    if (!order || order->state != State::Pending || order->productId != id) {
        // The new order stands in for the parked one (timed out meanwhile): it keeps that order's origin,
        // so that the screen that asked for the purchase knows it as its own.
        const std::string origin = order && !order->origin.empty() ? order->origin : "FamilyModePopup";
        return StartPurchase(id, false, nullptr, origin);
    }
    eng::Log::info("InAppManager: order " + parked + " for " + id + " passed the family-mode gate");
    // its payment starts now: the platform's answers reach it from here on
    if (ledger().Ungate(parked)) saveLedger();
    BeginPayment(id, false);
    return Order(parked);
}

void InAppManager::FamilyModeGateClosed() {
    familyModePurchaseId.clear();
    const std::string parked = std::exchange(familyModeOrderId_, std::string());
    if (const PurchaseOrder* order = ledger().Find(parked); order && order->state == State::Pending)
        Fail(parked, false);
}

PurchaseOrder InAppManager::ShowRedeemView() {
    Listen();
    const PurchaseOrder order = OpenOrder(Kind::Redeem, "", 0.0f, "redeem");
    if (!RedeemOrderSaved(order.id)) return Order(order.id).value_or(order);
    Corvala::showRedeemView();
    if (!Corvala::IsEnabled()) Fail(order.id, true);
    return Order(order.id).value_or(order);
}

PurchaseOrder InAppManager::GetRedeemResult(const std::string& productId) {
    Listen();
    const PurchaseOrder order = OpenOrder(Kind::Redeem, productId, 0.0f, "redeem");
    if (!RedeemOrderSaved(order.id)) return Order(order.id).value_or(order);
    Corvala::getRedeemResult(productId);
    if (!Corvala::IsEnabled()) Fail(order.id, true);
    return Order(order.id).value_or(order);
}

PurchaseOrder InAppManager::RedeemGiftCode(const std::string& code) {
    Listen();
    const PurchaseOrder order = OpenOrder(Kind::Redeem, "", 0.0f, "giftcode");
    if (!RedeemOrderSaved(order.id)) return Order(order.id).value_or(order);
    Corvala::getRedeemResult(code);
    if (!Corvala::IsEnabled()) Fail(order.id, true);
    return Order(order.id).value_or(order);
}

bool InAppManager::RedeemOrderSaved(const std::string& orderId) {
    if (savedOpen_) return true;
    // A code redeemed at the platform under an order that is not on disk would be used up and its
    // product lost with the process: the platform is not asked.
    eng::Log::error("InAppManager: redeem order " + orderId + " could not be saved; the code is not sent");
    Fail(orderId, true);
    return false;
}

// ---- prizes ------------------------------------------------------------------------------------------

PurchaseOrder InAppManager::OpenPrize(const std::string& prize, int amount, const std::string& origin) {
    const PurchaseOrder order = OpenOrder(Kind::Prize, prize, static_cast<float>(amount), origin);
    if (prize != kOfferWallCoins || amount <= 0) {
        eng::Log::error("InAppManager: no prize " + prize + " of " + std::to_string(amount));
        ledger().Advance(order.id, State::Failed);
        saveLedger();
    } else if (!savedOpen_) {
        // the step outside must not be taken for a prize that is not on disk
        eng::Log::error("InAppManager: prize order " + order.id + " could not be saved");
        ledger().Advance(order.id, State::Failed);
        saveLedger();
    }
    return Order(order.id).value_or(order);
}

std::optional<PurchaseOrder> InAppManager::WaitingPrize(const std::string& prize) const {
    for (const PurchaseOrder& o : ledger().orders())
        if (o.kind == Kind::Prize && o.state == State::Pending && o.productId == prize) return o;
    return std::nullopt;
}

void InAppManager::PrizeConfirmed(const std::string& orderId) {
    const PurchaseOrder* o = ledger().Find(orderId);
    if (!o || o->kind != Kind::Prize || o->state != State::Pending) {
        eng::Log::info("InAppManager: a confirmation for prize order " + orderId + " that waits for none");
        return;
    }
    Deliver(orderId);
}

void InAppManager::PrizeRefused(const std::string& orderId) {
    const PurchaseOrder* o = ledger().Find(orderId);
    if (!o || o->kind != Kind::Prize || o->state != State::Pending) return;
    if (ledger().Advance(orderId, State::Failed)) saveLedger();
}

// ---- the platform's answers -----------------------------------------------------------------------

void InAppManager::PurchaseSucceeded(const std::string& productId) {
    if (const PurchaseOrder* o = ledger().NewestPending(Kind::Purchase, productId)) {
        Deliver(o->id);
        return;
    }
    // The late answer of an order past its time-out pays it once. Only the newest order of the product
    // is taken: behind a newer one that was answered, the success is that one's repeated answer.
    if (const PurchaseOrder* o = ledger().NewestPurchase(productId)) {
        if (o->state == State::TimedOut) {
            Deliver(o->id);
            return;
        }
        eng::Log::info("InAppManager: the newest order of " + productId + " is " +
                       std::string(PurchaseLedger::ToString(o->state)) + "; its success grants nothing");
        return;
    }
    eng::Log::warning("InAppManager: a success for " + productId +
                      " without a pending order: nothing granted");
}

void InAppManager::PurchaseFailed(const std::string& productId) {
    const PurchaseOrder* o = ledger().NewestPending(Kind::Purchase, productId);
    if (!o) o = ledger().NewestPurchase(productId);
    if (o && o->awaitsAnswer()) {
        Fail(o->id, false);
        return;
    }
    eng::Log::info("InAppManager: a failure for " + productId + " without a pending order");
}

const PurchaseOrder* InAppManager::OrderOfStoreAnswer(const std::string& productId,
                                                      const std::string& platformOrderId) {
    if (productId.empty() || platformOrderId.empty()) return nullptr;
    PurchaseLedger& l = ledger();
    if (const PurchaseOrder* o = l.FindByPlatformOrder(platformOrderId))
        return o->kind == Kind::Purchase && o->productId == productId ? o : nullptr;
    // a store order settled long ago: never bound to another order
    if (l.KnowsStoreOrder(platformOrderId)) return nullptr;
    const PurchaseOrder* o = l.NewestUnbound(Kind::Purchase, productId);
    if (!o) o = l.NewestUnboundTimedOut(productId);
    if (!o) return nullptr;
    const std::string id = o->id;
    if (!l.Bind(id, platformOrderId)) return nullptr;
    saveLedger();
    return l.Find(id);
}

void InAppManager::PurchaseSucceededWithOrder(const std::string& productId,
                                              const std::string& platformOrderId) {
    const PurchaseOrder* o = OrderOfStoreAnswer(productId, platformOrderId);
    if (!o) {
        eng::Log::warning("InAppManager: a success for " + productId +
                          " with an unknown or settled order: nothing granted");
        return;
    }
    if (!o->awaitsAnswer()) {
        eng::Log::info("InAppManager: order " + o->id + " is " +
                       std::string(PurchaseLedger::ToString(o->state)) +
                       "; its repeated success grants nothing");
        return;
    }
    Deliver(o->id);
}

void InAppManager::PurchaseFailedWithOrder(const std::string& productId, const std::string& platformOrderId) {
    const PurchaseOrder* o = OrderOfStoreAnswer(productId, platformOrderId);
    if (!o || !o->awaitsAnswer()) {
        eng::Log::info("InAppManager: a failure for " + productId + " without a pending order");
        return;
    }
    Fail(o->id, false);
}

void InAppManager::OrderCreated(const std::string& platformOrderId, const std::string& productId) {
    const std::string id = Corvala::Version_GOOGLE() ? InAppData::CheckGoogleInAppTier(productId) : productId;
    if (platformOrderId.empty() || ledger().KnowsStoreOrder(platformOrderId)) return;
    const PurchaseOrder* o = ledger().NewestUnbound(Kind::Purchase, id);
    if (!o) o = ledger().NewestUnboundTimedOut(id);
    if (!o) {
        eng::Log::info("InAppManager: the platform's order for " + id + " matches no pending order");
        return;
    }
    const std::string orderId = o->id;
    if (ledger().Bind(orderId, platformOrderId)) saveLedger();
}

void InAppManager::RedeemSucceeded(const std::string& productId) {
    // The code is used up at the platform once it answers: a redeem order that stopped waiting (its
    // time-out, perhaps over a restart) still takes its late answer, once.
    const PurchaseOrder* o = nullptr;
    if (!productId.empty()) o = ledger().NewestPending(Kind::Redeem, productId);
    if (!o && !productId.empty()) o = ledger().NewestTimedOutRedeem(productId);
    if (!o) {
        eng::Log::warning("InAppManager: a redeemed " + productId +
                          " without a pending redeem order: nothing granted");
        return;
    }
    const std::string orderId = o->id;
    ledger().AdoptProduct(orderId, productId);
    Deliver(orderId);
}

void InAppManager::RedeemFail(const std::string& productId) {
    RedemptionCodeBtn::Instance().useRedemptionCode = false;
    // A code that did not redeem ends only its own order: no payment ran, so the purchase end (pay
    // type, end time) and the failure event stay with the purchases.
    const PurchaseOrder* o = ledger().NewestPending(Kind::Redeem, productId);
    if (!o) return;
    const std::string id = o->id;
    if (!ledger().Advance(id, State::Failed)) return;
    saveLedger();
    askedAt_.erase(id);
    eng::Log::info("InAppManager: redeem order " + id + " failed");
}

// ---- settling -------------------------------------------------------------------------------------

void InAppManager::Deliver(const std::string& orderId) {
    PurchaseLedger& l = ledger();
    const PurchaseOrder* found = l.Find(orderId);
    if (!found) return;
    askedAt_.erase(orderId);
    if (found->awaitsAnswer()) {
        if (found->state == State::TimedOut)
            eng::Log::info("InAppManager: order " + orderId + " was paid after its time-out");
        l.Advance(orderId, State::Paid);
        saveLedger();  // the claim is on disk before anything is granted
    }
    found = l.Find(orderId);
    if (!found || found->state != State::Paid) return;
    const PurchaseOrder order = *found;
    PlayerInfo& p = profile();
    if (p.Purchases().IsTransactionInHistory(order.id)) {
        // The profile on disk holds the goods already (a stop came before the ledger's marks).
        eng::Log::info("InAppManager: order " + order.id + " was delivered already");
        ledger().Advance(orderId, State::Delivered);
        saveLedger();
        return;
    }
    if (const auto why = CustomizationDataManager::UndeliverableOrder(order)) {
        // Nothing of it is granted or booked: the order stays paid, and a later delivery (the next
        // start's) pays it once.
        eng::Log::error("InAppManager: order " + order.id + " cannot be granted now (" + *why +
                        "); the order stays paid");
        return;
    }
    OnPurchaseGranting.invoke(order);
    IsRedeemPurchase = order.kind == Kind::Redeem;
    // The goods and the order's delivered record reach the disk in one save of the profile (the
    // delivery's own save, step 28), and only then is the ledger's order marked: a restart between the
    // two finds the record and pays nothing again. Some goods live in the preferences (the revive relay,
    // the ten-times score): the delivery writes them before any save of the profile that holds the
    // record, which would otherwise tell the next start that the order was delivered while a stop had
    // taken them (DeliveryPrefsSaved).
    p.Purchases().AddTransactionToHistory(order.id, order.productId);
    goodsPrefsSaved_ = true;
    if (order.kind == Kind::Prize)
        PrizeSuccess(order);
    else
        PurchaseSuccess(order);
    IsRedeemPurchase = false;
    if (!DeliveryPrefsSaved()) {
        // The record stays out of the files: the profile waits for a later save of this run, which the
        // next start finds only after the preferences too were written again.
        eng::Log::error("InAppManager: the preferences with the goods of order " + order.id +
                        " were not saved; the order stays paid");
        return;
    }
    p.SetDirty();
    p.Save();
    if (!goodsSaved(p)) {
        // Delivered only once the goods are on disk. The order stays paid: a later save of this run
        // that writes them is found by the next start, which otherwise pays the order again.
        eng::Log::error("InAppManager: the profile with the goods of order " + order.id +
                        " was not saved; the order stays paid");
        return;
    }
    ledger().Advance(orderId, State::Delivered);
    saveLedger();
    // A character, outfit or board sold as any other product: its delivery granted it, and the caller
    // of this order hears of it now that the goods are kept.
    if (!InAppData::InappidIsDynamicLimitedItemPurchase(order.productId) &&
        !InAppData::InappidIsBuyCharacterThemePurchase(order.productId) &&
        !InAppData::InAppHoverboardPrefix(order.productId) &&
        !InAppData::InAppHoverboardThemePrefix(order.productId)) {
        if (auto it = itemRequests_.find(orderId); it != itemRequests_.end()) {
            const CharacterBuyer buyer = std::move(it->second.character);
            itemRequests_.erase(it);
            if (buyer.succeeded) buyer.succeeded(order.productId);
        }
    }
    // Announced after the save: listeners see the goods granted and kept.
    const PurchaseOrder delivered = Order(orderId).value_or(order);
    OnPurchaseDelivered.invoke(delivered);
}

bool InAppManager::DeliveryPrefsSaved() {
    // once failed in this delivery, the profile is not written by it any more
    goodsPrefsSaved_ = goodsPrefsSaved_ && eng::Prefs::save();
    return goodsPrefsSaved_;
}

bool InAppManager::Fail(const std::string& orderId, bool tellThePlayer, bool closePurchase,
                        const std::string& failureText) {
    const PurchaseOrder* before = ledger().Find(orderId);
    const bool heardAlready = before && before->state == State::TimedOut;
    if (!ledger().Advance(orderId, State::Failed)) return false;
    saveLedger();
    askedAt_.erase(orderId);
    if (heardAlready) {
        // its screens heard the failure at the time-out, and no purchase of it runs any more; the gift
        // package kept for a late answer goes now
        eng::Log::info("InAppManager: order " + orderId + " failed after its time-out");
        CustomizationDataManager::ForgetOrder(orderId);
        return true;
    }
    Close(orderId, tellThePlayer, closePurchase, failureText);
    return true;
}

void InAppManager::Close(const std::string& orderId, bool tellThePlayer, bool closePurchase,
                         const std::string& failureText) {
    const PurchaseOrder order = Order(orderId).value_or(PurchaseOrder{});
    eng::Log::info("InAppManager: order " + order.id + " for " + order.productId + " " +
                   (order.state == State::TimedOut ? "timed out" : "failed"));
    if (tellThePlayer) UIScreenController::QueueErrorMessageSlidein(Strings::Get("PAY_NOT_AVAILABLE"));
    // A redeem order ends only itself: no payment ran for it, and the purchase end (pay type, room
    // guard, keep-awake) belongs to a real purchase that may be running beside it.
    if (order.kind == Kind::Purchase && closePurchase) PurchaseFailure(order, failureText);
    OnPurchaseFailed.invoke(order);
}

void InAppManager::NativePurchaseFinished(bool succeeded) {
    // The overlay the buy buttons show while the store is asked; a revive waiting for keys goes on or is
    // cancelled (it acts once: the first of this and its own order's answer clears its marks).
    if (UIScreenController* c = UIScreenController::Instance()) c->HideInAppPurchaseOverlay();
    eng::Log::info(std::string("InAppManager: purchase finished, ") + (succeeded ? "paid" : "not paid"));
    if (succeeded)
        SaveMeManager::SendReviveIfPurchaseSucceeded();
    else
        SaveMeManager::SkipReviveIfPurchaseFailed();
}
