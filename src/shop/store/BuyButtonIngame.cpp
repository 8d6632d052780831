#include "shop/store/BuyButtonIngame.h"

#include <string>

#include "data/settings/OnlineSettings.h"
#include "engine/core/Node.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Label.h"
#include "framework/analytics/EventLog.h"
#include "framework/util/EnumNames.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoOffers.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/UpgradeHelper.h"
#include "meta/progression/Upgrades.h"
#include "shop/iap/InAppData.h"
#include "shop/iap/InAppManager.h"
#include "shop/store/BuyHoverboardButton.h"
#include "shop/store/PurchaseHandler.h"
#include "shop/vip/VIPManager.h"
#include "shop/vip/VIPNetworkManager.h"
#include "ui/framework/Strings.h"
#include "ui/framework/UIScreenController.h"

namespace {

std::string PlaceCode() {
    return EventLog::CheckScreenAndPopupIds(UIScreenController::GetTopScreenName(),
                                            UIScreenController::getTopPup());
}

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
        EventLog::LogStr(EventLogType::ClickRate, PlaceCode(), PropsCode(type));
        Buy();
        return;
    }
    // The free road: one request at a time for every button; the box comes with the server's yes.
    if (isBuying_) return;
    isBuying_ = true;
    const int goods = type == PowerupType::mysterybox ? kFreeMysteryBoxGoods : kFreeSuperMysteryBoxGoods;
    VIPNetworkManager::Instance().UpdateVIP(
        card, goods, [button = eng::Ref<BuyButtonIngame>(*this)](int code) { OnVipCallback(code, button); });
}

void BuyButtonIngame::OnVipCallback(int code, eng::Ref<BuyButtonIngame> button) {
    isBuying_ = false;
    if (code != 0) {
        UIScreenController::QueueErrorMessageRestoreDataSlidein(
            Strings::Get("MONTH_CARD_NETWORK_PROBLEM_RIGHT"), Strings::Get("TOPRUN_OFFLINE_BUTTON_TEXT_TRY"));
        return;
    }
    // The server took the box off the card; a button gone meanwhile leaves the box to the card's count.
    if (button) button->OnPurchaseSuccessful();
}

bool BuyButtonIngame::Buy() {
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
    if (type == PowerupType::_notset || buying()) return;
    const PurchaseOrder order = InAppManager::Instance().BuyInApp(
        std::string(InAppData::inAppTier21), "", 0, false, nullptr, kOrigin + std::string(NameOf(type)));
    if (order.state == PurchaseOrder::State::Failed) return;
    // Only this button's own order moves it: another order's answer leaves the handlers in place.
    orderId_ = order.id;
    delivered_ = InAppManager::OnPurchaseDelivered.subscribeScoped([this](const PurchaseOrder& o) {
        if (o.id != orderId_) return;
        delivered_.reset();
        failed_.reset();
        if (UpgradeHelper* row = updater ? updater : RowAbove(node())) row->UpgradePurchased(type);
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
        const auto it = Upgrades::upgrades.find(PowerupType::hoverboard);
        if (it != Upgrades::upgrades.end()) priceLabel->text = std::to_string(it->second.getPrice(0));
    } else if (s.IsHoverboardRMBBuyOn()) {
        priceLabel->text = Strings::Get("BUY_HOVERBOARD_POPUP_BUTTON_PRICE", {std::to_string(price)});
    } else if (s.IsHoverboardCoinBuyOn()) {
        priceLabel->text = Strings::Get("BUY_ONE_HOVERBOARD_POPUP_BUTTON_PRICE_COIN");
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
        // The pack comes with the delivery of its own order (the catalogue's hoverboard products).
        if (number == 10)
            InAppManager::Instance().BuyInApp(std::string(InAppData::inAppTier9), "", 0, false, nullptr,
                                              "BuyHoverboardButton");
        else if (number == 60)
            InAppManager::Instance().BuyInApp(std::string(InAppData::inAppTier10), "", 0, false, nullptr,
                                              "BuyHoverboardButton");
        EventLog::LogStr(EventLogType::ClickRate, PlaceCode(),
                         EventLog::GetProduct(std::string(InAppData::inAppTier10)));
    } else if (s.IsHoverboardCoinBuyOn()) {
        s_hoverBoardNum = 10;
        PurchaseHandler::Instance().PurchaseHoverboard({}, {}, 10, PowerupType::hoverboard);
        EventLog::LogStr(EventLogType::ClickRate, PlaceCode(), PropsCode(PowerupType::hoverboard));
    }
}

void BuyHoverboardButton::registerType() {
    using B = BuyHoverboardButton;
    eng::TypeRegistry::add<B>("BuyHoverboardButton",
                              {ENG_FIELD(B, amountLabel), ENG_FIELD(B, priceLabel), ENG_FIELD(B, goods),
                               ENG_FIELD(B, number), ENG_FIELD(B, price)});
}
