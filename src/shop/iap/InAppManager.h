#pragma once
// The purchase manager: the one road from a buy button to the platform's payment and from the
// platform's (or the phone's billing service's) answers to the player's goods. docs/purchases.md
// describes the road and its guarantees.
//
// Every purchase, and every redeemed code, is an order of the purchase ledger (PurchaseLedger, kept in
// its own file beside the profile by PurchaseLedgerFile) from the moment it starts; each answer is
// mapped onto the order it belongs to (by the platform's order id when it sends one, else the newest
// pending order of the product), so that:
//  - an order pays out once: the claim is marked and saved before the grant, the goods and the order's
//    delivered record are saved in one write of the profile, and a repeated, late or foreign answer
//    grants nothing more (an answer for no open order is logged, never granted);
//  - a pending order outlives the screen that started it and a restart; a claim saved just before the
//    process ended is paid at the next start (Init), whose store is asked about the orders still
//    waiting; a pending order whose answer never came times out once the purchase time-out has passed
//    (its screens hear a failure) and is still paid once by the store's late answer naming its order;
//  - an order is delivered only once the write of the profile holding its goods succeeded;
//  - one purchase runs at a time: a second BuyInApp while an order waits is refused (its order fails
//    at once);
//  - every order gets an answer: off the phone without a store, and when refused, it fails before
//    BuyInApp returns; in family mode the order waits at the gate, and no answer of the platform
//    reaches it before the gate starts its payment (a gate that closes, or a restart, fails it).
//
// Listeners hear the order with every event, and act on their own order only (the order id BuyInApp
// answered). The named events of the selling features are raised after the goods were granted and
// before the profile's save; OnPurchaseDelivered after the save. One process-wide object; main thread
// only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"
#include "engine/core/Event.h"
#include "framework/text/DateTime.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/PurchaseLedger.h"

#include "meta/catalogue/ItemData.h"
#include "meta/catalogue/Rovurirediz.h"

namespace eng {
class Node;
}

class InAppManager {
  public:
    // The manager; the first use creates it (Create).
    static InAppManager& Instance() {
        if (!created_) Create();
        return Manager();
    }
    ~InAppManager();
    static constexpr const char* GAME_OBJECT_NAME = "InAppManager";
    // What an in-app product gives (the catalogue's kinds).
    using DataType = InAppData::DataType;
    // The state of the store's product query.
    enum class InAppPurchaseState { NotStarted = 0, Started = 1, Failed = 2, Complete = 3 };
    // A pending order older than this no longer holds the next purchase back: it times out (its
    // screens hear a failure) but stays payable by the store's late answer naming its store order.
    static constexpr std::int64_t kPurchaseTimeoutMs = 15 * 60 * 1000;
    // How long an order past its time-out that the store was asked about at start waits for the answer.
    static constexpr std::int64_t kStoreAnswerWaitMs = 60 * 1000;

    // ---- starting ---------------------------------------------------------------------------------------
    // Stores the price, then opens an order for the product and starts its payment (StartPurchase). The
    // platform's answer comes later; the order fails before this returns while another order waits and
    // where no payment can be started (off the phone without a store, a platform failure). In family
    // mode the family-mode gate is shown and keeps the product: no order is opened and the answer,
    // without an id, is Failed. Answers the order as it stands when the call returns. On every channel
    // but the phone operators' the purchase is asked for as a direct payment.
    // `origin` names the selling feature in the ledger. `awardData`, when given, is what the order pays
    // besides its product when no screen hears the order's named event at its delivery (the screen
    // that sold it is gone): the manager grants it itself, once. Its currencies are saved with the
    // order (PurchaseOrder::award), so a delivery after a restart pays it too.
    PurchaseOrder BuyInApp(const std::string& purchaseId, const std::string& title, float price,
                           bool thirdPay, const ItemData* awardData = nullptr,
                           const std::string& origin = {});
    // Starts the payment of an order opened for the product at the price BuyInApp stored (m_curPrice),
    // with `thirdPay` as given; the award data is kept with the order. Refused (the order fails at once)
    // while another order waits or when the order could not be saved. The family-mode gate, the front
    // screen's pending store payment and the carrier's second confirmation start their purchase here.
    PurchaseOrder StartPurchase(const std::string& purchaseId, bool thirdPay, const ItemData* awardData,
                                const std::string& origin);
    // The family-mode gate was passed: starts the payment of the order kept for it, without a direct
    // payment (the product alone, when the gate kept no order). Nothing when it kept no product.
    std::optional<PurchaseOrder> FamilyModeGatePassed();
    // The family-mode gate was closed without passing: the product is dropped and its order fails, so
    // whoever waits for it (a revive, a buy button) hears the end of the purchase.
    void FamilyModeGateClosed();
    // The product the family-mode gate keeps for after the gate (empty: none).
    static inline std::string familyModePurchaseId;
    // The shortfall purchase: picks the one store product that covers what the player lacks of `cost`
    // in coins, keys or treasure keys (the server's direct-payment rows, else the running catalogue;
    // the largest product when none covers it; a running shop bonus adds to the amount shown) and
    // remembers it in inAppPurchaseKey. The revive ("Keys popup") and a build without the
    // second-confirm switch buy it at once at its catalogue price (the order is answered); otherwise
    // the record of SecondConfirmManager is filled and "NotEnoughCurrencyPopup" pushed, and the answer
    // has no id and stays Pending (the popup opens the order when the player confirms). An unknown
    // currency or an empty choice answers Failed without an id, so no button waits.
    PurchaseOrder SetupNativePopup(int cost, const std::string& senderName, DataType dataType);
    // The same choice for coins and keys, naming the product only (the popups' analytics). Stored in
    // inAppPurchaseKey too; none for treasure keys and unknown currencies.
    std::optional<std::string> GetPurchaseProductId(int cost, DataType dataType);
    // The answers of a native purchase dialog about the prepared product; "0": the player declined.
    void NativePurchaseInappPack(const std::string& answer);
    void NativePurchaseFail(const std::string& answer);
    struct ShortfallChoice {
        std::string productId;  // empty: nothing covers it
        int amount = 0;         // what the product gives, shown to the player
        float price = 0.0f;     // the product's catalogue price
        int shortfall = 0;      // cost minus the balance
    };
    // The choice itself; `idOnly` selects GetPurchaseProductId's variant.
    ShortfallChoice ChooseShortfall(int cost, DataType dataType, bool idOnly);
    // Opens the platform's redeem-code page, and asks for the result of a code, each under a redeem
    // order; the platform answers with "OnRedeemSuccess" or "OnRedeemFail". An order that could not be
    // saved fails at once, and the platform is not asked (the code stays unused).
    PurchaseOrder ShowRedeemView();
    PurchaseOrder GetRedeemResult(const std::string& productId);
    // A gift code typed in the game: sent to the platform under a redeem order of no product yet (the
    // platform answers with the product the code grants).
    PurchaseOrder RedeemGiftCode(const std::string& code);

    // ---- prizes paid through the ledger ------------------------------------------------------------------
    // A prize owed for a step taken outside the game (points spent at the offer-wall service) is an order
    // of the ledger like a purchase, so that it is paid once and survives a stop:
    //  - OpenPrize opens its order (`prize` names what it pays, `amount` how much) and saves it before
    //    the step is taken; the answer is Failed when it could not be saved or the prize is unknown, and
    //    the step must then not be taken;
    //  - PrizeConfirmed pays it once the step is confirmed: the claim is saved, then the prize and the
    //    order's delivered record in one write of the profile, then the delivered mark (OnPurchaseDelivered
    //    is raised with it); a second confirmation pays nothing;
    //  - PrizeRefused fails it.
    // A claim a stopped run saved is paid at the next start. A prize order still pending at a start
    // stays pending (it holds no purchase back and never times out): its feature finds it with
    // WaitingPrize, asks its service how the step ended, and confirms or refuses it.
    // kOfferWallCoins pays `amount` coins.
    static constexpr const char* kOfferWallCoins = "prize.offerwall.coins";
    PurchaseOrder OpenPrize(const std::string& prize, int amount, const std::string& origin);
    void PrizeConfirmed(const std::string& orderId);
    void PrizeRefused(const std::string& orderId);
    // The oldest prize order of that prize still waiting for its step's answer, if any.
    std::optional<PurchaseOrder> WaitingPrize(const std::string& prize) const;

    // The newest order still waiting for the platform's answer, if any.
    std::optional<PurchaseOrder> pending() const;
    // The order of that id as it stands now (a copy), if the ledger holds it.
    std::optional<PurchaseOrder> Order(const std::string& orderId) const;
    // Whether a purchase runs (an order waits and its time-out has not passed).
    bool PurchaseRunning();

    // ---- single characters, outfits, boards and board themes bought for money ---------------------------
    // Each start opens the product's order and remembers its caller with that order, so an answer
    // reaches only the order that asked; the delivery grants the item itself when no caller is waiting
    // any more (after a restart, or for an order nobody remembers). An empty product id starts nothing
    // (the answer, without an id, is Failed). The price booked is the one given.
    struct CharacterBuyer {
        std::function<void(const std::string& productId)> succeeded;
        std::function<void()> failed;
    };
    using BoardSuccess = std::function<void(Rovurirediz::BoardType)>;
    using ThemeSuccess = std::function<void(Rovurirediz::BoardType, int themeIndex)>;
    PurchaseOrder BuyExpiredLimitedCharacter(const std::string& productId, CharacterBuyer buyer, float price);
    PurchaseOrder BuyHoverboardWithInapp(const std::string& productId, float price, BoardSuccess success,
                                         std::function<void()> failure);
    PurchaseOrder BuyHoverboardThemeInapp(const std::string& productId, ThemeSuccess success,
                                          std::function<void()> failure);
    // The delivery's and the failure path's steps for those families (false: not such a product).
    bool DeliverSingleItem(const PurchaseOrder& order);
    bool FailSingleItem(const PurchaseOrder& order);
    // A refunded single character: its tokens are taken back (never below 0).
    void LimitedCharacterRefunded(const std::string& productId);
    // A single-character product gave tokens since this was last cleared.
    static inline bool _hasRestoredNewItems = false;
    // The next bundle tier to offer after the last one bought (None when there is none).
    static InAppData::BundleTier GetBundleToNow();
    // What a bundle, or a product delivered like one, brings: its row's coins, keys, boards, score
    // boosters and head starts, and the tokens of the character its gift icon names exactly. Reported as
    // a package bought.
    static void DeliverBundle(const std::string& bundleId);
    // One of the five treasure-key products whose delivery the open treasure popups redraw after.
    static bool IsTreasureKeyTier(std::string_view productId);
    // Whether the shop bonus activity still has a bonus the player may use (the delivery asks it
    // before it adds a shop bonus to a product).
    static bool AvailableDiscount();
    // A number written yyyyMMdd as a date; 1970-01-01 (and a warning) for anything else.
    static Tovrik::DateTime ChangeToDateTime(double value);

    // ---- the platform's answers -------------------------------------------------------------------------
    // A product id alone belongs to the newest pending order of the product; an order id to the order
    // the platform gave it (or, the first time it is heard, the newest pending, else timed-out, order
    // of the product without one; an id settled before is never given to another order). An answer
    // that belongs to no waiting order changes nothing and is logged (never with the order id).
    void PurchaseSucceeded(const std::string& productId);
    void PurchaseFailed(const std::string& productId);
    void PurchaseSucceededWithOrder(const std::string& productId, const std::string& platformOrderId);
    void PurchaseFailedWithOrder(const std::string& productId, const std::string& platformOrderId);
    void OrderCreated(const std::string& platformOrderId, const std::string& productId);
    // A redeemed code's product: delivered under the newest pending redeem order (else the newest one
    // that timed out), with IsRedeemPurchase set during the delivery. Without such an order nothing is
    // granted.
    void RedeemSucceeded(const std::string& productId);
    // Redeeming failed: the redeem button's "code in use" mark goes, and the pending redeem order fails.
    void RedeemFail(const std::string& productId);

    // ---- the phone's billing service (RRInappBillingCallback) and the iOS store bridge ------------------
    // Transaction texts are "order id,product id". A text lacking a part, or naming a product the
    // catalogue does not hold, is ignored; a store order id settled before, however long ago, pays
    // nothing; a new one pays the newest waiting (pending, else timed-out) order of its product; an
    // owned permanent product without such an order is restored (RestoreOwned); any other purchase
    // that matches no waiting order of its product is refused. The order id "debug" marks a test purchase,
    // granted by product type without an order only while acceptDebugOrders is set (tests).
    void PurchaseStatePurchased(const std::string& transaction);
    void PurchaseStateCanceled(const std::string& transaction);
    void PurchaseStateRefunded(const std::string& transaction);
    void RequestSuccessful(const std::string& productId);
    void RequestFailed(const std::string& error);
    void RequestCancelled(const std::string& error);
    void ConfirmationFail(const std::string& productId);
    void PurchaseCancelled(const std::string& transaction);
    void PurchaseNotAllowed(const std::string& transaction);
    static inline bool acceptDebugOrders = false;
    // The secondary analytics of a store purchase completed for the first time: the product, and the
    // coin, key or double-coins pack it is with the mission set and `asked`, the asking text of the
    // shortfall purchase that bought it (empty: none).
    static void LogFlurry(const std::string& productId, const std::string& asked);

    // ---- store queries and restore ----------------------------------------------------------------------
    void QueryInApps() {}
    // Claims the product query: true from NotStarted or Failed (now Started), false otherwise.
    bool WillQueryInAppPurchases();
    // Starts the store's product query once (a second while one runs or after it completed does
    // nothing).
    void QueryInAppPurchases();
    bool HasQueriedInAppPurchases() const { return _inAppPurchaseState == InAppPurchaseState::Complete; }
    bool IsQueryingInAppPurchases() const { return _inAppPurchaseState == InAppPurchaseState::Started; }
    InAppPurchaseState inAppPurchaseState() const { return _inAppPurchaseState; }
    // The store's product list: "id;price;id;price..."; a last unpaired part and ids the catalogue does
    // not hold are ignored.
    void ProductRequestSuccess(const std::string& productList);
    void ProductRequestFailure();
    // The silent restore of the manager's start: asks the billing service once per installation (the
    // preference "inapp_restore_transactions" records that it was asked).
    static bool RestoreTransactions();
    void RestoreManagedAppPurchases() { RestoreTransactions(); }
    void StartRestoreAndroid(std::function<void()> onFinishDelegate);
    void StartRestoreIOS(std::function<void()> onFinishDelegate);
    void RestoreFinished(const std::string& response);
    void RestoreFailure(const std::string& response);
    // One restored transaction of the iOS store: counted, and double coins set back (with their
    // slide-in) when it is their product (the part after the first comma).
    void RestoreSuccess(const std::string& transaction);
    // An owned permanent product the store restored, with its product id, after what it gives was set
    // back and saved: once per store order of the billing service, for every restored transaction of
    // the iOS store.
    static inline eng::Event<const std::string&> OnPurchaseRestored;
    void RestoreCancelled(const std::string& error);
    void RestoreNotAllowed(const std::string& error);
    static inline bool shouldShowRestoreSlideIn = true;
    bool productRequestSucceeded = false;

    // ---- delivery and failure ---------------------------------------------------------------------------
    // Delivers what the product of a paid order grants, in the delivery's step order (see
    // docs/purchases.md). While IsRedeemPurchase is set the price does not count toward the player's
    // total pay and coin purchases are not marked. A step whose catalogue row is missing is skipped.
    void PurchaseSuccess(const PurchaseOrder& order);
    // What a paid prize order gives (OpenPrize's prizes).
    void PrizeSuccess(const PurchaseOrder& order);
    // The closing of a failed order: the purchase-scoped state and the events of the failed purchase.
    // onPurchaseFailure hears `failureText` when given (the iOS store's transaction text), else the
    // product id.
    void PurchaseFailure(const PurchaseOrder& order, const std::string& failureText = {});
    // An owned permanent product the platform reports: double coins or the revive relay again.
    void ReturntobuySuccess(const std::string& productId);
    // Drops every handler of the gift-package success event (a gift popup's, before it subscribes).
    static void ClealBuyCustomizeGiftEvent() { buyCustomizationSuccessfullyEventHandle.clear(); }

    // ---- price tiers --------------------------------------------------------------------------------------
    void SetAppTierLevel();
    static ProductTable<InAppProfile> GetRunningInappData();
    // Copies the changed rows (price 20) over the revive relay and double coins; again changes nothing.
    void ChangeInAppData();
    int appLevelAmountOfCoin = 0;
    int appLevelAmountOfKey = 0;

    // ---- events
    // --------------------------------------------------------------------------------------------- Raised
    // once per order: after its goods were granted and saved / after it failed.
    static inline eng::Event<const PurchaseOrder&> OnPurchaseDelivered, OnPurchaseFailed;
    // Raised as an order is opened, before any payment of it starts.
    static inline eng::Event<const PurchaseOrder&> OnOrderOpened;
    // Raised once per grant, after the order's claim was saved and before its goods are granted (a
    // listener sees the balances the goods are added to; it must not save the profile).
    static inline eng::Event<const PurchaseOrder&> OnPurchaseGranting;
    // The selling features' events, raised by the delivery for their products with the order (a
    // handler acts on its own order only); those marked "cleared" lose their handlers when a purchase
    // fails.
    static inline eng::Event<const PurchaseOrder&> eventBuyUnlockRestoreSuccessfully;      // cleared
    static inline eng::Event<const PurchaseOrder&> eventBuyUnlockParentModeSuccessfully;   // cleared
    static inline eng::Event<const PurchaseOrder&> buyThanksGiftSuccessfullyEventHandler;  // cleared
    static inline eng::Event<const PurchaseOrder&> buyMonthCardSuccessfullyEventHandler;
    static inline eng::Event<const PurchaseOrder&> buyCustomizationSuccessfullyEventHandle;  // cleared
    // Raised on the failure of a gift package; its handlers stay until the next delivery clears them.
    static inline eng::Event<const PurchaseOrder&> buyCustomizationFailEventHandle;
    static inline eng::Event<const PurchaseOrder&> buySuperGoldSuccessfullyEventHandle;
    static inline eng::Event<const PurchaseOrder&> buySuperVIPSuccessfullyEventHandle;
    static inline eng::Event<const PurchaseOrder&> buySingaporeGiftSuccessfullyEventHandle;
    static inline eng::Event<const PurchaseOrder&> buyRechargeReturnEventHandle;          // cleared
    static inline eng::Event<const PurchaseOrder&> OnPlayerDidPurchaseReturnEventHandle;  // cleared
    static inline eng::Event<const PurchaseOrder&> buyFirstPaySuccessfullyEventHandle;    // cleared
    static inline eng::Event<const PurchaseOrder&> buyCMMonthcardSuccessfullyEventHandle;
    static inline eng::Event<const PurchaseOrder&> buyThreePayOnyuanSuccessfullyEventHandle;  // cleared
    static inline eng::Event<const PurchaseOrder&> buyThirdPayShopsSuccessfullyEventHandle;   // cleared
    static inline eng::Event<const PurchaseOrder&> buyBoardCooin3000SuccessfullyEventHandle;  // cleared
    static inline eng::Event<const PurchaseOrder&> buyBundleTiersSuccessfullyEventHandle;     // cleared
    // Raised on every failure; its handlers stay until they remove themselves or a delivery clears
    // them.
    static inline eng::Event<const PurchaseOrder&> buyConfirmFailEventHandle;
    static inline eng::Event<const PurchaseOrder&> buyFiveRevivesSuccessfullyEventHandle;  // cleared
    static inline eng::Event<const PurchaseOrder&> buyDoubleUpBoxSuccessfullyEventHandle;  // cleared
    // Raised last by every delivery, with the order.
    static inline eng::Event<const PurchaseOrder&> OnPurchaseSuccsssCallback;
    // Said by a handler of the family-mode or double-up event that finishes the order it hears itself
    // (its own order): only then does the delivery leave the order's own finishing steps to it.
    static void TakeOrder(const PurchaseOrder& order) { takenOrder_ = order.id; }
    // Raised after the store's product data arrived and the catalogue entries got their prices.
    static inline eng::Event<> onProductRequestSuccess;

    // The fourth dot-separated part of a product id, the whole id when it has fewer parts.
    static std::string GetSubProductId(const std::string& productId);

    // The manager's lines in the engine log at info, warning and error level; `context`, when given,
    // is the scene object the line is about and is named after the message.
    static void Log(std::string_view msg, const eng::Node* context = nullptr);
    static void LogWarning(std::string_view msg, const eng::Node* context = nullptr);
    static void LogError(std::string_view msg, const eng::Node* context = nullptr);

    // Set by the second-confirm purchase popup when its buy button is pressed; the next money flow
    // reports the popup and clears it.
    static inline bool buyFromSecondConfirm = false;
    // Cleared by every purchase request the platform's purchase call routes.
    static inline bool buyFromThirdPayment = false;
    // True only while a redeemed product is delivered.
    bool IsRedeemPurchase = false;
    // Played once for each listing of a store tier a delivery pays (InAppHelper hands it over).
    std::shared_ptr<const eng::AudioClip> purchaseSuccessSound;
    // The price of the purchase started last (the welfare feature reads prevPrice and sets it to 0).
    float m_curPrice = 0.0f;
    float prevPrice = 0.0f;
    // The asking text of a shortfall purchase; emptied by every delivery.
    std::string itemRequested;
    std::string inAppPurchaseKey;
    // Called with the product id after each delivery's save (it stays set; a failure clears it), and
    // with the product id at the end of each failure.
    std::function<void(const std::string&)> onPurchaseSuccess;
    std::function<void(const std::string&)> onPurchaseFailure;

    // Creates the manager if there is none (Create), then starts it, once: builds the catalogue, reads
    // the ledger from disk, listens to the platform's answers, settles the claims a previous run saved
    // but did not mark delivered, fails the orders whose time-out passed and runs the silent restore
    // (the housekeeper's start-up step, once the profile is loaded).
    static void Init();
    // Whether the manager exists, without creating it.
    static bool IsInstanced() { return created_; }
    // Forgets every listener, the events' handlers and the ledger in memory (an empty one stands until
    // Init reads the disk again or the save folder changes); touches no file.
    static void ResetForTests();
    // The ledger as it stands; read from disk at the first use and whenever the save folder changed.
    const PurchaseLedger& Ledger();
    // The same for the purchase manager's own changes, each saved at once.
    PurchaseLedger& LedgerForChange();

  private:
    // The creation of the manager: its scene object "InAppManager" in the running world, kept across
    // scenes (InAppManagerObject: the billing service's answers are heard while it is active), made when
    // an engine runs; the start-up step stays with Init.
    static void Create();
    static InAppManager& Manager() {
        static InAppManager manager;
        return manager;
    }
    void Listen();
    // Hands the payment to the platform, its answers heard once.
    void PurchaseProduct(const std::string& purchaseId, bool thirdPay);
    // Keeps the screen awake and friend-room invitations away while the payment runs, then starts it.
    void BeginPayment(const std::string& purchaseId, bool thirdPay);
    // True (the order failed, its buyer told) when the order just opened is not on disk.
    bool RefusedUnsaved(const PurchaseOrder& order);
    // Opens and saves the order, with the currencies of `award` when given; `gated`: held by the
    // family-mode gate (PurchaseOrder::gated).
    PurchaseOrder OpenOrder(PurchaseOrder::Kind kind, const std::string& productId, float price,
                            const std::string& origin, const ItemData* award = nullptr, bool gated = false);
    // Pays a pending or timed-out order: claim saved, grant and delivered record saved together, the
    // delivered mark only once that write succeeded, then the events.
    void Deliver(const std::string& orderId);
    // The order an answer naming the store's order id belongs to: the order bound to it, else (an id
    // never heard) the newest unbound pending, then timed-out, order of the product, which it binds.
    // Nothing for an id of another product or of an order settled long ago.
    const PurchaseOrder* OrderOfStoreAnswer(const std::string& productId, const std::string& platformOrderId);
    // False (the order failed, the player told) when the redeem order just opened is not on disk.
    bool RedeemOrderSaved(const std::string& orderId);
    // Asks the store about every order still waiting for an answer (a start).
    void AskStoreAboutWaitingOrders();
    // The events and resets of an order that stopped waiting (failed or timed out).
    void Close(const std::string& orderId, bool tellThePlayer, bool closePurchase,
               const std::string& failureText = {});
    // `closePurchase`: the order was the running purchase (its screens' events and the purchase guard are
    // reset); false for an order refused while another runs, which must leave the running one alone.
    // `failureText`: what onPurchaseFailure hears (PurchaseFailure). False when the order did not fail
    // now (unknown, or settled already).
    bool Fail(const std::string& orderId, bool tellThePlayer, bool closePurchase = true,
              const std::string& failureText = {});
    void FailTimedOut();
    // Writes the preferences during a delivery, before a save of the profile that holds the order's
    // record; false once a write of this delivery failed (the profile must then not be written).
    bool DeliveryPrefsSaved();
    void LoadLedger();
    void NativePurchaseFinished(bool succeeded);
    void BillingPurchase(const std::string& platformOrderId, const std::string& productId);
    // What an owned permanent product gives, set back: double coins, with their slide-in; the unlocked
    // restore of the saved data.
    void SetBackOwned(const std::string& productId);
    // An owned permanent product reported without an order of ours: set back every time, counted (with
    // the date of the last purchase) and reported once per store order.
    void RestoreOwned(const std::string& storeOrderId, const std::string& productId);
    void DebugPurchase(const std::string& productId);
    // The iOS store cancelled or refused the purchase of the transaction text.
    void StoreRefused(const std::string& transaction);

    struct ItemRequest {
        CharacterBuyer character;
        BoardSuccess boardSuccess;
        ThemeSuccess themeSuccess;
        std::function<void()> failure;
    };
    PurchaseOrder StartItem(const std::string& productId, float price, ItemRequest request);
    // the callers of open single-item orders, by ledger id
    std::map<std::string, ItemRequest> itemRequests_;
    PurchaseLedger ledger_;
    bool ledgerLoaded_ = false;
    // the folders the ledger was read from (a test home, another data folder)
    std::uint64_t ledgerFolders_ = 0;
    std::uint64_t ledgerDataPath_ = 0;
    InAppPurchaseState _inAppPurchaseState = InAppPurchaseState::NotStarted;
    std::function<void()> onRestoreFinishDelegate;
    static inline bool created_ = false;
    static inline bool initialised_ = false;
    // the last opened order reached the disk
    bool savedOpen_ = true;
    // the delivery under way wrote the preferences each time it asked (DeliveryPrefsSaved)
    bool goodsPrefsSaved_ = true;
    // The order opened for the product the family-mode gate keeps; no payment of it has started.
    std::string familyModeOrderId_;
    // The order a handler took during the event the delivery raises now (TakeOrder).
    static inline std::string takenOrder_;
    // when the store was asked about a waiting order at this start, by ledger id
    std::map<std::string, std::int64_t> askedAt_;

    eng::ScopedConnection success_, failure_, successWithOrder_, failureWithOrder_, order_;
};
