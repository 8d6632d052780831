#pragma once
// The purchase manager as far as the revive offer, the consumable sale and the online settings need it.
// A purchase is handed to the store and answered later, once: delivered (the product's goods are
// granted, then the listeners hear of it) or failed (cancelled, refused, no store). On the phone the
// store is the platform SDK ("purchase", answered by "onPurchaseProductSuccess"/"onPurchaseProductFail"
// with the product id); off the phone there is no store and a purchase fails in the frame it starts.
// In family mode a purchase is refused at the gate and never answered; callers must not wait on it.
//
// One process-wide object; main thread only.
#include <optional>
#include <string>

#include "engine/core/Event.h"

class InAppManager {
  public:
    static InAppManager& Instance() {
        static InAppManager manager;
        return manager;
    }
    // What an in-app product gives; the numbers are the in-app catalogue's.
    enum class DataType {
        None = 0,
        Coin = 1,
        Key = 2,
        ScoreBooster = 3,
        HeadStart = 4,
        hoverboard = 5,
        HoverBoardHaveAmount = 7,
        FirstGift = 8,
        Bundle = 9,
        RedemptionCode = 10,
        EffectSkill = 11,
        DoubleCoin = 12,
        ReviveRelay = 13,
        TenTimesScore = 14,
        ZeveCoin = 15,
        TreasureKey = 16,
        Character = 17,
        HoverboardType = 18,
        CharacterTheme = 19,
    };
    // The purchase waiting for the store's answer.
    struct Purchase {
        std::string productId;
        std::string title;
        float price = 0.0f;
        // Goods of a shortfall purchase (keys or coins), 0 for a catalogue product.
        int amount = 0;
        DataType dataType = DataType::Coin;
    };

    // Starts the purchase of a product. A purchase still waiting is answered as failed first, so no
    // caller waits for ever behind a lost answer. False when family mode kept it from the store: then
    // no answer will ever come.
    bool BuyInApp(const std::string& purchaseId, const std::string& title, float price, bool thirdPay);
    // Buys what covers the gap between a cost and the balance (keys or coins); nothing to buy answers
    // as delivered at once.
    void SetupNativePopup(int cost, const std::string& senderName, DataType dataType);
    const std::optional<Purchase>& pending() const { return pending_; }

    // The store's answers for a product id; an answer for another product than the waiting one is
    // ignored.
    void PurchaseSucceeded(const std::string& productId);
    void PurchaseFailed(const std::string& productId);

    // Raised after the goods of a purchase were granted, and after a failure, with the product id.
    static inline eng::Event<const std::string&> OnPurchaseDelivered, OnPurchaseFailed;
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
    static void Init();
    static void ResetForTests();

    // Product ids of the shortfall purchases: "<prefix><amount>".
    static constexpr const char* KEYS_PRODUCT_PREFIX = "com.tovrek.velmorglidders.keys.";
    static constexpr const char* COINS_PRODUCT_PREFIX = "com.tovrek.velmorglidders.coins.";
    static constexpr const char* TREASURE_KEYS_PRODUCT_PREFIX = "com.tovrek.velmorglidders.treasurekeys.";

  private:
    void Deliver(const Purchase& p);
    void Answer(bool delivered, const std::string& productId);
    void Listen();

    std::optional<Purchase> pending_;
    eng::ScopedConnection success_, failure_;
};
