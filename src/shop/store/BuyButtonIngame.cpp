#include "shop/store/BuyButtonIngame.h"

#include "engine/core/Node.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/UpgradeHelper.h"
#include "meta/progression/Upgrades.h"
#include "shop/store/PurchaseHandler.h"
#include "ui/framework/UIScreenController.h"

void BuyButtonIngame::OnClick() {
    buySuperMysteryBoxFromShop = type == PowerupType::supermysterybox;
    buyMysteryBoxFromShop = type == PowerupType::mysterybox;
    Buy();
}

bool BuyButtonIngame::Buy() {
    auto it = Upgrades::upgrades.find(type);
    if (it == Upgrades::upgrades.end()) return false;
    const Upgrade& e = it->second;
    PlayerInfo& p = PlayerInfo::Instance();
    const bool tiered = p.Powerups().IsUpgradeTiered(type);
    const int tier = tiered ? p.Powerups().GetCurrentTier(type) : -1;
    if (tiered && tier >= e.numberOfTiers - 1) return false;
    const int price = e.getPrice(tiered ? tier + 1 : 0);
    if (price < 0) return false;
    const bool keys = e.currencyType == Upgrade::kKeys;
    const int balance = keys ? p.amountOfKeys() : p.amountOfCoins();
    if (balance < price) {
        UIScreenController::QueuePopup("NotEnoughCurrencyPopup");
        return false;
    }
    if (keys)
        p.amountOfKeys(balance - price);
    else
        p.amountOfCoins(balance - price);
    if (tiered)
        p.Powerups().IncreasePowerupTier(type);
    else if (type != PowerupType::mysterybox && type != PowerupType::supermysterybox &&
             type != PowerupType::tokenmysterybox && type != PowerupType::skipmission1 &&
             type != PowerupType::skipmission2 && type != PowerupType::skipmission3)
        p.Powerups().IncreaseUpgradeAmount(
            type == PowerupType::hoverboard125 ? PowerupType::hoverboard : type, 1);
    p.SaveIfDirty();
    for (eng::Node* n = &node(); n; n = n->parent())
        if (auto* row = n->get<UpgradeHelper>()) {
            row->UpgradePurchased(type);
            break;
        }
    return true;
}
