#include "shop/store/BuyButtonIngame.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "framework/analytics/EventLog.h"
#include "framework/analytics/Flurry.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/profile/PlayerInfoPurchases.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/UpgradeHelper.h"
#include "meta/progression/Upgrades.h"
#include "shop/ads/VelmorAdManager.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/BuyHoverboardButton.h"
#include "shop/store/PurchaseHandler.h"
#include "shop/store/PurchaseUpdater.h"
#include "shop/store/VipBoxClaims.h"
#include "shop/vip/VIPKinds.h"
#include "shop/vip/VIPManager.h"
#include "shop/vip/VIPNetworkManager.h"
#include "ui/celebration/RewardManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/TopPlaceCode.h"
#include "ui/framework/UIScreenController.h"

namespace {

std::string PropsCode(PowerupType type) {
    const auto& table = EventLog::propsData();
    const auto it = table.find(std::string(NameOf(type)));
    return std::to_string(it == table.end() ? 0 : it->second);
}

int FreeBoxes(const VIP& card, PowerupType type) {
    if (type == PowerupType::mysterybox) return card.RewardData.FreeMysteryboxTimes;
    if (type == PowerupType::supermysterybox) return card.RewardData.FreeSuperMysteryboxTimes;
    return 0;
}

// The daily box limit of the online settings, reached for this kind of box.
bool BoxLimitReached(PowerupType type) {
    const OnlineSettings& s = OnlineSettings::instance();
    if (!s.isMysteryBoxLimited()) return false;
    PlayerInfoOffers offers = PlayerInfo::Instance().Offers();
    const int limit = s.getMysteryBoxLimitedNum();
    if (type == PowerupType::mysterybox) return offers.MysteryBoxLimitedNum() >= limit;
    if (type == PowerupType::supermysterybox) return offers.SuperMysteryBoxLimitedNum() >= limit;
    return false;
}

const VIP& CardOf(int code) {
    VIPManager& vip = VIPManager::Instance();
    return code == 3 ? static_cast<const VIP&>(vip.NewDiamond()) : vip.Diamond();
}

void NetworkProblem() {
    UIScreenController::QueueErrorMessageRestoreDataSlidein(Strings::Get("MONTH_CARD_NETWORK_PROBLEM_RIGHT"),
                                                            Strings::Get("TOPRUN_OFFLINE_BUTTON_TEXT_TRY"));
}

// A box the server took: the claim's id goes into the profile's delivered record in the same save as
// the box (the reward keeper's), then the claim is settled. A stop at any moment grants it once.
void GrantFreeBox(const VipBoxClaims::Claim& claim) {
    PlayerInfo& p = PlayerInfo::Instance();
    if (!p.Purchases().IsTransactionInHistory(claim.id)) {
        p.Purchases().AddTransactionToHistory(claim.id, "vipbox");
        RewardManager::AddRewardToUnlock(claim.box == PowerupType::supermysterybox
                                             ? CelebrationRewardOrigin::SuperMysteryBox
                                             : CelebrationRewardOrigin::MysteryBox);
    }
    // Settled only once the profile with the box is on disk (a failed write keeps it dirty); otherwise
    // the claim waits for the next read, and the record keeps it from granting twice.
    p.SaveIfDirty();
    if (p.dirty()) {
        eng::Log::error("VIP boxes: the profile with the box of claim " + claim.id + " was not saved");
        return;
    }
    VipBoxClaims::Settle(claim.id);
}

UpgradeHelper* RowAbove(eng::Node& from) {
    for (eng::Node* n = &from; n; n = n->parent())
        if (auto* row = n->get<UpgradeHelper>()) return row;
    return nullptr;
}

}  // namespace

// ---- the row's buy button ----

UpgradeHelper* BuyButtonIngame::Row() {
    return updater ? updater : RowAbove(node());
}

int BuyButtonIngame::FreeCardFor(PowerupType type) {
    VIPManager& vip = VIPManager::Instance();
    if (vip.Diamond().HasBought() && FreeBoxes(vip.Diamond(), type) > 0) return 2;
    if (vip.NewDiamond().HasBought() && !vip.Diamond().HasBought() && FreeBoxes(vip.NewDiamond(), type) > 0)
        return 3;
    return 0;
}

void BuyButtonIngame::OnClick() {
    if (BoxLimitReached(type)) {
        UIScreenController::QueueSlideIn(UIScreenController::SlideInType::ErrorMessage,
                                         Strings::Get("CANNOT_BUY_MORE_BOX"));
        return;
    }
    buySuperMysteryBoxFromShop = type == PowerupType::supermysterybox;
    buyMysteryBoxFromShop = type == PowerupType::mysterybox;
    const int card = FreeCardFor(type);
    if (card == 0) {
        EventLog::LogStr(EventLogType::ClickRate, TopPlaceCode(), PropsCode(type));
        Buy();
        return;
    }
    // The free road: one ask at a time for every button, each a claim saved before it is sent.
    if (isBuying_) return;
    isBuying_ = true;
    eng::Ref<BuyButtonIngame> self(*this);
    // An earlier ask whose answer never came is settled first: a second ask could not tell the two apart.
    SettleSavedFreeBoxes([self, type = type, card](bool none) {
        if (!none) {
            isBuying_ = false;
            NetworkProblem();
            return;
        }
        const int before = FreeBoxes(CardOf(card), type);
        const auto id = VipBoxClaims::Record(type, card, before);
        if (!id) {
            // Without a saved claim the box could be lost to a stop: nothing is asked.
            isBuying_ = false;
            NetworkProblem();
            return;
        }
        const int goods = type == PowerupType::mysterybox ? kFreeMysteryBoxGoods : kFreeSuperMysteryBoxGoods;
        VIPNetworkManager::Instance().SpendFreeGoods(card, goods,
                                                     [claim = *id, self](VIPNetworkManager::Spend s) {
                                                         OnVipCallback(claim, static_cast<int>(s), self);
                                                     });
    });
}

void BuyButtonIngame::OnVipCallback(const std::string& claimId, int spend, eng::Ref<BuyButtonIngame> button) {
    using S = VIPNetworkManager::Spend;
    isBuying_ = false;
    std::optional<VipBoxClaims::Claim> claim;
    for (const VipBoxClaims::Claim& c : VipBoxClaims::Pending())
        if (c.id == claimId) claim = c;
    if (!claim) return;  // settled already: a repeated or late answer grants nothing more
    switch (static_cast<S>(spend)) {
        case S::Taken:
            GrantFreeBox(*claim);
            // The row shows the box; a button gone meanwhile leaves it to the celebration.
            if (button) button->FreeBoxGranted();
            return;
        case S::Refused:
            VipBoxClaims::Settle(claim->id);
            NetworkProblem();
            return;
        case S::Unknown:
            NetworkProblem();
            SettleSavedFreeBoxes();
            return;
    }
}

void BuyButtonIngame::SettleSavedFreeBoxes(std::function<void(bool)> then) {
    if (VipBoxClaims::Pending().empty()) {
        if (then) then(true);
        return;
    }
    VIPNetworkManager::Instance().CheckVIP([then = std::move(then)](int outcome) {
        std::vector<VipBoxClaims::Claim> pending = VipBoxClaims::Pending();
        if (outcome == 0) {
            for (const VipBoxClaims::Claim& c : pending) {
                // Fewer free boxes than before the ask: the server took this one.
                if (FreeBoxes(CardOf(c.card), c.box) < c.freeBefore) {
                    eng::Log::info("VIP boxes: claim " + c.id + " was taken by the server; granted");
                    GrantFreeBox(c);
                } else {
                    eng::Log::info("VIP boxes: claim " + c.id + " never reached the server; void");
                    VipBoxClaims::Settle(c.id);
                }
            }
        } else if (outcome == 500) {
            // The player holds no card: no count says whether the box was taken, and none can be asked.
            for (const VipBoxClaims::Claim& c : pending) {
                eng::Log::warning("VIP boxes: claim " + c.id + " void: no card is held");
                VipBoxClaims::Settle(c.id);
            }
        }
        if (then) then(VipBoxClaims::Pending().empty());
    });
}

void BuyButtonIngame::FreeBoxGranted() {
    // As the row's own purchase of a box (the box itself went into the profile with the claim): the
    // reveal, no video offer waiting behind it, the analytics line, then the shop mission.
    RewardManager::QueuePendingMysteryboxesIfNeeded();
    UIScreenController::QueueMysteryBox();
    VelmorAdManager::VideoFrom = VideoRequestFrom::None;
    if (type == PowerupType::mysterybox) Flurry::LogEvent("Boost MysteryBox purchased");
    MissionsManager::Instance().PlayerDidThis(MissionTarget::BuyInShop, 1);
}

bool BuyButtonIngame::Buy() {
    // The price and what it buys (a box, a tier, a skip) reach the file in one write.
    const PlayerInfo::SaveBatch oneWrite;
    bool bought = false;
    PurchaseHandler::Instance().PurchaseUpgrade(
        type,
        [&] {
            bought = true;
            OnPurchaseSuccessful();
        },
        [this] { OnPurchaseFailure(); });
    return bought;
}

void BuyButtonIngame::OnPurchaseSuccessful() {
    if (UpgradeHelper* row = Row()) row->UpgradePurchased(type);
    // A row without a helper of its own keeps its price and stock through its updater.
    else if (PurchaseUpdater* prices = PurchaseUpdater::Above(node()))
        prices->UpgradePurchased(type);
    MissionsManager::Instance().PlayerDidThis(MissionTarget::BuyInShop, 1);
    if (type == PowerupType::jetpack || type == PowerupType::supersneakers ||
        type == PowerupType::coinmagnet || type == PowerupType::doubleMultiplier)
        EventLog::LogStr(EventLogType::UpgradePowerup, std::string(NameOf(type)),
                         std::to_string(PlayerInfo::Instance().Powerups().GetCurrentTier(type)),
                         EventLog::GetPackagePlace());
}

// ---- buy all levels ----

PowerupType BuyAllButton::TypeOfOrder(const std::string& origin) {
    const std::string_view prefix(kOrigin);
    if (origin.rfind(prefix, 0) != 0) return PowerupType::_notset;
    const std::optional<PowerupType> t =
        EnumFromName<PowerupType>(std::string_view(origin).substr(prefix.size()));
    return t ? *t : PowerupType::_notset;
}

void BuyAllButton::BuyAllButtonSuccess(PowerupType type) {
    const auto it = Upgrades::upgrades.find(type);
    if (it == Upgrades::upgrades.end()) return;
    PlayerInfoPowerups& p = PlayerInfo::Instance().Powerups();
    if (!p.IsUpgradeTiered(type)) return;
    while (p.GetCurrentTier(type) < it->second.numberOfTiers - 1) p.IncreasePowerupTier(type);
}

void BuyAllButton::OnClick() {
    // A button not given its upgrade would take the money for nothing.
    if (type == PowerupType::_notset) return;
    const PurchaseOrder order = InAppManager::Instance().BuyInApp(
        std::string(InAppData::inAppTier21), "", 0, false, nullptr, kOrigin + std::string(NameOf(type)));
    if (order.state == PurchaseOrder::State::Failed) return;
    // Only this button's own order moves it: another order's answer leaves the handlers in place.
    orderId_ = order.id;
    delivered_ = InAppManager::OnPurchaseDelivered.subscribeScoped([this](const PurchaseOrder& o) {
        if (o.id != orderId_) return;
        delivered_.reset();
        failed_.reset();
        if (UpgradeHelper* row = updater ? updater : RowAbove(node()))
            row->UpgradePurchased(type);
        else if (PurchaseUpdater* prices = PurchaseUpdater::Above(node()))
            prices->UpgradePurchased(type);
    });
    failed_ = InAppManager::OnPurchaseFailed.subscribeScoped([this](const PurchaseOrder& o) {
        if (o.id != orderId_) return;
        delivered_.reset();
        failed_.reset();
    });
}

void BuyAllButton::registerType() {
    eng::TypeRegistry::add<BuyAllButton>("BuyAllButton", {ENG_FIELD(BuyAllButton, updater)});
}

// ---- hoverboard packs ----

void BuyHoverboardButton::start() {
    if (!priceLabel) return;
    const OnlineSettings& s = OnlineSettings::instance();
    if (price < 1) {
        // A coin tap buys ten (OnClick): the label shows what it takes, not the price of one.
        const int cost = PurchaseHandler::CostOf(PowerupType::hoverboard);
        if (cost >= 0) priceLabel->text = std::to_string(cost);
    } else if (s.IsHoverboardRMBBuyOn()) {
        priceLabel->text = Strings::Get("BUY_HOVERBOARD_POPUP_BUTTON_PRICE", {std::to_string(price)});
    } else if (s.IsHoverboardCoinBuyOn()) {
        // The coin buy's line names what a tap takes.
        const int cost = PurchaseHandler::CostOf(PowerupType::hoverboard);
        priceLabel->text =
            Strings::Get("BUY_ONE_HOVERBOARD_POPUP_BUTTON_PRICE_COIN", {std::to_string(std::max(cost, 0))});
    }
}

void BuyHoverboardButton::onEnable() {
    amounts_ = PlayerInfo::Instance().Powerups().onPowerupAmountChanged.subscribeScoped(
        [this](PowerupType t, int amount) { UpdateLabels(t, amount); });
    UpdateLabels(PowerupType::hoverboard,
                 PlayerInfo::Instance().Powerups().GetUpgradeAmount(PowerupType::hoverboard));
}

void BuyHoverboardButton::onDisable() {
    amounts_.reset();
}

void BuyHoverboardButton::UpdateLabels(PowerupType type, int newAmount) {
    if (type != PowerupType::hoverboard || !amountLabel) return;
    amountLabel->text = Strings::Get("HOVERBOARD_POPUP_NUM", {std::to_string(newAmount)});
}

void BuyHoverboardButton::OnClick() {
    s_hoverBoardNum = number;
    const OnlineSettings& s = OnlineSettings::instance();
    if (s.IsHoverboardRMBBuyOn()) {
        // Sold for money: the pack comes with the delivery of its own order (the catalogue's hoverboard
        // products); another pack size starts nothing.
        if (number == 10)
            InAppManager::Instance().BuyInApp(std::string(InAppData::inAppTier9), "", 0, false, nullptr,
                                              "BuyHoverboardButton");
        else if (number == 60)
            InAppManager::Instance().BuyInApp(std::string(InAppData::inAppTier10), "", 0, false, nullptr,
                                              "BuyHoverboardButton");
        EventLog::LogStr(EventLogType::ClickRate, TopPlaceCode(),
                         EventLog::GetProduct(std::string(InAppData::inAppTier10)));
    } else if (s.IsHoverboardCoinBuyOn()) {
        s_hoverBoardNum = 10;
        PurchaseHandler::Instance().PurchaseHoverboard({}, {}, 10, PowerupType::hoverboard);
        EventLog::LogStr(EventLogType::ClickRate, TopPlaceCode(), PropsCode(PowerupType::hoverboard));
    }
}

void BuyHoverboardButton::registerType() {
    using B = BuyHoverboardButton;
    eng::TypeRegistry::add<B>("BuyHoverboardButton",
                              {ENG_FIELD(B, amountLabel), ENG_FIELD(B, priceLabel), ENG_FIELD(B, goods),
                               ENG_FIELD(B, number), ENG_FIELD(B, price)});
}
