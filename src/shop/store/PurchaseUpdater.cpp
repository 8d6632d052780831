/*
 * Repaints a purchase row after its buy button's purchase. Above climbs from a node to the row's
 * updater, and UpgradePurchased then reads the tier or stock from the player's powerups, so the
 * purchase has to be booked before it is called. Tiered types rewrite the price and button,
 * stocked types the stock label.
 */
#include "shop/store/PurchaseUpdater.h"

#include <string>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Widget.h"
#include "meta/profile/PlayerInfo.h"
#include "meta/profile/PlayerInfoPowerups.h"
#include "meta/progression/UpgradeHelper.h"
#include "meta/progression/Upgrades.h"
#include "ui/framework/Strings.h"

void PurchaseUpdater::UpgradePurchased(PowerupType type) {
    using P = PowerupType;
    PlayerInfoPowerups& powerups = PlayerInfo::Instance().Powerups();
    switch (type) {
        case P::jetpack:
        case P::supersneakers:
        case P::coinmagnet:
        case P::letters:
        case P::doubleMultiplier: {
            // ResetTiers answering true selects the maximum display; a row without a tierHelper
            // takes the price path below. Destroying the coin also nulls its link, so a repeated
            // call at the maximum does not destroy it twice.
            if (tierHelper && tierHelper->ResetTiers()) {
                // The highest level: nothing more to pay, the button stays as a sign and takes no tap.
                if (coin) world().destroy(coin->node()), coin = nullptr;
                if (price) price->text.clear();
                if (buyButtonTitle) buyButtonTitle->text = Strings::Get("PURCHASE_UPDATER_MAX");
                if (buyButton)
                    for (ui::Widget* w : buyButton->getAll<ui::Widget>()) w->collider = false;
                break;
            }
            // A type absent from the table leaves the old price standing. With a current tier of 2
            // the label gets getPrice(3).
            const auto it = Upgrades::upgrades.find(type);
            if (price && it != Upgrades::upgrades.end())
                price->text = std::to_string(it->second.getPrice(powerups.GetCurrentTier(type) + 1));
            break;
        }
        case P::hoverboard:
        case P::headstart500:
        case P::headstart2000:
            if (haveAmount)
                haveAmount->text = Strings::Get("PURCHASE_UPDATER_YOU_HAVE") + " " +
                                   std::to_string(powerups.GetUpgradeAmount(type));
            break;
        // Other types leave the row as it was.
        default:
            break;
    }
}

PurchaseUpdater* PurchaseUpdater::Above(eng::Node& from) {
    for (eng::Node* n = &from; n; n = n->parent())
        if (auto* updater = n->get<PurchaseUpdater>()) return updater;
    return nullptr;
}

// A clone's links have to lead to its own widgets; a field left out here would keep pointing into
// the row it was copied from.
void PurchaseUpdater::remapReferences(const eng::CloneMap& map) {
    price = map.map(price), coin = map.map(coin), tierHelper = map.map(tierHelper);
    haveAmount = map.map(haveAmount), buyButton = map.map(buyButton);
    buyButtonTitle = map.map(buyButtonTitle), buyButtonBackground = map.map(buyButtonBackground);
}

void PurchaseUpdater::registerType() {
    using U = PurchaseUpdater;
    eng::TypeRegistry::add<U>(
        "PurchaseUpdater",
        {ENG_FIELD(U, price), ENG_FIELD(U, coin), ENG_FIELD(U, tierHelper), ENG_FIELD(U, haveAmount),
         ENG_FIELD(U, buyButton), ENG_FIELD(U, buyButtonTitle), ENG_FIELD(U, buyButtonBackground)});
}
