#include "shop/store/PurchaseHandler.h"

#include <string>
#include <string_view>

#include "framework/analytics/EventLog.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoMissions.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/MissionsManager.h"
#include "meta/progression/Upgrades.h"
#include "shop/iap/InAppManager.h"
#include "shop/vip/ParentsModelManager.h"

namespace {
int code(const EventLog::CodeTable& table, std::string_view key) {
    const auto it = table.find(key);
    return it == table.end() ? 0 : it->second;
}
}  // namespace

PurchaseOrder PurchaseHandler::PurchaseKeysToSaveMe(int amountToSaveMe) {
    return InAppManager::Instance().SetupNativePopup(amountToSaveMe, "Keys popup",
                                                     InAppManager::DataType::Key);
}

void PurchaseHandler::PurchaseUpgrade(PowerupType type, const std::function<void()>& onSuccess,
                                      const std::function<void()>& onFailure) {
    const auto it = Upgrades::upgrades.find(type);
    const int cost = it == Upgrades::upgrades.end() ? -1 : it->second.getPrice(0);
    const bool keys = it != Upgrades::upgrades.end() && it->second.currencyType == Upgrade::kKeys;
    PlayerInfo& profile = PlayerInfo::Instance();
    const int balance = keys ? profile.amountOfKeys() : profile.amountOfCoins();
    if (cost < 0 || balance < cost) {
        if (ParentsModelManager::Instance().IsOn()) return;
        InAppManager::Instance().SetupNativePopup(
            cost < 0 ? 0 : cost, keys ? "Keys popup" : "Coins popup",
            keys ? InAppManager::DataType::Key : InAppManager::DataType::Coin);
        if (onFailure) onFailure();
        return;
    }
    if (keys) {
        profile.amountOfKeys(balance - cost);
    } else {
        MissionsManager::Instance().PlayerDidThis(MissionTarget::SpendCoin, cost);
        profile.amountOfCoins(balance - cost);
    }
    if (onSuccess) onSuccess();
    profile.Save();
}

void PurchaseHandler::PurchaseHoverboard(const std::function<void()>& onSuccess,
                                         const std::function<void()>& onFailure, int amount,
                                         PowerupType type) {
    const auto it = Upgrades::upgrades.find(type);
    const int single = it == Upgrades::upgrades.end() ? 0 : it->second.getPrice(0);
    const int cost = type == PowerupType::hoverboard ? single * 10 : single;
    PlayerInfo& profile = PlayerInfo::Instance();
    if (single < 0 || profile.amountOfCoins() < cost) {
        if (ParentsModelManager::Instance().IsOn()) return;
        InAppManager::Instance().SetupNativePopup(cost, "Coins popup", InAppManager::DataType::Coin);
        if (onFailure) onFailure();
        return;
    }
    profile.Powerups().IncreaseUpgradeAmount(type, amount);
    MissionsManager::Instance().PlayerDidThis(MissionTarget::SpendCoin, cost);
    profile.amountOfCoins(profile.amountOfCoins() - cost);
    if (onSuccess) onSuccess();
    EventLog::MoneyFlow(EventLog::reduce, profile.amountOfCoins(), cost, 0,
                        code(EventLog::CurrencyType(), EventLog::GOLD),
                        profile.Missions().missionCompletedSum(), "");
    profile.Save();
}
