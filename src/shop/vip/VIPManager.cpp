/*
 * Joins three sources of truth about the cards: delivered orders, the server's status replies and
 * the channel rules for showing a card. A reply travels from VIPNetworkManager into one of the
 * callbacks here; a confirmed buy or update starts a fresh status read, and ApplyStatus writes
 * that read into the cards before the events are raised. NeedToCallBuyVipApi marks a card whose
 * buy the server has not confirmed, and ApplyStatus clears it once the server lists the card. The
 * show rules combine channel, SIM type, online settings and what the player holds.
 */
#include "shop/vip/VIPManager.h"

#include <array>
#include <exception>
#include <string>
#include <string_view>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoDailyRecords.h"
#include "online/platform/Corvala.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/PurchaseLedger.h"
#include "shop/store/TenTimesScoreButtonManager.h"
#include "shop/vip/MembershipPurchases.h"
#include "shop/vip/VIPNetworkManager.h"
#include "shop/vip/VipPopupParts.h"
#include "shop/vip/VipPrefs.h"

namespace {

// Holding the manager in a resettable pointer rather than as a plain static object lets
// ResetForTests destroy it and have Instance build another one.
std::unique_ptr<VIPManager>& slot() {
    static std::unique_ptr<VIPManager> m;
    return m;
}

constexpr int kSimUnicom = 2;
constexpr int kSimTelecom = 3;

bool channelIs(Corvala::Channel c) {
    return Corvala::CurrentChannel() == c;
}

}  // namespace

VIPManager& VIPManager::Instance() {
    auto& m = slot();
    if (!m) m.reset(new VIPManager());  // NOLINT: the constructor is private to the singleton
    return *m;
}

// The leading :: is needed for SuperVIP and VIPDiamondCT, because inside this class those names
// mean the accessor methods.
VIPManager::VIPManager()
    : gold_(std::make_unique<VIPGold>()),
      superVip_(std::make_unique<::SuperVIP>()),
      superGold_(std::make_unique<VIPSuperGold>()),
      vipDiamondCT_(std::make_unique<::VIPDiamondCT>()),
      diamond_(std::make_unique<VIPDiamond>()),
      newDiamond_(std::make_unique<VIPNewDiamond>()),
      newDiamond2_(std::make_unique<VIPNewDiamond2>()) {}

// The pointers are borrowed: the manager keeps ownership, and they end with it.
std::vector<VIP*> VIPManager::Cards() {
    return {gold_.get(),    superVip_.get(),   superGold_.get(),  vipDiamondCT_.get(),
            diamond_.get(), newDiamond_.get(), newDiamond2_.get()};
}

VIP* VIPManager::CardOfType(int type) {
    for (VIP* card : Cards())
        if (card->VIPType == type) return card;
    return nullptr;
}

// Two products lead to the super gold card. The product inAppTierVipDiamond buys the new diamond
// card, not diamond_, which has no product in this table.
VIP* VIPManager::CardOfProduct(const std::string& productId) {
    const std::pair<std::string_view, VIP*> products[] = {
        {InAppData::inAppTierVipGold, gold_.get()},
        {InAppData::inAppTierVipSuperGold, superGold_.get()},
        {InAppData::inAppTierVipSuperGoldCU, superGold_.get()},
        {InAppData::inAppTierVipDiamondCT, vipDiamondCT_.get()},
        {InAppData::inAppTierVipDiamond, newDiamond_.get()},
        {InAppData::inAppTierVipDiamond_3, newDiamond2_.get()},
        {InAppData::inAppTierSuperVip, superVip_.get()},
    };
    for (const auto& [id, card] : products)
        if (productId == id) return card;
    return nullptr;
}

void VIPManager::AddEventWhenGameStarts() {
    userId_ = Corvala::getUserIdHandler().subscribeScoped([this] { OnUserIdHandler(); });
}

void VIPManager::OnUserIdHandler() {
    // Dropping the connection first makes the check run once, even if the user id is announced
    // again.
    userId_.reset();
    VIPNetworkManager::Instance().CheckVIP();
    // Every card whose purchase the server has not confirmed: the gold, super gold, diamond, new diamond
    // and super VIP cards, then the diamond CT and second new diamond cards too (a paid card the server
    // never heard of would be lost with the next status read).
    for (VIP* card : {static_cast<VIP*>(gold_.get()), static_cast<VIP*>(superGold_.get()),
                      static_cast<VIP*>(diamond_.get()), static_cast<VIP*>(newDiamond_.get()),
                      static_cast<VIP*>(superVip_.get()), static_cast<VIP*>(vipDiamondCT_.get()),
                      static_cast<VIP*>(newDiamond2_.get())})
        card->CheckVIPAtGameStarts();
}

// The grant runs inside GrantOnce, so BuyVIP must not be called here directly: that would bypass
// the once-per-order check.
bool VIPManager::Deliver(const PurchaseOrder& order) {
    VIP* card = CardOfProduct(order.productId);
    if (!card) return false;
    return MembershipPurchases::GrantOnce(order, "vip", [card] { card->BuyVIP(); });
}

void VIPManager::ApplyStatus(const GenericNetworkManager::NetworkResult& nr, int& outcome) {
    PlayerInfoDailyRecords& records = PlayerInfo::Instance().DailyRecords();
    // Done before the reply is judged, so a new diamond card already held locally keeps this state
    // even when the read fails.
    if (newDiamond_->HasBought()) TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore(true);
    if (nr.resultCode != 0) {
        outcome = -1;
        return;
    }
    if (nr.contentCode != 0) {
        // Only 500 means that the player has no card. Another non-zero code leaves all cards as
        // they were, so a server error does not take a paid card away.
        if (nr.contentCode != 500) {
            outcome = -1;
            return;
        }
        for (VIP* card : Cards()) card->HasBought(false);
        // The privileges of a super VIP card whose buy the server has not heard yet stay: no status
        // reply turns them on again once its buy is confirmed.
        if (!superVip_->NeedToCallBuyVipApi()) {
            records.SuperVIP(0);
            records.OpenSuperVIP(false);
            records.OpenSuperVIP2(false);
        }
        outcome = 500;
        return;
    }
    // A reply that succeeds without a "data" object still counts as outcome 0, but changes no card
    // beyond this point.
    outcome = 0;
    if (!nr.jsonData || !nr.jsonData->is_object()) return;
    const auto dataIt = nr.jsonData->find("data");
    if (dataIt == nr.jsonData->end() || !dataIt->is_object()) return;
    const nlohmann::ordered_json& data = *dataIt;
    // Records are keyed by the card type as text, such as "4" for gold or "8" for super VIP. A
    // missing key clears the card; a present one is loaded before the caller goes on, and a
    // malformed record may throw out to OnCheckVIPCallback.
    const auto held = [&](VIP& card) {
        const std::string key = std::to_string(card.VIPType);
        if (!data.contains(key)) {
            card.HasBought(false);
            return false;
        }
        card.LoadVIPData(data.at(key));
        return true;
    };
    for (VIP* card : {static_cast<VIP*>(gold_.get()), static_cast<VIP*>(vipDiamondCT_.get()),
                      static_cast<VIP*>(superGold_.get()), static_cast<VIP*>(diamond_.get())}) {
        if (!held(*card)) continue;
        card->HasBought(true);
        card->NeedToCallBuyVipApi(false);
    }
    // Three cases: listed by the server, the privilege is set; not listed and no buy pending, it
    // is removed; not listed with a buy pending, the records stay untouched until that buy is
    // confirmed.
    if (held(*superVip_)) {
        superVip_->HasBought(true);
        superVip_->NeedToCallBuyVipApi(false);
        records.SuperVIP(1);
    } else if (!superVip_->NeedToCallBuyVipApi()) {
        records.SuperVIP(0);
        records.OpenSuperVIP(false);
        records.OpenSuperVIP2(false);
    }
    if (held(*newDiamond_)) {
        newDiamond_->HasBought(true);
        newDiamond_->NeedToCallBuyVipApi(false);
        newDiamond_->PayDragonWhenOldBuyed();
        TenTimesScoreButtonManager::Instance().HasBoughtTenTimesScore(true);
    }
    if (held(*newDiamond2_)) {
        // Being listed is not enough for this card. The days were just loaded by held, so a record
        // with 0 days left gives false while the pending buy is still cleared and the characters
        // are still paid.
        newDiamond2_->HasBought(newDiamond2_->RemainingDays() >= 1);
        newDiamond2_->NeedToCallBuyVipApi(false);
        newDiamond2_->PayDragonWhenOldBuyed();
    }
    // Holders of the old diamond card get the dragon character as well.
    if (diamond_->HasBought()) newDiamond_->PayDragonWhenOldBuyed();
}

// The order is apply, save the preferences, settle collects, raise the events, then answer the
// caller, so listeners find cards that are already updated and stored.
void VIPManager::OnCheckVIPCallback(const GenericNetworkManager::NetworkResult& nr,
                                    const std::function<void(int)>& then) {
    int outcome = -1;
    try {
        ApplyStatus(nr, outcome);
    } catch (const std::exception& e) {
        // The cards read before the fault keep their new state; no event is raised for this reply. The
        // request's own caller (a revive waiting on its update) still hears that it failed.
        eng::Log::error(std::string("OnCheckVIPCallback Exception=======================") + e.what());
        eng::Prefs::save();
        if (then) then(-1);
        return;
    }
    eng::Prefs::save();
    // Collects the server counted and no prize's write holds (a stop after the count) are paid now.
    if (outcome == 0 && nr.jsonData) vippopups::SettleDailyCollects(*nr.jsonData);
    // Both events are raised because one status read may be the confirmation of a buy or of an
    // update; listeners cannot tell from the code which request led to it.
    eventBuyVIPCallback.invoke(outcome);
    eventUpdateVIPCallback.invoke(outcome);
    if (then) then(outcome);
}

// Success raises nothing yet: the outcome reaches the listeners when the status read started here
// comes back.
void VIPManager::OnBuyVIPCallback(const GenericNetworkManager::NetworkResult& nr) {
    if (!nr.succeeded()) {
        eventBuyVIPCallback.invoke(-1);
        return;
    }
    VIPNetworkManager::Instance().CheckVIP();
}

// On success the caller's function travels on with the status read, so it is called once, with
// that read's outcome. On failure it hears -1 here.
void VIPManager::OnUpdateVIPCallback(const GenericNetworkManager::NetworkResult& nr,
                                     std::function<void(int)> then) {
    if (!nr.succeeded()) {
        eventUpdateVIPCallback.invoke(-1);
        if (then) then(-1);
        return;
    }
    VIPNetworkManager::Instance().CheckVIP(std::move(then));
}

// ---- show and sell rules

bool VIPManager::OperatorCanShowSuperVip() {
    // The channel id must match an entry exactly; a prefix does not count.
    static constexpr std::array<std::string_view, 5> kListed = {"MM0S0N00000", "MM0S0N10001", "MM0S0N20002",
                                                                "MM0S0N20001", "SD0S0N00000"};
    const std::string& id = Corvala::ChannelId();
    for (std::string_view listed : kListed)
        if (id == listed) return true;
    return false;
}

// Outside the operator version, or on a listed operator channel, the online setting decides alone.
// On another operator channel commitUID must be true as well.
bool VIPManager::CanShowSuperVip() {
    const bool on = OnlineSettings::instance().ShowSuperVIP();
    if (Corvala::Version_Operator() && !OperatorCanShowSuperVip()) return Corvala::commitUID && on;
    return on;
}

bool VIPManager::CanShowSuperVipPopup() {
    return CanShowSuperVip() && !superVip_->HasBought();
}

bool VIPManager::CansShowSuperGoldInShop() {
    if (channelIs(Corvala::Channel::CHANNEL_CM) || channelIs(Corvala::Channel::CHANNEL_CT)) return false;
    if (!OnlineSettings::instance().GetValue("ShowSuperGoldCU", false)) return false;
    if (Corvala::getSimCardType() != kSimUnicom) return false;
    // On the CU channel holding the gold card does not matter; on the remaining channels a gold
    // holder is not shown this card.
    return channelIs(Corvala::Channel::CHANNEL_CU) || !gold_->HasBought();
}

// This query has a side effect: it refreshes the offered pair first, which can change the card's
// reward lists and the stored position.
bool VIPManager::CanShowSuperGoldPopup() {
    if (channelIs(Corvala::Channel::CHANNEL_CM) || channelIs(Corvala::Channel::CHANNEL_CT)) return false;
    CheckSuperGoldReward();
    if (superGold_->HasBought() || !superGold_->AnyCCH() || Corvala::getSimCardType() != kSimUnicom)
        return false;
    return channelIs(Corvala::Channel::CHANNEL_CU) || !gold_->HasBought();
}

bool VIPManager::CansShowVipDiamondCTInShop() {
    if (channelIs(Corvala::Channel::CHANNEL_CM) || channelIs(Corvala::Channel::CHANNEL_CU)) return false;
    return OnlineSettings::instance().ShowVipDiamondCT() && Corvala::getSimCardType() == kSimTelecom;
}

bool VIPManager::CansShowVipDiamondCTPopup() {
    VIPManager& m = Instance();
    return CansShowVipDiamondCTInShop() && m.vipDiamondCT_->AnyCCH() && !m.vipDiamondCT_->HasBought();
}

// True only for a player who already holds the gold card, and never on the CU channel.
bool VIPManager::CansShowGoldInShop() {
    return !channelIs(Corvala::Channel::CHANNEL_CU) && gold_->HasBought();
}

bool VIPManager::CansShowWhiteGoldInShop() {
    return !Corvala::Version_Operator() && OnlineSettings::instance().GetValue("ShowWhiteGoldVIP", false);
}

Tovrik::DateTime VIPManager::ShowVipGoldPopupLastTime() {
    return VipPrefs::GetDate("ShowVipGoldPopupLastTime");
}

void VIPManager::ShowVipGoldPopupLastTime(const Tovrik::DateTime& t) {
    VipPrefs::SetDate("ShowVipGoldPopupLastTime", t);
}

// The two events are static and outlive the manager, so resetting the pointer alone would leave
// old listeners attached.
void VIPManager::ResetForTests() {
    slot().reset();
    eventBuyVIPCallback.clear();
    eventUpdateVIPCallback.clear();
}
