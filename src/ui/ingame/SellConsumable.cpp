/*
 * Defines the three consumables on offer, computes their coin price from the upgrade table and
 * opens the shared sale popup. The popup is pushed by name only, so the choice travels through the
 * static active pointer, which is set before the push.
 */
#include "ui/ingame/SellConsumable.h"

#include "data/settings/OnlineSettings.h"
#include "meta/progression/Upgrades.h"
#include "ui/framework/UIScreenController.h"

const SellableConsumable SellableConsumable::hoverboard{PowerupType::hoverboard,
                                                        10,
                                                        "icon_upgrades_hoverboard_large",
                                                        "CONSUMABLES_POPUP_HEADER_HOVERBOARD",
                                                        "HOVERBOARD_POPUP_DESCRIPTION_LONG",
                                                        "HOVERBOARD_POPUP_DESCRIPTION_LONG2"};
const SellableConsumable SellableConsumable::headstart{
    PowerupType::headstart2000,          1,
    "icon_upgrades_headstart2000_large", "CONSUMABLES_POPUP_HEADER_HEADSTART",
    "HEADSTART_POPUP_DESCRIPTION_LONG",  "HEADSTART_POPUP_DESCRIPTION_LONG2"};
const SellableConsumable SellableConsumable::scorebooster{PowerupType::scorebooster,
                                                          1,
                                                          "icon_upgrades_scorebooster_large",
                                                          "CONSUMABLES_POPUP_HEADER_SCOREBOOSTER",
                                                          "SCOREBOOSTER_POPUP_DESCRIPTION_LONG",
                                                          "SCOREBOOSTER_POPUP_DESCRIPTION_LONG2"};

int SellableConsumable::price() const {
    const auto it = Upgrades::upgrades.find(powerupType);
    // A type missing from the upgrade table costs 0 instead of failing.
    const int single = it == Upgrades::upgrades.end() ? 0 : it->second.getPrice(0);
    // The factor matches the hoverboard's amount of 10 but is written separately, so change both
    // together. A single price of 300, for example, gives 3000 for the pack.
    return powerupType == PowerupType::hoverboard ? single * 10 : single;
}

void SellConsumable::Sell(const SellableConsumable& consumable) {
    // Only the address is kept, so the consumable must outlive the sale, as the static ones do. It
    // changes even when the popup is already queued.
    activeConsumable = &consumable;
    if (!UIScreenController::IsPopupInQueue("HoverboardPopup"))
        UIScreenController::PushPopup("HoverboardPopup");
}

bool SellConsumable::allowSellConsumablesDuringRun() {
    // The default is returned unless the settings hold a usable value for the key.
    return OnlineSettings::instance().GetValue(ONLINESETTINGS_SELL_CONSUMABLES_DURING_RUN_KEY,
                                               ONLINESETTINGS_SELL_CONSUMABLES_DURING_RUN_DEFAULT);
}
