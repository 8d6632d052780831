#pragma once
// The buy buttons of the upgrades shop's rows. BuyButtonIngame buys the next level of an upgrade, a
// box or a consumable with coins or keys through the purchase handler, holds to the daily box limit,
// and lets the owners of the diamond VIP cards take their free mystery boxes from the VIP server
// instead ("/vip/update"; each ask is a claim saved before it is sent, VipBoxClaims.h, so a box the
// server took is granted once even across a stop). BuyAllButton buys every remaining level of one
// upgrade for real money.
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Script.h"
#include "meta/progression/PowerupType.h"

class UpgradeHelper;

class BuyButtonIngame : public eng::Script {
    ENG_MESSAGES(BuyButtonIngame, M("OnClick", &BuyButtonIngame::OnClick))
  public:
    // The goods ids of the free boxes on the VIP server.
    static constexpr int kFreeMysteryBoxGoods = 104;
    static constexpr int kFreeSuperMysteryBoxGoods = 103;

    // What the last click of any such button bought: the celebration popup reads them when it reveals
    // a box (a shop-bought box counts against a running batch; the super box may offer another).
    static inline bool buyMysteryBoxFromShop = false;
    static inline bool buySuperMysteryBoxFromShop = false;
    // A free-box request to the VIP server is running (one at a time for every button).
    static inline bool isBuying_ = false;

    // The row that owns the button; the first UpgradeHelper above it when not set.
    UpgradeHelper* updater = nullptr;
    PowerupType type = PowerupType::_notset;
    void initBuyButton(PowerupType t) { type = t; }

    void OnClick();
    // The normal road: pays the next level or the item in its currency. Answers whether it was bought
    // (false when the item is at its highest level or the balance is short).
    bool Buy();
    void OnPurchaseSuccessful();
    void OnPurchaseFailure() {}
    // The free-box answer of the VIP server to the saved claim: taken grants the box once, refused
    // voids the claim, unknown settles it by the card's count at once or at a later read.
    static void OnVipCallback(const std::string& claimId, int spend, eng::Ref<BuyButtonIngame> button);
    // Settles the saved free-box claims whose answer never came, by the cards' counts of a fresh status
    // read (the start calls it; a click calls it before a new ask). `then` hears whether none is left.
    static void SettleSavedFreeBoxes(std::function<void(bool)> then = {});
    // The card code of a free box of this type the player may take now (2 diamond, 3 new diamond); 0
    // when the box must be paid for.
    static int FreeCardFor(PowerupType type);

  private:
    UpgradeHelper* Row();
    // The shop's side of a free box the server gave: the reveal and the shop mission.
    void FreeBoxGranted();
};

class BuyAllButton : public eng::Script {
    ENG_MESSAGES(BuyAllButton, M("OnClick", &BuyAllButton::OnClick))
  public:
    static constexpr const char* kOrigin = "BuyAllButton:";
    UpgradeHelper* updater = nullptr;
    PowerupType type = PowerupType::_notset;
    void initBuyButton(PowerupType t) { type = t; }

    // Starts the payment; the levels come with the delivery of this button's own order (the order
    // names the upgrade, so a delivery after a restart raises the same one).
    void OnClick();
    // Raises the upgrade to its highest level.
    static void BuyAllButtonSuccess(PowerupType type);
    // The upgrade a buy-all order was for (its origin); none for another order.
    static PowerupType TypeOfOrder(const std::string& origin);
    // A payment of this button is on its way.
    bool buying() const { return delivered_.connected(); }
    static void registerType();

  private:
    std::string orderId_;
    eng::ScopedConnection delivered_, failed_;
};
