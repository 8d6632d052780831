#pragma once
// The single owner of the seven VIP cards. Once per start (as soon as the publisher user id is known) it
// reads the player's VIP status from the game server, re-sends every buy record that was paid but never
// confirmed, applies each status reply to the cards and to the profile's super-VIP state, and tells
// screens the outcome of buy and update calls: 0 the status was read and applied, 500 the server knows
// no VIP card of this player (all cards cleared), -1 the call failed. It also answers whether a card may
// be shown or sold on this channel, SIM and online configuration.
//
// A paid card reaches its card through the purchase manager's delivered orders (Deliver): the card's
// rewards are paid once per order, inside a profile save that also records the grant. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "framework/text/DateTime.h"
#include "online/social/client/GenericNetworkManager.h"
#include "shop/vip/VIPKinds.h"

struct PurchaseOrder;

class VIPManager {
  public:
    static VIPManager& Instance();

    static constexpr int kDiamond = 2;
    static constexpr int kNewDiamond = 3;
    static constexpr eng::Color32 SUPERVIP_RED_COLOUR{203, 25, 36, 255};
    static constexpr eng::Color32 SUPERVIP_DEFAULT_COLOUR{11, 80, 144, 255};

    VIP& Gold() { return *gold_; }
    VIP& SuperVIP() { return *superVip_; }
    VIPSuperGold& SuperGold() { return *superGold_; }
    ::VIPDiamondCT& VIPDiamondCT() { return *vipDiamondCT_; }
    VIP& Diamond() { return *diamond_; }
    VIPNewDiamond& NewDiamond() { return *newDiamond_; }
    VIPNewDiamond2& NewDiamond2() { return *newDiamond2_; }
    const VIP& Gold() const { return *gold_; }
    const VIP& SuperVIP() const { return *superVip_; }
    const VIP& SuperGold() const { return *superGold_; }
    const VIP& Diamond() const { return *diamond_; }
    const VIP& NewDiamond() const { return *newDiamond_; }
    const VIP& NewDiamond2() const { return *newDiamond2_; }
    // The seven cards in the order they are made.
    std::vector<VIP*> Cards();
    // The card of a type (2 to 8); nothing for another number.
    VIP* CardOfType(int type);
    // The card a store product buys; nothing for another product.
    VIP* CardOfProduct(const std::string& productId);

    // Raised with the outcome of every buy record / every update record (and both after a status read).
    static inline eng::Event<int> eventBuyVIPCallback;
    static inline eng::Event<int> eventUpdateVIPCallback;

    // Subscribes the start-up check to the publisher SDK's user-id-known event.
    void AddEventWhenGameStarts();
    // The start-up check: the status read, then every card's pending buy record again.
    void OnUserIdHandler();

    // Reply handlers. `then`, when given, hears the outcome of this call (and of the status read that
    // confirms it) as well. A status reply that cannot be applied (a malformed card record) is logged as
    // an error and raises no event; `then` hears -1.
    void OnCheckVIPCallback(const GenericNetworkManager::NetworkResult& nr,
                            const std::function<void(int)>& then = {});
    void OnBuyVIPCallback(const GenericNetworkManager::NetworkResult& nr);
    void OnUpdateVIPCallback(const GenericNetworkManager::NetworkResult& nr, std::function<void(int)> then);

    // Pays the card of a delivered order once (the purchase manager's delivered event, and at start for
    // orders delivered before a stop). False when the order is no card's or was paid already.
    bool Deliver(const PurchaseOrder& order);
    // Listens to the purchase manager's deliveries and pays the delivered card orders not yet paid.
    void ListenToPurchases();

    void CheckSuperGoldReward() { superGold_->CheckVIPReward(); }
    void CheckVipDiamondCTReward() { vipDiamondCT_->CheckVIPReward(); }

    static bool OperatorCanShowSuperVip();
    static bool CanShowSuperVip();
    bool CanShowSuperVipPopup();
    bool CanShowSuperGoldPopup();
    static bool CansShowVipDiamondCTPopup();
    bool CansShowSuperGoldInShop();
    static bool CansShowVipDiamondCTInShop();
    bool CansShowGoldInShop();
    static bool CansShowWhiteGoldInShop();

    static Tovrik::DateTime ShowVipGoldPopupLastTime();
    static void ShowVipGoldPopupLastTime(const Tovrik::DateTime& t);

    // A fresh manager: cards made again from the preference store, events and listeners dropped.
    static void ResetForTests();

  private:
    VIPManager();
    void ApplyStatus(const GenericNetworkManager::NetworkResult& nr, int& outcome);

    std::unique_ptr<VIPGold> gold_;
    std::unique_ptr<::SuperVIP> superVip_;
    std::unique_ptr<VIPSuperGold> superGold_;
    std::unique_ptr<::VIPDiamondCT> vipDiamondCT_;
    std::unique_ptr<VIPDiamond> diamond_;
    std::unique_ptr<VIPNewDiamond> newDiamond_;
    std::unique_ptr<VIPNewDiamond2> newDiamond2_;
    eng::ScopedConnection userId_, delivered_;
};
