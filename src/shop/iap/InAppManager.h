#pragma once
// The purchase manager: the one road from a buy button to the platform's payment and from the
// platform's answers to the player's goods. Every purchase, and every redeemed code, is an order of
// the purchase ledger (PurchaseLedger, kept in its own file beside the profile by PurchaseLedgerFile)
// from the moment it starts; each answer of the platform
// is mapped onto the order it belongs to (by the platform's order id when it sends one, else the
// newest pending order of the product), so that:
//  - an order pays out once: the claim is marked and saved before the grant, and a repeated, late or
//    foreign answer grants nothing more (a success for no pending order is logged, never granted);
//  - a pending order outlives the screen that started it and a restart; a success that comes after
//    the screen stopped waiting (PurchaseWait) still grants once, and a claim saved just before the
//    process ended is paid at the next start (Init);
//  - every order gets an answer: in family mode, and off the phone (no payment here), it fails before
//    BuyInApp returns, visibly.
//
// One process-wide object; main thread only. The listeners of the events below see the goods already
// granted and saved.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/PurchaseLedger.h"

class InAppManager {
  public:
    static InAppManager& Instance() {
        static InAppManager manager;
        return manager;
    }
    // What an in-app product gives (the catalogue's kinds).
    using DataType = InAppData::DataType;

    // Opens an order for the product and starts its payment. The platform's answer comes later; the
    // order fails before this returns in family mode (no payment starts) and where no payment can be
    // started (off the phone, a platform failure; the player is told). Answers the order as it stands
    // when the call returns. On every channel but the phone operators' the purchase is asked for as a
    // direct payment.
    PurchaseOrder BuyInApp(const std::string& purchaseId, const std::string& title, float price,
                           bool thirdPay);
    // Buys what covers the gap between a cost and the balance (keys, coins or treasure keys). Nothing
    // to buy answers as delivered at once, without an order (the answered order has no id).
    PurchaseOrder SetupNativePopup(int cost, const std::string& senderName, DataType dataType);
    // Opens the platform's redeem-code page, and asks for the result of a code, each under a redeem
    // order; the platform answers with "OnRedeemSuccess" or "OnRedeemFail".
    PurchaseOrder ShowRedeemView();
    PurchaseOrder GetRedeemResult(const std::string& productId);

    // The newest order still waiting for the platform's answer, if any.
    std::optional<PurchaseOrder> pending() const;
    // The order of that id as it stands now (a copy), if the ledger holds it.
    std::optional<PurchaseOrder> Order(const std::string& orderId) const;

    // The platform's answers. A product id alone belongs to the newest pending order of the product;
    // an order id to the order the platform gave it (or, the first time it is heard, the newest
    // pending order of the product without one). An answer that belongs to no pending order changes
    // nothing and is logged (never with the order id).
    void PurchaseSucceeded(const std::string& productId);
    void PurchaseFailed(const std::string& productId);
    void PurchaseSucceededWithOrder(const std::string& productId, const std::string& platformOrderId);
    void PurchaseFailedWithOrder(const std::string& productId, const std::string& platformOrderId);
    void OrderCreated(const std::string& platformOrderId, const std::string& productId);
    // The platform reported a cancel of this payment kind: noted on the product's newest pending
    // order (the failure answer settles it).
    void CancelReported(int paymentKind, const std::string& productId);
    // A redeemed code's product: delivered under the newest pending redeem order, with
    // IsRedeemPurchase set during the delivery. Without such an order nothing is granted.
    void RedeemSucceeded(const std::string& productId);
    // Redeeming failed: the redeem button's "code in use" mark goes, and the pending redeem order fails.
    void RedeemFail(const std::string& productId);

    // Delivers what the product of a paid order grants. While IsRedeemPurchase is set the price does not
    // count toward the player's total pay and coin purchases are not marked.
    void PurchaseSuccess(const PurchaseOrder& order);

    // Raised once per order, after its goods were granted and saved / after it failed, with the order.
    static inline eng::Event<const PurchaseOrder&> OnPurchaseDelivered, OnPurchaseFailed;
    // Raised after a first-pay-type product (the revive relay among them) was delivered.
    static inline eng::Event<> buyFirstPaySuccessfullyEventHandle;
    // Raised after the store's product data arrived and the catalogue entries got their prices.
    static inline eng::Event<> onProductRequestSuccess;
    // The fourth dot-separated part of a product id, the whole id when it has fewer parts.
    static std::string GetSubProductId(const std::string& productId);
    // Raised with the product id after a double-up of a mystery box or a super box prize was bought.
    static inline eng::Event<const std::string&> buyDoubleUpBoxSuccessfullyEventHandle;
    // Raised after the five-revive pack was delivered.
    static inline eng::Event<> buyFiveRevivesSuccessfullyEventHandle;

    // Switches the product catalogue to the changed product table.
    void ChangeInAppData();
    // Set by the second-confirm purchase popup when its buy button is pressed; the next money flow
    // reports the popup and clears it.
    static inline bool buyFromSecondConfirm = false;
    // Cleared by every purchase request the platform's purchase call routes.
    static inline bool buyFromThirdPayment = false;
    // True only while a redeemed product is delivered.
    bool IsRedeemPurchase = false;

    // Reads the ledger from disk, listens to the platform's answers and settles the claims a previous
    // run saved but did not mark delivered (run at start-up, once the profile is loaded).
    static void Init();
    // Forgets every listener and the ledger in memory (an empty one stands until Init reads the disk
    // again or the save folder changes); touches no file.
    static void ResetForTests();
    // The ledger as it stands; read from disk at the first use and whenever the save folder changed.
    const PurchaseLedger& Ledger();
    // The same for the purchase manager's own changes, each saved at once.
    PurchaseLedger& LedgerForChange();

    // Product ids of the shortfall purchases: "<prefix><amount>".
    static constexpr const char* KEYS_PRODUCT_PREFIX = "com.tovrek.velmorglidders.keys.";
    static constexpr const char* COINS_PRODUCT_PREFIX = "com.tovrek.velmorglidders.coins.";
    static constexpr const char* TREASURE_KEYS_PRODUCT_PREFIX = "com.tovrek.velmorglidders.treasurekeys.";

  private:
    void Listen();
    PurchaseOrder OpenOrder(PurchaseOrder::Kind kind, const std::string& productId, float price);
    // Pays a pending order: claim saved, grant and delivered mark saved together, then the events.
    void Deliver(const std::string& orderId);
    void Fail(const std::string& orderId, bool tellThePlayer);
    void Grant(const PurchaseOrder& order);
    void LoadLedger();

    PurchaseLedger ledger_;
    bool ledgerLoaded_ = false;
    // the folders the ledger was read from (a test home, another data folder)
    std::uint64_t ledgerFolders_ = 0;
    std::uint64_t ledgerDataPath_ = 0;

    eng::ScopedConnection success_, failure_, successWithOrder_, failureWithOrder_, order_;
};
